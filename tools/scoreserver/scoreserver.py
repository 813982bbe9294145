#!/usr/bin/env python3
"""A small score service for trying and testing the game's online report.

    scoreserver.py [--bind 127.0.0.1] [--port 8780] [--check TEXT] [--record FILE]

Prints "port N" once it listens (port 0 picks a free one). It takes the
report on /report_orvy2.php, checks its check value with the check text the
game uses (the game's built-in test text by default), keeps the reports in
memory, appends each accepted query to the record file, and answers the three
score tables: the general one, the player's league, and the places around the
player's own. A wrong check value is answered with "end".

For the game's failure handling, a path prefix before /report_orvy2.php
picks a misbehaving answer instead (point the game's score server setting at
http://127.0.0.1:PORT/PREFIX): /slow (sleeps before answering), /garbage,
/huge (several megabytes), /cut (closes in the middle of the answer),
/status500, /crlf (line ends in CR LF), /end.
"""
import argparse
import hashlib
import http.server
import socketserver
import sys
import threading
import time
import urllib.parse

TABLE_ROWS = 13
KEYS = ("g", "s", "l", "d", "n", "t", "r", "a", "k", "p", "h", "v")


class Reports:
    def __init__(self, check_text, record):
        self.check_text = check_text
        self.record = record
        self.rows = []  # (score, name, league, avatar, level, role, arrival)
        self.lock = threading.Lock()

    def check_value(self, q):
        text = (self.check_text + q["n"] + q["t"] + q["s"] + q["l"] + q["p"] + q["k"]).encode("utf-8")
        return hashlib.md5(text).hexdigest()[:5]

    def accept(self, raw_query):
        q = {k: v[0] for k, v in urllib.parse.parse_qs(raw_query, keep_blank_values=True).items()}
        if any(k not in q for k in KEYS) or q["g"] != "2" or q["v"] != "1":
            return None
        if q["h"] != self.check_value(q):
            return None
        # A table line per field: no line breaks, and never an empty name.
        name = "".join(c for c in q["n"] if c.isprintable())[:20] or "anon"
        try:
            row = (int(q["s"]), name, int(q["t"]), int(q["a"]), int(q["l"]), int(q["r"]))
        except ValueError:
            return None
        with self.lock:
            row += (len(self.rows),)
            self.rows.append(row)
            if self.record:
                with open(self.record, "a", encoding="utf-8") as f:
                    f.write(raw_query + "\n")
            ranked = sorted(self.rows, key=lambda r: (-r[0], r[6]))
            own = ranked.index(row)
            league = [r for r in ranked if r[2] == row[2]]
            return ranked, own, league, league.index(row)

    @staticmethod
    def table(rows, own_index, first):
        lines = [str(own_index + 1)]
        for i, (score, name, _league, avatar, level, role, _arrival) in enumerate(rows[first:first + TABLE_ROWS]):
            lines += [str(first + i + 1), name, str(role), str(avatar), str(level), str(score)]
        lines.append(".")
        return lines

    def answer(self, raw_query):
        accepted = self.accept(raw_query)
        if accepted is None:
            return "end\n"
        ranked, own, league, league_own = accepted
        around = max(0, min(own - TABLE_ROWS // 2, len(ranked) - TABLE_ROWS))
        lines = self.table(ranked, own, 0) + self.table(league, league_own, 0) + self.table(ranked, own, around)
        return "\n".join(lines) + "\n"


class Handler(http.server.BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"

    def log_message(self, fmt, *args):
        pass

    def send_body(self, body, status=200, length=None):
        self.send_response(status)
        self.send_header("Content-Type", "text/plain")
        self.send_header("Content-Length", str(len(body) if length is None else length))
        self.end_headers()
        self.wfile.write(body)

    def do_GET(self):
        url = urllib.parse.urlsplit(self.path)
        prefix, _, page = url.path.rpartition("/")
        if page != "report_orvy2.php":
            self.send_body(b"not found\n", 404)
            return
        mode = prefix.strip("/")
        if mode == "":
            self.send_body(self.server.reports.answer(url.query).encode("utf-8"))
        elif mode == "slow":
            time.sleep(self.server.slow_seconds)
            self.send_body(b"1\n.\n1\n.\n1\n.\n")
        elif mode == "garbage":
            self.send_body(bytes(range(256)) * 8 + b"<html>Service busy</html>\n")
        elif mode == "huge":
            chunk = b"1\nplayer\n0\n0\n1\n100\n" * 4096
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(chunk) * 64))
            self.end_headers()
            try:
                for _ in range(64):
                    self.wfile.write(chunk)
            except (BrokenPipeError, ConnectionResetError):
                pass
        elif mode == "cut":
            body = "\n".join(Reports.table([(100, "cut", 0, 0, 1, 1, 0)], 0, 0) * 3).encode("utf-8")
            self.send_response(200)
            self.send_header("Content-Type", "text/plain")
            self.send_header("Content-Length", str(len(body) * 4))
            self.end_headers()
            self.wfile.write(body)
            self.wfile.flush()
            self.close_connection = True
        elif mode == "status500":
            self.send_body(b"1\n.\n1\n.\n1\n.\n", 500)
        elif mode == "crlf":
            self.send_body(b"1\r\n1\r\nanne\r\n1\r\n0\r\n5\r\n99\r\n.\r\n" * 3)
        elif mode == "end":
            self.send_body(b"end\n")
        else:
            self.send_body(b"not found\n", 404)


class Server(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    parser = argparse.ArgumentParser(description="A small score service for the game's online report.")
    parser.add_argument("--bind", default="127.0.0.1")
    parser.add_argument("--port", type=int, default=8780)
    parser.add_argument("--check", default="velthorne-test:")
    parser.add_argument("--record", default="")
    parser.add_argument("--slow", type=float, default=30.0, help="seconds the /slow answer waits")
    args = parser.parse_args()
    server = Server((args.bind, args.port), Handler)
    server.reports = Reports(args.check, args.record)
    server.slow_seconds = args.slow
    print("port", server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    server.server_close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
