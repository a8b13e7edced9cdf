#!/usr/bin/env bash
# Builds the unit tests and the headless runner with AddressSanitizer (leak
# detection on) and UndefinedBehaviorSanitizer in build-asan/, runs the unit
# tests and a short soak of the scene (200,000 ticks, about 67 minutes of
# play, every tick checked by the runner's summary mode). Any sanitizer
# report, a leak included, fails the check.
set -euo pipefail
cd "$(dirname "$0")/../.."

# What this check needs is part of the test set-up.
bash tools/deps.sh test

# Compiler and flags only, from the command line: the project's CMake files
# know nothing of sanitizers. Clang at -O0 builds the tests in less than half
# the time GCC at -O1 takes, and the sanitizers see just as much; build type
# None keeps CMake's own -O2 off. A tree configured with another compiler is
# made afresh.
flags="-O0 -g1 -fsanitize=address,undefined -fno-omit-frame-pointer"
cc=$(command -v clang-14 || command -v clang)
cxx=$(command -v clang++-14 || command -v clang++)
grep -qs "CMAKE_CXX_COMPILER:[A-Z]*=$cxx\$" build-asan/CMakeCache.txt || rm -rf build-asan
start=$SECONDS
mkdir -p build-asan
if ! { cmake -S . -B build-asan -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" -DCMAKE_BUILD_TYPE=None \
         -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" -DBRAMSVIG_TESTS=ON -DBRAMSVIG_BENCH=OFF &&
       cmake --build build-asan -j"$(nproc)" --target bramsvig_tests bramsvig-scene; } >build-asan/build.log 2>&1; then
  echo "sanitizers: FAILED: the build (build-asan/build.log):" >&2
  tail -40 build-asan/build.log >&2
  exit 1
fi
echo "sanitizers: unit tests and runner built with -fsanitize=address,undefined ($((SECONDS - start)) s)"

export ASAN_OPTIONS=detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
log=build-asan/sanitizers.log
: >"$log"
# Each step's output goes to the log too; a report that does not stop the
# process (none should, with these options) still fails the check.
run() {
  local rc=0
  "$@" >>"$log" 2>&1 || rc=$?
  if [ "$rc" -ne 0 ] || grep -qE 'runtime error|ERROR: (Address|Leak)Sanitizer' "$log"; then
    echo "sanitizers: FAILED: $* (exit $rc):" >&2
    grep -E -A30 'runtime error|ERROR: (Address|Leak)Sanitizer|FAILED|Failure' "$log" | head -60 >&2
    exit 1
  fi
}

start=$SECONDS
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy run build-asan/tests/bramsvig_tests --gtest_brief=1
echo "sanitizers: unit tests clean under ASan+UBSan ($(grep -o '[0-9]* tests* from [0-9]* test suites* ran' "$log" | tail -1), $((SECONDS - start)) s)"
start=$SECONDS
run bash tools/soak.sh --runner build-asan/bramsvig-scene --ticks 200000 --no-rss
echo "sanitizers: soak of 200000 ticks clean under ASan+UBSan, leak-free ($((SECONDS - start)) s)"
