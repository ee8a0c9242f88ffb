# The Windows build: the Windows layer, the programs and the tests run under Wine.
enable_language(RC)
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(-static -static-libgcc -static-libstdc++ -Wl,--gc-sections)

file(GLOB DUR_WIN32_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/platform/win32/*.cpp)
add_library(durwin32 STATIC ${DUR_WIN32_SOURCES})
target_link_libraries(durwin32 PUBLIC durcore)
