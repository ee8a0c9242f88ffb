# The Windows build's compiler and linker options, for every target of it, the
# core's too (the top CMakeLists.txt includes this before declaring any).
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(-static -static-libgcc -static-libstdc++ -Wl,--gc-sections -s)
# No run-time type information: nothing asks a type at run time, and each
# polymorphic class and each std::function target would carry its type's name.
# Exceptions still carry the types they are caught by.
add_compile_options(-fno-rtti)
# The same source gives the same bytes wherever and whenever it is built: no
# link time in the PE header, no source or build folder in the binary.
add_link_options(-Wl,--no-insert-timestamp)
add_compile_options(-ffile-prefix-map=${CMAKE_SOURCE_DIR}/=
                    -ffile-prefix-map=${CMAKE_BINARY_DIR}/=)
# Link-time optimisation is not used: GCC 12 of mingw-w64 stops with an internal
# compiler error (binds_to_current_def_p) when it links the agent with -flto.
