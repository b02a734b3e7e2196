# Run by CTest for an entry of a GoogleTest program:
#   cmake -DPROGRAM=<program> -DFILTER=<filter> -DEXCLUDE=<patterns> -DSHARDS=<n> -DSHARD=<i>
#         -DTIMEOUT=<seconds> -P RunGoogleTest.cmake
# (FILTER, EXCLUDE and SHARDS may be empty.) Runs the program with the entry's own GoogleTest settings
# alone, and passes only when it ended with status 0 after its summary, with at least one case passed,
# as many cases counted there as began and ended, none skipped and none disabled. Its status alone would
# pass a run that a case ended early with status 0 (the cases after it never ran), a run of no case, and
# a disabled case.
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
# GoogleTest prints the summary as its run ends: a run that a case ended early has none. Its count of
# cases run must be that of the cases it set out to run, began and ended, so that a case printing a
# summary of its own and ending the run early does not pass for it.
set(lines "\n${output}")
string(REGEX MATCH "\n\\[==========\\] Running [0-9]+ tests?" toRun "${lines}")
string(REGEX REPLACE "^\n\\[==========\\] Running ([0-9]+) .*" "\\1" toRun "${toRun}")
string(REGEX MATCHALL "\n\\[ RUN      \\] " begun "${lines}")
string(REGEX MATCHALL "\n\\[       OK \\] " ended "${lines}")
string(REGEX MATCHALL "\n\\[==========\\] [0-9]+ tests? from [0-9]+ test suites? ran\\." ran "${lines}")
string(REGEX MATCHALL "\n\\[  PASSED  \\] [0-9]+ tests?\\." passed "${lines}")
list(LENGTH begun begunCount)
list(LENGTH ended endedCount)
if(NOT ran OR NOT passed)
    list(APPEND faults "it printed no summary with a passed case: it ran none, or ended before its end")
else()
    list(GET ran -1 ranCount)
    list(GET passed -1 passedCount)
    string(REGEX REPLACE "^\n\\[==========\\] ([0-9]+) .*" "\\1" ranCount "${ranCount}")
    string(REGEX REPLACE "^\n\\[  PASSED  \\] ([0-9]+) .*" "\\1" passedCount "${passedCount}")
    if(passedCount EQUAL 0)
        list(APPEND faults "it printed no summary with a passed case: it ran none, or ended before its end")
    elseif(NOT ranCount EQUAL begunCount OR NOT passedCount EQUAL begunCount OR NOT endedCount EQUAL begunCount
           OR NOT toRun EQUAL begunCount)
        string(CONCAT fault "its summary counts ${ranCount} cases run and ${passedCount} passed, but "
            "${toRun} were to run, ${begunCount} began and ${endedCount} ended: a case ended the run early")
        list(APPEND faults "${fault}")
    endif()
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
