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

# pelloquin_gtest_entry(<test> <program> [FILTER <filter>] [EXCLUDE <patterns>] [SHARDS <n> SHARD <i>])
# Adds the test <test>, which runs the GoogleTest program with the filter, without the cases the
# patterns (":"-separated) select, and as share <i> of <n> (GoogleTest sharding); the machine's own
# GoogleTest settings are cleared. It passes only when the run ended with status 0 after its summary,
# with at least one case passed, none skipped and none disabled (RunGoogleTest.cmake): a filter or a
# shard that matches none, cases that skip, or a case that ends the run early would otherwise pass
# having checked nothing.
function(pelloquin_gtest_entry test program)
    cmake_parse_arguments(ARG "" "FILTER;EXCLUDE;SHARDS;SHARD" "" ${ARGN})
    set(timeout 1200)
    math(EXPR runLimit "${timeout} - 30")
    add_test(NAME ${test} COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> "-DFILTER=${ARG_FILTER}"
        "-DEXCLUDE=${ARG_EXCLUDE}" "-DSHARDS=${ARG_SHARDS}" "-DSHARD=${ARG_SHARD}" -DTIMEOUT=${runLimit}
        -P ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/RunGoogleTest.cmake)
    set_tests_properties(${test} PROPERTIES TIMEOUT ${timeout})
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
        # Without the cases taken out to entries of their own.
        pelloquin_gtest_entry(${test} ${target} SHARDS ${ARG_SHARDS} SHARD ${shard}
            EXCLUDE "$<JOIN:$<TARGET_PROPERTY:${target},PELLOQUIN_TAKEN_OUT>,:>")
        set_tests_properties(${test} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    endforeach()
endfunction()

# pelloquin_scaled_test(<name> <filter> <factor>)
# Runs the cases of test program test_<name> that match the GoogleTest filter once more with every
# window scaled by the factor (QT_SCALE_FACTOR), as on a high-density screen.
function(pelloquin_scaled_test name filter factor)
    set(test ${name}-${factor}x)
    pelloquin_gtest_entry(${test} test_${name} FILTER ${filter})
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${factor}")
    pelloquin_filter_check(${test}.EveryPatternSelectsCases test_${name} ${filter})
endfunction()

# pelloquin_entry_of_its_own(<name> <filter> <entry>)
# Takes the cases of test program test_<name> that match the GoogleTest filter out of its own test and
# runs them as the test <name>-<entry>: cases long enough that a shard holding them beside its share
# would near its time limit on a busy machine.
function(pelloquin_entry_of_its_own name filter entry)
    set_property(TARGET test_${name} APPEND PROPERTY PELLOQUIN_TAKEN_OUT ${filter})
    set(test ${name}-${entry})
    pelloquin_gtest_entry(${test} test_${name} FILTER ${filter})
    set_tests_properties(${test} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
    pelloquin_filter_check(${test}.EveryPatternSelectsCases test_${name} ${filter})
endfunction()

# pelloquin_locked_test(<name> <filter> <lock> [<entry>])
# Takes the cases as pelloquin_entry_of_its_own does into the test <name>-<entry> (<name>-<lock> without
# one), which CTest never runs beside another test holding the same lock (cases that start a program of
# this computer that such cases must not meet). Several entries of one lock keep each inside its limit.
function(pelloquin_locked_test name filter lock)
    set(entry ${lock})
    if(ARGC GREATER 3)
        set(entry ${ARGV3})
    endif()
    pelloquin_entry_of_its_own(${name} ${filter} ${entry})
    set_tests_properties(${name}-${entry} PROPERTIES RESOURCE_LOCK ${lock})
endfunction()
