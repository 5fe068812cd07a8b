# What the two Windows toolchain files share: Debian's mingw-w64 cross compilers for the target
# KADRO_MINGW_TRIPLE, its own root for headers and libraries, and fully static linking.

set (CMAKE_SYSTEM_NAME Windows)

# The posix thread model, by name: JUCE's WaitableEvent needs std::mutex, which the win32 model
# lacks, and installing a -win32 compiler package switches the compilers without a suffix.
set (CMAKE_C_COMPILER ${KADRO_MINGW_TRIPLE}-gcc-posix)
set (CMAKE_CXX_COMPILER ${KADRO_MINGW_TRIPLE}-g++-posix)
set (CMAKE_RC_COMPILER ${KADRO_MINGW_TRIPLE}-windres)

set (CMAKE_FIND_ROOT_PATH /usr/${KADRO_MINGW_TRIPLE})
set (CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set (CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set (CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set (CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C and C++ runtimes go into each binary, so a user needs no MinGW DLL.
foreach (kind EXE SHARED MODULE)
    set (CMAKE_${kind}_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++ ${KADRO_MINGW_LINKER_FLAGS}")
endforeach()
