#!/usr/bin/env bash
# Builds everything and runs every test under a virtual X display.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/build.sh

# The concurrency tests built once more with ThreadSanitizer; the main build's ctest runs them,
# so a data race shows in the one test summary below.
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=Release -DKADRO_TSAN=ON -DKADRO_BUILD_BENCH=OFF
cmake --build build-tsan -j "$(nproc)" --target kadro_tests
cmake -S . -B build -DKADRO_TSAN_TESTS="$PWD/build-tsan/tests/kadro_tests"

xvfb-run -a -s "-screen 0 1920x1080x24" \
    ctest --test-dir build --output-on-failure -j "$(nproc)"
