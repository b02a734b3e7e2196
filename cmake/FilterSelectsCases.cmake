# Run by CTest (cmake -DPROGRAM=<test program> -DFILTER=<GoogleTest filter> -P FilterSelectsCases.cmake):
# fails, naming them, when patterns of the filter select no case of the program.
include(${CMAKE_CURRENT_LIST_DIR}/GoogleTestEnvironment.cmake)
string(REPLACE ":" ";" patterns "${FILTER}")
set(empty)
foreach(pattern IN LISTS patterns)
    execute_process(COMMAND ${PROGRAM} --gtest_list_tests --gtest_filter=${pattern}
        OUTPUT_VARIABLE listed RESULT_VARIABLE result)
    if(NOT result EQUAL 0)
        message(FATAL_ERROR "${PROGRAM} could not list its cases for ${pattern}: ${result}")
    endif()
    # A selected case is listed indented under its suite.
    if(NOT listed MATCHES "\n  [^ \n]")
        list(APPEND empty ${pattern})
    endif()
endforeach()
if(empty)
    list(JOIN empty " " empty)
    message(FATAL_ERROR "These patterns of the filter select no case: ${empty}")
endif()
message("Every pattern of ${FILTER} selects cases.")
