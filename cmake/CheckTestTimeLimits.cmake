# Fails, naming them, when tests of a build have no time limit: a test added
# with a bare add_test() would otherwise let a hang hold the whole run.
#   cmake -DCTEST=<ctest> -DBUILD_DIR=<build folder> -P CheckTestTimeLimits.cmake
execute_process(COMMAND ${CTEST} --show-only=json-v1 --test-dir ${BUILD_DIR}
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "ctest could not list the tests of ${BUILD_DIR}")
endif()

string(JSON count LENGTH "${listing}" tests)
if(count EQUAL 0)
  message(FATAL_ERROR "ctest lists no test in ${BUILD_DIR}")
endif()
set(unlimited)
math(EXPR last "${count} - 1")
foreach(i RANGE ${last})
  string(JSON test GET "${listing}" tests ${i})
  string(JSON name GET "${test}" name)
  # The stand-in that GoogleTest's discovery registers for a test program
  # not built yet; it fails on its own.
  if(name MATCHES "_NOT_BUILT$")
    continue()
  endif()
  set(limited FALSE)
  string(JSON property_count ERROR_VARIABLE no_properties LENGTH "${test}" properties)
  if(NOT no_properties AND property_count GREATER 0)
    math(EXPR last_property "${property_count} - 1")
    foreach(j RANGE ${last_property})
      string(JSON property GET "${test}" properties ${j} name)
      if(property STREQUAL "TIMEOUT")
        set(limited TRUE)
      endif()
    endforeach()
  endif()
  if(NOT limited)
    list(APPEND unlimited ${name})
  endif()
endforeach()

if(unlimited)
  list(JOIN unlimited "\n  " names)
  message(FATAL_ERROR "Tests without a time limit (register them with suite_test() "
                      "or give them the TIMEOUT property):\n  ${names}")
endif()
message(STATUS "All ${count} tests have a time limit")
