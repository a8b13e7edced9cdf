#!/usr/bin/python3
"""Joins the web build's embedded files into one file, each at the offset
cmake/Embed.cmake gave it (and wrote into the program's table), the gaps
filled with zeros.

    cmake/join_assets.py OUT SIZE OFFSET FILE [OFFSET FILE]...
"""
import sys
from pathlib import Path


def main(argv):
    out, size, pairs = Path(argv[1]), int(argv[2]), argv[3:]
    joined = bytearray(size)
    end = 0
    for offset, name in zip(pairs[0::2], pairs[1::2]):
        offset = int(offset)
        data = Path(name).read_bytes()
        if offset < end or offset + len(data) > size:
            sys.exit(f"{name}: {len(data)} bytes do not fit at {offset}; configure again")
        joined[offset:offset + len(data)] = data
        end = offset + len(data)
    out.write_bytes(joined)


if __name__ == "__main__":
    main(sys.argv)
