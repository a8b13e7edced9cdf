#!/usr/bin/python3
"""Render the art sources and write the 45 BMP files under assets/pictures/.

    /usr/bin/python3 tools/art/build.py [--standins] [--keep DIR]

The cook's parts come from tools/art/cook.py (render_all); the kitchen, the
backdrops and the logo from tools/art/kitchen/.  The output depends only on
the sources: running it twice gives the same bytes.
"""

from __future__ import annotations

import argparse
import importlib.util
import json
import subprocess
import sys
import tempfile
from pathlib import Path

from PIL import Image

HERE = Path(__file__).resolve().parent
ROOT = HERE.parents[1]
sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, str(HERE))

import bmp  # noqa: E402

PICTURES = ROOT / "assets" / "pictures"
KITCHEN = HERE / "kitchen"

SURFACE = (514, 600)
BASIL_AT = (53, 346)
KNIFE_AT = (196, 329)
LEMON_AT = (414, 300)

# (file stem of the cook's PNG, size) in list order.
HEADS = [(f"Head{i}", (113, 134)) for i in range(10)]
VARMS = [("VArmUC4", (168, 105)), ("VArmUC3", (189, 142)), ("VArmUC2", (135, 179)),
         ("VArmUC1", (219, 58)), ("VArmUC0", (191, 104)), ("VArmMC1(1)", (186, 148)),
         ("VArmMC0", (92, 203)), ("VArmMC1(2)", (186, 148)), ("VArmMC2", (208, 107)),
         ("VArmMC3", (179, 109)), ("VArmMC4", (112, 128))]
HARMS = [(f"HArm{i:02d}", s) for i, s in enumerate(
    [(155, 117), (166, 165), (173, 158), (140, 203), (172, 162), (169, 110), (124, 185),
     (164, 137), (161, 190), (81, 197), (164, 175), (169, 183), (158, 130), (161, 154),
     (171, 147), (90, 189), (173, 158), (166, 165)])]
PROPS = [("Citron", (49, 35)), ("Basilikum", (65, 53)), ("Kniv", (113, 67))]
LAYERS = [("body_layer", SURFACE)]
# Where the scene draws its first figure: the intro shows the cook in that
# pose (head 1, left arm 5, right arm 0), so the cut to the scene only changes
# the face.
HEAD_AT = (172, 70)
FIRST_LEFT_AT = (276, 188)
FIRST_RIGHT_AT = (178 - 155, 188 - 44)
HAND_POINTS = HERE / "hand_points.json"
COOK_PARTS = dict(HEADS + VARMS + HARMS + PROPS + LAYERS)

# Items whose records are byte for byte the same: copy -> original.
SAME_AS = {"VArmMC1(2)": "VArmMC1(1)", "HArm16": "HArm02", "HArm17": "HArm01"}


# Where the scene draws each arm frame (arm baseline 188 plus the frame's
# offset; the right arm ends at x 178).
VARM_OFFSETS = [-63, -128, -165, -5, 0, 0, 0, 0, 0, -44, -40]
HARM_OFFSETS = [-44, 0, 0, 0, 0, -14, -171, -32, 0, 0, 0, 0, 0, -137, 0, 0, 0, 0]


def sprite_places() -> dict[str, tuple[int, int]]:
    places = {name: HEAD_AT for name, _ in HEADS}
    for (name, _), off in zip(VARMS, VARM_OFFSETS):
        places[name] = (276, 188 + off)
    for (name, (w, _)), off in zip(HARMS, HARM_OFFSETS):
        places[name] = (178 - w, 188 + off)
    places.update(Citron=LEMON_AT, Basilikum=BASIL_AT, Kniv=KNIFE_AT)
    return places


def load_cook_parts(workdir: Path, use_standins: bool) -> dict[str, Image.Image]:
    """Run the cook's renderer (or our stand-ins) and load its PNGs."""
    cook_py = HERE / "cook.py"
    if cook_py.exists() and not use_standins:
        spec = importlib.util.spec_from_file_location("cook", cook_py)
        cook = importlib.util.module_from_spec(spec)
        spec.loader.exec_module(cook)
        source = "tools/art/cook.py"
    else:
        sys.path.insert(0, str(KITCHEN))
        import standins as cook  # noqa: E402
        source = "stand-ins (tools/art/kitchen/standins.py)"
    print(f"cook parts from {source}", file=sys.stderr)
    if hasattr(cook, "motion_record"):
        # The hand points the pictures' checks measure the motion by.
        HAND_POINTS.write_text(json.dumps(cook.motion_record(), indent=1, sort_keys=True) + "\n")
    if not use_standins:
        # The committed pictures should come from committed sources.
        dirty = subprocess.run(["git", "status", "--porcelain", "--", "tools/art/cook.py", "tools/art/cook",
                                "tools/art/palette.py"], cwd=ROOT, capture_output=True, text=True).stdout
        if dirty.strip():
            print("WARNING: the cook's sources have uncommitted changes:\n" + dirty, file=sys.stderr)
    workdir.mkdir(parents=True, exist_ok=True)
    cook.render_all(workdir)

    parts = {}
    missing = []
    for name, size in COOK_PARTS.items():
        p = workdir / f"{name}.png"
        if not p.exists():
            missing.append(name)
            continue
        img = Image.open(p).convert("RGBA")
        if img.size != size:
            raise SystemExit(f"{p.name}: size {img.size}, the catalogue wants {size}")
        parts[name] = img
    if missing:
        if source.startswith("stand-ins"):
            raise SystemExit(f"stand-ins lack {missing}")
        # The cook's renderer is still growing: fill its gaps so the program
        # keeps a full set of pictures, and say so loudly.
        print(f"WARNING: cook.py did not make {missing}; using stand-ins for them", file=sys.stderr)
        sys.path.insert(0, str(KITCHEN))
        import standins
        fill = workdir / "standins"
        fill.mkdir(exist_ok=True)
        standins.render_all(fill)
        for name in missing:
            parts[name] = Image.open(fill / f"{name}.png").convert("RGBA")
    for copy, orig in SAME_AS.items():
        if parts[copy].tobytes() != parts[orig].tobytes():
            print(f"WARNING: {copy}.png differs from {orig}.png; writing {orig}'s record for both",
                  file=sys.stderr)
    return parts


def render_svg(svg: Path, out: Path) -> Image.Image:
    subprocess.run(["rsvg-convert", "--format=png", "-o", str(out), str(svg)], check=True)
    return Image.open(out).convert("RGBA")


def hard(img: Image.Image) -> Image.Image:
    """The layer as the program would show a keyed sprite: alpha cut at 128."""
    rgb, mask = bmp.threshold(img)
    out = rgb.convert("RGBA")
    out.putalpha(mask)
    return out


# A sprite pixel at least this opaque is drawn, blended with what lies behind
# it; fainter ones become the key.
SETTLE_CUT = 40


def settle(img: Image.Image, backdrop: Image.Image, at: tuple[int, int]) -> Image.Image:
    """The sprite's soft edge blended with the backdrop where the scene draws
    it, then cut hard for the colour key: no stair steps and no key fringe."""
    x, y = at
    behind = backdrop.crop((x, y, x + img.width, y + img.height)).convert("RGBA")
    blended = Image.alpha_composite(behind, img).convert("RGB")
    mask = img.getchannel("A").point(lambda a: 255 if a >= SETTLE_CUT else 0)
    out = Image.composite(blended, Image.new("RGB", img.size), mask)
    out.putalpha(mask)
    return out


def compose(layers: list[tuple[Image.Image, tuple[int, int]]]) -> Image.Image:
    canvas = Image.new("RGBA", SURFACE, (0, 0, 0, 255))
    for img, at in layers:
        canvas.alpha_composite(img, at)
    return canvas.convert("RGB")


def build(out_root: Path, use_standins: bool = False, keep: Path | None = None) -> dict[str, bytes]:
    with tempfile.TemporaryDirectory() as tmp:
        work = keep or Path(tmp)
        parts = load_cook_parts(work / "cook", use_standins)
        room = render_svg(KITCHEN / "room.svg", work / "room.png")
        table = render_svg(KITCHEN / "table.svg", work / "table.png")
        logo = render_svg(KITCHEN / "logo.svg", work / "logo.png")

    files: dict[str, bytes] = {}

    background = compose([(room, (0, 0)), (parts["body_layer"], (0, 0)), (table, (0, 0))])
    # Every arm frame and prop is drawn at one place, so its edge is blended
    # with the backdrop there; the head moves a few pixels, so its edge takes
    # the wall, neck and jacket it lies on at rest.
    for name, at in sprite_places().items():
        parts[name] = settle(parts[name], background, at)

    # Props first: the intro picture carries their exact final pixels, so the
    # keyed props drawn over it during the intro coincide with it.
    citron, = bmp.quantise_group([parts["Citron"]], bmp.COMMON_KEY)
    basil, = bmp.quantise_group([parts["Basilikum"]], bmp.COMMON_KEY)
    knife, = bmp.quantise_group([parts["Kniv"]], bmp.KNIFE_KEY)
    logo_ix, = bmp.quantise_group([logo], bmp.LOGO_KEY)

    heads = bmp.quantise_group([parts[n] for n, _ in HEADS], bmp.COMMON_KEY)
    encoded: dict[str, bytes] = {}
    indexed: dict[str, bmp.Indexed] = {}
    for name, _ in VARMS + HARMS:
        src = SAME_AS.get(name, name)
        if src not in encoded:
            ix, = bmp.quantise_group([parts[src]], bmp.COMMON_KEY)
            encoded[src] = bmp.encode8(ix)
            indexed[src] = ix
        encoded[name] = encoded[src]
    # The left hand holds the lemon from the first scene frame on, so the
    # intro shows no lemon on the bowl either.
    intro = compose([(room, (0, 0)), (parts["body_layer"], (0, 0)), (table, (0, 0)),
                     (bmp.to_rgba(basil), BASIL_AT), (bmp.to_rgba(knife), KNIFE_AT),
                     (bmp.to_rgba(heads[1]), HEAD_AT), (bmp.to_rgba(indexed["VArmMC1(1)"]), FIRST_LEFT_AT),
                     (bmp.to_rgba(indexed["HArm00"]), FIRST_RIGHT_AT)])

    files["DXImageList/00-Logo.bmp"] = bmp.encode8(logo_ix)
    files["DXImageList/01-Background.bmp"] = bmp.encode24(background)
    files["DXImageList/02-IntroPic.bmp"] = bmp.encode24(intro)
    files["DXImageList/03-Citron.bmp"] = bmp.encode8(citron)
    files["DXImageList/04-Basilikum.bmp"] = bmp.encode8(basil)
    files["DXImageList/05-Kniv.bmp"] = bmp.encode8(knife)

    for i, ix in enumerate(heads):
        files[f"DXImageListParts/{i:02d}-Head{i}.bmp"] = bmp.encode8(ix)

    for k, (name, _) in enumerate(VARMS):
        files[f"DXImageListParts/{10 + k:02d}-{name}.bmp"] = encoded[name]
    for f, (name, _) in enumerate(HARMS):
        files[f"DXImageListHArm/{f:02d}.bmp"] = encoded[name]

    assert len(files) == 45
    for rel, data in files.items():
        bmp.write(out_root / rel, data)
    return files


def main() -> None:
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--standins", action="store_true",
                    help="use the kitchen's rough stand-ins even if tools/art/cook.py exists")
    ap.add_argument("--keep", type=Path, help="keep the intermediate PNGs in this directory")
    ap.add_argument("--out", type=Path, default=PICTURES, help="where to write (default assets/pictures)")
    args = ap.parse_args()
    files = build(args.out, args.standins, args.keep)
    print(f"wrote {len(files)} pictures under {args.out}", file=sys.stderr)


if __name__ == "__main__":
    main()
