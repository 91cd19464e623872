# Fails when a file of src/ includes a header of a layer it may not call.
# Run as: cmake -DSOURCE_DIR=<repository> -P cmake/check_layers.cmake
#
# Each folder (the most specific one listed wins) with the folders its
# files may include besides their own. The engine (image/curves, shell,
# image, print, pattern) never includes ui/, windows/ or Qt; the windows
# include everything but app/.
cmake_minimum_required(VERSION 3.24)

set(QLM_LAYERS
  "platform:"
  "raster:"
  "resources:raster"
  "image/curves:platform,raster"
  "shell:platform,raster,resources,image/curves"
  "image:platform,raster,shell,image/curves"
  "print:platform,raster,shell"
  "pattern:platform,raster,shell,image"
  "ui:platform,raster,resources"
  "windows:platform,raster,resources,ui,shell,image,print,pattern"
  "app:platform,raster,resources,ui,shell,image,print,pattern,windows")
# Folders whose files may include Qt headers.
set(QLM_QT_FOLDERS ui app)

function(layer_of relative out_folder out_allowed)
  set(best "")
  set(best_allowed "")
  foreach(entry ${QLM_LAYERS})
    string(REPLACE ":" ";" parts "${entry}")
    list(GET parts 0 folder)
    list(LENGTH parts n)
    set(allowed "")
    if(n GREATER 1)
      list(GET parts 1 allowed)
      string(REPLACE "," ";" allowed "${allowed}")
    endif()
    string(LENGTH "${folder}" len)
    string(LENGTH "${best}" best_len)
    if(relative MATCHES "^${folder}/" AND len GREATER best_len)
      set(best "${folder}")
      set(best_allowed "${allowed}")
    endif()
  endforeach()
  set(${out_folder} "${best}" PARENT_SCOPE)
  set(${out_allowed} "${best_allowed}" PARENT_SCOPE)
endfunction()

file(GLOB_RECURSE files RELATIVE ${SOURCE_DIR}/src
     ${SOURCE_DIR}/src/*.cpp ${SOURCE_DIR}/src/*.h ${SOURCE_DIR}/src/*.cc)
set(faults "")
foreach(file ${files})
  layer_of("${file}" own allowed)
  if(own STREQUAL "")
    continue()
  endif()
  string(REGEX MATCH "^[^/]+" top "${own}")
  list(FIND QLM_QT_FOLDERS "${top}" qt_allowed)
  file(STRINGS ${SOURCE_DIR}/src/${file} lines REGEX "^[ \t]*#[ \t]*include")
  foreach(line ${lines})
    if(line MATCHES "#[ \t]*include[ \t]*<(Q[A-Za-z]*)" AND qt_allowed EQUAL -1)
      list(APPEND faults "src/${file}: ${line} (Qt outside ui/)")
    elseif(line MATCHES "#[ \t]*include[ \t]*\"([^\"]+)\"")
      set(target "${CMAKE_MATCH_1}")
      layer_of("${target}" target_layer unused)
      if(target_layer STREQUAL "" OR target_layer STREQUAL own)
        continue()
      endif()
      # A file may include its own layer's subfolders and the ones listed;
      # image/curves counts as its own layer inside image.
      set(ok FALSE)
      if(target_layer MATCHES "^${own}/" AND NOT target_layer STREQUAL "image/curves")
        set(ok TRUE)
      elseif(own MATCHES "^${target_layer}/" AND NOT own STREQUAL "image/curves")
        set(ok TRUE)
      endif()
      foreach(a ${allowed})
        if(target_layer STREQUAL a OR target_layer MATCHES "^${a}/")
          set(ok TRUE)
        endif()
      endforeach()
      if(NOT ok)
        list(APPEND faults "src/${file}: ${line} (${own} may not include ${target_layer})")
      endif()
    endif()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Layer check: includes against the layering:\n  ${text}")
endif()
