#!/usr/bin/env python3
"""A small stand-in for the publisher's house-ads service, for development and tests.

It answers on loopback only:

    GET /ads/?p=android&b=<package>&f=json[&c=<channel>]
        the reply built from FOLDER/reply.json; an item "Image" that is a bare file
        name becomes the address of that file on this server
    GET /ads/<file>.png|.jpg|.jpeg|.svg
        a picture from FOLDER

Options:
    --port N       port to listen on; 0 picks a free one (default 0)
    --dir FOLDER   folder with reply.json and the pictures (default: tools/houseads/)
    --trailing     the reply ends with ";\\n" (the game trims it)
    --array        the reply starts with "[" (the game refuses it)
    --empty        the reply's "Items" is []
    --echo         the reply's "Layout" holds the request's query, raw and decoded
    --hang         accept every request and never answer it
    --no-accept    listen with a full backlog and never accept: connecting times out

The first line on standard output is always "PORT <n>". Requests are logged to
standard error. Only the Python standard library is used.
"""

from __future__ import annotations

import argparse
import json
import os
import socket
import sys
import threading
import time
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from urllib.parse import parse_qsl, quote, unquote, urlsplit

HOST = "127.0.0.1"
DEFAULT_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "houseads")
PICTURE_TYPES = {
    ".png": "image/png",
    ".jpg": "image/jpeg",
    ".jpeg": "image/jpeg",
    ".svg": "image/svg+xml",
}


def log(line: str) -> None:
    sys.stderr.write(line + "\n")
    sys.stderr.flush()


def announce(port: int) -> None:
    sys.stdout.write(f"PORT {port}\n")
    sys.stdout.flush()


class Handler(BaseHTTPRequestHandler):
    server_version = "HouseAds/1.0"
    protocol_version = "HTTP/1.1"

    # Set on the class by main().
    folder = DEFAULT_DIR
    options = argparse.Namespace()
    never = threading.Event()

    def log_message(self, format: str, *args) -> None:  # noqa: A002 (stdlib signature)
        log(f"{self.client_address[0]} {format % args}")

    def do_GET(self) -> None:  # noqa: N802 (stdlib name)
        if self.options.hang:
            log(f"{self.client_address[0]} holding \"{self.requestline}\"")
            self.never.wait()
            return
        parts = urlsplit(self.path)
        if parts.path in ("/ads", "/ads/"):
            self.send_reply(parts.query)
        elif parts.path.startswith("/ads/"):
            self.send_picture(unquote(parts.path[len("/ads/"):]))
        else:
            self.send_text(404, "not found")

    def send_reply(self, query: str) -> None:
        try:
            with open(os.path.join(self.folder, "reply.json"), encoding="utf-8") as f:
                reply = json.load(f)
        except (OSError, ValueError) as e:
            self.send_text(500, f"reply.json: {e}")
            return
        base = f"http://{HOST}:{self.server.server_address[1]}/ads/"
        items = [] if self.options.empty else reply.get("Items", [])
        for item in items:
            image = item.get("Image") if isinstance(item, dict) else None
            if isinstance(image, str) and "://" not in image:
                item["Image"] = base + quote(image)
        reply["Items"] = items
        if self.options.echo:
            pairs = parse_qsl(query, keep_blank_values=True)
            reply["Layout"] = json.dumps({"raw": query, "pairs": pairs}, ensure_ascii=False)
        text = json.dumps(reply, ensure_ascii=False)
        if self.options.array:
            text = "[" + text + "]"
        if self.options.trailing:
            text += ";\n"
        self.send_body(200, text.encode("utf-8"), "application/json; charset=utf-8")

    def send_picture(self, name: str) -> None:
        # Bare file names only: nothing outside the folder is served.
        ext = os.path.splitext(name)[1].lower()
        if (not name or name != os.path.basename(name) or name.startswith(".")
                or "\\" in name or "\0" in name or ext not in PICTURE_TYPES):
            self.send_text(404, "not found")
            return
        try:
            with open(os.path.join(self.folder, name), "rb") as f:
                data = f.read()
        except OSError:
            self.send_text(404, "not found")
            return
        self.send_body(200, data, PICTURE_TYPES[ext])

    def send_text(self, code: int, text: str) -> None:
        self.send_body(code, text.encode("utf-8"), "text/plain; charset=utf-8")

    def send_body(self, code: int, body: bytes, content_type: str) -> None:
        self.send_response(code)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(body)))
        self.send_header("Cache-Control", "no-store")
        self.end_headers()
        self.wfile.write(body)


def serve_without_accepting(port: int) -> None:
    # With a backlog of 0 and the queue already filled by our own connections, the kernel
    # drops every further connection attempt, so clients see a connection timeout.
    listener = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    listener.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    listener.bind((HOST, port))
    listener.listen(0)
    port = listener.getsockname()[1]
    fillers = []
    for _ in range(3):
        s = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
        s.setblocking(False)
        try:
            s.connect((HOST, port))
        except BlockingIOError:
            pass
        fillers.append(s)
    time.sleep(0.2)  # let the handshakes of the fillers complete
    announce(port)
    log(f"listening on {HOST}:{port} without accepting")
    while True:
        time.sleep(3600)


def main() -> int:
    parser = argparse.ArgumentParser(description="Local house-ads service.")
    parser.add_argument("--port", type=int, default=0)
    parser.add_argument("--dir", default=DEFAULT_DIR)
    parser.add_argument("--trailing", action="store_true")
    parser.add_argument("--array", action="store_true")
    parser.add_argument("--empty", action="store_true")
    parser.add_argument("--echo", action="store_true")
    parser.add_argument("--hang", action="store_true")
    parser.add_argument("--no-accept", action="store_true")
    args = parser.parse_args()

    try:
        if args.no_accept:
            serve_without_accepting(args.port)
            return 0
        if not os.path.isfile(os.path.join(args.dir, "reply.json")):
            log(f"no reply.json in {args.dir}")
            return 2
        Handler.folder = os.path.abspath(args.dir)
        Handler.options = args
        server = ThreadingHTTPServer((HOST, args.port), Handler)
        server.daemon_threads = True
        announce(server.server_address[1])
        log(f"serving {Handler.folder} on http://{HOST}:{server.server_address[1]}/ads/")
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
