#!/usr/bin/python3
"""Review sheets for the committed pictures: a contact sheet and scene frames.

    /usr/bin/python3 tools/art/compose_docs.py [--out docs/art]

Reads the BMPs under assets/pictures/ (what the program embeds), cuts each
sprite's key by exact colour like the program does, and lays the figure out
the way the scene draws it, so joins, hidden props and fringes can be judged
by eye before anyone runs the program.
"""

from __future__ import annotations

import argparse
import json
import subprocess
import sys
import tempfile
from pathlib import Path

from PIL import Image, ImageDraw, ImageFont

HERE = Path(__file__).resolve().parent
ROOT = HERE.parents[1]
sys.dont_write_bytecode = True  # keep the source tree free of caches
sys.path.insert(0, str(HERE))

import bmp  # noqa: E402
from build import HARMS, HEADS, VARMS  # noqa: E402

PICTURES = ROOT / "assets" / "pictures"
FONT = "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"
FONT_BOLD = "/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf"

VARM_OFFSETS = [-63, -128, -165, -5, 0, 0, 0, 0, 0, -44]
HARM_OFFSETS = [-44, 0, 0, 0, 0, -14, -171, -32, 0, 0, 0, 0, 0, -137, 0, 0, 0, 0]


def catalogue():
    """(label, relative path, key) of the 45 items in list order."""
    items = [("Logo", "DXImageList/00-Logo.bmp", bmp.LOGO_KEY),
             ("Background", "DXImageList/01-Background.bmp", None),
             ("IntroPic", "DXImageList/02-IntroPic.bmp", None),
             ("Citron", "DXImageList/03-Citron.bmp", bmp.COMMON_KEY),
             ("Basilikum", "DXImageList/04-Basilikum.bmp", bmp.COMMON_KEY),
             ("Kniv", "DXImageList/05-Kniv.bmp", bmp.KNIFE_KEY)]
    for i, (name, _) in enumerate(HEADS + VARMS):
        items.append((f"Parts {i} {name}", f"DXImageListParts/{i:02d}-{name}.bmp", bmp.COMMON_KEY))
    for f, _ in enumerate(HARMS):
        items.append((f"HArm {f}", f"DXImageListHArm/{f:02d}.bmp", bmp.COMMON_KEY))
    return items


class Pictures:
    def __init__(self, base: Path):
        self.items = {}
        for label, rel, key in catalogue():
            img, mask = bmp.decode((base / rel).read_bytes(), key)
            self.items[rel] = (label, img, mask)

    def draw(self, surface: Image.Image, rel: str, x: int, y: int) -> None:
        _, img, mask = self.items[rel]
        surface.paste(img, (x, y), mask)

    def width(self, rel: str) -> int:
        return self.items[rel][1].width


def head_rel(h):
    return f"DXImageListParts/{h:02d}-Head{h}.bmp"


def varm_rel(v):
    return f"DXImageListParts/{10 + v:02d}-{VARMS[v][0]}.bmp"


def harm_rel(f):
    return f"DXImageListHArm/{f:02d}.bmp"


def main_frame(pics: Pictures, head: int, dx: int, dy: int, varm: int, harm: int) -> Image.Image:
    """One main-phase frame in the scene's drawing order."""
    s = Image.new("RGB", (514, 600))
    pics.draw(s, "DXImageList/01-Background.bmp", 0, 0)
    if harm < 3 or harm > 8:
        pics.draw(s, "DXImageList/04-Basilikum.bmp", 53, 346)
    if harm < 10 or harm > 14:
        pics.draw(s, "DXImageList/05-Kniv.bmp", 196, 329)
    pics.draw(s, head_rel(head), 172 + dx, 70 + dy)
    pics.draw(s, varm_rel(varm), 276, 188 + VARM_OFFSETS[varm])
    w = pics.width(harm_rel(harm))
    pics.draw(s, harm_rel(harm), 178 - w, 188 + HARM_OFFSETS[harm])
    if varm < 5:
        pics.draw(s, "DXImageList/03-Citron.bmp", 414, 300)
    return s


def intro_frame(pics: Pictures, logo_y: int) -> Image.Image:
    s = Image.new("RGB", (514, 600))
    pics.draw(s, "DXImageList/02-IntroPic.bmp", 0, 0)
    pics.draw(s, "DXImageList/04-Basilikum.bmp", 53, 346)
    pics.draw(s, "DXImageList/05-Kniv.bmp", 196, 329)
    pics.draw(s, "DXImageList/00-Logo.bmp", 6, logo_y)
    return s


# Every arm frame at least once, every head 0..8, the jitter corners.
JITTERS = [(0, 0), (-5, -5), (4, 7), (-5, 7), (4, -5), (0, 7), (-5, 0), (4, 0), (0, -5)]
FRAMES = [(f % 9, *JITTERS[f % len(JITTERS)], f % 10, f) for f in range(18)]


LIST_PATHS = {"DXImageList": ["DXImageList/00-Logo.bmp", "DXImageList/01-Background.bmp",
                               "DXImageList/02-IntroPic.bmp", "DXImageList/03-Citron.bmp",
                               "DXImageList/04-Basilikum.bmp", "DXImageList/05-Kniv.bmp"],
              "DXImageListParts": [head_rel(h) for h in range(10)] + [varm_rel(v) for v in range(11)],
              "DXImageListHArm": [harm_rel(f) for f in range(18)]}


def replay(pics: Pictures, draws) -> Image.Image:
    """Redo a tick's draws ([list, index, x, y] in order) from the BMP files."""
    s = Image.new("RGB", (514, 600))
    for lst, index, x, y in draws:
        pics.draw(s, LIST_PATHS[lst][index], x, y)
    return s


def runner_frames(pics: Pictures, runner: Path, out: Path, seed: int = 7, ticks: int = 4100):
    """Frames the program itself drew (bramsvig-scene), checked against a replay.

    Picks the intro hold, the drop, and main-phase ticks until every right-arm
    frame and every left-arm frame has been seen once.
    """
    res = subprocess.run([str(runner), "--seed", str(seed), "--ticks", str(ticks)],
                         check=True, capture_output=True, text=True)
    states = [json.loads(line) for line in res.stdout.splitlines() if line.startswith("{")]
    chosen = [10, 300]
    need_h, need_v = set(range(18)), set(range(10))
    for st in states:
        figure = {lst: idx for lst, idx, *_ in st["draws"] if lst != "DXImageList"}
        harm = next((i for l, i, *_ in st["draws"] if l == "DXImageListHArm"), None)
        varm = next((i - 10 for l, i, *_ in st["draws"] if l == "DXImageListParts" and i >= 10), None)
        if not figure or harm is None:
            continue
        if harm in need_h or varm in need_v:
            chosen.append(st["tick"])
            need_h.discard(harm)
            need_v.discard(varm)
        if not need_h and not need_v:
            break
    by_tick = {st["tick"]: st for st in states}
    rows = []
    with tempfile.TemporaryDirectory() as tmp:
        args = [str(runner), "--seed", str(seed), "--ticks", str(max(chosen) + 1)]
        for t in chosen:
            args += ["--frame", f"{t}:{tmp}/t{t}.bmp"]
        subprocess.run(args, check=True, capture_output=True)
        font = ImageFont.truetype(FONT_BOLD, 14)
        cols = 6
        sheet = Image.new("RGB", (cols * 262, ((len(chosen) + cols - 1) // cols) * 324), (236, 236, 228))
        d = ImageDraw.Draw(sheet)
        for k, t in enumerate(chosen):
            draws = by_tick[t]["draws"]
            drawn, _ = bmp.decode(Path(f"{tmp}/t{t}.bmp").read_bytes())
            same = drawn.tobytes() == replay(pics, draws).tobytes()
            x, y = (k % cols) * 262 + 2, (k // cols) * 324 + 2
            d.text((x, y), f"tick {t}", fill=(40, 30, 25), font=font)
            sheet.paste(drawn.resize((257, 300), Image.Resampling.LANCZOS), (x, y + 20))
            if k < 2 or k % 6 == 2:  # a few at full size to judge pixels
                drawn.save(out / f"runner_seed{seed}_tick{t:04d}.png", optimize=True)
            rows.append((f"tick {t}", draws, same))
        sheet.save(out / f"runner_seed{seed}_sheet.png", optimize=True)
    return rows


def contact_sheet(pics: Pictures) -> Image.Image:
    font = ImageFont.truetype(FONT, 13)
    title = ImageFont.truetype(FONT_BOLD, 18)
    pad, label_h = 10, 18
    cells = []
    for label, rel, key in catalogue():
        _, img, mask = pics.items[rel]
        if img.size == (514, 600):
            img = img.resize((257, 300), Image.Resampling.NEAREST)
            mask = mask.resize((257, 300), Image.Resampling.NEAREST)
            label += " (1/2 size)"
        else:
            label += f" {img.width}x{img.height}"
        cells.append((label, img, mask))
    width = 1240
    # simple shelf packing in catalogue order
    x, y, row_h = pad, 40, 0
    placed = []
    for label, img, mask in cells:
        cw = max(img.width, int(font.getlength(label))) + pad
        ch = img.height + label_h + pad
        if x + cw > width:
            x, y, row_h = pad, y + row_h, 0
        placed.append((x, y, label, img, mask))
        x += cw
        row_h = max(row_h, ch)
    sheet = Image.new("RGB", (width, y + row_h + pad), (236, 236, 228))
    d = ImageDraw.Draw(sheet)
    d.text((pad, 10), "Bramsvig: the 45 pictures (keyed as the program draws them, over grey)",
           fill=(40, 30, 25), font=title)
    for x, y, label, img, mask in placed:
        d.text((x, y), label, fill=(40, 30, 25), font=font)
        d.rectangle([x - 1, y + label_h - 1, x + img.width, y + label_h + img.height], fill=(170, 170, 170))
        sheet.paste(img, (x, y + label_h), mask)
    return sheet


def main() -> None:
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", type=Path, default=ROOT / "docs" / "art")
    ap.add_argument("--runner", type=Path,
                    help="the headless runner bramsvig-scene; adds frames the program drew itself")
    args = ap.parse_args()
    args.out.mkdir(parents=True, exist_ok=True)
    for old in [*args.out.glob("frame_*.png"), *args.out.glob("runner_*.png")]:
        old.unlink()  # names carry the combination; drop those of earlier runs
    pics = Pictures(PICTURES)
    contact_sheet(pics).save(args.out / "contact_sheet.png", optimize=True)
    intro_frame(pics, 0).save(args.out / "frame_intro_logo_top.png", optimize=True)
    intro_frame(pics, 500).save(args.out / "frame_intro_logo_down.png", optimize=True)
    lines = ["# Art review sheets",
             "",
             "Made by `tools/art/compose_docs.py` from the committed BMPs, keyed and placed",
             "the way the scene draws them. `contact_sheet.png` shows all 45 pictures.",
             "",
             "| file | right arm | left arm | head (dx, dy) | basil | knife | lemon on bowl |",
             "|---|---|---|---|---|---|---|",
             "| frame_intro_logo_top.png | intro picture | | | drawn | drawn | |",
             "| frame_intro_logo_down.png | intro picture, logo at y 500 | | | drawn | drawn | |"]
    for head, dx, dy, varm, harm in FRAMES:
        img = main_frame(pics, head, dx, dy, varm, harm)
        name = f"frame_h{harm:02d}_v{varm}_head{head}_dx{dx:+d}_dy{dy:+d}.png"
        img.save(args.out / name, optimize=True)
        basil = "hidden" if 3 <= harm <= 8 else "drawn"
        knife = "hidden" if 10 <= harm <= 14 else "drawn"
        lemon = "yes" if varm < 5 else "no (in the hand)"
        lines.append(f"| {name} | {harm} | {varm} ({VARMS[varm][0]}) | {head} ({dx:+d}, {dy:+d}) "
                     f"| {basil} | {knife} | {lemon} |")
    if args.runner:
        rows = runner_frames(pics, args.runner, args.out)
        lines += ["", "Frames drawn by the program itself (`bramsvig-scene --seed 7 --frame T:FILE`),",
                  "each compared with a replay of that tick's draws from the BMP files:", "",
                  "| tick (runner_seed7_sheet.png, some as runner_seed7_tickNNNN.png) | draws (list, index, x, y) | same as the replay |", "|---|---|---|"]
        for name, draws, same in rows:
            text = "; ".join(f"{lst} {i} @{x},{y}" for lst, i, x, y in draws)
            lines.append(f"| {name} | {text} | {'yes' if same else 'NO'} |")
            if not same:
                print(f"WARNING: {name} differs from the replay of its draws", file=sys.stderr)
    (args.out / "README.md").write_text("\n".join(lines) + "\n")
    print(f"wrote the contact sheet and {len(FRAMES) + 2} frames to {args.out}", file=sys.stderr)


if __name__ == "__main__":
    main()
