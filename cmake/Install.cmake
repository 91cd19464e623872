# What `cmake --install` puts where.
#
#   <libdir>/QuillmerePro/QLMPro     the program; its folder is the program folder
#   <libdir>/QuillmerePro/profiles/  the ICC profiles it looks up beside itself
#   <bindir>/QLMPro                  a relative symlink to the program
#   <datadir>/QuillmerePro/          the all-users folder: built-in settings files
#                                    and the master shape library
#
# The program folder is the folder of the real executable (/proc/self/exe
# names the file the symlink points to), so the program and its profiles share
# a folder of their own instead of loading profiles/ into bin/.

include(GNUInstallDirs)

set(QLM_INSTALL_PROGRAM_DIR ${CMAKE_INSTALL_LIBDIR}/QuillmerePro)
set(QLM_INSTALL_COMMON_DIR ${CMAKE_INSTALL_DATADIR}/QuillmerePro)

install(TARGETS QLMPro RUNTIME DESTINATION ${QLM_INSTALL_PROGRAM_DIR})
install(FILES ${QLM_PROFILE_DIR}/sRGB.icm ${QLM_PROFILE_DIR}/OKC711P2.ICM
        DESTINATION ${QLM_INSTALL_PROGRAM_DIR}/profiles)

# The link is made in the build tree and installed as a link; being relative,
# it stays right under any --prefix or DESTDIR.
file(RELATIVE_PATH QLM_PROGRAM_FROM_BINDIR ${CMAKE_INSTALL_FULL_BINDIR}
     ${CMAKE_INSTALL_FULL_LIBDIR}/QuillmerePro/QLMPro)
file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/install-link)
file(CREATE_LINK ${QLM_PROGRAM_FROM_BINDIR} ${CMAKE_BINARY_DIR}/install-link/QLMPro SYMBOLIC)
install(FILES ${CMAKE_BINARY_DIR}/install-link/QLMPro DESTINATION ${CMAKE_INSTALL_BINDIR})

# The built-in settings files ship from the source tree wherever they are kept.
file(GLOB_RECURSE QLM_BUILTIN_SETTINGS_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.bcfg)
if(NOT QLM_BUILTIN_SETTINGS_FILES)
  message(FATAL_ERROR "No built-in settings files (*.bcfg) found under src/")
endif()
set(QLM_COMMON_FILES)
foreach(file ${QLM_BUILTIN_SETTINGS_FILES} ${CMAKE_BINARY_DIR}/shape.lib)
  string(APPEND QLM_COMMON_FILES " \"${file}\"")
endforeach()

# Files in the all-users folder may have been edited by an administrator, and
# settings files saved there by users share it: a file already there is kept,
# only missing ones are added.
install(CODE "
  set(qlm_dest \"${QLM_INSTALL_COMMON_DIR}\")
  if(NOT IS_ABSOLUTE \"\${qlm_dest}\")
    set(qlm_dest \"\${CMAKE_INSTALL_PREFIX}/\${qlm_dest}\")
  endif()
  foreach(qlm_file IN ITEMS ${QLM_COMMON_FILES})
    get_filename_component(qlm_name \"\${qlm_file}\" NAME)
    if(EXISTS \"\$ENV{DESTDIR}\${qlm_dest}/\${qlm_name}\")
      message(STATUS \"Kept: \$ENV{DESTDIR}\${qlm_dest}/\${qlm_name}\")
    else()
      file(INSTALL DESTINATION \"\${qlm_dest}\" TYPE FILE FILES \"\${qlm_file}\")
    endif()
  endforeach()
")

# Installs into a scratch prefix twice and checks where every file lands, that
# the installed program's folder holds its profiles and that a second install
# keeps an all-users file that was changed.
set(QLM_BUILTIN_SETTINGS_NAMES)
foreach(file ${QLM_BUILTIN_SETTINGS_FILES})
  get_filename_component(name ${file} NAME)
  list(APPEND QLM_BUILTIN_SETTINGS_NAMES ${name})
endforeach()
string(REPLACE ";" ":" QLM_BUILTIN_SETTINGS_NAMES "${QLM_BUILTIN_SETTINGS_NAMES}")
add_test(NAME InstallPutsFilesInPlace
         COMMAND ${CMAKE_COMMAND} -DBUILD=${CMAKE_BINARY_DIR} -DPREFIX=${CMAKE_BINARY_DIR}/install-test
                 -DBINDIR=${CMAKE_INSTALL_BINDIR} -DPROGRAM_DIR=${QLM_INSTALL_PROGRAM_DIR}
                 -DCOMMON_DIR=${QLM_INSTALL_COMMON_DIR} -DSETTINGS_FILES=${QLM_BUILTIN_SETTINGS_NAMES}
                 -P ${CMAKE_SOURCE_DIR}/cmake/check_install.cmake)
# Installing needs everything installed to be built; without it the test is
# reported as not run rather than failing inside the install.
set_tests_properties(InstallPutsFilesInPlace PROPERTIES
                     REQUIRED_FILES "$<TARGET_FILE:QLMPro>;${QLM_PROFILE_DIR}/sRGB.icm;${QLM_PROFILE_DIR}/OKC711P2.ICM;${CMAKE_BINARY_DIR}/shape.lib")
