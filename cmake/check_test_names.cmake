# Fails when a ctest run would print a line longer than 120 characters.
# ctest pads every test's name to the longest one, so one long name widens
# every line of the run:
#   "683/683 Test #683: <name> ...   Passed    0.01 sec"
# Run with -DBUILD_DIR=<the build folder>.
execute_process(COMMAND ${CMAKE_CTEST_COMMAND} -N WORKING_DIRECTORY ${BUILD_DIR}
                OUTPUT_VARIABLE listed RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "ctest -N failed")
endif()
string(REGEX MATCHALL "Test +#[0-9]+: [^\n]+" tests "${listed}")
list(LENGTH tests count)
string(LENGTH "${count}" digits)
# The index, the count and the number take `digits` each; the rest of the
# line around the name is fixed.
math(EXPR longest "120 - 3 * ${digits} - 35")
set(long "")
foreach(test ${tests})
  string(REGEX REPLACE "^Test +#[0-9]+: " "" name "${test}")
  string(LENGTH "${name}" length)
  if(length GREATER longest)
    string(APPEND long "\n  ${name} (${length})")
  endif()
endforeach()
if(long)
  message(FATAL_ERROR "Test names longer than ${longest} characters make ctest's lines too wide:${long}")
endif()
