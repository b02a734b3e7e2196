# Run by CTest for a benchmark program's smoke entry:
#   cmake -DPROGRAM=<program> -DFILTER=<filter> -P RunBenchSmoke.cmake
# Runs the benchmarks the filter names, each for a moment, with the entry's settings alone: the
# machine's BENCHMARK_ variables are cleared (BENCHMARK_LIST_TESTS would list the benchmarks and measure
# none, BENCHMARK_REPETITIONS or BENCHMARK_MIN_TIME would stretch the run). Fails on a status other than
# 0, a filter that names none, a benchmark's own error (the library then prints "ERROR OCCURRED" and
# still ends with 0) and a run that measured nothing.
include(${CMAKE_CURRENT_LIST_DIR}/MachineSettings.cmake)
clear_machine_settings("BENCHMARK")
execute_process(COMMAND ${PROGRAM} --benchmark_min_time=0.001 --benchmark_filter=${FILTER}
    RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output ECHO_OUTPUT_VARIABLE
    ECHO_ERROR_VARIABLE)
set(faults)
if(NOT result STREQUAL "0")
    list(APPEND faults "it ended with ${result}")
endif()
if(output MATCHES "Failed to match any benchmarks")
    list(APPEND faults "its filter names no benchmark")
endif()
if(output MATCHES "ERROR OCCURRED")
    list(APPEND faults "a benchmark failed")
endif()
if(NOT output MATCHES "(^|\n)Benchmark +Time +CPU +Iterations")
    list(APPEND faults "it measured nothing")
endif()
if(faults)
    list(JOIN faults "; " faults)
    message(FATAL_ERROR "The smoke run of ${PROGRAM} fails: ${faults}.")
endif()
