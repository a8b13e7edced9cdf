"""Checks screenshots of the drawing area against the headless runner.

usage: kitchen_match.py LEFT SOURCE_DIR TICKS.jsonl FRAME... -- SHOT... [-- RUN...]

TICKS.jsonl: the runner's tick lines over a long run; every picture drawn in
the main phase, other than the kitchen itself, covers its whole rectangle, and
what no rectangle ever covers are the kitchen's fixed parts (the cupboard
fronts, the table's edge, the curtain, the apron, the wall on the right;
the arms sweep over most of the window). FRAME: a few of the runner's
main-phase frames (514 x 600); the first is the reference. SHOT: screenshots
of an unscaled screen whose drawing area starts at column LEFT. RUN: further
screenshots taken in a row, a quarter of a second or so apart, checked like
the SHOTs and also for the cook's moving between them.

Exits 1 when a shot's fixed parts differ from the reference (more than 0.1 %
of them off by more than 8 levels), when a part of the cook is missing (in
the head's box and on either side of it a shot must differ from the kitchen
picture in at least half as many pixels as the fewest any FRAME does), or when
fewer than two of the pairs of successive RUN shots differ in the cook's area.
"""
import glob
import json
import os
import struct
import sys

from PIL import Image, ImageChops, ImageDraw, ImageStat

args = sys.argv[1:]
seps = [i for i, a in enumerate(args) if a == "--"]
left, source, ticks = int(args[0]), args[1], args[2]
frames = [Image.open(f).convert("RGB") for f in args[3 : seps[0]]]
shots = args[seps[0] + 1 : seps[1] if len(seps) > 1 else None]
run = args[seps[1] + 1 :] if len(seps) > 1 else []
reference = frames[0]
w, h = reference.size
pictures = os.path.join(source, "assets", "pictures")
background = Image.open(glob.glob(os.path.join(pictures, "DXImageList", "01-*.bmp"))[0]).convert("RGB")


def sizes(name):
    out = []
    for path in sorted(glob.glob(os.path.join(pictures, name, "*.bmp"))):
        with open(path, "rb") as f:
            header = f.read(26)
        width, height = struct.unpack("<ii", header[18:26])
        out.append((width, abs(height)))
    return out


size = {name: sizes(name) for name in ("DXImageList", "DXImageListParts", "DXImageListHArm")}
covered = Image.new("L", (w, h), 0)
paint = ImageDraw.Draw(covered)
seen = set()
with open(ticks) as f:
    for line in f:
        tick = json.loads(line)
        # The tick that ends the intro still draws its picture and the logo.
        if tick["IntroRunning"] or ["DXImageList", 2, 0, 0] in tick["draws"]:
            continue
        for name, index, x, y in tick["draws"]:
            if (name, index) == ("DXImageList", 1) or (name, index, x, y) in seen:
                continue
            seen.add((name, index, x, y))
            pw, ph = size[name][index]
            paint.rectangle((x - 2, y - 2, x + pw + 1, y + ph + 1), fill=255)
fixed = covered.point(lambda v: 0 if v else 255)
fixed_count = ImageStat.Stat(fixed).sum[0] / 255
share = fixed_count / (w * h)
if share < 0.3:
    print(f"the fixed parts cover only {share:.1%} of the area")
    sys.exit(1)

# Where the head and the two arms are drawn, whatever the pose.
PARTS = {"head": (165, 60, 300, 210), "left arm": (0, 60, 165, 420), "right arm": (300, 60, 514, 420)}


def drawn(picture):
    mask = ImageChops.difference(picture, background).convert("L").point(lambda v: 255 if v > 24 else 0)
    return {name: ImageStat.Stat(mask.crop(box)).sum[0] / 255 for name, box in PARTS.items()}


least = {name: min(drawn(frame)[name] for frame in frames) for name in PARTS}

bad = 0
areas = []
for shot in shots + run:
    area = Image.open(shot).convert("RGB").crop((left, 0, left + w, h))
    areas.append(area)
    off = ImageChops.difference(area, reference).convert("L").point(lambda v: 255 if v > 8 else 0)
    off = ImageChops.multiply(off, fixed)
    off_share = ImageStat.Stat(off).sum[0] / 255 / fixed_count
    parts = drawn(area)
    missing = [name for name in PARTS if parts[name] < 0.5 * least[name]]
    ok = off_share <= 0.001 and not missing
    bad += not ok
    counts = ", ".join(f"{name} {parts[name]:.0f} (least {least[name]:.0f})" for name in PARTS)
    print(f"{os.path.basename(shot)}: fixed parts ({share:.0%} of the area) off in {off_share:.3%}; "
          f"pixels drawn over the kitchen: {counts}"
          f"{'; missing: ' + ', '.join(missing) if missing else ''}{'' if ok else '  <- wrong'}")

if run:
    cook = (0, 60, w, 420)
    runs = areas[len(shots) :]
    moved = sum(ImageChops.difference(a.crop(cook), b.crop(cook)).getbbox() is not None for a, b in zip(runs, runs[1:]))
    print(f"the cook moved between {moved} of {len(runs) - 1} successive screenshots")
    bad += moved < min(2, len(runs) - 1)
sys.exit(1 if bad else 0)
