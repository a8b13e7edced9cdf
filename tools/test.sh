#!/usr/bin/env bash
# Builds Bramsvig with its tests (installing what they need) and runs them all:
# unit tests, asset checks, the headless runner's tests and the end-to-end
# tests under Xvfb, the web build's tests in headless Chromium, the Windows
# build's tests under Wine, then the
# longer checks under tools/checks/ (each its own script: sanitizer runs,
# fuzzing, the package install).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh test
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAMSVIG_TESTS=ON -DBRAMSVIG_BENCH=ON >/dev/null
cmake --build build -j"$(nproc)"
(cd build && ctest --output-on-failure -j2 --timeout 300)
echo "== web build and browser tests"
bash tools/web.sh test
echo "== Windows build and its tests under Wine"
bash tools/windows.sh test
shopt -s nullglob
for check in tools/checks/*.sh; do
  echo "== $check"
  bash "$check"
done
echo "all checks passed"
