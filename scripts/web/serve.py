#!/usr/bin/env python3
"""Serves a folder on 127.0.0.1 as a static host would, with the two headers that make the page
cross-origin isolated: browsers share memory with the program's threads only then.

Usage: serve.py FOLDER [PORT]; PORT 0 picks a free one. The address is printed on the first
line of standard output once the server listens.
"""
import functools
import http.server
import sys


class IsolatedHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
    }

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
