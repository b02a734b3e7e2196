# Included by the scripts that run a GoogleTest program for CTest: clears every variable by which the
# machine could choose, repeat, order or hide its cases (GTEST_FILTER, GTEST_TOTAL_SHARDS, GTEST_REPEAT,
# GTEST_ALSO_RUN_DISABLED_TESTS, GTEST_FLAGFILE, Bazel's TESTBRIDGE_TEST_ONLY...), whatever the machine
# set, and asks for GoogleTest's full plain output: brief or coloured output hides the lines read here.
# The machine's report file (GTEST_OUTPUT) stays: it changes nothing that runs.
execute_process(COMMAND ${CMAKE_COMMAND} -E environment OUTPUT_VARIABLE machine)
string(REGEX MATCHALL "(^|\n)(GTEST|TESTBRIDGE)_[A-Za-z0-9_]*=" settings "${machine}")
foreach(setting IN LISTS settings)
    string(REGEX REPLACE "^\n?(.*)=$" "\\1" name "${setting}")
    if(NOT name STREQUAL "GTEST_OUTPUT")
        unset(ENV{${name}})
    endif()
endforeach()
set(ENV{GTEST_BRIEF} 0)
set(ENV{GTEST_COLOR} no)
