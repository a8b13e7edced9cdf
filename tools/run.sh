#!/usr/bin/env bash
# Builds Bramsvig (installing what it needs) and starts it.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/deps.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAMSVIG_TESTS=OFF -DBRAMSVIG_BENCH=OFF >/dev/null
cmake --build build -j"$(nproc)" --target bramsvig
exec ./build/bramsvig
