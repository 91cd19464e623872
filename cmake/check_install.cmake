# Installs the build in BUILD into the scratch prefix PREFIX and checks where
# the files land (cmake/Install.cmake). BINDIR, PROGRAM_DIR and COMMON_DIR are
# relative to the prefix; SETTINGS_FILES names the built-in settings files,
# separated by colons.
#
#   cmake -DBUILD=... -DPREFIX=... -DBINDIR=... -DPROGRAM_DIR=... -DCOMMON_DIR=...
#         -DSETTINGS_FILES=a.bcfg:b.bcfg -P check_install.cmake

foreach(var BUILD PREFIX BINDIR PROGRAM_DIR COMMON_DIR SETTINGS_FILES)
  if("${${var}}" STREQUAL "")
    message(FATAL_ERROR "check_install.cmake needs -D${var}=...")
  endif()
endforeach()
string(REPLACE ":" ";" SETTINGS_FILES "${SETTINGS_FILES}")

# Every failed check is collected, so one run names all that is wrong.
set(failures "")
macro(fail text)
  string(APPEND failures "  ${text}\n")
endmacro()

function(install_into prefix)
  execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}")
  endif()
endfunction()

function(same_bytes a b result)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${a} ${b} RESULT_VARIABLE rc
                  OUTPUT_QUIET ERROR_QUIET)
  if(rc EQUAL 0)
    set(${result} TRUE PARENT_SCOPE)
  else()
    set(${result} FALSE PARENT_SCOPE)
  endif()
endfunction()

# A DESTDIR from outside would send the install elsewhere.
unset(ENV{DESTDIR})
file(REMOVE_RECURSE ${PREFIX})
install_into(${PREFIX})

set(program ${PREFIX}/${PROGRAM_DIR}/QLMPro)
set(link ${PREFIX}/${BINDIR}/QLMPro)
set(common ${PREFIX}/${COMMON_DIR})

# The program and the link to it; the program folder is the folder of the
# file the link resolves to, as /proc/self/exe names it.
if(NOT EXISTS "${program}" OR IS_SYMLINK "${program}")
  fail("program missing: ${program}")
endif()
if(NOT IS_SYMLINK "${link}")
  fail("no link to the program: ${link}")
endif()
file(REAL_PATH "${link}" link_target)
file(REAL_PATH "${program}" program_real)
if(NOT link_target STREQUAL program_real)
  fail("${link} resolves to ${link_target}, not ${program_real}")
endif()
get_filename_component(program_folder "${link_target}" DIRECTORY)

# Installed files that are the built ones byte for byte.
foreach(pair "${program_folder}/profiles/sRGB.icm=${BUILD}/profiles/sRGB.icm"
             "${program_folder}/profiles/OKC711P2.ICM=${BUILD}/profiles/OKC711P2.ICM"
             "${common}/shape.lib=${BUILD}/shape.lib")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 installed)
  list(GET pair 1 built)
  if(NOT EXISTS "${installed}")
    fail("missing: ${installed}")
  else()
    same_bytes("${installed}" "${built}" same)
    if(NOT same)
      fail("differs from the built file: ${installed}")
    endif()
  endif()
endforeach()

foreach(name ${SETTINGS_FILES})
  set(installed "${common}/${name}")
  if(NOT EXISTS "${installed}")
    fail("built-in settings file missing: ${installed}")
  else()
    file(SIZE "${installed}" size)
    if(size EQUAL 0)
      fail("built-in settings file is empty: ${installed}")
    endif()
  endif()
endforeach()

# A second install keeps changed all-users files and adds back missing ones.
list(LENGTH SETTINGS_FILES settings_count)
if(NOT failures AND settings_count GREATER 1)
  list(GET SETTINGS_FILES 0 edited_settings)
  list(GET SETTINGS_FILES 1 removed_settings)
  set(edited "edited by the administrator\n")
  file(WRITE "${common}/${edited_settings}" "${edited}")
  file(WRITE "${common}/shape.lib" "${edited}")
  file(REMOVE "${common}/${removed_settings}")
  install_into("${PREFIX}")
  foreach(name ${edited_settings} shape.lib)
    file(READ "${common}/${name}" kept)
    if(NOT kept STREQUAL edited)
      fail("a second install replaced ${common}/${name}")
    endif()
  endforeach()
  if(NOT EXISTS "${common}/${removed_settings}")
    fail("a second install did not add back ${common}/${removed_settings}")
  endif()
endif()

if(failures)
  message(FATAL_ERROR "The install into ${PREFIX} is not as expected:\n${failures}")
endif()
file(REMOVE_RECURSE ${PREFIX})
