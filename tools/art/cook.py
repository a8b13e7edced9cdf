"""The cook: ten heads, 29 arm frames, the body layers and the three table props.

Entry point for the pipeline: `render_all(outdir)` writes RGBA PNGs of exactly
the catalogue sizes into outdir, with the renderer's soft edges (build.py
blends them with what lies behind each picture and keys them).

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
FINGER_OUTLINE = 1.8  # a finger's own outline, thinner than the limbs' 3 px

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
# The knife lies with its handle towards the right hand, whose picture ends at
# x 178, so the hand takes it by the handle where it lies.
KNIFE = dict(pos=(196, 329), size=(113, 67), at=(23.5, 17), rot=20, scale=0.93)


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
    """rsvg-convert the SVG into RGBA with its soft edges: the art pipeline
    blends them with what lies behind each picture before it keys them."""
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
    return img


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

def prop_group(name, at, rotation, scale=1.0, flip=False, shift=0.0):
    """A prop's own frame placed with its grip point at `at` (moved `shift`
    pixels along the prop's own axis)."""
    inner = part(name + ".svg")
    sc = "scale(%g,%g)" % (scale, -scale if flip else scale)
    return ('<g transform="translate(%.2f %.2f) rotate(%.2f) %s translate(%g 0)">%s</g>'
            % (at[0], at[1], rotation, sc, shift, inner))


# Each prop's two ends along its length, in its own frame: where a hand
# would take it.
PROP_ENDS = {"basil": ((0, 9), (0, -58)), "knife": ((-23, 0), (95, -5))}


def prop_ends(spec, name):
    """The prop's two ends as it lies on the table, in screen pixels."""
    at = add(spec["pos"], spec["at"])
    return [add(at, rot(mul(end, spec["scale"]), spec["rot"])) for end in PROP_ENDS[name]]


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
        # four fingers, little finger first so each finger's outline parts it
        # from the one before, then the palm over their roots and the thumb
        # on its own side
        back.append(capsule(pt(2, 0), pt(9, 0), PALM_W + 2 * OUTLINE_W, P.OUTLINE))
        for a, b, w in (((11, 6.8), (21.5, 9.8), 4.2), ((12, 2.3), (25.5, 3.6), 4.6),
                        ((12, -2.3), (27, -2.8), 4.6), ((11, -6.6), (24.5, -8.6), 4.4)):
            back.append(capsule(pt(*a), pt(*b), w + 2 * FINGER_OUTLINE, P.OUTLINE))
            back.append(capsule(pt(*a), pt(*b), w, P.SKIN))
        back.append(capsule(pt(2, 0), pt(9, 0), PALM_W, P.SKIN))
        back.append(capsule(pt(4, -7), pt(12.5, -15), 5.2 + 2 * FINGER_OUTLINE, P.OUTLINE))
        back.append(capsule(pt(4, -7), pt(12.5, -15), 5.2, P.SKIN))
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


# the hand holds the knife by the middle of its handle, not at the bolster
HOLD_SHIFT = {"knife": 9}


def grip_point(wrist, angle, item):
    return add(wrist, rot((HOLD_AT[item], 0), angle))


# ---------------------------------------------------------------- arm drawer

def shoulder_patch(shoulder):
    """Jacket colour over the half of the sleeve's round end that lies on the
    jacket (towards the body, below the jacket's top edge at y 179), so the
    sleeve grows out of the jacket without a seam; the outer half stays the
    shoulder's outline."""
    towards_body = 1 if shoulder[0] < SCREEN_W / 2 else -1
    r = SLEEVE_W / 2 + OUTLINE_W + 0.5
    top = math.degrees(math.asin((181.5 - shoulder[1]) / r))
    pts = [shoulder]
    for k in range(13):
        deg = top + (90 - top) * k / 12
        pts.append((shoulder[0] + towards_body * r * math.cos(math.radians(deg)),
                    shoulder[1] + r * math.sin(math.radians(deg))))
    d = "M" + " L".join("%.2f %.2f" % p for p in pts) + " Z"
    return '<path d="%s" fill="%s"/>' % (d, hexc(P.DRESS))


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

    sleeve = [outlined([shoulder, elbow], SLEEVE_W, P.DRESS), shoulder_patch(shoulder)]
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
                               scale=scale, flip=item_flip, shift=HOLD_SHIFT.get(item, 0)))
    layers = (sleeve + forearm + cuff) if fore_front else (forearm + sleeve + cuff)
    return "".join(layers + back + held + front)


# ---------------------------------------------------------------- poses
# Each pose names where its hand is: h, the hand point (the middle of the
# closed hand, where a held prop's grip sits) in screen pixels, and a, the
# hand's direction in degrees (0 = pointing right, 90 = down, -90 = up). The
# elbow follows from bend, the angle between the upper arm and the line from
# the shoulder to the wrist (clockwise on screen when positive), with both
# bones as long as that makes them.
# w names a prop the hand holds exactly where it lies on the table.
# The scene only ever steps a frame forwards or backwards (the right arm
# wraps from 17 to 0), so the hand points of neighbouring frames lie close
# together: tests/assets/check_pictures.py checks them from hand_points.json.
# Near the shoulder the picture's box cuts the sleeve unless it leaves the cap
# steeply: frames whose box starts at y 188 send the upper arm downwards,
# frames whose box ends near y 202 send it upwards.

LEFT_POSES = {
    # empty hand: out under the shelf, clear of the jars and the teapot, the
    # elbow rising (frames 0..2), then out to the side (3)
    "VArmUC4": dict(h=(380, 210), a=-45, bend=10, hand="open", t=-1),
    "VArmUC3": dict(h=(392, 182), a=-25, bend=-55, hand="open", t=-1),
    "VArmUC2": dict(h=(384, 180), a=-10, bend=-62, hand="open", t=-1),
    "VArmUC1": dict(h=(420, 212), a=-15, bend=8, hand="open", t=-1),
    # reaching for the bowl, then holding the lemon
    "VArmUC0": dict(h=(424, 262), a=50, bend=35, hand="open", t=-1),
    "VArmMC1(1)": dict(h=(416, 304), a=35, bend=25, t=-1, item="lemon", r=CITRON["rot"]),
    "VArmMC0": dict(h=(346, 318), a=170, bend=10, t=-1, item="lemon", r=-10),
    "VArmMC2": dict(h=(436, 272), a=10, bend=30, t=-1, item="lemon", r=-20),
    "VArmMC3": dict(h=(414, 232), a=-35, bend=20, t=-1, item="lemon", r=-25),
    "VArmMC4": dict(h=(344, 222), a=-80, bend=30, t=-1, item="lemon", r=10, front=True),
}

RIGHT_POSES = [
    dict(h=(150, 245), a=15, bend=35, hand="fist", t=1),                # 0 hand on the hip
    dict(h=(139, 283), a=80, bend=25, hand="open", t=1),                # 1
    dict(h=(127, 320), a=110, bend=20, hand="open", t=1),               # 2
    dict(h=(116, 358), a=118, bend=15, t=1, item="basil", r=-70),       # 3 takes the basil
    dict(h=(108, 336), a=140, bend=18, t=1, item="basil", r=-40),       # 4
    dict(h=(100, 262), a=170, bend=25, t=1, item="basil", r=-40),       # 5
    dict(h=(112, 186), a=-170, bend=75, t=1, item="basil", r=-20),      # 6 shows it off
    dict(h=(106, 262), a=160, bend=25, t=1, item="basil", r=-40),       # 7
    dict(h=(110, 338), a=120, bend=15, t=1, item="basil", r=-60),       # 8
    dict(h=(133, 350), a=100, bend=15, hand="fist", t=1),               # 9 lets go
    dict(h=(164, 338), a=0, bend=20, t=1, item="knife", r=-90),         # 10 takes the knife
    dict(h=(152, 318), a=30, bend=22, t=1, item="knife", r=-120),       # 11
    dict(h=(128, 262), a=10, bend=20, t=1, item="knife", r=-140),       # 12
    dict(h=(112, 188), a=-170, bend=75, t=1, item="knife", r=-100),     # 13 raised
    dict(h=(122, 262), a=20, bend=20, t=1, item="knife", r=-140),       # 14
    dict(h=(125, 298), a=100, bend=20, hand="fist", t=1),               # 15
]


def dirv(deg):
    return (math.cos(math.radians(deg)), math.sin(math.radians(deg)))


def hand_point(wrist, angle):
    """The middle of the hand: where the pipeline measures the hand's path."""
    return add(wrist, rot((GRIP, 0), angle))


def pose_geometry(shoulder, pose):
    """(elbow, wrist, hand angle, held prop's rotation) of one pose."""
    a = pose["a"]
    rotation = pose.get("r", 0)
    if pose.get("w"):
        # take the prop exactly where it lies: the hand's grip point goes to
        # the prop's grip point
        spec = {"basil": BASIL, "lemon": CITRON, "knife": KNIFE}[pose["w"]]
        grip = add(spec["pos"], spec["at"])
        wrist = sub(grip, rot((HOLD_AT[pose["w"]], 0), a))
        rotation = spec["rot"]
    else:
        wrist = sub(pose["h"], rot((GRIP, 0), a))
    # bend: how many degrees the upper arm turns off the line from the
    # shoulder to the wrist (clockwise on screen when positive); both bones
    # take the length that closes the triangle
    reach = sub(wrist, shoulder)
    bend = pose.get("bend", 20)
    bone = length(reach) / (2 * math.cos(math.radians(bend)))
    elbow = add(shoulder, mul(rot(unit(reach), bend), bone))
    return elbow, wrist, a, rotation


def pose_svg(shoulder, pose):
    elbow, wrist, a, rotation = pose_geometry(shoulder, pose)
    return draw_arm(shoulder, elbow, wrist, hand=pose.get("hand", "open"),
                    hand_angle=a, thumb=pose.get("t", 1), item=pose.get("item"),
                    item_rot=rotation, item_flip=pose.get("flip", False),
                    fore_front=pose.get("front", False))


def hand_points():
    """Picture name -> the hand point of that arm frame, in screen pixels."""
    out = {}
    for name, *_ in LEFT_FRAMES:
        pose = LEFT_POSES[SAME_AS.get(name, name)]
        _, wrist, a, _ = pose_geometry(SHOULDER_L, pose)
        out[name] = hand_point(wrist, a)
    for f in range(len(RIGHT_FRAMES)):
        name = "HArm%02d" % f
        src = int(SAME_AS.get(name, name)[4:])
        _, wrist, a, _ = pose_geometry(SHOULDER_R, RIGHT_POSES[src])
        out[name] = hand_point(wrist, a)
    return {k: (round(v[0], 1), round(v[1], 1)) for k, v in out.items()}


def motion_record():
    """What the pictures' checks read: every arm frame's hand point and the
    ends of the basil and the knife where they lie (screen pixels)."""
    ends = {name: [[round(c, 1) for c in p] for p in prop_ends(spec, src)]
            for name, spec, src in (("Basilikum", BASIL, "basil"), ("Kniv", KNIFE, "knife"))}
    return {"hands": {k: list(v) for k, v in hand_points().items()}, "prop_ends": ends}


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
    return out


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
