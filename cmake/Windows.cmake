# The Windows build: the Windows layer, the programs and the tests run under Wine.
# GUI programs are declared with add_executable(name WIN32 ...), which links
# them with -mwindows.
enable_language(RC)

# Programs of this build run under Wine in the build's own prefix: ctest runs
# every test executable through the wrapper. End-to-end scripts use the same
# wrapper and prefix through these two variables.
set(DUR_WINE_RUN ${CMAKE_SOURCE_DIR}/cmake/wine-run.sh)
set(DUR_WINE_PREFIX ${CMAKE_BINARY_DIR}/wineprefix)
set(CMAKE_CROSSCOMPILING_EMULATOR ${DUR_WINE_RUN} ${DUR_WINE_PREFIX})

# The Windows layer: every Windows call of the agent, behind the ports; it
# knows nothing of the core.
file(GLOB DUR_WIN32_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/win32/*.cpp)
add_library(durwin32 STATIC ${DUR_WIN32_SOURCES})
target_link_libraries(durwin32 PUBLIC durplatform)

# Links `target` through cmake/eh-frame-gc.py, so that the functions nothing
# calls go with their unwind entries; the link map is written beside the
# program (NAME.exe.map).
find_package(Python3 REQUIRED COMPONENTS Interpreter)
function(dur_link_without_unused_functions target)
    set_target_properties(${target} PROPERTIES
        CXX_LINKER_LAUNCHER "${Python3_EXECUTABLE};${CMAKE_SOURCE_DIR}/cmake/eh-frame-gc.py"
        LINK_DEPENDS ${CMAKE_SOURCE_DIR}/cmake/eh-frame-gc.py)
endfunction()

# GoogleTest for the cross build, from Debian's sources; its warnings are not
# ours. The compiler's win32 thread model has no std::mutex, which GoogleTest's
# Notification uses; it gets one built on a Windows event instead.
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
target_compile_definitions(gtest PUBLIC GTEST_HAS_NOTIFICATION_=1)
target_compile_options(gtest PUBLIC -include ${CMAKE_SOURCE_DIR}/cmake/gtest-win32-notification.h)
target_compile_options(gtest PRIVATE -w)
target_compile_options(gtest_main PRIVATE -w)

# A console gtest program of the Windows build, run under Wine by ctest as
# one test (each Wine start costs a moment; the program's own output lists
# every case). Its windows would get in the way of the end-to-end tests'
# mouse clicks on the same X display, so it takes turns with them.
function(dur_add_wine_gtest name)
    add_executable(${name} ${ARGN})
    target_link_libraries(${name} PRIVATE durwin32 gtest gtest_main)
    add_test(NAME ${name} COMMAND ${name} --gtest_color=no)
    set_tests_properties(${name} PROPERTIES TIMEOUT 300 RESOURCE_LOCK e2e_display LABELS win)
endfunction()

# DURAgent.exe and its resources: the program, above the core and the
# Windows layer, which it joins.
add_subdirectory(${CMAKE_SOURCE_DIR}/src/program ${CMAKE_BINARY_DIR}/program)
# The stand-in main program WEXdur.exe, a test and demo aid.
add_subdirectory(${CMAKE_SOURCE_DIR}/tools/wexdur-standin ${CMAKE_BINARY_DIR}/wexdur-standin)
# Which DLLs the agent loads: its import list, and a planted VERSION.dll.
add_subdirectory(${CMAKE_SOURCE_DIR}/tests/loader ${CMAKE_BINARY_DIR}/tests-loader)
# Tests of the Windows layer, run under Wine.
add_subdirectory(${CMAKE_SOURCE_DIR}/tests/win ${CMAKE_BINARY_DIR}/tests-win)
# Helper programs of the end-to-end tests and the benchmark's floor program.
add_subdirectory(${CMAKE_SOURCE_DIR}/tests/e2e ${CMAKE_BINARY_DIR}/tests-e2e)
add_subdirectory(${CMAKE_SOURCE_DIR}/bench ${CMAKE_BINARY_DIR}/bench)
