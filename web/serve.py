#!/usr/bin/env python3
"""Serves the web build's folder for a browser: the right types for wasm and
the manifest, and no caching by the browser itself (the service worker keeps
the offline copy). By default only this machine reaches it (127.0.0.1)."""
import argparse
import functools
import http.server
import socket
import sys


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".webmanifest": "application/manifest+json",
        ".data": "application/octet-stream",
    }

    def end_headers(self):
        self.send_header("Cache-Control", "no-cache")
        super().end_headers()

    def log_message(self, format, *args):
        if self.server.quiet:
            return
        super().log_message(format, *args)


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("folder")
    ap.add_argument("--port", type=int, default=8080)
    ap.add_argument("--bind", default="127.0.0.1")
    ap.add_argument("--quiet", action="store_true")
    args = ap.parse_args()
    handler = functools.partial(Handler, directory=args.folder)
    family = socket.AF_INET6 if ":" in args.bind else socket.AF_INET
    http.server.ThreadingHTTPServer.address_family = family
    try:
        server = http.server.ThreadingHTTPServer((args.bind, args.port), handler)
    except OSError as e:
        sys.exit("web: cannot serve on %s:%d: %s" % (args.bind, args.port, e))
    server.quiet = args.quiet
    host = "127.0.0.1" if args.bind in ("0.0.0.0", "::") else args.bind
    print("web: Band Brawl at http://%s:%d/  (Ctrl+C stops)" % (host, server.server_address[1]), flush=True)
    if args.bind in ("0.0.0.0", "::"):
        print("web: other machines reach it at this machine's address on port %d" % server.server_address[1],
              flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
