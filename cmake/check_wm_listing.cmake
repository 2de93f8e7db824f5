# Fails when listing the tests of real windows needs a display. The build
# lists every test executable's tests after its link (gtest_discover_tests),
# a wm/ folder's through tests/support/under_window_manager.sh, and so does
# nothing that runs ctest -N; here that listing is made on a machine whose X
# server never comes up (Xvfb, openbox and xprop stand-ins that fail at once,
# no DISPLAY, Qt asked for xcb), and must be the executable's own listing.
# Run with -DEXECUTABLE=<a wm/ test executable> -DWRAPPER=<the wrapper>
# -DSCRATCH=<a folder of the build's>.
set(stand_ins ${SCRATCH}/no-server)
file(REMOVE_RECURSE ${stand_ins})
file(MAKE_DIRECTORY ${stand_ins})
foreach(tool Xvfb openbox xprop xdotool)
  file(WRITE ${stand_ins}/${tool} "#!/bin/sh\necho \"${tool} started while the tests were listed\" >&2\nexit 1\n")
  file(CHMOD ${stand_ins}/${tool} PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
endforeach()
set(no_display ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb
    "PATH=${stand_ins}:$ENV{PATH}")

# The cap only ends a listing that hangs; a listing takes a fraction of a
# second.
execute_process(COMMAND ${no_display} ${EXECUTABLE} --gtest_list_tests
                OUTPUT_VARIABLE own ERROR_VARIABLE own_errors RESULT_VARIABLE own_failed TIMEOUT 120)
if(own_failed)
  message(FATAL_ERROR "${EXECUTABLE} --gtest_list_tests without a display failed (${own_failed}):\n"
                      "${own_errors}")
endif()
if(NOT own MATCHES "\n  [A-Za-z]")
  message(FATAL_ERROR "${EXECUTABLE} listed no tests:\n${own}")
endif()

execute_process(COMMAND ${no_display} ${WRAPPER} ${EXECUTABLE} --gtest_list_tests
                OUTPUT_VARIABLE wrapped ERROR_VARIABLE wrapped_errors RESULT_VARIABLE wrapped_failed
                TIMEOUT 120)
# A parameterised case is listed with its parameter's bytes, which differ
# from run to run; the names are what counts.
string(REGEX REPLACE "  # [^\n]*" "" own "${own}")
string(REGEX REPLACE "  # [^\n]*" "" wrapped "${wrapped}")
if(wrapped_failed)
  message(FATAL_ERROR "the listing through ${WRAPPER} waited on a server (${wrapped_failed}):\n"
                      "${wrapped_errors}")
endif()
if(NOT wrapped STREQUAL own)
  message(FATAL_ERROR "the listing through ${WRAPPER} is not the executable's own:\n${wrapped}\n"
                      "instead of\n${own}")
endif()
