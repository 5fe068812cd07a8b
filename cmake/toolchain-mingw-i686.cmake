# 32-bit Windows build with Debian's mingw-w64 (g++-mingw-w64-i686-posix):
#   cmake -S . -B build/windows-i686 -G Ninja --toolchain cmake/toolchain-mingw-i686.cmake
# The result is the x86-win binary of Kadro.vst3.
set (KADRO_MINGW_TRIPLE i686-w64-mingw32)
set (KADRO_MINGW_TOOLCHAIN "${CMAKE_CURRENT_LIST_FILE}")  # also for the image libraries (cmake/WindowsBuild.cmake)
set (CMAKE_SYSTEM_PROCESSOR X86)

# SSE2 arithmetic instead of x87, as in the i386 Linux build: the same float results as the 64-bit
# build. (MinGW realigns the stack wherever SSE is on, so hosts calling with 4-byte alignment are fine.)
set (CMAKE_C_FLAGS_INIT "-msse2 -mfpmath=sse")
set (CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse")

# i686 decorates __stdcall exports (GetPluginFactory@0); hosts look the entries up undecorated.
set (KADRO_MINGW_LINKER_FLAGS "-Wl,--kill-at")

include ("${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake")
