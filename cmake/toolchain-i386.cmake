# 32-bit (i386) build on an x86_64 Debian host: g++-multilib plus the :i386 variants of the
# libraries JUCE links (scripts/install-deps.sh installs them).
#   cmake -S . -B build/i386 -G Ninja --toolchain cmake/toolchain-i386.cmake
# The result is the VST3 binary for Kadro.vst3/Contents/i386-linux/.
set (CMAKE_SYSTEM_NAME Linux)
set (CMAKE_SYSTEM_PROCESSOR i686)
set (CMAKE_LIBRARY_ARCHITECTURE i386-linux-gnu)

set (CMAKE_C_COMPILER gcc)
set (CMAKE_CXX_COMPILER g++)

# SSE2 arithmetic instead of x87: the same float results as the 64-bit build, and JUCE's
# denormal flushing (MXCSR) covers all of the DSP code.
set (CMAKE_C_FLAGS_INIT "-m32 -msse2 -mfpmath=sse")
set (CMAKE_CXX_FLAGS_INIT "-m32 -msse2 -mfpmath=sse")
set (CMAKE_EXE_LINKER_FLAGS_INIT "-m32")
set (CMAKE_SHARED_LINKER_FLAGS_INIT "-m32")
set (CMAKE_MODULE_LINKER_FLAGS_INIT "-m32")

# The host runs i386 programs natively, so try_run and test discovery need no emulator.
set (CMAKE_CROSSCOMPILING_EMULATOR "")

# Libraries and pkg-config files of the i386 multiarch folders only, never the x86_64 ones.
set (ENV{PKG_CONFIG_LIBDIR} "/usr/lib/i386-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set (ENV{PKG_CONFIG_PATH} "")
set (CMAKE_IGNORE_PATH /usr/lib/x86_64-linux-gnu /lib/x86_64-linux-gnu)
