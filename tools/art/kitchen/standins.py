"""Rough cook parts for when tools/art/cook.py is not there yet.

They follow the same contract as the real parts (names, sizes, shoulder ends
on the picture edge) so the pipeline and the program can run end to end; they
are not meant to be looked at for long.
"""

from __future__ import annotations

from pathlib import Path

from PIL import Image, ImageDraw

OUTLINE = (45, 30, 25)
SKIN = (246, 204, 168)
DRESS = (196, 58, 62)
DRESS_DARK = (160, 40, 48)
APRON = (246, 243, 232)
HAIR = (120, 70, 40)
LEMON = (250, 214, 50)
SHOULDER_Y = 196

VARM = [("VArmUC4", 168, 105, -63), ("VArmUC3", 189, 142, -128), ("VArmUC2", 135, 179, -165),
        ("VArmUC1", 219, 58, -5), ("VArmUC0", 191, 104, 0), ("VArmMC1(1)", 186, 148, 0),
        ("VArmMC0", 92, 203, 0), ("VArmMC1(2)", 186, 148, 0), ("VArmMC2", 208, 107, 0),
        ("VArmMC3", 179, 109, -44), ("VArmMC4", 112, 128, 0)]
HARM_SIZES = [(155, 117), (166, 165), (173, 158), (140, 203), (172, 162), (169, 110), (124, 185),
              (164, 137), (161, 190), (81, 197), (164, 175), (169, 183), (158, 130), (161, 154),
              (171, 147), (90, 189), (173, 158), (166, 165)]
HARM_OFFSETS = [-44, 0, 0, 0, 0, -14, -171, -32, 0, 0, 0, 0, 0, -137, 0, 0, 0, 0]


def _arm(w, h, offset, left_edge, holds=None):
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    sy = max(14, min(h - 14, SHOULDER_Y - (188 + offset)))
    sx = 0 if left_edge else w - 1
    # hand at the corner farthest from the shoulder
    cands = [(x, y) for x in (22, w - 23) for y in (22, h - 23)]
    hx, hy = max(cands, key=lambda p: ((p[0] - sx) ** 2 + (p[1] - sy) ** 2, p))
    d.line([(sx, sy), (hx, hy)], fill=OUTLINE, width=30)
    d.line([(sx, sy), (hx, hy)], fill=DRESS, width=24)
    d.ellipse([hx - 16, hy - 16, hx + 16, hy + 16], fill=SKIN, outline=OUTLINE, width=3)
    if holds == "lemon":
        d.ellipse([hx - 14, hy - 10, hx + 14, hy + 10], fill=LEMON, outline=OUTLINE, width=3)
    elif holds == "basil":
        d.ellipse([hx - 8, hy - 20, hx + 8, hy], fill=(70, 160, 60), outline=OUTLINE, width=3)
    elif holds == "knife":
        d.polygon([(hx, hy - 4), (hx, hy + 4), (hx + (20 if hx < w / 2 else -20), hy)],
                  fill=(200, 205, 215), outline=OUTLINE)
    return img


def _head(i):
    img = Image.new("RGBA", (113, 134), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rectangle([38, 90, 74, 133], fill=SKIN, outline=OUTLINE, width=3)
    d.ellipse([16, 12, 96, 108], fill=SKIN, outline=OUTLINE, width=3)
    d.chord([12, 2, 100, 70], 180, 360, fill=HAIR, outline=OUTLINE, width=3)
    ey = 58
    for ex in (40, 72):
        if i in (5, 6) and (ex == 72 or i == 6):
            d.line([(ex - 7, ey), (ex + 7, ey)], fill=OUTLINE, width=3)
        else:
            d.ellipse([ex - 6, ey - 7, ex + 6, ey + 7], fill=(255, 255, 255), outline=OUTLINE, width=2)
            d.ellipse([ex - 2, ey - 2, ex + 3, ey + 3], fill=OUTLINE)
    mouths = [(0, 0), (12, 0), (14, 10), (8, 8), (6, 12), (12, 0), (10, 0), (10, 4), (-8, 0), (10, 12)]
    mw, mh = mouths[i]
    if mh:
        d.ellipse([56 - mw, 82 - mh // 2, 56 + mw, 82 + mh // 2], fill=(150, 40, 40), outline=OUTLINE, width=3)
    elif mw > 0:
        d.arc([56 - mw, 72, 56 + mw, 88], 20, 160, fill=OUTLINE, width=3)
    elif mw < 0:
        d.arc([56 + mw, 80, 56 - mw, 96], 200, 340, fill=OUTLINE, width=3)
    else:
        d.line([(48, 84), (64, 84)], fill=OUTLINE, width=3)
    return img


def _body(with_figure):
    img = Image.new("RGBA", (514, 600), (0, 0, 0, 0))
    d = ImageDraw.Draw(img)
    d.rectangle([208, 150, 248, 205], fill=SKIN, outline=OUTLINE, width=3)
    d.polygon([(172, 186), (282, 186), (312, 600), (142, 600)], fill=DRESS, outline=OUTLINE)
    d.polygon([(190, 240), (264, 240), (290, 600), (164, 600)], fill=APRON, outline=OUTLINE)
    d.pieslice([196, 172, 258, 210], 0, 180, fill=DRESS_DARK, outline=OUTLINE, width=3)
    if with_figure:
        img.alpha_composite(_head(1), (172, 70))
        for sx, hx in ((180, 214), (274, 240)):
            d.line([(sx, 196), (hx, 300)], fill=OUTLINE, width=30)
            d.line([(sx, 196), (hx, 300)], fill=DRESS, width=24)
        d.ellipse([206, 286, 248, 318], fill=SKIN, outline=OUTLINE, width=3)
    return img


def _props():
    lemon = Image.new("RGBA", (49, 35), (0, 0, 0, 0))
    ImageDraw.Draw(lemon).ellipse([2, 4, 46, 31], fill=LEMON, outline=OUTLINE, width=3)
    basil = Image.new("RGBA", (65, 53), (0, 0, 0, 0))
    d = ImageDraw.Draw(basil)
    d.line([(6, 46), (58, 10)], fill=(60, 120, 50), width=4)
    for cx, cy in ((20, 34), (34, 22), (48, 16), (28, 42), (44, 30)):
        d.ellipse([cx - 9, cy - 6, cx + 9, cy + 6], fill=(80, 170, 70), outline=OUTLINE, width=2)
    knife = Image.new("RGBA", (113, 67), (0, 0, 0, 0))
    d = ImageDraw.Draw(knife)
    d.polygon([(40, 30), (108, 18), (104, 40), (40, 40)], fill=(205, 210, 220), outline=OUTLINE)
    d.rectangle([4, 30, 42, 44], fill=(110, 60, 30), outline=OUTLINE, width=3)
    return lemon, basil, knife


def render_all(outdir: Path) -> None:
    outdir = Path(outdir)
    for i in range(10):
        _head(i).save(outdir / f"Head{i}.png")
    for k, (name, w, h, off) in enumerate(VARM):
        _arm(w, h, off, True, "lemon" if k >= 5 else None).save(outdir / f"{name}.png")
    for f, (w, h) in enumerate(HARM_SIZES):
        holds = "basil" if 3 <= f <= 8 else "knife" if 10 <= f <= 14 else None
        _arm(w, h, HARM_OFFSETS[f], False, holds).save(outdir / f"HArm{f:02d}.png")
    lemon, basil, knife = _props()
    lemon.save(outdir / "Citron.png")
    basil.save(outdir / "Basilikum.png")
    knife.save(outdir / "Kniv.png")
    _body(False).save(outdir / "body_layer.png")
    _body(True).save(outdir / "intro_figure_layer.png")
