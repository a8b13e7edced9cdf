#!/usr/bin/python3
"""Makes the application icons from the cook's first head picture.

The head is drawn on the sprites' magenta ground; that ground becomes
transparent, the head is cut to its outline and centred on a square, then
scaled to each size the desktop asks for. The PNGs are committed under
assets/icons/, so the build itself needs no Python.

    /usr/bin/python3 tools/icons/make_icons.py [OUTPUT_DIR]
"""
import sys
from pathlib import Path

from PIL import Image

ROOT = Path(__file__).resolve().parents[2]
SOURCE = ROOT / "assets/pictures/DXImageListParts/01-Head1.bmp"
KEY = (222, 16, 123)
SIZES = (16, 32, 48, 64, 128, 192, 256, 512)
APP_ID = "dk.gryderne.Bramsvig"


def keyed_head(path):
    rgb = Image.open(path).convert("RGB")
    alpha = Image.new("L", rgb.size, 0)
    alpha.putdata([0 if px == KEY else 255 for px in rgb.getdata()])
    head = rgb.convert("RGBA")
    head.putalpha(alpha)
    # Keyed pixels keep their magenta in the colour channels; clear them so
    # that no scaler can bleed pink into the outline.
    clear = Image.new("RGBA", rgb.size, (0, 0, 0, 0))
    return Image.composite(head, clear, alpha)


def squared(image):
    box = image.getbbox()
    if box is None:
        sys.exit(f"{SOURCE}: nothing but the key colour")
    cut = image.crop(box)
    side = max(cut.size)
    square = Image.new("RGBA", (side, side), (0, 0, 0, 0))
    square.paste(cut, ((side - cut.width) // 2, (side - cut.height) // 2))
    return square


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else ROOT / "assets/icons"
    square = squared(keyed_head(SOURCE))
    for size in SIZES:
        # Pillow scales RGBA with premultiplied alpha, so the edges stay clean.
        icon = square.resize((size, size), Image.LANCZOS)
        target = out / f"{size}x{size}" / f"{APP_ID}.png"
        target.parent.mkdir(parents=True, exist_ok=True)
        icon.save(target, optimize=True)
        print(target.relative_to(out))


if __name__ == "__main__":
    main()
