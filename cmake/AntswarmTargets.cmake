# antswarm_library(NAME DIR DEPS... [EXCLUDE SUBDIR...]): a static library of every .cpp under DIR
# (recursively), but for those under the SUBDIRs (libraries of their own, such as a backend).
# The include root is the repository, so headers are included as "engine/core/GameObject.h".
function(antswarm_library name dir)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "EXCLUDE")
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  foreach(subdir ${arg_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${PROJECT_SOURCE_DIR}/${subdir}/")
  endforeach()
  if(sources)
    add_library(${name} STATIC ${sources})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} PUBLIC ${arg_UNPARSED_ARGUMENTS})
    set_property(GLOBAL APPEND PROPERTY ANTSWARM_LIBRARIES ${name})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR})
    target_link_libraries(${name} INTERFACE ${arg_UNPARSED_ARGUMENTS})
  endif()
endfunction()

# antswarm_test(NAME DIR DEPS...): one GoogleTest executable of every .cpp under DIR.
function(antswarm_test name dir)
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/${dir}/*.cpp)
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PRIVATE ${ARGN} GTest::gtest GTest::gmock GTest::gtest_main)
  antswarm_executable(${name})
  # The tests' environment (SDL's offscreen video, no sound card) comes from the test presets.
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST)
endfunction()

# antswarm_executable(NAME): an executable linking our libraries. Types register themselves from
# static initialisers, so every object file of our libraries must be linked in, referenced or
# not; antswarm_finish_links() (called once, at the end) makes each of them a whole archive.
function(antswarm_executable name)
  set_property(GLOBAL APPEND PROPERTY ANTSWARM_EXECUTABLES ${name})
endfunction()

function(antswarm_finish_links)
  get_property(libraries GLOBAL PROPERTY ANTSWARM_LIBRARIES)
  get_property(executables GLOBAL PROPERTY ANTSWARM_EXECUTABLES)
  foreach(executable ${executables})
    foreach(library ${libraries})
      set_property(TARGET ${executable} PROPERTY LINK_LIBRARY_OVERRIDE_${library} WHOLE_ARCHIVE)
    endforeach()
  endforeach()
endfunction()
