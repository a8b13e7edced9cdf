"""The cook: ten heads, 29 arm frames, the body layers and the three table props.

Entry point for the pipeline: `render_all(outdir)` writes RGBA PNGs of exactly
the catalogue sizes into outdir (alpha already cut at 128, so every pixel is
either fully transparent or fully opaque art).

Sources: the hand-drawn parts are SVG files in tools/art/cook/parts/ (head
base, ten faces, body, lemon, basil, knife), coloured through CSS classes
named after tools/art/palette.py. The arms are drawn here by one parametric
drawer from a pose table in screen coordinates, so every frame shares the
same shoulder cap, sleeve, cuff, forearm and hand. Every picture is an SVG
whose viewBox is the picture's own window onto the 514 x 600 drawing surface,
which is how the shoulders, props and table line up for free.

Run directly to render into a directory: cook.py OUTDIR [--svg]
(--svg also keeps the composed SVG documents next to the PNGs).
"""

from __future__ import annotations

import math
import pathlib
import re
import subprocess
import sys
import tempfile

from PIL import Image

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
import palette as P  # noqa: E402

PARTS = pathlib.Path(__file__).resolve().parent / "cook" / "parts"

SCREEN_W, SCREEN_H = 514, 600
HEAD_POS = (172, 70)
HEAD_SIZE = (113, 134)
# The shoulder joints: the sleeve's round cap (radius 13 + 3 px outline) is
# centred 16 px inside each arm picture, so it touches the picture edge that
# meets the body (x 178 | 276) and no arm that points away from the body is
# ever cut by that edge. The body layer draws the same caps underneath.
SHOULDER_R = (162, 195)   # cook's right shoulder = screen left
SHOULDER_L = (292, 195)
EDGE_R, EDGE_L = 178, 276
ARM_BASE_Y = 188
OUTLINE_W = 3

# Arm proportions, in screen pixels. The catalogue's frames reach the table
# from the shoulder, so the arms are long, cartoon style.
UPPER_LEN = 84
FORE_LEN = 88
SLEEVE_W = 26      # sleeve and shoulder cap: radius 13, like the body's caps
CUFF_LEN = 9
FORE_W = 16
PALM_W = 18
GRIP = 13          # wrist to the middle of a closed hand

FACES = ["0-neutral", "1-smiling", "2-laughing", "3-talking", "4-surprised",
         "5-wink", "6-eyes-closed", "7-tasting", "8-grumpy", "9-singing"]

# (name, width, height, y offset added to the arm baseline 188)
LEFT_FRAMES = [
    ("VArmUC4", 168, 105, -63),
    ("VArmUC3", 189, 142, -128),
    ("VArmUC2", 135, 179, -165),
    ("VArmUC1", 219, 58, -5),
    ("VArmUC0", 191, 104, 0),
    ("VArmMC1(1)", 186, 148, 0),
    ("VArmMC0", 92, 203, 0),
    ("VArmMC1(2)", 186, 148, 0),
    ("VArmMC2", 208, 107, 0),
    ("VArmMC3", 179, 109, -44),
    ("VArmMC4", 112, 128, -40),   # never drawn by the scene; a spare pose
]
RIGHT_FRAMES = [
    (155, 117, -44), (166, 165, 0), (173, 158, 0), (140, 203, 0),
    (172, 162, 0), (169, 110, -14), (124, 185, -171), (164, 137, -32),
    (161, 190, 0), (81, 197, 0), (164, 175, 0), (169, 183, 0),
    (158, 130, 0), (161, 154, -137), (171, 147, 0), (90, 189, 0),
    (173, 158, 0), (166, 165, 0),
]
# frames that are the same picture, byte for byte
SAME_AS = {"VArmMC1(2)": "VArmMC1(1)", "HArm16": "HArm02", "HArm17": "HArm01"}

# Where the props lie on the table: (picture left, top, size) and the
# transform of the prop's own frame inside its picture.
CITRON = dict(pos=(414, 300), size=(49, 35), at=(24.5, 17.5), rot=-6, scale=0.95)
BASIL = dict(pos=(53, 346), size=(65, 53), at=(53, 32), rot=-70, scale=0.92)
KNIFE = dict(pos=(196, 329), size=(113, 67), at=(25, 50), rot=-27, scale=1.0)


# ---------------------------------------------------------------- svg helpers

def hexc(rgb):
    return P.hexc(rgb)


def style_block():
    rules = [".%s{fill:%s}" % (k, hexc(v)) for k, v in P.CLASS_COLOURS.items()]
    o = hexc(P.OUTLINE)
    rules.append(".o{stroke:%s;stroke-width:%g;stroke-linejoin:round;stroke-linecap:round}"
                 % (o, OUTLINE_W))
    rules.append(".ln{fill:none;stroke:%s;stroke-width:%g;stroke-linejoin:round;stroke-linecap:round}"
                 % (o, OUTLINE_W))
    # "s-<name>" recolours a stroke; listed last so it wins over "o" and "ln"
    rules += [".s-%s{stroke:%s}" % (k, hexc(v)) for k, v in P.CLASS_COLOURS.items()]
    return "<style>" + "".join(rules) + "</style>"


def part(name):
    """Inner SVG of a part file (everything inside its root element)."""
    text = (PARTS / name).read_text(encoding="utf-8")
    m = re.search(r"<svg\b[^>]*>(.*)</svg>", text, re.S)
    if not m:
        raise ValueError("%s: no <svg> root" % name)
    return m.group(1)


def document(width, height, viewbox, content):
    vx, vy, vw, vh = viewbox
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" '
            'viewBox="%g %g %g %g">%s%s</svg>\n'
            % (width, height, vx, vy, vw, vh, style_block(), content))


def render_svg(svg_text, width, height):
    """rsvg-convert the SVG, then cut alpha at 128 (no fringe)."""
    with tempfile.TemporaryDirectory() as tmp:
        src = pathlib.Path(tmp) / "in.svg"
        dst = pathlib.Path(tmp) / "out.png"
        src.write_text(svg_text, encoding="utf-8")
        subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height),
                        "-o", str(dst), str(src)], check=True)
        img = Image.open(dst).convert("RGBA")
        img.load()
    if img.size != (width, height):
        raise RuntimeError("rsvg-convert gave %s, wanted %dx%d" % (img.size, width, height))
    return cut_alpha(img)


def cut_alpha(img):
    alpha = img.getchannel("A").point(lambda a: 255 if a >= 128 else 0)
    rgb = img.convert("RGB")
    clear = Image.new("RGB", img.size, (0, 0, 0))
    out = Image.composite(rgb, clear, alpha)
    out.putalpha(alpha)
    return out


def capsule(p, q, width, colour, extra=""):
    """A round-capped stroke from p to q: the building block of limbs."""
    return ('<path d="M%.2f %.2f L%.2f %.2f" fill="none" stroke="%s" stroke-width="%g" '
            'stroke-linecap="round" stroke-linejoin="round"%s/>'
            % (p[0], p[1], q[0], q[1], hexc(colour), width, extra))


def polyline(points, width, colour):
    d = "M" + " L".join("%.2f %.2f" % pt for pt in points)
    return ('<path d="%s" fill="none" stroke="%s" stroke-width="%g" '
            'stroke-linecap="round" stroke-linejoin="round"/>' % (d, hexc(colour), width))


def outlined(points, width, colour):
    """Outline pass then fill pass of one limb piece."""
    return polyline(points, width + 2 * OUTLINE_W, P.OUTLINE) + polyline(points, width, colour)


# ---------------------------------------------------------------- geometry

def add(a, b):
    return (a[0] + b[0], a[1] + b[1])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1])


def mul(a, k):
    return (a[0] * k, a[1] * k)


def length(a):
    return math.hypot(a[0], a[1])


def unit(a):
    n = length(a)
    return (a[0] / n, a[1] / n)


def rot(v, deg):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return (v[0] * c - v[1] * s, v[0] * s + v[1] * c)


# ---------------------------------------------------------------- props

def prop_group(name, at, rotation, scale=1.0, flip=False):
    """A prop's own frame placed with its grip point at `at`."""
    inner = part(name + ".svg")
    sc = "scale(%g,%g)" % (scale, -scale if flip else scale)
    return ('<g transform="translate(%.2f %.2f) rotate(%.2f) %s">%s</g>'
            % (at[0], at[1], rotation, sc, inner))


def prop_on_table(spec, name):
    """The prop as it lies on the table, in screen coordinates."""
    at = add(spec["pos"], spec["at"])
    return prop_group(name, at, spec["rot"], spec["scale"])


# ---------------------------------------------------------------- hands

def hand_parts(wrist, angle, thumb, kind):
    """Back and front layers of a hand in screen coordinates.

    The hand frame has the wrist at the origin and the fingers along +x;
    thumb=+1 puts the thumb on the frame's -y side, -1 mirrors it. A held
    prop goes between the two layers (fingers wrap over it)."""
    def pt(x, y):
        return add(wrist, rot((x, y * thumb), angle))

    back, front = [], []
    if kind == "open":
        fingers = [((12, 6), (24, 10)), ((13, 2.5), (28, 4.5)),
                   ((13, -1.5), (30, -2)), ((12, -5), (27, -8))]
        back.append(capsule(pt(2, 0), pt(10, 0), PALM_W + 2 * OUTLINE_W, P.OUTLINE))
        for a, b in fingers:
            back.append(capsule(pt(*a), pt(*b), 6 + 2 * OUTLINE_W, P.OUTLINE))
            back.append(capsule(pt(*a), pt(*b), 6, P.SKIN))
        back.append(capsule(pt(2, 0), pt(10, 0), PALM_W, P.SKIN))
        back.append(capsule(pt(5, -7), pt(12, -14), 7 + 2 * OUTLINE_W, P.OUTLINE))
        back.append(capsule(pt(5, -7), pt(12, -14), 7, P.SKIN))
    elif kind == "cup":
        # a lemon rests in the curled fingers, the thumb holds it from the front
        back.append(capsule(pt(1, 0), pt(9, 0), PALM_W + 2 * OUTLINE_W, P.OUTLINE))
        back.append(capsule(pt(1, 0), pt(9, 0), PALM_W, P.SKIN))
        for a, b in (((10, 4), (18, 9)), ((11, 0), (21, 3)), ((10, -4), (19, -4))):
            back.append(capsule(pt(*a), pt(*b), 6 + 2 * OUTLINE_W, P.OUTLINE))
            back.append(capsule(pt(*a), pt(*b), 6, P.SKIN))
        back.append(capsule(pt(1, 0), pt(9, 0), PALM_W, P.SKIN))
        front.append(capsule(pt(6, -9), pt(GRIP + 3, -6), 6 + 2 * OUTLINE_W, P.OUTLINE))
        front.append(capsule(pt(6, -9), pt(GRIP + 3, -6), 6, P.SKIN))
        for a, b in (((GRIP - 1, 11), (GRIP + 5, 9)), ((GRIP + 6, 12), (GRIP + 11, 9))):
            front.append(capsule(pt(*a), pt(*b), 5.5 + 2 * OUTLINE_W, P.OUTLINE))
            front.append(capsule(pt(*a), pt(*b), 5.5, P.SKIN))
    else:  # a closed hand, empty ("fist") or around a prop ("grip")
        back.append(capsule(pt(1, 0), pt(9, 0), PALM_W + 2 * OUTLINE_W, P.OUTLINE))
        back.append(capsule(pt(1, 0), pt(9, 0), PALM_W, P.SKIN))
        roll = (pt(GRIP, -5.5), pt(GRIP, 5.5))
        front.append(capsule(roll[0], roll[1], 11 + 2 * OUTLINE_W, P.OUTLINE))
        front.append(capsule(roll[0], roll[1], 11, P.SKIN))
        for y in (-2, 2.5):
            front.append(capsule(pt(GRIP + 2.5, y), pt(GRIP + 5.5, y), 2, P.OUTLINE))
        front.append(capsule(pt(6, -9), pt(GRIP + 2, -9.5), 6 + 2 * OUTLINE_W, P.OUTLINE))
        front.append(capsule(pt(6, -9), pt(GRIP + 2, -9.5), 6, P.SKIN))
    return back, front


# how far from the wrist each held prop's own origin sits
HOLD_AT = {"basil": GRIP, "knife": GRIP, "lemon": GRIP + 6}


def grip_point(wrist, angle, item):
    return add(wrist, rot((HOLD_AT[item], 0), angle))


# ---------------------------------------------------------------- arm drawer

def draw_arm(shoulder, elbow, wrist, hand="open", hand_angle=None, thumb=1,
             item=None, item_rot=0.0, item_flip=False, fore_front=False):
    """One arm in screen coordinates: shoulder cap and sleeve (dress), a
    rolled cuff at the elbow (apron white), forearm and hand (skin).

    item: None, "lemon", "basil" or "knife", held in a closed hand with its
    grip point at the hand's grip point, rotated by item_rot degrees."""
    fore_dir = unit(sub(wrist, elbow))
    if hand_angle is None:
        hand_angle = math.degrees(math.atan2(fore_dir[1], fore_dir[0]))
    cuff_end = add(elbow, mul(fore_dir, CUFF_LEN))

    sleeve = [outlined([shoulder, elbow], SLEEVE_W, P.DRESS)]
    # a fold of shade along the under side of the sleeve, kept clear of the
    # shoulder cap so the cap matches the body's cap pixel for pixel
    up = unit(sub(elbow, shoulder))
    side = (-up[1], up[0])
    if side[1] < 0:
        side = mul(side, -1)
    a = add(add(shoulder, mul(up, 22)), mul(side, 7))
    b = add(add(elbow, mul(up, -8)), mul(side, 7))
    sleeve.append(capsule(a, b, 6, P.DRESS_SHADE))
    cuff = [outlined([elbow, cuff_end], SLEEVE_W - 2, P.APRON)]
    fold = add(elbow, mul(fore_dir, CUFF_LEN * 0.5))
    across = (-fore_dir[1] * (SLEEVE_W / 2 - 4), fore_dir[0] * (SLEEVE_W / 2 - 4))
    cuff.append(capsule(add(fold, across), sub(fold, across), 3, P.APRON_SHADE))
    forearm = [outlined([cuff_end, wrist], FORE_W, P.SKIN)]
    under = (-fore_dir[1], fore_dir[0])
    if under[1] < 0 or (under[1] == 0 and under[0] < 0):
        under = mul(under, -1)
    if length(sub(wrist, cuff_end)) > 24:
        forearm.append(capsule(add(add(cuff_end, mul(fore_dir, 8)), mul(under, 4.5)),
                               add(add(wrist, mul(fore_dir, -8)), mul(under, 4.5)),
                               3.5, P.SKIN_SHADE))

    kind = {"lemon": "cup", None: hand}.get(item, "grip")
    back, front = hand_parts(wrist, hand_angle, thumb, kind)
    held = []
    if item:
        scale = {"knife": KNIFE, "basil": BASIL, "lemon": CITRON}[item]["scale"]
        held.append(prop_group(item, grip_point(wrist, hand_angle, item), item_rot,
                               scale=scale, flip=item_flip))
    layers = (sleeve + forearm + cuff) if fore_front else (forearm + sleeve + cuff)
    return "".join(layers + back + held + front)


# ---------------------------------------------------------------- poses
# Screen coordinates and degrees (0 = pointing right, 90 = down, -90 = up).
# u: upper arm direction, f: forearm direction, l1/l2: bone lengths when
# a bone points toward the viewer (foreshortened); a: hand direction
# (default: along the forearm); t: thumb side; item and its rotation r.
# Near the shoulder the picture's box cuts the sleeve unless it leaves the
# cap steeply: frames whose box starts at y 188 keep u within about 56..124,
# frames whose box ends at y 201 within about -124..-56.

LEFT_POSES = {
    # empty hand, raised out to the side (frames 0..2) and straight out (3)
    "VArmUC4": dict(u=-20, l1=75, f=-10, l2=47, a=-20, hand="open", t=-1),
    "VArmUC3": dict(u=-62, f=-15, a=-30, hand="open", t=-1),
    "VArmUC2": dict(u=-62, f=-75, l2=60, a=-85, hand="open", t=-1),
    "VArmUC1": dict(u=14, l1=80, f=-2, l2=78, a=0, hand="open", t=-1),
    # reaching for the bowl, then holding the lemon
    "VArmUC0": dict(u=58, f=-10, a=15, hand="open", t=-1),
    "VArmMC1(1)": dict(u=54, w="lemon", a=35, t=-1, item="lemon", r=CITRON["rot"]),
    "VArmMC0": dict(u=65, f=95, l2=70, a=80, t=-1, item="lemon", r=-70),
    "VArmMC2": dict(u=58, f=-5, l2=80, a=10, t=-1, item="lemon", r=-20),
    "VArmMC3": dict(u=20, f=-30, l2=50, a=-35, t=-1, item="lemon", r=-25),
    "VArmMC4": dict(u=45, l1=80, f=-100, l2=65, a=-110, t=-1, item="lemon", r=10, front=True),
}

RIGHT_POSES = [
    dict(u=165, l1=70, f=205, l2=45, a=225, hand="open", t=-1),           # 0
    dict(u=110, f=165, a=160, hand="open", t=1),                          # 1
    dict(u=120, f=175, l2=80, a=175, hand="open", t=1),                   # 2
    dict(u=108, w="basil", a=118, t=1, item="basil"),                     # 3
    dict(u=120, f=180, l2=80, a=180, t=1, item="basil", r=8),             # 4
    dict(u=130, f=190, l2=50, a=190, t=1, item="basil", r=-15),           # 5
    dict(u=-110, f=-135, l2=52, a=-135, t=1, item="basil", r=-15),        # 6
    dict(u=145, l1=75, f=200, l2=45, a=210, t=1, item="basil", r=-15),    # 7
    dict(u=112, f=125, a=125, t=1, item="basil", r=-50),                  # 8
    dict(u=110, f=100, l2=75, a=100, hand="fist", t=1),                   # 9
    dict(u=112, f=150, l2=85, a=150, t=1, item="knife", r=-95),           # 10
    dict(u=118, f=160, l2=80, a=160, t=1, item="knife", r=-60),           # 11
    dict(u=118, f=175, l2=65, a=175, t=1, item="knife", r=-48),            # 12
    dict(u=-95, l1=80, f=-112, l2=45, a=-116, t=1, item="knife", r=182, flip=True),  # 13
    dict(u=115, f=170, l2=85, a=170, t=1, item="knife", r=-60),           # 14
    dict(u=108, f=98, l2=72, a=98, hand="fist", t=1),                     # 15
]


def dirv(deg):
    return (math.cos(math.radians(deg)), math.sin(math.radians(deg)))


def pose_svg(shoulder, pose):
    item = pose.get("item")
    rotation = pose.get("r", 0)
    a = pose.get("a")
    elbow = add(shoulder, mul(dirv(pose["u"]), pose.get("l1", UPPER_LEN)))
    if pose.get("w") in ("basil", "lemon"):
        # take the prop exactly where it lies: the hand's grip point goes to
        # the prop's grip point and the forearm spans what is left
        spec = BASIL if pose["w"] == "basil" else CITRON
        grip = add(spec["pos"], spec["at"])
        wrist = sub(grip, rot((HOLD_AT[item], 0), a))
        rotation = spec["rot"]
    else:
        wrist = add(elbow, mul(dirv(pose["f"]), pose.get("l2", FORE_LEN)))
    return draw_arm(shoulder, elbow, wrist, hand=pose.get("hand", "open"),
                    hand_angle=a, thumb=pose.get("t", 1), item=item,
                    item_rot=rotation, item_flip=pose.get("flip", False),
                    fore_front=pose.get("front", False))


# ---------------------------------------------------------------- pictures

def head_svg(face_index, x=0, y=0):
    return ('<g transform="translate(%g %g)">%s%s</g>'
            % (x, y, part("head_base.svg"), part("faces/%s.svg" % FACES[face_index])))


def pictures():
    """name -> (width, height, svg text) for every picture the cook owns."""
    out = {}
    for i in range(10):
        out["Head%d" % i] = (HEAD_SIZE[0], HEAD_SIZE[1],
                             document(HEAD_SIZE[0], HEAD_SIZE[1], (0, 0) + HEAD_SIZE, head_svg(i)))
    for name, w, h, off in LEFT_FRAMES:
        if name in SAME_AS:
            continue
        box = (EDGE_L, ARM_BASE_Y + off, w, h)
        out[name] = (w, h, document(w, h, box, pose_svg(SHOULDER_L, LEFT_POSES[name])))
    for f, (w, h, off) in enumerate(RIGHT_FRAMES):
        name = "HArm%02d" % f
        if name in SAME_AS:
            continue
        box = (EDGE_R - w, ARM_BASE_Y + off, w, h)
        out[name] = (w, h, document(w, h, box, pose_svg(SHOULDER_R, RIGHT_POSES[f])))
    for name, spec, src in (("Citron", CITRON, "lemon"), ("Basilikum", BASIL, "basil"),
                            ("Kniv", KNIFE, "knife")):
        w, h = spec["size"]
        out[name] = (w, h, document(w, h, spec["pos"] + spec["size"], prop_on_table(spec, src)))
    full = (0, 0, SCREEN_W, SCREEN_H)
    out["body_layer"] = (SCREEN_W, SCREEN_H, document(SCREEN_W, SCREEN_H, full, part("body.svg")))
    out["intro_figure_layer"] = (SCREEN_W, SCREEN_H,
                                 document(SCREEN_W, SCREEN_H, full, intro_figure()))
    return out


def intro_figure():
    """Whole cook, head on, hands together in front of the apron."""
    right = pose_svg(SHOULDER_R, dict(u=98, l1=80, f=8, l2=62, a=0, hand="open", t=-1))
    left = pose_svg(SHOULDER_L, dict(u=82, l1=80, f=172, l2=62, a=180, hand="open", t=1))
    return (part("body.svg") + head_svg(1, *HEAD_POS) + left + right)


def arm_frame_boxes():
    """name -> (screen x, screen y, w, h, side) for every arm picture."""
    boxes = {}
    for name, w, h, off in LEFT_FRAMES:
        boxes[name] = (EDGE_L, ARM_BASE_Y + off, w, h, "L")
    for f, (w, h, off) in enumerate(RIGHT_FRAMES):
        boxes["HArm%02d" % f] = (EDGE_R - w, ARM_BASE_Y + off, w, h, "R")
    return boxes


def render_all(outdir, keep_svg=False):
    outdir = pathlib.Path(outdir)
    outdir.mkdir(parents=True, exist_ok=True)
    done = {}
    for name, (w, h, svg) in pictures().items():
        img = render_svg(svg, w, h)
        img.save(outdir / (name + ".png"), optimize=False)
        done[name] = img
        if keep_svg:
            (outdir / (name + ".svg")).write_text(svg, encoding="utf-8")
    for copy, orig in SAME_AS.items():
        done[orig].save(outdir / (copy + ".png"), optimize=False)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit("usage: cook.py OUTDIR [--svg]")
    render_all(sys.argv[1], keep_svg="--svg" in sys.argv[2:])
