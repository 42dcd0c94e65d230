#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 as a static host would, with the two headers that make the page
cross-origin isolated: browsers share memory with the program's threads only then. The program
and the other texts go compressed (gzip) to a browser that accepts it, as common hosts send
them; the pictures and sounds are compressed already and go as they are.

Usage: serve.py FOLDER [PORT]; PORT 0 picks a free one. The address is printed on the first
line of standard output once the server listens.
"""
import email.utils
import functools
import gzip
import http.server
import os
import sys
import threading

COMPRESSED = (".wasm", ".js", ".json", ".html", ".webmanifest", ".script")
_cache = {}
_cache_lock = threading.Lock()


def compressed(path):
    """The file's gzip form, kept while the file is unchanged."""
    stamp = os.stat(path).st_mtime_ns
    with _cache_lock:
        kept = _cache.get(path)
        if kept and kept[0] == stamp:
            return kept[1]
    with open(path, "rb") as f:
        body = gzip.compress(f.read(), 6)
    with _cache_lock:
        _cache[path] = (stamp, body)
    return body


class IsolatedHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
    }

    def do_GET(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path):
            path = os.path.join(path, "index.html")
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if not (accepts and path.endswith(COMPRESSED) and os.path.isfile(path)):
            return super().do_GET()
        body = compressed(path)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Last-Modified", email.utils.formatdate(os.stat(path).st_mtime, usegmt=True))
        self.end_headers()
        self.wfile.write(body)

    def end_headers(self):
        self.send_header("Cross-Origin-Opener-Policy", "same-origin")
        self.send_header("Cross-Origin-Embedder-Policy", "require-corp")
        self.send_header("Cross-Origin-Resource-Policy", "same-origin")
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if "-v" in sys.argv:
            super().log_message(format, *args)


def main():
    args = [a for a in sys.argv[1:] if a != "-v"]
    if not args:
        sys.exit("usage: serve.py FOLDER [PORT] [-v]")
    port = int(args[1]) if len(args) > 1 else 8029
    handler = functools.partial(IsolatedHandler, directory=args[0])
    with http.server.ThreadingHTTPServer(("127.0.0.1", port), handler) as server:
        print(f"http://127.0.0.1:{server.server_address[1]}/", flush=True)
        server.serve_forever()


if __name__ == "__main__":
    main()
