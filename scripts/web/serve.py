#!/usr/bin/python3
# A static server for the built page on 127.0.0.1: each file goes out as its .br or .gz copy
# when the browser accepts that encoding (with Content-Encoding and the original file's type),
# .wasm as application/wasm, and everything with Cache-Control: no-cache so that a browser
# checks for a new build (a 304 when nothing changed). Run: serve.py FOLDER PORT
import email.utils
import http.server
import os
import sys
import urllib.parse

Types = {
    ".html": "text/html; charset=utf-8", ".css": "text/css; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
    ".data": "application/octet-stream", ".webmanifest": "application/manifest+json",
    ".png": "image/png", ".txt": "text/plain; charset=utf-8", ".json": "application/json",
}
Encodings = (("br", ".br"), ("gzip", ".gz"))


class PageHandler(http.server.BaseHTTPRequestHandler):
    root = "."
    protocol_version = "HTTP/1.1"

    def do_HEAD(self):
        self.answer(False)

    def do_GET(self):
        self.answer(True)

    def answer(self, with_body):
        path = urllib.parse.unquote(urllib.parse.urlsplit(self.path).path)
        if path.endswith("/"):
            path += "index.html"
        file = os.path.normpath(os.path.join(self.root, path.lstrip("/")))
        if not file.startswith(self.root + os.sep) or not os.path.isfile(file):
            self.send_error(404)
            return
        accepted = {e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")}
        sent, encoding = file, None
        for name, suffix in Encodings:
            if name in accepted and os.path.isfile(file + suffix):
                sent, encoding = file + suffix, name
                break
        stat = os.stat(sent)
        modified = email.utils.formatdate(stat.st_mtime, usegmt=True)
        tag = f'"{stat.st_mtime_ns:x}-{stat.st_size:x}-{encoding or "identity"}"'
        self.send_response(304 if self.headers.get("If-None-Match") == tag else 200)
        self.send_header("Content-Type", Types.get(os.path.splitext(file)[1], "application/octet-stream"))
        self.send_header("Cache-Control", "no-cache")
        self.send_header("ETag", tag)
        self.send_header("Last-Modified", modified)
        self.send_header("Vary", "Accept-Encoding")
        if encoding:
            self.send_header("Content-Encoding", encoding)
        if self.headers.get("If-None-Match") == tag:
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        self.send_header("Content-Length", str(stat.st_size))
        self.end_headers()
        if with_body:
            with open(sent, "rb") as f:
                self.wfile.write(f.read())

    def log_message(self, format, *args):
        pass


def main():
    PageHandler.root = os.path.realpath(sys.argv[1])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2])), PageHandler)
    print(f"Tessera: http://127.0.0.1:{server.server_address[1]}/", flush=True)
    server.serve_forever()


if __name__ == "__main__":
    main()
