#!/usr/bin/env bash
# The headless runner bramsvig-scene: its arguments, its output lines, the
# frames it writes and the slider it stands in for. Needs no display.
source "$(dirname "$0")/lib/common.bash"

RUNNER="$BUILD_DIR/bramsvig-scene"
PY=/usr/bin/python3
[ -x "$RUNNER" ] || fail "no runner at $RUNNER"

# Bad arguments: a usage line on standard error, nothing on standard output,
# exit code 2.
bad_args=(
  "--bogus"
  "--ticks x"
  "--ticks -1"
  "--ticks"
  "--seed"
  "--seed 12abc"
  "--slider 5:11"
  "--slider 5:0"
  "--slider 5"
  "--slider x:3"
  "--frame 3"
  "--frame 3:"
  "--ticks 5 stray"
)
for args in "${bad_args[@]}"; do
  rc=0
  # shellcheck disable=SC2086  # the table holds whole argument lists
  "$RUNNER" $args >"$WORK/out" 2>"$WORK/err" || rc=$?
  [ "$rc" -eq 2 ] || fail "'$args' exits with $rc, not 2"
  grep -q '^usage: bramsvig-scene' "$WORK/err" || fail "'$args' prints no usage line: $(cat "$WORK/err")"
  [ ! -s "$WORK/out" ] || fail "'$args' prints state lines"
done

# A seeded run is reproducible; another seed gives another run.
"$RUNNER" --seed 42 --ticks 900 >"$WORK/a.jsonl"
"$RUNNER" --seed 42 --ticks 900 >"$WORK/b.jsonl"
"$RUNNER" --seed 43 --ticks 900 >"$WORK/c.jsonl"
cmp -s "$WORK/a.jsonl" "$WORK/b.jsonl" || fail "two runs with seed 42 differ"
cmp -s "$WORK/a.jsonl" "$WORK/c.jsonl" && fail "seeds 42 and 43 give the same run"

# Every line is a JSON object with every field, ticks 0..N in order; the
# defaults are seed 1 and 600 ticks.
"$RUNNER" >"$WORK/default.jsonl"
"$RUNNER" --seed 1 --ticks 600 | cmp -s - "$WORK/default.jsonl" || fail "the defaults are not seed 1 and 600 ticks"
"$PY" - "$WORK/a.jsonl" 900 "$WORK/default.jsonl" 600 <<'EOF' || fail "bad state lines"
import json, sys
fields = ["tick", "IntroRunning", "FrameCount", "LogoY", "LogoSpeed", "BounceCount", "HeadFrame", "HeadDX",
          "HeadDY", "StepPeriod", "VArmFrame", "HArmFrame", "ChatterTicks", "ChatterPeriod", "Voice",
          "SliderEnabled", "clips", "draws"]
lists = {"DXImageList": 6, "DXImageListParts": 21, "DXImageListHArm": 18}
for path, ticks in zip(sys.argv[1::2], sys.argv[2::2]):
    text = open(path).read().splitlines()
    rows = [json.loads(line) for line in text]
    assert len(rows) == int(ticks) + 1, (path, len(rows))
    for n, row in enumerate(rows):
        assert list(row) == fields, (n, list(row))
        assert row["tick"] == n, (n, row["tick"])
        assert isinstance(row["IntroRunning"], bool) and isinstance(row["SliderEnabled"], bool)
        for clip in row["clips"]:
            assert clip[0] in ("DXWaveList", "DXWaveListVelkommen") and isinstance(clip[1], int), clip
        for draw in row["draws"]:
            assert len(draw) == 4 and 0 <= draw[1] < lists[draw[0]], draw
    # Line 0 is the state after creation: the welcome clip, no draws; the
    # doubles carry 17 significant digits.
    assert rows[0]["draws"] == [] and rows[0]["clips"][0][0] == "DXWaveListVelkommen", rows[0]
    assert '"LogoSpeed":0.10000000000000001' in text[0], text[0]
    assert all(r["draws"] for r in rows[1:]), "a tick without draws"
EOF

# --frame writes the back surface after the tick as a 24-bit 514 x 600 BMP;
# two frames of one tick are the same picture, and the held logo differs from
# the main phase.
"$RUNNER" --ticks 500 --frame 1:"$WORK/held.bmp" --frame 500:"$WORK/main.bmp" --frame 500:"$WORK/main2.bmp" >/dev/null
for f in held main main2; do
  info=$(identify -format '%m %w %h %[channels] %z' "$WORK/$f.bmp")
  [ "$info" = "BMP3 514 600 srgb 8" ] || fail "$f.bmp is '$info', not a 24-bit 514x600 BMP"
  bits=$(od -An -tu2 -j28 -N2 "$WORK/$f.bmp" | tr -d ' ')
  [ "$bits" = 24 ] || fail "$f.bmp has $bits bits per pixel"
done
cmp -s "$WORK/main.bmp" "$WORK/main2.bmp" || fail "two frames of tick 500 differ"
cmp -s "$WORK/held.bmp" "$WORK/main.bmp" && fail "the held intro and the main phase look the same"
rc=0
"$RUNNER" --ticks 2 --frame 1:"$WORK/no/such/dir.bmp" >/dev/null 2>"$WORK/err" || rc=$?
[ "$rc" -eq 1 ] && grep -q 'cannot write' "$WORK/err" || fail "an unwritable frame gives rc $rc: $(cat "$WORK/err")"

# The slider: ignored while disabled (before tick 445 and in it), obeyed after,
# setting StepPeriod to 11 - P and restarting the count.
"$RUNNER" --seed 7 --ticks 560 --slider 100:10 --slider 445:2 --slider 446:10 --slider 500:1 >"$WORK/s.jsonl"
"$PY" - "$WORK/s.jsonl" <<'EOF' || fail "the slider is not delivered as the panel would"
import json, sys
rows = [json.loads(line) for line in open(sys.argv[1])]
end = next(r["tick"] for r in rows if not r["IntroRunning"])
assert end == 445, end
for r in rows[:end + 1]:
    assert r["StepPeriod"] == 5, r
    assert r["SliderEnabled"] == (r["tick"] >= end), r
# From tick 446 a step every tick, from tick 500 one every tenth.
for r in rows[446:500]:
    assert (r["StepPeriod"], r["FrameCount"]) == (1, 0), r
for r in rows[500:]:
    assert r["StepPeriod"] == 10, r
    assert r["FrameCount"] == (r["tick"] - 499) % 10, r
EOF

# A prop lies on the table exactly while the right arm drawn in the same tick
# does not hold it: never in the hand and on the table at once, never in
# neither place, at every pick-up and put-down of four long runs.
for seed in 1 7 34 99; do
  "$RUNNER" --seed "$seed" --ticks 4000 >"$WORK/props-$seed.jsonl"
done
"$PY" - "$WORK"/props-*.jsonl <<'EOF' || fail "a prop is in two places or in none"
import json, sys
HELD = {4: range(3, 9), 5: range(10, 15)}  # basil, knife: the right-arm frames that hold it
for path in sys.argv[1:]:
    moves = 0
    previous = None
    for line in open(path):
        row = json.loads(line)
        arm = [d[1] for d in row["draws"] if d[0] == "DXImageListHArm"]
        if not arm:
            continue
        for prop, frames in HELD.items():
            on_table = ["DXImageList", prop] in [d[:2] for d in row["draws"]]
            assert on_table != (arm[0] in frames), (path, row["tick"], prop, arm[0])
            moves += previous is not None and (previous in frames) != (arm[0] in frames)
        previous = arm[0]
    assert moves >= 8, (path, moves)
EOF

echo "runner: ok"
