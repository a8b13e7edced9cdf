"""Alpha threshold, deterministic colour quantisation and the BMP writer.

The program blits sprites with a hard colour key and no blending, so every
pixel we write is either exactly the key or fully opaque art.  Soft edges from
the SVG renderer are cut at alpha 128 instead of being blended into the key
colour, which would leave a magenta halo around every figure.

Quantisation must give the same bytes on every run: a fixed median cut (PIL,
no dithering), then each cluster is snapped to its most frequent member so the
flat fills of the drawings survive exactly, and every pixel goes to its
nearest table entry with ties broken by index.
"""

from __future__ import annotations

import struct
from dataclasses import dataclass
from pathlib import Path

from PIL import Image

COMMON_KEY = (222, 16, 123)
KNIFE_KEY = (223, 23, 122)
LOGO_KEY = (255, 255, 255)
WALL_BLUE = (28, 154, 225)

# Colours no art pixel may take in any 8-bit picture: either key would punch a
# hole into the sprite (or into the knife, whose key differs by a hair).
ALWAYS_FORBIDDEN = (COMMON_KEY, KNIFE_KEY)

ALPHA_CUT = 128


def threshold(img: Image.Image) -> tuple[Image.Image, Image.Image]:
    """Split an RGBA picture into its RGB pixels and a hard 0/255 art mask."""
    rgba = img.convert("RGBA")
    alpha = rgba.getchannel("A")
    mask = alpha.point(lambda a: 255 if a >= ALPHA_CUT else 0)
    return rgba.convert("RGB"), mask


def art_pixels(rgb: Image.Image, mask: Image.Image) -> list[tuple[int, int, int]]:
    return [p for p, m in zip(rgb.getdata(), mask.getdata()) if m]


def _dist(a, b) -> int:
    dr, dg, db = a[0] - b[0], a[1] - b[1], a[2] - b[2]
    # Weighted towards green like the eye; only used to pick among neighbours.
    return 2 * dr * dr + 4 * dg * dg + 3 * db * db


def _nearest(colour, palette) -> int:
    best, best_d = 0, None
    for i, p in enumerate(palette):
        d = _dist(colour, p)
        if best_d is None or d < best_d:
            best, best_d = i, d
            if d == 0:
                break
    return best


def _nudge(colour, forbidden) -> tuple[int, int, int]:
    """Move a colour off a forbidden value by the smallest visible-nothing step."""
    r, g, b = colour
    for step in (2, -2, 4, -4, 6, -6):
        cand = (r, max(0, min(255, g + step)), b)
        if cand not in forbidden:
            return cand
    raise ValueError(f"cannot move {colour} off {forbidden}")


def build_palette(groups: list[list[tuple[int, int, int]]], max_colours: int = 255,
                  forbidden=ALWAYS_FORBIDDEN) -> list[tuple[int, int, int]]:
    """Pick at most max_colours art colours for all pixels of all groups."""
    counts: dict[tuple[int, int, int], int] = {}
    for pixels in groups:
        for p in pixels:
            counts[p] = counts.get(p, 0) + 1
    if not counts:
        return []
    if len(counts) <= max_colours:
        palette = sorted(counts)
    else:
        # Median cut over the colour histogram.  The strip lists every colour
        # with its weight in a fixed (sorted) order, so PIL sees the same
        # input on every run.
        flat: list[tuple[int, int, int]] = []
        for c in sorted(counts):
            flat.extend([c] * counts[c])
        strip = Image.new("RGB", (len(flat), 1))
        strip.putdata(flat)
        q = strip.quantize(colors=max_colours, method=Image.Quantize.MEDIANCUT,
                           dither=Image.Dither.NONE)
        raw = q.getpalette()[: 3 * max_colours]
        used = sorted(set(q.getdata()))
        centres = [tuple(raw[3 * i: 3 * i + 3]) for i in used]
        # Snap each cluster to its most frequent member.
        members: dict[int, list[tuple[int, int, int]]] = {}
        for c in sorted(counts):
            members.setdefault(_nearest(c, centres), []).append(c)
        palette = []
        for i in sorted(members):
            mode = max(members[i], key=lambda c: (counts[c], c))
            palette.append(mode)
        palette = sorted(set(palette))
    out = []
    for c in palette:
        if c in forbidden:
            c = _nudge(c, forbidden)
        if c not in out:
            out.append(c)
    return out


@dataclass
class Indexed:
    width: int
    height: int
    table: list[tuple[int, int, int]]  # exactly 256 entries
    pixels: bytes  # top row first, one index per pixel


def index_picture(rgb: Image.Image, mask: Image.Image, palette, key) -> Indexed:
    """Map art pixels to the palette and ground pixels to the key entry.

    Table layout: entry 0 is the key, then the art colours, the rest black
    (all zero bytes).
    """
    if key in palette:
        raise ValueError(f"key {key} is also an art colour")
    if len(palette) > 255:
        raise ValueError("more than 255 art colours")
    table = [key] + list(palette) + [(0, 0, 0)] * (255 - len(palette))
    lookup: dict[tuple[int, int, int], int] = {}
    out = bytearray()
    for p, m in zip(rgb.getdata(), mask.getdata()):
        if not m:
            out.append(0)
            continue
        i = lookup.get(p)
        if i is None:
            i = lookup[p] = 1 + _nearest(p, palette)
        out.append(i)
    w, h = rgb.size
    return Indexed(w, h, table, bytes(out))


def quantise_group(images: list[Image.Image], key, forbidden=ALWAYS_FORBIDDEN) -> list[Indexed]:
    """Quantise pictures that must share one colour table (or a single one)."""
    split = [threshold(im) for im in images]
    forbidden = tuple(set(forbidden) | {key})
    palette = build_palette([art_pixels(rgb, m) for rgb, m in split], forbidden=forbidden)
    return [index_picture(rgb, m, palette, key) for rgb, m in split]


def to_rgb(ix: Indexed) -> Image.Image:
    """The picture as the program shows it without key (for previews)."""
    img = Image.new("RGB", (ix.width, ix.height))
    img.putdata([ix.table[i] for i in ix.pixels])
    return img


def to_rgba(ix: Indexed) -> Image.Image:
    """The picture as the program draws it with the key left out (entry 0)."""
    img = Image.new("RGBA", (ix.width, ix.height))
    img.putdata([(0, 0, 0, 0) if i == 0 else ix.table[i] + (255,) for i in ix.pixels])
    return img


def _row_size(width: int, bits: int) -> int:
    return ((width * bits + 31) // 32) * 4


def _headers(width: int, height: int, bits: int, table_entries: int) -> bytes:
    image_size = _row_size(width, bits) * height
    offset = 14 + 40 + 4 * table_entries
    file_header = struct.pack("<2sIHHI", b"BM", offset + image_size, 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, image_size, 0, 0, 0, 0)
    return file_header + info


def encode8(ix: Indexed) -> bytes:
    assert len(ix.table) == 256 and len(ix.pixels) == ix.width * ix.height
    out = bytearray(_headers(ix.width, ix.height, 8, 256))
    for r, g, b in ix.table:
        out += bytes((b, g, r, 0))
    pad = bytes(_row_size(ix.width, 8) - ix.width)
    for y in range(ix.height - 1, -1, -1):
        out += ix.pixels[y * ix.width:(y + 1) * ix.width] + pad
    return bytes(out)


def encode24(img: Image.Image) -> bytes:
    img = img.convert("RGB")
    w, h = img.size
    out = bytearray(_headers(w, h, 24, 0))
    raw = img.tobytes("raw", "BGR")
    pad = bytes(_row_size(w, 24) - 3 * w)
    for y in range(h - 1, -1, -1):
        out += raw[y * 3 * w:(y + 1) * 3 * w] + pad
    return bytes(out)


def decode(data: bytes, key=None) -> tuple[Image.Image, Image.Image | None]:
    """Read one of our BMPs back as (RGB image, mask of the pixels drawn).

    Only the forms we write are understood.  Like the program, the mask cuts
    every pixel whose colour equals the key exactly; without a key every pixel
    is drawn.
    """
    offset, = struct.unpack_from("<I", data, 10)
    _, w, h, _, bits = struct.unpack_from("<IiiHH", data, 14)
    rs = _row_size(w, bits)
    if bits == 24:
        rows = [data[offset + (h - 1 - y) * rs: offset + (h - 1 - y) * rs + 3 * w] for y in range(h)]
        img = Image.frombytes("RGB", (w, h), b"".join(rows), "raw", "BGR")
    else:
        table = [(data[54 + 4 * i + 2], data[54 + 4 * i + 1], data[54 + 4 * i]) for i in range(256)]
        idx = b"".join(data[offset + (h - 1 - y) * rs: offset + (h - 1 - y) * rs + w] for y in range(h))
        img = Image.new("RGB", (w, h))
        img.putdata([table[i] for i in idx])
    if key is None:
        return img, Image.new("L", (w, h), 255)
    mask = Image.new("L", (w, h))
    mask.putdata([0 if p == tuple(key) else 255 for p in img.getdata()])
    return img, mask


def write(path: Path, data: bytes) -> None:
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(data)
