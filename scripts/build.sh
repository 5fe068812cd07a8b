#!/usr/bin/env bash
# Builds both plug-ins (and the tests) into build/.
set -euo pipefail
cd "$(dirname "$0")/.."

export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
jobs="$(nproc)"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"

echo
echo "VST 2.4 plug-in: build/plugins/Kadro_artefacts/Release/VST/Kadro_x64.so"
echo "VST3 plug-in:    build/plugins/Kadro_artefacts/Release/VST3/Kadro.vst3"
