#!/usr/bin/env bash
# Renders the pictures under docs/ with the headless runner: an animated GIF of
# the intro (the held logo, the drop and its bounces) followed by about six
# seconds of the cook at work, and a few still frames. A fixed seed makes the
# result the same on every run.
#
#   tools/make_docs.sh [BUILD_DIR]     (default: build; needs bramsvig-scene)
#
# Needs ImageMagick (convert) and /usr/bin/python3.
set -euo pipefail

SOURCE_DIR=$(cd "$(dirname "$0")/.." && pwd)
BUILD_DIR=$(cd "${1:-$SOURCE_DIR/build}" && pwd)
RUNNER="$BUILD_DIR/bramsvig-scene"
DOCS="$SOURCE_DIR/docs"
SEED=34          # a seed whose first six main-phase seconds show every left-arm frame
EVERY=2          # ticks per GIF frame
DELAY=4          # GIF frame delay in 1/100 s: 2 ticks of 20 ms
MAIN_TICKS=300   # main-phase ticks in the GIF, 6 s
SCALE=60%        # the GIF's size; the stills keep the full 514 x 600

[ -x "$RUNNER" ] || { echo "no $RUNNER: build first (cmake --build $BUILD_DIR)" >&2; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# First pass: the state of every tick, to find where the intro ends and the
# ticks worth a still.
"$RUNNER" --seed "$SEED" --ticks 4000 >"$WORK/run.jsonl"
read -r END_TICK STILLS < <(/usr/bin/python3 - "$WORK/run.jsonl" <<'EOF'
import json, sys
rows = [json.loads(line) for line in open(sys.argv[1])]
end = next(r["tick"] for r in rows if not r["IntroRunning"])
def first(pred, start):
    return next((r["tick"] for r in rows[start:] if pred(r)), None)
def held(frame, frames):
    # The pose that shows the prop best, else any pose holding it.
    return first(lambda r: r["HArmFrame"] == frame, end + 1) or first(lambda r: r["HArmFrame"] in frames, end + 1)
stills = {
    "01-held-logo": 35,
    "02-drop": 150,
    "03-lowest-bounce": next(r["tick"] for r in rows[1:end] if int(r["LogoY"]) == 506),
    "04-kitchen": end + 1,
    "05-basil-in-hand": held(6, range(3, 9)),
    "06-knife-in-hand": held(12, range(10, 15)),
    "07-lemon-in-hand": first(lambda r: r["VArmFrame"] == 8, end + 1) or first(lambda r: r["VArmFrame"] >= 5, end + 61),
}
stills = {name: tick for name, tick in stills.items() if tick is not None}
print(end, " ".join(f"{name}:{tick}" for name, tick in stills.items()))
EOF
)
LAST=$((END_TICK + MAIN_TICKS))
echo "intro ends on tick $END_TICK; GIF ticks 1..$LAST; stills $STILLS"

# Second pass: the frames.
args=()
for ((t = 1; t <= LAST; t += EVERY)); do args+=(--frame "$t:$WORK/gif-$(printf %04d "$t").bmp"); done
for still in $STILLS; do args+=(--frame "${still#*:}:$WORK/still-${still%%:*}.bmp"); done
max_still=$(for s in $STILLS; do echo "${s#*:}"; done | sort -n | tail -1)
"$RUNNER" --seed "$SEED" --ticks $((max_still > LAST ? max_still : LAST)) "${args[@]}" >/dev/null

mkdir -p "$DOCS/frames"
rm -f "$DOCS"/frames/*.png
for still in $STILLS; do
  name=${still%%:*}
  convert "$WORK/still-$name.bmp" -strip "$DOCS/frames/$name.png"
done

# Scale the frames two at a time, then give them one shared palette, which
# keeps the kitchen from flickering; the optimiser stores only what changed.
ls "$WORK"/gif-*.bmp | xargs -P 2 -I{} convert {} -resize "$SCALE" {}.png
convert -delay "$DELAY" -loop 0 "$WORK"/gif-*.bmp.png +dither +remap -strip \
  -layers OptimizeTransparency "$DOCS/bramsvig.gif"
ls -l "$DOCS/bramsvig.gif" "$DOCS"/frames/*.png
