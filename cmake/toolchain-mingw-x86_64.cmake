# 64-bit Windows build with Debian's mingw-w64 (g++-mingw-w64-x86-64-posix):
#   cmake -S . -B build/windows-x86_64 -G Ninja --toolchain cmake/toolchain-mingw-x86_64.cmake
# The results are Kadro_x64.dll and the x86_64-win binary of Kadro.vst3.
set (KADRO_MINGW_TRIPLE x86_64-w64-mingw32)
set (KADRO_MINGW_TOOLCHAIN "${CMAKE_CURRENT_LIST_FILE}")  # also for the image libraries (cmake/WindowsBuild.cmake)
set (CMAKE_SYSTEM_PROCESSOR AMD64)
set (KADRO_MINGW_LINKER_FLAGS "")

include ("${CMAKE_CURRENT_LIST_DIR}/toolchain-mingw.cmake")
