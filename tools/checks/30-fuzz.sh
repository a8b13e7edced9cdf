#!/usr/bin/env bash
# Fuzzes the two readers of stored media, the DIB reader and the WAVE reader,
# with libFuzzer under AddressSanitizer and UndefinedBehaviorSanitizer, each
# from its committed seed corpus (fuzz/corpus/) for a bounded time. Any crash,
# hang, read out of bounds or error text other than the reader's stored ones
# fails the check and leaves the input under build-fuzz/artifacts/.
#   FUZZ_SECONDS=N   how long each fuzzer runs (default 45; both run at once)
set -euo pipefail
cd "$(dirname "$0")/../.."

# What this check needs is part of the test set-up.
bash tools/deps.sh test

seconds=${FUZZ_SECONDS:-45}
out=build-fuzz
mkdir -p "$out/artifacts"
cxx=$(command -v clang++-14 || command -v clang++)
# The readers and the error texts build on their own, without SDL.
build_pids=()
for target in dib wave; do
  "$cxx" -std=c++20 -g -O1 -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=all \
    -fno-omit-frame-pointer -I. "fuzz/${target}_fuzzer.cpp" "media/$target.cpp" media/errors.cpp \
    -o "$out/${target}_fuzzer" &
  build_pids+=($!)
done
for pid in "${build_pids[@]}"; do wait "$pid"; done

# New inputs go to a scratch folder, so the committed corpus stays as it is.
# -timeout: one input taking 5 s is a hang (the biggest take well under a
# millisecond, so a busy machine does not trip it); max_len covers an 8-bit
# picture's colour table and more.
pids=()
for target in dib wave; do
  rm -rf "$out/work-$target" && mkdir -p "$out/work-$target"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "$out/${target}_fuzzer" -max_total_time="$seconds" -timeout=5 -rss_limit_mb=1024 -max_len=8192 \
    -artifact_prefix="$out/artifacts/$target-" -print_final_stats=1 \
    "$out/work-$target" "fuzz/corpus/$target" >"$out/$target.log" 2>&1 &
  pids+=($!)
done
status=0
for i in 0 1; do
  target=$([ "$i" -eq 0 ] && echo dib || echo wave)
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$out/$target.log")
    cov=$(grep -o 'cov: [0-9]*' "$out/$target.log" | tail -1)
    echo "fuzz: $target reader: $runs inputs in ${seconds} s, $cov, no fault"
  else
    echo "fuzz: FAILED: the $target reader (log $out/$target.log, inputs under $out/artifacts/):" >&2
    grep -E 'ERROR|FAULT|SUMMARY|runtime error|Test unit written' "$out/$target.log" | head -20 >&2
    status=1
  fi
done
exit $status
