#!/usr/bin/python3
"""Check the committed pictures under assets/pictures/ against the catalogue.

    /usr/bin/python3 tests/assets/check_pictures.py [REPO_ROOT]

The program embeds these files as they are and blits them with a hard colour
key, so a wrong header field, a second key entry or a soft edge shows up only
as a broken or fringed picture on screen.  This reads the raw bytes itself
(no image library) and prints one line per broken rule, naming the file.
Exit status 0 when everything holds, 1 otherwise.
"""

from __future__ import annotations

import json
import math
import statistics
import struct
import sys
from pathlib import Path

COMMON_KEY = (222, 16, 123)
KNIFE_KEY = (223, 23, 122)
WHITE = (255, 255, 255)
WALL_BLUE = (28, 154, 225)

# Left shoulder at x 276, right shoulder ending at x 177, both around y 188..205.
SHOULDER_ROWS = range(188, 206)
# VArmMC4 (left-arm picture 10) is never drawn, so it has no offset and only
# needs its sleeve on the left edge.
VARM_OFFSETS = [-63, -128, -165, -5, 0, 0, 0, 0, 0, -44, None]
HARM_OFFSETS = [-44, 0, 0, 0, 0, -14, -171, -32, 0, 0, 0, 0, 0, -137, 0, 0, 0, 0]

HARM_SIZES = [(155, 117), (166, 165), (173, 158), (140, 203), (172, 162), (169, 110), (124, 185),
              (164, 137), (161, 190), (81, 197), (164, 175), (169, 183), (158, 130), (161, 154),
              (171, 147), (90, 189), (173, 158), (166, 165)]
VARMS = [("VArmUC4", 168, 105), ("VArmUC3", 189, 142), ("VArmUC2", 135, 179), ("VArmUC1", 219, 58),
         ("VArmUC0", 191, 104), ("VArmMC1(1)", 186, 148), ("VArmMC0", 92, 203),
         ("VArmMC1(2)", 186, 148), ("VArmMC2", 208, 107), ("VArmMC3", 179, 109),
         ("VArmMC4", 112, 128)]


def catalogue():
    """(relative path, width, height, bits, key or None, role) for all 45 items."""
    items = [
        ("DXImageList/00-Logo.bmp", 500, 100, 8, WHITE, "logo"),
        ("DXImageList/01-Background.bmp", 514, 600, 24, None, "backdrop"),
        ("DXImageList/02-IntroPic.bmp", 514, 600, 24, None, "backdrop"),
        ("DXImageList/03-Citron.bmp", 49, 35, 8, COMMON_KEY, "prop"),
        ("DXImageList/04-Basilikum.bmp", 65, 53, 8, COMMON_KEY, "prop"),
        ("DXImageList/05-Kniv.bmp", 113, 67, 8, KNIFE_KEY, "knife"),
    ]
    for i in range(10):
        items.append((f"DXImageListParts/{i:02d}-Head{i}.bmp", 113, 134, 8, COMMON_KEY, "head"))
    for k, (name, w, h) in enumerate(VARMS):
        items.append((f"DXImageListParts/{10 + k:02d}-{name}.bmp", w, h, 8, COMMON_KEY, ("varm", k)))
    for f, (w, h) in enumerate(HARM_SIZES):
        items.append((f"DXImageListHArm/{f:02d}.bmp", w, h, 8, COMMON_KEY, ("harm", f)))
    return items


IDENTICAL = [("DXImageListHArm/01.bmp", "DXImageListHArm/17.bmp"),
             ("DXImageListHArm/02.bmp", "DXImageListHArm/16.bmp"),
             ("DXImageListParts/15-VArmMC1(1).bmp", "DXImageListParts/17-VArmMC1(2).bmp")]


class Picture:
    """A parsed BMP: header fields, table and top-down rows of colours."""

    def __init__(self, data: bytes):
        self.data = data
        (self.magic, self.file_size, self.res1, self.res2, self.offset) = struct.unpack_from("<2sIHHI", data, 0)
        (self.bi_size, self.width, self.height, self.planes, self.bits, self.compression,
         self.size_image, self.xppm, self.yppm, self.clr_used, self.clr_important) = \
            struct.unpack_from("<IiiHHIIiiII", data, 14)
        self.table_entries = 256 if self.bits == 8 else 0
        self.row_size = ((self.width * self.bits + 31) // 32) * 4
        self.table = []
        self.reserved = []
        for i in range(self.table_entries):
            b, g, r, z = data[54 + 4 * i: 58 + 4 * i]
            self.table.append((r, g, b))
            self.reserved.append(z)

    def rows(self):
        """Rows of (r, g, b) from the top, plus the raw indices for 8-bit."""
        out, idx_rows = [], []
        for y in range(self.height):
            start = self.offset + (self.height - 1 - y) * self.row_size
            raw = self.data[start:start + self.row_size]
            if self.bits == 8:
                idx = raw[:self.width]
                idx_rows.append(idx)
                out.append([self.table[i] for i in idx])
            else:
                out.append([(raw[3 * x + 2], raw[3 * x + 1], raw[3 * x]) for x in range(self.width)])
        return out, idx_rows


def check_headers(rel, pic: Picture, w, h, bits, errors):
    def bad(rule):
        errors.append(f"{rel}: {rule}")

    if pic.magic != b"BM":
        bad("file does not start with 'BM'")
        return False
    if pic.file_size != len(pic.data):
        bad(f"bfSize {pic.file_size} but the file has {len(pic.data)} bytes")
    if pic.res1 or pic.res2:
        bad("file header reserved fields not 0")
    expected = {
        "biSize": (pic.bi_size, 40), "biWidth": (pic.width, w), "biHeight (bottom-up, positive)": (pic.height, h),
        "biPlanes": (pic.planes, 1), "biBitCount": (pic.bits, bits), "biCompression": (pic.compression, 0),
        "biXPelsPerMeter": (pic.xppm, 0), "biYPelsPerMeter": (pic.yppm, 0),
        "biClrUsed": (pic.clr_used, 0), "biClrImportant": (pic.clr_important, 0),
    }
    ok = True
    for field, (got, want) in expected.items():
        if got != want:
            bad(f"{field} is {got}, must be {want}")
            ok = False
    if not ok:
        return False
    row_size = ((w * bits + 31) // 32) * 4
    if pic.size_image != row_size * h:
        bad(f"biSizeImage {pic.size_image}, must be row size {row_size} x {h} = {row_size * h}")
    want_off = 14 + 40 + 4 * pic.table_entries
    if pic.offset != want_off:
        bad(f"bfOffBits {pic.offset}, must be {want_off} (headers then a {pic.table_entries}-entry table)")
        return False
    if len(pic.data) != want_off + row_size * h:
        bad(f"file is {len(pic.data)} bytes, must be {want_off + row_size * h}: nothing may follow the rows")
        return False
    if any(pic.reserved):
        bad("a colour-table reserved byte is not 0")
    return True


def edge_pixels(rows, is_ground):
    """Art pixels with a ground pixel among their four neighbours."""
    h, w = len(rows), len(rows[0])
    for y in range(h):
        for x in range(w):
            if is_ground[y][x]:
                continue
            for nx, ny in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)):
                if 0 <= nx < w and 0 <= ny < h and is_ground[ny][nx]:
                    yield x, y, rows[y][x]
                    break


def is_blend(c, a, key) -> bool:
    """Whether c lies between art colour a and the key (25%..75% key)."""
    d = [k - p for k, p in zip(key, a)]
    e = [q - p for q, p in zip(c, a)]
    dd = sum(v * v for v in d)
    if dd == 0:
        return False
    t = sum(u * v for u, v in zip(d, e)) / dd
    if not 0.25 <= t <= 0.75:
        return False
    return sum((ev - t * dv) ** 2 for ev, dv in zip(e, d)) <= 100


def near(a, b, d):
    return sum((p - q) ** 2 for p, q in zip(a, b)) <= d * d


def check_sprite(rel, pic: Picture, key, role, errors):
    def bad(rule):
        errors.append(f"{rel}: {rule}")

    if pic.table.count(key) != 1:
        bad(f"key colour {key} occupies {pic.table.count(key)} colour-table entries, must be exactly 1")
        return None
    key_index = pic.table.index(key)
    rows, idx_rows = pic.rows()
    used = set()
    for r in idx_rows:
        used.update(r)
    ground = [[i == key_index for i in r] for r in idx_rows]
    n_ground = sum(map(sum, ground))
    n_art = pic.width * pic.height - n_ground
    if n_ground == 0:
        bad("no pixel is painted in the key colour: the picture would cover its whole rectangle")
    if n_art == 0:
        bad("every pixel is the key: the picture shows nothing")
    colours = {pic.table[i] for i in used}
    pic.used = used
    if role == "knife":
        if COMMON_KEY in colours:
            bad(f"the knife contains the common magenta {COMMON_KEY}, which would show as a block")
    elif KNIFE_KEY in colours:
        bad(f"contains the knife's key colour {KNIFE_KEY}")
    if role == "logo" and WHITE in colours - {key}:
        bad("an art pixel of the logo is white and would vanish")
    # A soft edge rendered against the ground leaves blends of the key and
    # the art around the figure: a halo once the key is cut out.
    edges = list(edge_pixels(rows, ground))
    art_colours = sorted(colours - {key})
    blended = {}
    halo = []
    for x, y, c in edges:
        if c not in blended:
            blended[c] = near(c, key, 60) or any(is_blend(c, a, key) for a in art_colours if a != c)
        if blended[c]:
            halo.append((x, y, c))
    if edges and len(halo) > max(3, len(edges) // 20):
        x, y, c = halo[0]
        bad(f"{len(halo)} of {len(edges)} edge pixels are blends with the key colour (fringe), "
            f"first at ({x},{y}) = {c}")
    return rows, ground


def check_sleeve(rel, rows, ground, role, errors):
    """The sleeve's shoulder end must meet the body at the shoulder."""
    kind, frame = role
    offset = (VARM_OFFSETS if kind == "varm" else HARM_OFFSETS)[frame]
    col = 0 if kind == "varm" else len(rows[0]) - 1
    side = "left" if kind == "varm" else "right"
    art_rows = [y + 188 + (offset or 0) for y in range(len(rows)) if not ground[y][col]]
    if not art_rows:
        errors.append(f"{rel}: the sleeve does not touch the picture's {side} edge")
    elif offset is not None and not any(y in SHOULDER_ROWS for y in art_rows):
        errors.append(f"{rel}: the sleeve meets the {side} edge at surface rows "
                      f"{min(art_rows)}..{max(art_rows)}, away from the shoulder (y 188..205)")


# The scene steps an arm one frame forwards or backwards (the right arm wraps
# from 17 to 0), so these are the pairs a viewer sees in turn.
LEFT_PAIRS = [(v, v + 1) for v in range(9)]
RIGHT_PAIRS = [(f, (f + 1) % 18) for f in range(18)]
MAX_JUMP, MEDIAN_JUMP = 80, 40
# The first frame holding each table prop takes it where it lies: the hand
# within this distance of the prop's nearer end. The knife lies right of the
# right arm's picture (x 196 against 178): the closed hand round its handle,
# knuckles included, must stay inside that picture, so its middle comes no
# nearer to the knife's handle end than this.
PICK_UPS = [("Basilikum", 3, 25), ("Kniv", 10, 36)]


def arm_places():
    """Picture name in the hand-point record -> (relative path, left, top)."""
    places = {}
    for k, (name, w, h) in enumerate(VARMS[:10]):
        places[name] = (f"DXImageListParts/{10 + k:02d}-{name}.bmp", 276, 188 + VARM_OFFSETS[k])
    for f, (w, h) in enumerate(HARM_SIZES):
        places[f"HArm{f:02d}"] = (f"DXImageListHArm/{f:02d}.bmp", 178 - w, 188 + HARM_OFFSETS[f])
    return places


def check_motion(root: Path, sprites, errors):
    """Neighbouring arm frames keep the hand close; props are taken where they lie.

    The art pipeline records every frame's hand point; each must lie on the
    frame's own art where the scene draws it, so the record matches the
    pictures."""
    record_path = root / "tools" / "art" / "hand_points.json"
    if not record_path.is_file():
        errors.append(f"{record_path}: missing (tools/art/build.py writes it)")
        return
    record = json.loads(record_path.read_text())
    hands = record["hands"]
    places = arm_places()
    for name, (rel, left, top) in places.items():
        if name not in hands or rel not in sprites:
            errors.append(f"{rel}: no hand point recorded for {name}")
            continue
        x, y = (int(round(c)) for c in hands[name])
        rows, ground = sprites[rel]
        px, py = x - left, y - top
        if not (0 <= py < len(rows) and 0 <= px < len(rows[0])) or ground[py][px]:
            errors.append(f"{rel}: the recorded hand point ({x},{y}) is not on the arm drawn at ({left},{top})")
    left_names = [name for name, _, _ in VARMS[:10]]
    jumps = []
    for names, pairs in ((left_names, LEFT_PAIRS), ([f"HArm{f:02d}" for f in range(18)], RIGHT_PAIRS)):
        for a, b in pairs:
            if names[a] not in hands or names[b] not in hands:
                continue
            jump = math.dist(hands[names[a]], hands[names[b]])
            jumps.append(jump)
            if jump > MAX_JUMP:
                errors.append(f"the hand jumps {jump:.0f} px from {names[a]} to {names[b]} (at most {MAX_JUMP})")
    if jumps and statistics.median(jumps) > MEDIAN_JUMP:
        errors.append(f"the median hand jump between neighbouring frames is {statistics.median(jumps):.0f} px "
                      f"(at most {MEDIAN_JUMP})")
    for prop, frame, limit in PICK_UPS:
        ends = record["prop_ends"][prop]
        rel = f"DXImageList/{'04-Basilikum' if prop == 'Basilikum' else '05-Kniv'}.bmp"
        at = (53, 346) if prop == "Basilikum" else (196, 329)
        if rel in sprites:
            rows, ground = sprites[rel]
            for ex, ey in ends:
                # each recorded end lies on the prop's art (or right beside it)
                near_art = any(not ground[yy][xx] for yy in range(len(rows)) for xx in range(len(rows[0]))
                               if abs(xx + at[0] - ex) <= 3 and abs(yy + at[1] - ey) <= 3)
                if not near_art:
                    errors.append(f"{rel}: the recorded end ({ex},{ey}) is not on the prop")
        hand = hands.get(f"HArm{frame:02d}")
        if hand is None:
            continue
        gap = min(math.dist(hand, end) for end in ends)
        if gap > limit:
            errors.append(f"DXImageListHArm/{frame:02d}.bmp takes the {prop} {gap:.0f} px from its nearer end "
                          f"(at most {limit})")


def is_wall(c) -> bool:
    """The blue of the kitchen wall and its tiles, which no skin, hair or
    jacket colour comes near."""
    return c[2] > c[0] + 60 and c[2] > c[1] + 20


def check_neck(sprites, errors):
    """Every face the scene draws, at every head jitter it uses, sits on the
    body's neck: nothing of the wall shows between the chin and the collar."""
    backdrop = sprites.get("DXImageList/01-Background.bmp")
    if backdrop is None:
        return
    for h in range(9):
        rel = f"DXImageListParts/{h:02d}-Head{h}.bmp"
        if rel not in sprites:
            continue
        rows, ground = sprites[rel]
        for dx in range(-5, 5):
            for dy in range(-5, 8):
                left, top = 172 + dx, 70 + dy
                for x in range(213, 244):  # inside the neck's sides
                    for y in range(150, 190):  # from the face down to the collar
                        hx, hy = x - left, y - top
                        drawn = (rows[hy][hx] if 0 <= hy < len(rows) and not ground[hy][hx]
                                 else backdrop[0][y][x])
                        if is_wall(drawn):
                            errors.append(f"{rel} at jitter ({dx},{dy}): the wall shows at ({x},{y}) "
                                          "between the chin and the collar")
                            break
                    else:
                        continue
                    break


def check(root: Path) -> list[str]:
    errors: list[str] = []
    base = root / "assets" / "pictures"
    parsed = {}
    sprites = {}
    for rel, w, h, bits, key, role in catalogue():
        path = base / rel
        if not path.is_file():
            errors.append(f"{rel}: missing")
            continue
        pic = Picture(path.read_bytes())
        parsed[rel] = pic
        if not check_headers(rel, pic, w, h, bits, errors):
            continue
        if bits == 24:
            rows, _ = pic.rows()
            counts = {}
            for r in rows:
                for c in r:
                    counts[c] = counts.get(c, 0) + 1
            if KNIFE_KEY in counts:
                errors.append(f"{rel}: contains the knife's key colour {KNIFE_KEY}")
            top = max(counts, key=lambda c: counts[c])
            if top != WALL_BLUE:
                errors.append(f"{rel}: the most frequent colour is {top}, the wall blue {WALL_BLUE} must be")
            sprites[rel] = (rows, None)
            continue
        result = check_sprite(rel, pic, key, role, errors)
        if result is None:
            continue
        sprites[rel] = result
        if isinstance(role, tuple):
            check_sleeve(rel, *result, role, errors)

    # Stray files would be embedded by the build as well.
    expected = {rel for rel, *_ in catalogue()}
    if base.is_dir():
        for p in sorted(base.rglob("*")):
            if p.is_file() and p.relative_to(base).as_posix() not in expected:
                errors.append(f"{p.relative_to(base).as_posix()}: not in the catalogue")

    heads = [f"DXImageListParts/{i:02d}-Head{i}.bmp" for i in range(10)]
    if all(h in parsed for h in heads):
        first = parsed[heads[0]].table
        for h in heads[1:]:
            if parsed[h].table != first:
                errors.append(f"{h}: colour table differs from Head0's (the heads share one table)")

    # Entries no pixel uses stay zero; the heads share their table, so an
    # entry counts as used when any head uses it.
    groups = [[rel] for rel, *_ in catalogue() if rel not in heads] + [heads]
    for group in groups:
        pics = [parsed[r] for r in group if r in parsed and hasattr(parsed[r], "used")]
        if len(pics) != len(group) or pics[0].bits != 8:
            continue
        used = set().union(*(p.used for p in pics))
        stray = [i for i in range(256) if i not in used and pics[0].table[i] != (0, 0, 0)]
        if stray:
            errors.append(f"{group[0]}: colour-table entries {stray[:5]}{'...' if len(stray) > 5 else ''} "
                          "are used by no pixel but not 0")

    for a, b in IDENTICAL:
        pa, pb = base / a, base / b
        if pa.is_file() and pb.is_file() and pa.read_bytes() != pb.read_bytes():
            errors.append(f"{b}: must be byte for byte the same as {a}")

    # The intro draws the basil and the knife over the intro picture; they
    # must land on their own likeness there.
    intro = sprites.get("DXImageList/02-IntroPic.bmp")
    for rel, (px, py) in (("DXImageList/04-Basilikum.bmp", (53, 346)), ("DXImageList/05-Kniv.bmp", (196, 329))):
        if intro is None or rel not in sprites:
            continue
        rows, ground = sprites[rel]
        differ = sum(1 for y, r in enumerate(rows) for x, c in enumerate(r)
                     if not ground[y][x] and intro[0][py + y][px + x] != c)
        if differ:
            errors.append(f"DXImageList/02-IntroPic.bmp: {differ} pixels under {rel} at ({px},{py}) "
                          "differ from the prop drawn over them")
    check_motion(root, sprites, errors)
    check_neck(sprites, errors)
    return errors


def main(argv):
    root = Path(argv[1]) if len(argv) > 1 else Path(__file__).resolve().parents[2]
    errors = check(root)
    for e in errors:
        print(f"FAIL {e}")
    if errors:
        print(f"{len(errors)} broken rule(s) in {root / 'assets' / 'pictures'}")
        return 1
    print(f"all 45 pictures under {root / 'assets' / 'pictures'} follow the catalogue")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
