#!/usr/bin/python3
"""Writes the Windows download: a zip whose bytes depend only on its files.

    make_zip.py OUTPUT.zip FOLDER NAME=PATH...

Every entry is FOLDER/NAME with PATH's bytes, in sorted order, with the time
of SOURCE_DATE_EPOCH, plain permissions and no extra fields, so two builds
of the same sources give the same zip.
"""
import os
import sys
import time
import zipfile


def main():
    output, folder, pairs = sys.argv[1], sys.argv[2], sys.argv[3:]
    stamp = time.gmtime(max(int(os.environ.get("SOURCE_DATE_EPOCH", "0")), 315532800))[:6]  # zip starts at 1980
    entries = sorted(pair.split("=", 1) for pair in pairs)
    with zipfile.ZipFile(output, "w") as archive:
        for name, path in entries:
            info = zipfile.ZipInfo(f"{folder}/{name}", date_time=stamp)
            info.compress_type = zipfile.ZIP_DEFLATED
            info.create_system = 0  # MS-DOS: no Unix permissions
            info.external_attr = 0
            with open(path, "rb") as f:
                archive.writestr(info, f.read(), compresslevel=9)


if __name__ == "__main__":
    main()
