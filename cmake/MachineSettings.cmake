# clear_machine_settings(<prefixes> [KEEP <names>...])
# Unsets every environment variable whose name begins with one of the prefixes (a regular expression's
# alternatives, such as "GTEST|TESTBRIDGE"), but for the names kept: whatever the machine set, the
# program then runs with the settings its entry gives alone.
function(clear_machine_settings prefixes)
    cmake_parse_arguments(ARG "" "" "KEEP" ${ARGN})
    execute_process(COMMAND ${CMAKE_COMMAND} -E environment OUTPUT_VARIABLE machine)
    string(REGEX MATCHALL "(^|\n)(${prefixes})_[A-Za-z0-9_]*=" settings "${machine}")
    foreach(setting IN LISTS settings)
        string(REGEX REPLACE "^\n?(.*)=$" "\\1" name "${setting}")
        list(FIND ARG_KEEP "${name}" kept)
        if(kept EQUAL -1)
            unset(ENV{${name}})
        endif()
    endforeach()
endfunction()
