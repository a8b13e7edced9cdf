#!/usr/bin/python3
"""Writes a Windows icon file from the committed PNG icons.

    make_ico.py OUTPUT.ico PNG...

Each PNG becomes one entry as it is (Windows reads PNG entries since Vista),
smallest first, so the file depends on nothing but the PNGs' bytes.
"""
import struct
import sys


def size_of(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        sys.exit("not a PNG")
    return struct.unpack(">II", data[16:24])


def main():
    pngs = sorted((size_of(d), d) for d in (open(p, "rb").read() for p in sys.argv[2:]))
    header = struct.pack("<HHH", 0, 1, len(pngs))
    offset = 6 + 16 * len(pngs)
    entries, images = b"", b""
    for (width, height), data in pngs:
        # 256 is written as 0 in the entry's byte.
        entries += struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(data), offset)
        images += data
        offset += len(data)
    with open(sys.argv[1], "wb") as out:
        out.write(header + entries + images)


if __name__ == "__main__":
    main()
