#!/usr/bin/env bash
# Builds both plug-ins (and the tests) into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
jobs="$(nproc)"

# --- 32-bit VST3 binary (i386) ---------------------------------------------------------------
# Kadro.vst3 carries an i386 binary beside the x86_64 one. It comes from a separate tree built with
# cmake/toolchain-i386.cmake, together with a 32-bit test host and 32-bit DSP tests; the 64-bit
# build copies the binary into its bundle and runs the 32-bit host's checks and DSP tests among its
# tests.
i386_vst3="$PWD/build/i386/plugins/Kadro_artefacts/Release/VST3/Kadro.vst3/Contents/i386-linux/Kadro.so"
i386_host="$PWD/build/i386/tests/host/kadro_test_host_artefacts/Release/kadro_test_host"
i386_dsp_tests="$PWD/build/i386/tests/i386/kadro_dsp_tests"
cmake -S . -B build/i386 -G Ninja -DCMAKE_BUILD_TYPE=Release --toolchain cmake/toolchain-i386.cmake \
    -DKADRO_BUILD_TESTS=OFF -DKADRO_BUILD_BENCH=OFF -DKADRO_BUILD_TEST_HOST=ON
cmake --build build/i386 -j "$jobs"
# --- end of the 32-bit block ------------------------------------------------------------------

# --- Windows deliverables (mingw-w64) ---------------------------------------------------------
# Kadro_x64.dll and a Kadro.vst3 with its x86-win and x86_64-win binaries, from two cross-built
# trees (cmake/toolchain-mingw-*.cmake), each with a Windows build of the test host; the 64-bit
# tree puts the 32-bit binary into its bundle, and this tree's tests run both hosts under wine.
win32_vst3="$PWD/build/windows-i686/plugins/Kadro_artefacts/Release/VST3/Kadro.vst3/Contents/x86-win/Kadro.vst3"
cmake -S . -B build/windows-i686 -G Ninja -DCMAKE_BUILD_TYPE=Release --toolchain cmake/toolchain-mingw-i686.cmake \
    -DKADRO_BUILD_TESTS=OFF -DKADRO_BUILD_BENCH=OFF -DKADRO_BUILD_TEST_HOST=ON
cmake --build build/windows-i686 -j "$jobs"
cmake -S . -B build/windows-x86_64 -G Ninja -DCMAKE_BUILD_TYPE=Release --toolchain cmake/toolchain-mingw-x86_64.cmake \
    -DKADRO_BUILD_TESTS=OFF -DKADRO_BUILD_BENCH=OFF -DKADRO_BUILD_TEST_HOST=ON -DKADRO_VST3_I386_BINARY="$win32_vst3"
cmake --build build/windows-x86_64 -j "$jobs"
# --- end of the Windows block -----------------------------------------------------------------

# The 64-bit Linux tree, with the other trees' binaries to ship and to check.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DKADRO_VST3_I386_BINARY="$i386_vst3" -DKADRO_TEST_HOST_I386="$i386_host" -DKADRO_DSP_TESTS_I386="$i386_dsp_tests" \
    -DKADRO_WINDOWS_X86_64_BUILD="$PWD/build/windows-x86_64" -DKADRO_WINDOWS_I686_BUILD="$PWD/build/windows-i686"
cmake --build build -j "$jobs"

echo
echo "VST 2.4 plug-in: build/plugins/Kadro_artefacts/Release/VST/Kadro_x64.so"
echo "VST3 plug-in:    build/plugins/Kadro_artefacts/Release/VST3/Kadro.vst3"
echo "Windows:         build/windows-x86_64/plugins/Kadro_artefacts/Release/VST/Kadro_x64.dll"
echo "                 build/windows-x86_64/plugins/Kadro_artefacts/Release/VST3/Kadro.vst3"
