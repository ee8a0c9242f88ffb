# The Windows build's compiler and linker options, for every target of it, the
# core's too (the top CMakeLists.txt includes this before declaring any).
add_compile_options(-ffunction-sections -fdata-sections)
# The smallest code GCC makes, after MinSizeRel's -Os. Without link-time
# optimisation (below), each object file keeps its own copy of the local
# clones that constant propagation, scalar replacement and the merged
# constructor and destructor bodies make of an inline function (of
# std::string, most of all): the linker keeps only one of the functions
# themselves. One thread, the window thread, runs the agent's code, so the
# function statics need no lock either.
add_compile_options(-Oz -fno-ipa-cp -fno-ipa-sra -fno-declone-ctor-dtor -fno-threadsafe-statics)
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
