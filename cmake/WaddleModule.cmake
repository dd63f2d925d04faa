# waddle_module(NAME [RECURSE] [DEPS lib...])
# A static library from every .cpp of the calling directory (and its subdirectories with RECURSE).
# Headers are included from the repository root: #include "engine/core/SceneObject.h".
function(waddle_module name)
  cmake_parse_arguments(ARG "RECURSE" "" "DEPS" ${ARGN})
  if(ARG_RECURSE)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  else()
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# waddle_tests(NAME DEPS lib...)
# One test program from every .cpp of the calling directory, registered with ctest.
function(waddle_tests name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} waddle_test_support GTest::gmock GTest::gtest_main)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1)
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "WADDLE_SOURCE_DIR=${PROJECT_SOURCE_DIR};TZ=UTC;SDL_VIDEODRIVER=offscreen;SDL_AUDIODRIVER=dummy"
    LABELS unit)
endfunction()
