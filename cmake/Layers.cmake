# Helpers that turn each folder of src/ into a static library and each folder of
# tests/ into one GoogleTest program.

function(qlm_layer name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS
       ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp ${CMAKE_SOURCE_DIR}/src/${name}/*.qrc)
  if(sources)
    add_library(qlm_${name} STATIC ${sources})
    target_include_directories(qlm_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
    set_property(TARGET qlm_${name} PROPERTY qlm_kind STATIC)
  else()
    add_library(qlm_${name} INTERFACE)
    target_include_directories(qlm_${name} INTERFACE ${CMAKE_SOURCE_DIR}/src)
  endif()
endfunction()

function(qlm_link name scope)
  get_target_property(kind qlm_${name} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_link_libraries(qlm_${name} INTERFACE ${ARGN})
  else()
    target_link_libraries(qlm_${name} ${scope} ${ARGN})
  endif()
endfunction()

function(qlm_include name)
  get_target_property(kind qlm_${name} TYPE)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(qlm_${name} INTERFACE ${ARGN})
  else()
    target_include_directories(qlm_${name} PUBLIC ${ARGN})
  endif()
endfunction()

function(qlm_tests name)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${name}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(test_${name} ${sources})
  target_include_directories(test_${name} PRIVATE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(test_${name} PRIVATE qlm_shell qlm_image qlm_print qlm_pattern qlm_ui
                        GTest::gtest GTest::gtest_main GTest::gmock)
  target_compile_definitions(test_${name} PRIVATE
                             QLM_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
                             QLM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  gtest_discover_tests(test_${name} DISCOVERY_TIMEOUT 60
                       PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
