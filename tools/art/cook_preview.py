"""Compose the cook's parts the way the scene draws them, to check the joins.

    /usr/bin/python3 tools/art/cook_preview.py OUTDIR [--zoom N]
    /usr/bin/python3 tools/art/cook_preview.py --fit

Renders the cook (tools/art/cook.py) and writes into OUTDIR:
  combo-*.png        body + head (with jitter) + left and right arm frame +
                     props on a plain blue 514x600 ground with a stand-in
                     table band, in the scene's drawing order
  left-frames.png    every left-arm frame in the scene, in frame order
  right-frames.png   the same for the right arm
  shoulders.png      every arm frame over the body, zoomed on its shoulder
  necks.png          the head at the corners of its jitter, zoomed on the neck
  intro.png          the intro figure layer with basil and knife
  parts.png          all cook pictures on one sheet
--fit prints, per arm frame and prop, how far the art reaches and how many
pixels its picture's box cuts off (the shoulder cap excepted: the body
draws it too). The table band and bowl are stand-ins only.
"""

from __future__ import annotations

import pathlib
import sys
import tempfile

from PIL import Image, ImageDraw

sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import cook  # noqa: E402

BLUE = (28, 154, 225)

# (head face, dx, dy, left frame, right frame)
COMBOS = [
    (0, 0, 0, 5, 0),
    (1, -5, -5, 0, 3),
    (2, 4, 7, 1, 6),
    (3, -5, 7, 2, 13),
    (4, 4, -5, 3, 9),
    (5, 0, 3, 4, 10),
    (6, -3, -2, 6, 5),
    (7, 2, 5, 8, 8),
    (8, -1, -4, 9, 15),
    (1, 3, 0, 7, 11),
    (2, 0, 0, 5, 4),
    (3, -2, 6, 3, 7),
    (0, 1, 1, 4, 12),
    (6, 0, -5, 9, 14),
    (1, 0, 0, 0, 1),
    (4, 0, 0, 2, 2),
]


def stage():
    img = Image.new("RGBA", (cook.SCREEN_W, cook.SCREEN_H), BLUE + (255,))
    return img


def table(img):
    d = ImageDraw.Draw(img)
    d.rectangle((0, 320, 513, 405), fill=(196, 140, 84), outline=(45, 30, 25), width=3)
    d.rectangle((0, 405, 513, 599), fill=(150, 100, 60))
    d.ellipse((396, 306, 482, 350), fill=(240, 240, 236), outline=(45, 30, 25), width=3)


def paste(img, part, xy):
    img.alpha_composite(part, dest=xy)


def compose(parts, face, dx, dy, lf, rf):
    """The scene's order: background (wall, body, table), basil and knife,
    head, left arm, right arm, lemon."""
    img = stage()
    paste(img, parts["body_layer"], (0, 0))
    table(img)
    if rf < 3 or rf > 8:
        paste(img, parts["Basilikum"], (53, 346))
    if rf < 10 or rf > 14:
        paste(img, parts["Kniv"], (196, 329))
    paste(img, parts["Head%d" % face], (172 + dx, 70 + dy))
    lname, _, _, loff = cook.LEFT_FRAMES[lf]
    paste(img, parts[lname], (276, 188 + loff))
    w, _, roff = cook.RIGHT_FRAMES[rf]
    paste(img, parts["HArm%02d" % rf], (178 - w, 188 + roff))
    if lf < 5:
        paste(img, parts["Citron"], (414, 300))
    return img


def shoulder_sheet(parts, zoom):
    """Every arm frame drawn over the body, cropped round its shoulder."""
    boxes = cook.arm_frame_boxes()
    tiles = []
    for name, (x, y, w, h, side) in boxes.items():
        img = stage()
        paste(img, parts["body_layer"], (0, 0))
        paste(img, parts[name], (x, y))
        cx, cy = (cook.EDGE_L if side == "L" else cook.EDGE_R), cook.SHOULDER_L[1]
        tile = img.crop((cx - 40, cy - 40, cx + 40, cy + 40)).resize((80 * zoom, 80 * zoom), Image.NEAREST)
        tiles.append((name, tile))
    cols = 8
    tw = 80 * zoom + 4
    sheet = Image.new("RGBA", (cols * tw, ((len(tiles) + cols - 1) // cols) * (tw + 12)), (255, 255, 255, 255))
    d = ImageDraw.Draw(sheet)
    for i, (name, tile) in enumerate(tiles):
        x, y = (i % cols) * tw, (i // cols) * (tw + 12)
        sheet.alpha_composite(tile, (x, y + 12))
        d.text((x + 2, y), name, fill=(0, 0, 0))
    return sheet


def sequence_sheet(parts, side):
    """Each frame of one arm in the scene, in frame order, at half size."""
    frames = range(10) if side == "L" else range(18)
    tiles = []
    for f in frames:
        img = compose(parts, 1, 0, 0, f if side == "L" else 5, f if side == "R" else 4)
        tiles.append(img.crop((0, 0, 514, 420)).resize((257, 210), Image.LANCZOS))
    cols = 6
    sheet = Image.new("RGBA", (cols * 261, ((len(tiles) + cols - 1) // cols) * 214), (255, 255, 255, 255))
    d = ImageDraw.Draw(sheet)
    for i, t in enumerate(tiles):
        x, y = (i % cols) * 261, (i // cols) * 214
        sheet.alpha_composite(t, (x, y))
        d.text((x + 4, y + 4), "%s%d" % (side, i), fill=(255, 255, 255))
    return sheet


def neck_sheet(parts, zoom):
    """The head at the corners of its jitter range, zoomed on the neck."""
    tiles = []
    for dx, dy in ((0, 0), (-5, -5), (4, -5), (-5, 7), (4, 7), (0, -5), (0, 7)):
        img = stage()
        paste(img, parts["body_layer"], (0, 0))
        paste(img, parts["Head0"], (172 + dx, 70 + dy))
        tiles.append(img.crop((178, 160, 278, 240)).resize((100 * zoom, 80 * zoom), Image.NEAREST))
    sheet = Image.new("RGBA", (4 * (100 * zoom + 4), 2 * (80 * zoom + 4)), (255, 255, 255, 255))
    for i, t in enumerate(tiles):
        sheet.alpha_composite(t, ((i % 4) * (100 * zoom + 4), (i // 4) * (80 * zoom + 4)))
    return sheet


def parts_sheet(parts):
    names = sorted(n for n in parts if n != "body_layer")
    cols, cell = 8, 230
    rows = (len(names) + cols - 1) // cols
    sheet = Image.new("RGBA", (cols * cell, rows * cell), BLUE + (255,))
    d = ImageDraw.Draw(sheet)
    for i, n in enumerate(names):
        x, y = (i % cols) * cell, (i // cols) * cell
        sheet.alpha_composite(parts[n], (x + 4, y + 14))
        d.text((x + 4, y + 2), n, fill=(255, 255, 255))
    return sheet


def main(argv):
    if not argv:
        sys.exit(__doc__)
    out = pathlib.Path(argv[0])
    zoom = int(argv[argv.index("--zoom") + 1]) if "--zoom" in argv else 3
    out.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory() as tmp:
        cook.render_all(tmp)
        parts = {p.stem: Image.open(p).convert("RGBA") for p in pathlib.Path(tmp).glob("*.png")}
    for i, (face, dx, dy, lf, rf) in enumerate(COMBOS):
        compose(parts, face, dx, dy, lf, rf).save(
            out / ("combo-%02d-h%d-l%d-r%d.png" % (i, face, lf, rf)))
    # the intro shows the pose the scene starts in
    compose(parts, 1, 0, 0, 5, 0).save(out / "intro.png")
    shoulder_sheet(parts, zoom).save(out / "shoulders.png")
    parts_sheet(parts).save(out / "parts.png")
    neck_sheet(parts, zoom).save(out / "necks.png")
    sequence_sheet(parts, "L").save(out / "left-frames.png")
    sequence_sheet(parts, "R").save(out / "right-frames.png")


if __name__ == "__main__" and "--fit" not in sys.argv:
    main(sys.argv[1:])


def fit_report():
    """For every arm frame: art that the picture's box cuts off (apart from
    the shoulder cap, which the body supplies), and the art's extent."""
    boxes = cook.arm_frame_boxes()
    pics = {}
    for name, (bx, by, w, h, side) in boxes.items():
        if name in cook.SAME_AS:
            continue
        if side == "L":
            svg = cook.pose_svg(cook.SHOULDER_L, cook.LEFT_POSES[name])
            s = cook.SHOULDER_L
        else:
            svg = cook.pose_svg(cook.SHOULDER_R, cook.RIGHT_POSES[int(name[4:])])
            s = cook.SHOULDER_R
        full = cook.render_svg(cook.document(cook.SCREEN_W, cook.SCREEN_H,
                                             (0, 0, cook.SCREEN_W, cook.SCREEN_H), svg),
                               cook.SCREEN_W, cook.SCREEN_H)
        a = full.getchannel("A").load()
        lost, minx, miny, maxx, maxy = 0, 9999, 9999, -1, -1
        for y in range(cook.SCREEN_H):
            for x in range(cook.SCREEN_W):
                if not a[x, y]:
                    continue
                if (x - s[0]) ** 2 + (y - s[1]) ** 2 <= 17 ** 2:
                    continue   # the cap: the body draws it as well
                if (side == "L" and x < bx) or (side == "R" and x >= bx + w):
                    continue   # over the body: the dress takes it
                minx, miny, maxx, maxy = min(minx, x), min(miny, y), max(maxx, x), max(maxy, y)
                if not (bx <= x < bx + w and by <= y < by + h):
                    lost += 1
        print("%-11s box x %3d..%3d y %3d..%3d  art x %3d..%3d y %3d..%3d  cut %d"
              % (name, bx, bx + w - 1, by, by + h - 1, minx, maxx, miny, maxy, lost))
    for name, spec, src in (("Citron", cook.CITRON, "lemon"), ("Basilikum", cook.BASIL, "basil"),
                            ("Kniv", cook.KNIFE, "knife")):
        full = cook.render_svg(cook.document(cook.SCREEN_W, cook.SCREEN_H,
                                             (0, 0, cook.SCREEN_W, cook.SCREEN_H),
                                             cook.prop_on_table(spec, src)),
                               cook.SCREEN_W, cook.SCREEN_H)
        (x0, y0), (w, h) = spec["pos"], spec["size"]
        b = full.getchannel("A").getbbox()
        print("%-11s box x %3d..%3d y %3d..%3d  art x %3d..%3d y %3d..%3d"
              % (name, x0, x0 + w - 1, y0, y0 + h - 1, b[0], b[2] - 1, b[1], b[3] - 1))


if __name__ == "__main__" and "--fit" in sys.argv:
    fit_report()
