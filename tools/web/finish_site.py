#!/usr/bin/python3
"""Finishes the web build's folder once its files are gathered.

- Writes the sizes the page needs to know ahead (a number followed by the
  comment "build: size of NAME", as in load.js) so the loading line can count.
- Puts the page's own style sheet and scripts (the ones it loads in order,
  not the async program) into index.html: four requests fewer before the
  program can start, each of which waited for a connection of its own and
  held back the scripts after it.
- Names the service worker's cache after a hash of every other file, and
  gives it each file's SRI hash, so a new build is a new cache and the worker
  never stores a file of another build (the browser checks the hash).
- Puts NAME.br (brotli, best) and NAME.gz (gzip -9n) beside each file, where
  they are smaller, for hosts that send precompressed files. Neither format
  holds a name or a time, so the site stays reproducible.

    tools/web/finish_site.py FOLDER [--no-compress]
"""
import argparse
import base64
import concurrent.futures
import hashlib
import json
import re
import subprocess
import sys
from pathlib import Path

WORKER = "service-worker.js"
COMPRESSED = (".br", ".gz")
SIZE_MARK = re.compile(r"\b\d+( /\* build: size of ([\w.-]+) \*/)")
PAGE = "index.html"
INLINED = re.compile(r'<link rel="stylesheet" href="([\w.-]+\.css)">|<script src="([\w.-]+\.js)"></script>')
BUILD_MARK = re.compile(r"\{[^\n]*\}( /\* build: version and files \*/)")
COMPRESSORS = ((".br", ["brotli", "--best", "--stdout"]), (".gz", ["gzip", "-9", "--no-name", "--stdout"]))


def site_files(folder):
    return sorted(p for p in folder.iterdir() if p.is_file() and p.suffix not in COMPRESSED)


def write_sizes(folder):
    for path in site_files(folder):
        if path.suffix not in (".js", ".html"):
            continue
        text = path.read_text(encoding="utf-8")

        def size(match):
            named = folder / match[2]
            if not named.is_file():
                sys.exit(f"{path.name}: no {match[2]} to take the size of")
            return f"{named.stat().st_size}{match[1]}"

        stamped = SIZE_MARK.sub(size, text)
        if stamped != text:
            path.write_text(stamped, encoding="utf-8")


def inline_page(folder):
    page = folder / PAGE
    if not page.is_file():
        return
    inlined = []

    def inline(match):
        name = match[1] or match[2]
        source = folder / name
        if not source.is_file():
            sys.exit(f"{PAGE}: no {name} to put in")
        text = source.read_text(encoding="utf-8")
        closing = "</style" if match[1] else "</script"
        if closing in text.lower():
            sys.exit(f"{name}: holds {closing}>, which would end it early inside {PAGE}")
        inlined.append(source)
        return f"<style>\n{text}</style>" if match[1] else f"<script>\n{text}</script>"

    page.write_text(INLINED.sub(inline, page.read_text(encoding="utf-8")), encoding="utf-8")
    for source in inlined:
        source.unlink()


def write_build(folder):
    worker = folder / WORKER
    if not worker.is_file():
        return
    files = []
    whole = hashlib.sha256()
    for path in site_files(folder):
        if path.name == WORKER:
            continue
        digest = hashlib.sha256(path.read_bytes()).digest()
        whole.update(path.name.encode() + b"\0" + digest)
        files.append({"name": path.name, "integrity": "sha256-" + base64.b64encode(digest).decode()})
    build = {"version": whole.hexdigest()[:16], "files": files}
    text = worker.read_text(encoding="utf-8")
    stamped, count = BUILD_MARK.subn(lambda m: json.dumps(build, separators=(",", ":")) + m[1], text)
    if count != 1:
        sys.exit(f"{WORKER}: expected one line ending in /* build: version and files */")
    worker.write_text(stamped, encoding="utf-8")


def compress(path):
    plain = path.stat().st_size
    for suffix, command in COMPRESSORS:
        packed = subprocess.run(command + [str(path)], check=True, capture_output=True).stdout
        if len(packed) * 20 < plain * 19:  # not for a few bytes of a PNG
            path.with_name(path.name + suffix).write_bytes(packed)


def main():
    parser = argparse.ArgumentParser(description="Finish the web build's folder.")
    parser.add_argument("folder", type=Path)
    parser.add_argument("--no-compress", action="store_true", help="leave out the .br and .gz files")
    options = parser.parse_args()
    folder = options.folder
    if not folder.is_dir():
        sys.exit(f"No folder {folder} to finish.")
    for stale in folder.iterdir():
        if stale.suffix in COMPRESSED:
            stale.unlink()
    write_sizes(folder)
    inline_page(folder)
    write_build(folder)
    if not options.no_compress:
        # The program's wasm takes most of the time; the rest go alongside.
        with concurrent.futures.ThreadPoolExecutor(max_workers=2) as pool:
            list(pool.map(compress, sorted(site_files(folder), key=lambda p: -p.stat().st_size)))


if __name__ == "__main__":
    main()
