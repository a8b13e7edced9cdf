#!/usr/bin/python3
"""Writes the fuzzers' seed corpora under fuzz/corpus/: small records made
from the headers of the real assets (shrunk to a few pixels or samples), in
every form the readers take, and a few damaged ones. Run it from the repo
root when the readers learn a new form; the files are committed."""
import struct
import sys
from pathlib import Path

root = Path(sys.argv[1] if len(sys.argv) > 1 else ".")
dib_dir, wave_dir = root / "fuzz/corpus/dib", root / "fuzz/corpus/wave"


def info_header(width, height, bits, compression=0, colours=0, size=40):
    return struct.pack("<IiiHHIIiiII", size, width, height, 1, bits, compression, 0, 2835, 2835, colours, 0)


def packed(width, height, bits, palette=b"", compression=0, colours=0):
    row = ((width * bits + 31) // 32) * 4
    pixels = bytes((17 * i + 3) & 0xFF for i in range(row * abs(height)))
    return info_header(width, height, bits, compression, colours) + palette + pixels


def bmp_file(dib, palette_len):
    return b"BM" + struct.pack("<IHHI", 14 + len(dib), 0, 0, 14 + 40 + palette_len) + dib


def record(dib, name=b"TDIB"):
    return bytes([len(name)]) + name + dib


def write(folder, name, data):
    (folder / name).write_bytes(data)


# The real pictures are 8-bit with a full colour table: keep the table of
# one, shrink the picture to 3 x 2.
real = (root / "assets/pictures/DXImageListParts").glob("*.bmp")
real_bmp = sorted(real)[0].read_bytes()
real_palette = real_bmp[54:54 + 1024]
dib8 = packed(3, 2, 8, real_palette)
write(dib_dir, "real8-3x2.bmp", bmp_file(dib8, 1024))
write(dib_dir, "real8-3x2.rec", record(dib8))
write(dib_dir, "real8-3x2-topdown.rec", record(packed(3, -2, 8, real_palette)))
write(dib_dir, "real8-header-cut.bmp", real_bmp[:14 + 40 + 64])
for bits, colours in ((1, 2), (4, 16), (8, 5), (16, 0), (24, 0), (32, 0)):
    palette = real_palette[:4 * colours]
    write(dib_dir, f"bits{bits}-5x3.rec", record(packed(5, 3, bits, palette, colours=colours)))
# Damaged: the reader must name each with its stored error.
write(dib_dir, "bad-header12.rec", record(info_header(3, 2, 8, size=12) + bytes(64)))
write(dib_dir, "bad-bits7.rec", record(info_header(3, 2, 7) + bytes(64)))
write(dib_dir, "bad-rle8.rec", record(packed(3, 2, 8, real_palette, compression=1)))
write(dib_dir, "bad-width0.bmp", bmp_file(packed(0, 2, 24), 0))
write(dib_dir, "bad-rows-cut.rec", record(packed(5, 3, 24)[:-7]))
write(dib_dir, "other-class.rec", record(dib8[:60], b"TBitmap"))
write(dib_dir, "bad-magic.bmp", b"MB" + bmp_file(dib8, 1024)[2:80])

# The real clips: 8-bit mono PCM whose RIFF length counts 10 bytes more than
# follow it, with one end byte after the samples. Keep the header, 16 samples.
real_wave = sorted((root / "assets/sounds/DXWaveList").glob("*.wav"))[0].read_bytes()
fmt = real_wave[12:12 + 8 + 16]
samples = bytes(range(120, 136))


def wave(chunks, riff_extra=10, tail=b"\0", tag=b"WAVE"):
    body = tag + b"".join(chunks)
    return b"RIFF" + struct.pack("<I", len(body) + riff_extra) + body + tail


data = b"data" + struct.pack("<I", len(samples)) + samples
write(wave_dir, "real-16-samples.wav", wave([fmt, data]))
write(wave_dir, "no-end-byte.wav", wave([fmt, data], riff_extra=0, tail=b""))
write(wave_dir, "list-chunk.wav", wave([fmt, b"LIST" + struct.pack("<I", 4) + b"INFO", data]))
write(wave_dir, "empty.wav", b"")
write(wave_dir, "bad-tag.wav", wave([fmt, data], tag=b"AVI "))
write(wave_dir, "cut-in-header.wav", real_wave[:10])
write(wave_dir, "cut-in-format.wav", real_wave[:12 + 8 + 9])
write(wave_dir, "cut-in-samples.wav", wave([fmt, data], tail=b"")[:-5])
write(wave_dir, "huge-length.wav", wave([fmt, b"data" + struct.pack("<I", 0xFFFFFFF0) + samples]))
write(wave_dir, "huge-unknown.wav", wave([b"junk" + struct.pack("<I", 0xFFFFFFFF), fmt, data]))
