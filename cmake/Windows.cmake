# The Windows build: the Windows layer, the programs and the tests run under Wine.
enable_language(RC)
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(-static -static-libgcc -static-libstdc++ -Wl,--gc-sections)

# The Windows layer: every Windows call of the agent.
file(GLOB DUR_WIN32_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/win32/*.cpp)
add_library(durwin32 STATIC ${DUR_WIN32_SOURCES})
target_link_libraries(durwin32 PUBLIC durcore)

# DURAgent.exe and its resources.
if(EXISTS ${CMAKE_SOURCE_DIR}/src/platform/win32/program/CMakeLists.txt)
    add_subdirectory(${CMAKE_SOURCE_DIR}/src/platform/win32/program ${CMAKE_BINARY_DIR}/program)
endif()
# The stand-in main program WEXdur.exe, a test and demo aid.
if(EXISTS ${CMAKE_SOURCE_DIR}/tools/wexdur-standin/CMakeLists.txt)
    add_subdirectory(${CMAKE_SOURCE_DIR}/tools/wexdur-standin ${CMAKE_BINARY_DIR}/wexdur-standin)
endif()
# Tests of the Windows layer, run under Wine.
if(EXISTS ${CMAKE_SOURCE_DIR}/tests/win/CMakeLists.txt)
    add_subdirectory(${CMAKE_SOURCE_DIR}/tests/win ${CMAKE_BINARY_DIR}/tests-win)
endif()
# Helper programs of the end-to-end tests and the benchmark's floor program.
if(EXISTS ${CMAKE_SOURCE_DIR}/tests/e2e/CMakeLists.txt)
    add_subdirectory(${CMAKE_SOURCE_DIR}/tests/e2e ${CMAKE_BINARY_DIR}/tests-e2e)
endif()
if(EXISTS ${CMAKE_SOURCE_DIR}/bench/CMakeLists.txt)
    add_subdirectory(${CMAKE_SOURCE_DIR}/bench ${CMAKE_BINARY_DIR}/bench)
endif()
