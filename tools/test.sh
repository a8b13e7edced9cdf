#!/usr/bin/env bash
# Builds Bramsvig with its tests (installing what they need) and runs them all:
# unit tests, asset checks, the headless runner's tests and the end-to-end
# tests under Xvfb.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh test
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAMSVIG_TESTS=ON -DBRAMSVIG_BENCH=ON >/dev/null
cmake --build build -j"$(nproc)"
cd build
ctest --output-on-failure -j2 --timeout 300
