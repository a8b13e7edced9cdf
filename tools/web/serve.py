#!/usr/bin/python3
"""Serves the web build's folder on 127.0.0.1 as a static host should.

Each file goes out with its type, and with the build's precompressed form
beside it (NAME.br, NAME.gz) when the browser accepts that encoding, so a
first visit sends about a quarter of the plain bytes. Every answer may be
kept but must be checked again (no-cache with an ETag): the file names carry
no version, so a kept copy must never outlive its build; the service worker
keeps the offline copy. Only GET and HEAD, only files inside the folder.

    tools/web/serve.py FOLDER [--port N] [--log]

It prints the address on its first line; --log adds one line per answer on
stdout (method, path, status, encoding, bytes of the body sent), which the
benchmark adds up as the bytes on the wire.
"""
import argparse
import hashlib
import http.server
import socket
import sys
import threading
import urllib.parse
from pathlib import Path

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".wasm": "application/wasm",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".json": "application/json",
}
# The encodings the build makes, in order of preference, with their suffix.
ENCODINGS = (("br", ".br"), ("gzip", ".gz"))


def accepted(header):
    """The encodings an Accept-Encoding header allows (q=0 refuses one)."""
    allowed = set()
    for part in (header or "").split(","):
        name, _, params = part.strip().partition(";")
        quality = 1.0
        for param in params.split(";"):
            key, _, value = param.strip().partition("=")
            if key == "q":
                try:
                    quality = float(value)
                except ValueError:
                    quality = 0.0
        if name and quality > 0:
            allowed.add(name.strip().lower())
    return allowed


class Site:
    def __init__(self, root):
        self.root = Path(root).resolve()
        self.tags = {}  # (path, size, mtime) -> ETag

    def find(self, url_path):
        """The plain file an address names, or None."""
        relative = url_path.split("?", 1)[0].split("#", 1)[0]
        if relative.endswith("/"):
            relative += "index.html"
        relative = urllib.parse.unquote(relative).lstrip("/")
        if any(part in ("", ".", "..") for part in relative.split("/")):
            return None
        path = (self.root / relative).resolve()
        if self.root not in path.parents or not path.is_file():
            return None
        # The compressed forms are sent for their plain file, not by name.
        if path.suffix in (suffix for _, suffix in ENCODINGS):
            return None
        return path

    def etag(self, path):
        stat = path.stat()
        key = (path, stat.st_size, stat.st_mtime_ns)
        if key not in self.tags:
            self.tags[key] = '"' + hashlib.sha256(path.read_bytes()).hexdigest()[:20] + '"'
        return self.tags[key]


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def version_string(self):
        return "Bramsvig"

    def setup(self):
        super().setup()
        # The headers and the body go out as two writes; with Nagle's
        # algorithm the second waits for the peer's delayed ACK of the first
        # (40 ms on Linux) whenever a reused connection has left its quick
        # start, which held up a small file such as the page's style sheet,
        # and with it every script that waits for the sheet.
        self.connection.setsockopt(socket.IPPROTO_TCP, socket.TCP_NODELAY, 1)

    def do_HEAD(self):
        self.answer(body=False)

    def do_GET(self):
        self.answer(body=True)

    def answer(self, body):
        site = self.server.site
        plain = site.find(self.path)
        if plain is None:
            self.send_plain_error(404, "Ikke fundet\n")
            return
        variants = [(name, plain.with_name(plain.name + suffix)) for name, suffix in ENCODINGS]
        variants = [(name, path) for name, path in variants if path.is_file()]
        allowed = accepted(self.headers.get("Accept-Encoding"))
        encoding, chosen = next(((n, p) for n, p in variants if n in allowed), (None, plain))
        tag = site.etag(chosen)
        headers = {
            "Content-Type": TYPES.get(plain.suffix, "application/octet-stream"),
            "Cache-Control": "no-cache",
            "ETag": tag,
        }
        if variants:
            headers["Vary"] = "Accept-Encoding"
        if encoding:
            headers["Content-Encoding"] = encoding
        if tag in (t.strip() for t in self.headers.get("If-None-Match", "").split(",")):
            self.send_response(304)
            for key, value in headers.items():
                if key not in ("Content-Type", "Content-Encoding"):
                    self.send_header(key, value)
            self.send_header("Content-Length", "0")
            self.end_headers()
            self.note(304, encoding, 0)
            return
        data = chosen.read_bytes()
        self.send_response(200)
        for key, value in headers.items():
            self.send_header(key, value)
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if body:
            self.wfile.write(data)
        self.note(200, encoding, len(data) if body else 0)

    def send_plain_error(self, status, text):
        data = text.encode()
        self.send_response(status)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(data)
        self.note(status, None, len(data))

    def send_error(self, code, message=None, explain=None):
        # Unsupported methods and malformed requests: a short plain answer.
        self.send_plain_error(code, f"{code}\n")

    def note(self, status, encoding, sent):
        if self.server.log:
            # One whole line at a time from the answering threads.
            with self.server.log_lock:
                sys.stdout.write(f"{self.command} {self.path} {status} {encoding or 'identity'} {sent}\n")
                sys.stdout.flush()

    def log_message(self, *args):
        pass  # the browser's own console says enough; --log gives the figures


def main():
    parser = argparse.ArgumentParser(description="Serve Bramsvig's web build on 127.0.0.1.")
    parser.add_argument("folder")
    parser.add_argument("--port", type=int, default=0, help="0 picks a free port")
    parser.add_argument("--log", action="store_true", help="one line per answer on stdout")
    options = parser.parse_args()
    if not Path(options.folder).is_dir():
        sys.exit(f"No folder {options.folder} to serve.")
    server = http.server.ThreadingHTTPServer(("127.0.0.1", options.port), Handler)
    server.daemon_threads = True
    server.site = Site(options.folder)
    server.log = options.log
    server.log_lock = threading.Lock()
    print(f"Bramsvig is served at http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops it)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


if __name__ == "__main__":
    main()
