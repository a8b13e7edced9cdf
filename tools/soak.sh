#!/usr/bin/env bash
# Long run of the scene: the headless runner plays N ticks (5 million by
# default, about 28 hours of play at 50 ticks a second) with a fixed seed and
# a table of slider moves, checking every tick itself (--summary: counters in
# their ranges, a chatter clip exactly every 80 ticks after the intro, the
# clips each phase may start). This script then holds the runner's resident
# memory at the end against the figure at a tenth of the run: after start-up
# it must stay flat, within a few pages (compared from 100,000 ticks on: in a
# shorter run a tenth still lies in start-up).
#
#   tools/soak.sh [--ticks N] [--seed N] [--runner PATH] [--no-rss] [--slack-kib N]
#
# Without --runner it builds its own runner in build-soak/. --no-rss skips the
# memory comparison (under AddressSanitizer the allocator's quarantine grows
# by design; tools/checks/10-sanitizers.sh runs a short form so).
#
# Measured on the 2-core development machine (shared with other builds, load
# about 5), RelWithDebInfo build, seed 2026, 5,000,000 ticks, 244 slider moves
# (242 applied): 326 s wall, about 15,000 ticks a second. Resident memory
# 20,632 KiB after the first tick, 21,040 KiB at tick 500,000, 21,044 KiB from
# tick 1,000,000 to the end: one page of growth after a tenth, flat after.
# The intro ended at tick 445; 62,494 chatter clips, one every 80 ticks.
set -euo pipefail
cd "$(dirname "$0")/.."

ticks=5000000
seed=2026
runner=""
check_rss=1
slack_kib=128
while [ $# -gt 0 ]; do
  case "$1" in
    --ticks) ticks=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --runner) runner=$2; shift 2 ;;
    --no-rss) check_rss=0; shift ;;
    --slack-kib) slack_kib=$2; shift 2 ;;
    *) echo "usage: tools/soak.sh [--ticks N] [--seed N] [--runner PATH] [--no-rss] [--slack-kib N]" >&2; exit 2 ;;
  esac
done

if [ -z "$runner" ]; then
  cmake -S . -B build-soak -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAMSVIG_TESTS=OFF -DBRAMSVIG_BENCH=OFF >/dev/null
  cmake --build build-soak -j"$(nproc)" --target bramsvig-scene >/dev/null
  runner=build-soak/bramsvig-scene
fi
[ -x "$runner" ] || { echo "soak: no runner at $runner" >&2; exit 1; }

# Slider moves: a few in and around the intro's end (ignored until the slider
# is enabled after tick 445), then one block of moves repeated every 250,000
# ticks: every position, a position set twice, two moves in one tick, and a
# move just before a block's end.
slider_args=()
for move in 100:10 445:2 446:1 520:10; do
  [ "${move%%:*}" -le "$ticks" ] && slider_args+=(--slider "$move")
done
block=(1000:3 1001:3 30011:10 30011:1 77777:7 120000:1 160003:9 200001:5 210000:2 230000:8 240000:4 249999:6)
for ((base = 0; base < ticks; base += 250000)); do
  for move in "${block[@]}"; do
    at=$((base + ${move%%:*}))
    [ "$at" -le "$ticks" ] && slider_args+=(--slider "$at:${move#*:}")
  done
done

progress=$((ticks / 10 > 0 ? ticks / 10 : 1))
summary=$(mktemp)
trap 'rm -f "$summary"' EXIT
echo "soak: $ticks ticks, seed $seed, $(( ${#slider_args[@]} / 2 )) slider moves, runner $runner"
start=$(date +%s.%N)
rc=0
"$runner" --summary --progress "$progress" --seed "$seed" --ticks "$ticks" "${slider_args[@]}" >"$summary" || rc=$?
end=$(date +%s.%N)
cat "$summary"
[ "$rc" -eq 0 ] || { echo "soak: FAILED: the runner exits with $rc" >&2; exit 1; }

moves=()
for ((i = 1; i < ${#slider_args[@]}; i += 2)); do moves+=("${slider_args[$i]}"); done
/usr/bin/python3 - "$summary" "$check_rss" "$slack_kib" "$ticks" "$start" "$end" "${moves[@]}" <<'EOF'
import json, sys
s = json.loads(open(sys.argv[1]).read().strip().splitlines()[-1])
check_rss, slack, ticks = sys.argv[2] == "1", int(sys.argv[3]), int(sys.argv[4])
wall = float(sys.argv[6]) - float(sys.argv[5])
assert s["violation"] is None and s["last_tick"] == ticks, s
# The runner's own counts against what the run must give: a clip in the 80th
# tick of the main phase and every 80 ticks after; the slider obeyed only once
# the intro is over.
end = s["intro_end_tick"] if s["intro_end_tick"] >= 0 else ticks + 1
assert s["chatter_clips"] == max(0, ticks - end + 1) // 80, s
moves = [int(m.split(":")[0]) for m in sys.argv[7:]]
assert s["slider_moves_ignored"] == sum(t <= end for t in moves), s
assert s["slider_moves_applied"] == sum(t > end for t in moves), s
print(f"soak: {ticks} ticks in {wall:.0f} s wall; intro ended at tick {s['intro_end_tick']}, "
      f"{s['chatter_clips']} chatter clips, {s['slider_moves_applied']} slider moves applied, "
      f"{s['slider_moves_ignored']} ignored")
print(f"soak: rss {s['rss_kib_first_tick']} KiB after tick 1, {s['rss_kib_tenth']} KiB at a tenth, "
      f"{s['rss_kib_end']} KiB at the end, {s['rss_kib_max_after_tenth']} KiB at most after a tenth")
if check_rss and ticks < 100000:
    print("soak: rss not compared: a tenth of so short a run still lies in start-up (the intro and the first pictures)")
elif check_rss:
    growth = s["rss_kib_max_after_tenth"] - s["rss_kib_tenth"]
    if growth > slack:
        sys.exit(f"soak: FAILED: resident memory grows by {growth} KiB after a tenth of the run (slack {slack} KiB)")
    print(f"soak: rss growth after a tenth {growth} KiB, within {slack} KiB")
EOF
echo "soak: ok, every tick within its ranges and the chatter on its 80-tick rhythm"
