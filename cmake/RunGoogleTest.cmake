# Run by CTest for an entry of a GoogleTest program:
#   cmake -DPROGRAM=<program> -DFILTER=<filter> -DEXCLUDE=<patterns> -DSHARDS=<n> -DSHARD=<i>
#         -DTIMEOUT=<seconds> -P RunGoogleTest.cmake
# (FILTER, EXCLUDE and SHARDS may be empty.) Runs the program with the entry's own GoogleTest settings
# alone, and passes only when it ended with status 0 after its summary, with at least one case passed,
# none skipped and none disabled. Its status alone would pass a run that a case ended early with status
# 0 (the cases after it never ran), a run of no case, and a disabled case.
include(${CMAKE_CURRENT_LIST_DIR}/GoogleTestEnvironment.cmake)
if(SHARDS)
    set(ENV{GTEST_TOTAL_SHARDS} ${SHARDS})
    set(ENV{GTEST_SHARD_INDEX} ${SHARD})
endif()
set(filter "${FILTER}")
if(EXCLUDE)
    string(APPEND filter "-${EXCLUDE}")
endif()
set(arguments)
if(filter)
    list(APPEND arguments "--gtest_filter=${filter}")
endif()
# Shown as it comes and kept to be read; ended here before CTest's own limit, which would leave it
# running.
execute_process(COMMAND ${PROGRAM} ${arguments} TIMEOUT ${TIMEOUT} RESULT_VARIABLE result
    OUTPUT_VARIABLE output ERROR_VARIABLE output ECHO_OUTPUT_VARIABLE ECHO_ERROR_VARIABLE)

set(faults)
if(NOT result STREQUAL "0")
    list(APPEND faults "it ended with ${result}")
endif()
# GoogleTest prints the summary as its run ends: a run that a case ended early has none.
if(NOT output MATCHES "(^|\n)\\[  PASSED  \\] [1-9]")
    list(APPEND faults "it printed no summary with a passed case: it ran none, or ended before its end")
endif()
if(output MATCHES "\\[  SKIPPED \\]")
    list(APPEND faults "it skipped a case")
endif()
if(output MATCHES "YOU HAVE [0-9]+ DISABLED TEST")
    list(APPEND faults "it has a disabled case (DISABLED_), which nothing runs")
endif()
if(faults)
    list(JOIN faults "; " faults)
    message(FATAL_ERROR "The run of ${PROGRAM} fails: ${faults}.")
endif()
