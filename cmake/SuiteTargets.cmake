# Where things land in the build tree:
#   bin/       the suite's own programs
#   standins/  test stand-ins for outside programs; never on a user's PATH,
#              so they cannot shadow the real programs
set(SUITE_PROGRAM_DIR ${CMAKE_BINARY_DIR}/bin)
set(SUITE_STANDIN_DIR ${CMAKE_BINARY_DIR}/standins)

# Every test has a time limit, so that a test that hangs fails the run instead
# of holding it for CTest's default of 10,000,000 s. Generous: a sanitizer
# build on a busy machine is many times slower than a plain one.
set(SUITE_TEST_TIMEOUT 300)

function(suite_program target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SUITE_PROGRAM_DIR})
endfunction()

function(suite_standin target)
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${SUITE_STANDIN_DIR})
endfunction()

# suite_gtest(<target> SOURCES ... LIBRARIES ... [ENVIRONMENT VAR=value ...])
# A GoogleTest executable whose cases are registered one by one with CTest.
# Every test sees where the programs and the stand-ins are.
function(suite_gtest target)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBRARIES;ENVIRONMENT" ${ARGN})
  add_executable(${target} ${ARG_SOURCES})
  target_link_libraries(${target} PRIVATE ${ARG_LIBRARIES} GTest::gtest)
  if(NOT ARG_SOURCES MATCHES "TestMain")
    target_link_libraries(${target} PRIVATE GTest::gtest_main)
  endif()
  target_compile_definitions(${target} PRIVATE
    SUITE_PROGRAM_DIR="${SUITE_PROGRAM_DIR}"
    SUITE_STANDIN_DIR="${SUITE_STANDIN_DIR}"
    SUITE_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  gtest_discover_tests(${target}
    DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT ${SUITE_TEST_TIMEOUT} ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${ARG_ENVIRONMENT}")
endfunction()

# suite_test(<name> <command> [<argument> ...])
# A single CTest test, with the suite's time limit.
function(suite_test name)
  add_test(NAME ${name} COMMAND ${ARGN})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${SUITE_TEST_TIMEOUT})
endfunction()

# suite_module_description(<target> <xml file>)
# Compiles the module description into <target> as GetXMLModuleDescription(),
# byte for byte, so that "--xml" prints the file exactly as it is written.
function(suite_module_description target xml)
  get_filename_component(xml ${xml} ABSOLUTE)
  set(generated ${CMAKE_CURRENT_BINARY_DIR}/${target}_XMLModuleDescription.cxx)
  add_custom_command(OUTPUT ${generated}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${xml} -DOUTPUT=${generated}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedModuleDescription.cmake
    DEPENDS ${xml} ${PROJECT_SOURCE_DIR}/cmake/EmbedModuleDescription.cmake
    COMMENT "Embedding module description ${xml}")
  target_sources(${target} PRIVATE ${generated})
endfunction()
