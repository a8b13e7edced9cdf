#!/usr/bin/env bash
# --seed N starts the program's random sequence exactly where the headless
# runner's --seed N starts it: the welcome clip the program plays (heard
# through SDL's disk audio driver) is the one the runner names for that seed.
source "$(dirname "$0")/lib/common.bash"

start_display 1024x768x24
welcome=("$SOURCE_DIR"/assets/sounds/DXWaveListVelkommen/0[0-2]-Velkommen*.wav)
[ ${#welcome[@]} -eq 3 ] || fail "expected three welcome clips, found: ${welcome[*]}"

# The runner's choice: the clip started at tick 0.
runner_clip() {
  "$BUILD_DIR/bramsvig-scene" --seed "$1" --ticks 0 | sed -nE 's/.*"clips":\[\["DXWaveListVelkommen",([0-9]+)\]\].*/\1/p'
}

seen=""
# Three seeds the runner gives three different clips; the largest two need
# all 64 bits carried through.
for seed in 1 9223372036854775807 18446744073709551615; do
  expected=$(runner_clip "$seed")
  [ -n "$expected" ] || fail "the runner started no welcome clip for seed $seed"
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$WORK/sound.raw" "$BUILD_DIR/bramsvig" --seed "$seed" \
    >"$WORK/out.log" 2>"$WORK/err.log" &
  APP_PID=$!
  PIDS+=($APP_PID)
  wait_for_window
  sleep 1.5  # the welcome clip plays alone until the logo's first bounce
  kill -s TERM "$APP_PID"
  wait_exit 10
  # Which welcome clip does the output begin with? The mix carries a clip
  # sample for sample, widened to 16 bits.
  heard=$(/usr/bin/python3 - "$WORK/sound.raw" "${welcome[@]}" <<'PY'
import array, sys, wave
out = array.array("h", open(sys.argv[1], "rb").read())
first = next((i for i, v in enumerate(out) if v), None)
if first is None:
    sys.exit("the output is silent")
length = min(11025, len(out) - first)
if length < 5000:
    sys.exit(f"only {length} samples after the start")
matches = []
for index, path in enumerate(sys.argv[2:]):
    clip = wave.open(path).readframes(10**6)
    start = next(i for i, v in enumerate(clip) if v != 128)  # its silent lead-in leaves the output at 0
    if all(abs(out[first + i] - (clip[start + i] - 128) * 256) <= 1 for i in range(length)):
        matches.append(index)
print(" ".join(map(str, matches)))
PY
  ) || fail "seed $seed: $heard"
  [ "$heard" = "$expected" ] || fail "seed $seed: the program played welcome clip '$heard', the runner $expected"
  echo "seed $seed: welcome clip $heard, as the runner"
  seen+=" $heard"
done
[ "$(tr ' ' '\n' <<<"$seen" | sort -u | grep -c .)" -eq 3 ] || fail "the seeds picked clips$seen; choose three that differ"
echo "seed: ok"
