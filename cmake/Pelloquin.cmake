# Shared build helpers: every src/ folder is one static library whose sources are the files in it;
# every tests/ folder is one GoogleTest program run by CTest.

# The sanitizers for the program, its tests and benchmarks, set per folder: the tools the tests start
# (stand-in service, fake FS-UAE programs) are not what is tested and start faster without them.
macro(pelloquin_sanitize)
    if(PELLOQUIN_SANITIZE)
        add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
        add_link_options(-fsanitize=address,undefined)
    endif()
endmacro()

# pelloquin_library(<name> [GUI] [DEPS <targets>...])
# Builds library pelloquin_<name> from every .cpp/.h below src/<name>.
function(pelloquin_library name)
    cmake_parse_arguments(ARG "GUI" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS
        ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
    set(target pelloquin_${name})
    add_library(${target} STATIC ${sources})
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC Qt6::Core ${ARG_DEPS})
    if(ARG_GUI)
        target_link_libraries(${target} PUBLIC Qt6::Gui Qt6::Widgets)
    endif()
endfunction()

# The properties every entry that runs a GoogleTest program shares: its time limit, GoogleTest's full
# plain output whatever the machine asks for (brief or coloured output hides the lines read here), and a
# failure when it ran no case or skipped one (a filter or a shard that matches none, or cases that skip,
# would otherwise pass having checked nothing). Call it once the entry's own environment is set.
function(pelloquin_gtest_entry test)
    set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT GTEST_BRIEF=0 GTEST_COLOR=no)
    set_tests_properties(${test} PROPERTIES
        TIMEOUT 1200
        FAIL_REGULAR_EXPRESSION
        "\\[==========\\] Running 0 tests from;\\[  PASSED  \\] 0 tests;\\[  SKIPPED \\]")
endfunction()

# pelloquin_filter_check(<test> <program> <filter>)
# Adds the test <test>, which fails when a pattern of the GoogleTest filter selects no case of the
# program: a suite renamed leaves its pattern empty and its cases running outside the entry meant for
# them, unseen while the filter's other patterns still select cases.
function(pelloquin_filter_check test program filter)
    add_test(NAME ${test} COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> -DFILTER=${filter}
        -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/FilterSelectsCases.cmake)
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()

# pelloquin_test(<name> [SHARDS <n>] [DEPS <targets>...])
# Builds test program test_<name> from every .cpp in the current folder, linked with tests/support.
# CTest runs the program as one process with all its cases, or as <n> processes that each run a share
# of them (GoogleTest sharding): a process per case would pay the start-up of a sanitized Qt program
# for every case.
function(pelloquin_test name)
    cmake_parse_arguments(ARG "" "SHARDS" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    set(target test_${name})
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE pelloquin_testsupport ${ARG_DEPS})
    target_compile_definitions(${target} PRIVATE PELLOQUIN_BUILD_DIR="${CMAKE_BINARY_DIR}")
    if(NOT ARG_SHARDS)
        set(ARG_SHARDS 1)
    endif()
    math(EXPR last "${ARG_SHARDS} - 1")
    foreach(shard RANGE ${last})
        set(test ${name})
        if(ARG_SHARDS GREATER 1)
            set(test ${name}-${shard})
        endif()
        add_test(NAME ${test} COMMAND ${target})
        set_tests_properties(${test} PROPERTIES
            ENVIRONMENT "QT_QPA_PLATFORM=offscreen;GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${shard}")
        pelloquin_gtest_entry(${test})
    endforeach()
endfunction()

# pelloquin_scaled_test(<name> <filter> <factor>)
# Runs the cases of test program test_<name> that match the GoogleTest filter once more with every
# window scaled by the factor (QT_SCALE_FACTOR), as on a high-density screen.
function(pelloquin_scaled_test name filter factor)
    set(test ${name}-${factor}x)
    add_test(NAME ${test} COMMAND test_${name} --gtest_filter=${filter})
    set_tests_properties(${test} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${factor}")
    pelloquin_gtest_entry(${test})
endfunction()

# pelloquin_locked_test(<name> <filter> <lock>)
# Takes the cases of test program test_<name> that match the GoogleTest filter out of its own test and
# runs them as the test <name>-<lock>, which CTest never runs beside another test holding the same lock
# (cases that start a program of this computer that such cases must not meet).
function(pelloquin_locked_test name filter lock)
    set_property(TEST ${name} APPEND PROPERTY ENVIRONMENT "GTEST_FILTER=-${filter}")
    set(test ${name}-${lock})
    add_test(NAME ${test} COMMAND test_${name} --gtest_filter=${filter})
    set_tests_properties(${test} PROPERTIES
        ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
        RESOURCE_LOCK ${lock})
    pelloquin_gtest_entry(${test})
    pelloquin_filter_check(${test}.EveryPatternSelectsCases test_${name} ${filter})
endfunction()
