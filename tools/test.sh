#!/usr/bin/env bash
# Builds Bramsvig with its tests (installing what they need) and runs them all:
# unit tests, asset checks, the headless runner's tests and the end-to-end
# tests under Xvfb, the web build's tests in headless Chromium and Firefox
# ESR, the Windows build's tests under Wine, and the longer checks under
# tools/checks/ (each its own script: sanitizer runs, fuzzing, the package
# install, the reproducible release).
#
# The stages run in two lanes at once, which is what a machine of two cores
# is best used for. The tests lane (the end-to-end tests, the browsers, Wine)
# mostly waits on a display and runs at the normal priority, as it would
# alone; the builds lane (the web and Windows builds, the checks) only
# computes and runs at a lower one, on what CPU the tests leave. A stage that
# needs another's result waits for it, and does not run if it failed. Each
# stage's output goes to its own log under build/stages/, printed whole once
# it has ended, in the order below; the run fails if any stage failed.
set -euo pipefail
cd "$(dirname "$0")/.."

# Everything any stage needs is installed first, so that no two stages run
# apt at once.
for set in test web-test windows-test release; do bash tools/deps.sh "$set"; done
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAMSVIG_TESTS=ON -DBRAMSVIG_BENCH=ON >/dev/null

logs=build/stages
rm -rf "$logs"
mkdir -p "$logs"
order=()

# cpu_seconds FILE: the children's user and system seconds from bash's times.
cpu_seconds() {
  tail -n 1 "$1" | sed -E 's/([0-9]+)m([0-9.]+)s/\1 \2/g' | awk '{ printf "%d", $1 * 60 + $2 + $3 * 60 + $4 }'
}

# ended NAME CODE SECONDS CPU: records how NAME ended, whole at once (a
# waiting lane may read it any moment).
ended() {
  echo "$2 $3 $SECONDS $4" >"$logs/$1.part"
  mv "$logs/$1.part" "$logs/$1.end"
}

# stage NAME [after STAGE...] -- COMMAND...: runs COMMAND once the stages
# named have passed, its output in NAME's log; NAME.end holds its exit code,
# how many seconds it took, when it ended (seconds into the run) and the CPU
# seconds it used. Never fails itself, so that a lane goes on to its next stage.
stage() {
  local name=$1 start rc=0 needs=() need code
  shift
  [ "$1" != after ] || { shift; while [ "$1" != -- ]; do needs+=("$1"); shift; done; }
  shift
  for need in "${needs[@]}"; do
    until [ -f "$logs/$need.end" ]; do sleep 1; done
    read -r code _ <"$logs/$need.end"
    if [ "$code" -ne 0 ]; then
      echo "not run: it needs $need, which failed" >"$logs/$name.log"
      ended "$name" 1 0 0
      return 0
    fi
  done
  start=$SECONDS
  # In a shell of its own, whose children's CPU time (bash's times) is the stage's.
  (
    rc=0
    "$@" >"$logs/$name.log" 2>&1 </dev/null || rc=$?
    times >"$logs/$name.cpu"
    exit "$rc"
  ) || rc=$?
  ended "$name" "$rc" $((SECONDS - start)) "$(cpu_seconds "$logs/$name.cpu")"
}

# The tests lane.
order+=(build ctest web-test windows-test)
tests_lane() {
  stage build -- cmake --build build -j"$(nproc)"
  stage ctest after build -- bash -c 'cd build && ctest --output-on-failure -j2 --timeout 300'
  stage web-test after build web-build windows-build -- bash tools/web.sh test
  stage windows-test after build windows-build -- bash tools/windows.sh test
}

# The builds lane: the cross builds (the tests lane's web and Windows tests
# find them ready and only rebuild what changed, nothing), then the checks.
# The browser tests hold the page to 50 ticks a second, which a browser
# starved of CPU cannot keep: nothing else runs while they do, so the builds
# both come before them (they end well within the end-to-end tests' time)
# and the checks after them. The reproducible release check also rebuilds
# the web site the browser tests load and the package the package check
# makes, so it comes last.
order+=(web-build windows-build)
checks=()
for check in tools/checks/*.sh; do
  checks+=("$(basename "$check" .sh)")
done
order+=("${checks[@]}")
builds_lane() {
  stage web-build -- nice -n 10 bash tools/web.sh
  stage windows-build -- nice -n 10 bash tools/windows.sh
  # The checks wait for the browser tests to end, whatever their outcome:
  # they only must not take the CPU from them.
  until [ -f "$logs/web-test.end" ]; do sleep 1; done
  local check
  for check in "${checks[@]}"; do
    stage "$check" -- nice -n 10 bash "tools/checks/$check.sh"
  done
}

tests_lane &
lanes=($!)
builds_lane &
lanes+=($!)

failed=()
for name in "${order[@]}"; do
  while [ ! -f "$logs/$name.end" ]; do
    # A lane that ended without a stage's record has died: do not wait for it.
    alive=""
    for lane in "${lanes[@]}"; do kill -0 "$lane" 2>/dev/null && alive=1; done
    [ -n "$alive" ] || { [ -f "$logs/$name.end" ] || ended "$name" 1 0 0; break; }
    sleep 1
  done
  read -r code seconds ended cpu <"$logs/$name.end"
  took="$seconds s (CPU $cpu s), ended $ended s into the run"
  if [ "$code" -eq 0 ]; then
    echo "== $name (passed: $took)"
  else
    echo "== $name (FAILED with exit code $code: $took)"
    failed+=("$name")
  fi
  cat "$logs/$name.log" 2>/dev/null || true
done
wait
[ ${#failed[@]} -eq 0 ] || { echo "failed: ${failed[*]}" >&2; exit 1; }
echo "all checks passed"
