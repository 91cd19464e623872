# Helpers that turn a folder of src/ into a static library and a folder of
# tests/ into one GoogleTest program, and the check that keeps the layers
# running one way.

# qlm_library(NAME FOLDER [EXCLUDE SUBFOLDER...]): every .cpp under
# src/FOLDER, less the excluded subfolders (libraries of their own).
function(qlm_library name folder)
  cmake_parse_arguments(arg "" "" "EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${folder}/*.cpp)
  foreach(excluded ${arg_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/src/${excluded}/")
  endforeach()
  add_library(qlm_${name} STATIC ${sources})
  target_include_directories(qlm_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  add_dependencies(qlm_${name} layer_check)
endfunction()

# qlm_tests(FOLDER LIBRARY...): one test program for tests/FOLDER, linked
# to the given libraries only. Named test_<folder>, "/" becoming "_".
function(qlm_tests folder)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
  if(NOT sources)
    return()
  endif()
  string(REPLACE "/" "_" name ${folder})
  add_executable(test_${name} ${sources})
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(test_${name} PRIVATE ${ARGN} GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(test_${name} PRIVATE
                             QLM_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
                             QLM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# The layer check runs before any library is compiled and again whenever a
# source or header changes: an engine file that includes a window header,
# ui/ or Qt, or any file that includes a layer above its own, stops the
# build (cmake/check_layers.cmake holds the rules).
file(GLOB_RECURSE QLM_ALL_SOURCES CONFIGURE_DEPENDS
     ${CMAKE_SOURCE_DIR}/src/*.cpp ${CMAKE_SOURCE_DIR}/src/*.h ${CMAKE_SOURCE_DIR}/src/*.cc)
add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/layer_check.stamp
                   COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                           -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
                   COMMAND ${CMAKE_COMMAND} -E touch ${CMAKE_BINARY_DIR}/layer_check.stamp
                   DEPENDS ${QLM_ALL_SOURCES} ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake
                   COMMENT "Checking that the layers include only downwards")
add_custom_target(layer_check DEPENDS ${CMAKE_BINARY_DIR}/layer_check.stamp)
