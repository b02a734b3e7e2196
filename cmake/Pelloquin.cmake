# Shared build helpers: every src/ folder is one static library whose sources are the files in it;
# every tests/ folder is one GoogleTest program run by CTest.

set(PELLOQUIN_QT_PCH <QByteArray> <QHash> <QList> <QObject> <QString> <QStringList>)
set(PELLOQUIN_GUI_PCH <QPainter> <QWidget>)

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
    set(pch ${PELLOQUIN_QT_PCH})
    if(ARG_GUI)
        target_link_libraries(${target} PUBLIC Qt6::Gui Qt6::Widgets)
        list(APPEND pch ${PELLOQUIN_GUI_PCH})
    endif()
    target_precompile_headers(${target} PRIVATE ${pch})
endfunction()

# pelloquin_test(<name> [DEPS <targets>...])
# Builds test program test_<name> from every .cpp in the current folder, linked with tests/support.
function(pelloquin_test name)
    cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    set(target test_${name})
    add_executable(${target} ${sources})
    target_link_libraries(${target} PRIVATE pelloquin_testsupport ${ARG_DEPS})
    target_precompile_headers(${target} PRIVATE ${PELLOQUIN_QT_PCH} <gtest/gtest.h>)
    target_compile_definitions(${target} PRIVATE PELLOQUIN_BUILD_DIR="${CMAKE_BINARY_DIR}")
    gtest_discover_tests(${target} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
endfunction()
