#!/usr/bin/python3
"""Writes each clip as the build embeds it: every byte replaced by its
difference from a guess made from the two bytes before it.

8-bit speech moves smoothly from sample to sample, so the differences are
small numbers that brotli and gzip pack much tighter than the samples
themselves (the web build's first visit is some 120 KB lighter); pictures
and fonts gain nothing and stay as they are. The guess carries on the last
step at half its size:

    guess[i]  = x[i-1] + floor((x[i-1] - x[i-2]) / 2)    (x[-1] = x[-2] = 0)
    packed[i] = (x[i] - guess[i]) mod 256

The program undoes it once, when it first lists its embedded files
(media/embedded.cpp); both sides must change together.

    cmake/pack_sounds.py ASSETS_DIR OUT_DIR RELATIVE_PATH...
"""
import sys
from pathlib import Path


def pack(data):
    lasts = b"\0" + data
    befores = b"\0\0" + data
    return bytes((x - last - ((last - before) >> 1)) & 0xFF
                 for x, last, before in zip(data, lasts, befores))


def main(argv):
    if len(argv) < 3:
        sys.exit(__doc__.strip().splitlines()[-1].strip())
    assets, out = Path(argv[1]), Path(argv[2])
    for name in argv[3:]:
        target = out / name
        target.parent.mkdir(parents=True, exist_ok=True)
        target.write_bytes(pack((assets / name).read_bytes()))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
