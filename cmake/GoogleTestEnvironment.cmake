# Included by the scripts that run a GoogleTest program for CTest: clears every variable by which the
# machine could choose, repeat, order or hide its cases (GTEST_FILTER, GTEST_TOTAL_SHARDS, GTEST_REPEAT,
# GTEST_ALSO_RUN_DISABLED_TESTS, GTEST_FLAGFILE, TESTBRIDGE_TEST_ONLY...), whatever the machine
# set, and asks for GoogleTest's full plain output: brief or coloured output hides the lines read here.
# The machine's report file (GTEST_OUTPUT) stays: it changes nothing that runs.
include(${CMAKE_CURRENT_LIST_DIR}/MachineSettings.cmake)
clear_machine_settings("GTEST|TESTBRIDGE" KEEP GTEST_OUTPUT)
set(ENV{GTEST_BRIEF} 0)
set(ENV{GTEST_COLOR} no)
