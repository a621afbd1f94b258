"""A promo server that misbehaves on purpose, for the game's tests. It answers every POST by the
code in the request's "data[Post][code]" field:

  huge       a 200 whose announced body is 64 MiB, sent in full
  endless    a 200 without a length, its body "5" then spaces without end
  trickle    a 200 without a length, one byte every 50 ms without end
  silent     reads the request and never answers
  hangup     reads the request and closes the connection without a word
  garbage    bytes that are no HTTP, then closes
  status500  a 500 whose body is "5"
  echo:TEXT  a 200 whose body is TEXT, as it stands
  late:TEXT  the same one second late

Every request body is appended to the log file (one line each, as Python's repr of the bytes).
Prints "listening on http://127.0.0.1:PORT/api/vesprin" once it listens.
"""
import argparse
import socketserver
import sys
import time
import urllib.parse

FIELD = "data[Post][code]"


def head(status, extra=()):
    lines = ["HTTP/1.1 %s" % status, "Content-Type: text/plain"] + list(extra)
    return ("\r\n".join(lines) + "\r\n\r\n").encode()


class Hostile(socketserver.StreamRequestHandler):
    def handle(self):
        length = 0
        while True:
            line = self.rfile.readline(65536)
            if not line:
                return
            if line in (b"\r\n", b"\n"):
                break
            name, _, value = line.decode("latin-1").partition(":")
            if name.strip().lower() == "content-length":
                length = int(value.strip())
        body = self.rfile.read(length)
        with open(self.server.log, "a") as log:
            log.write(repr(body) + "\n")
        code = urllib.parse.parse_qs(body.decode("utf-8", "replace")).get(FIELD, [""])[0]
        try:
            self.answer(code)
        except OSError:
            pass  # the client gave up: that is the point

    def answer(self, code):
        out = self.wfile
        if code == "huge":
            size = 64 << 20
            out.write(head("200 OK", ["Content-Length: %d" % size]))
            block = b" " * 65536
            for _ in range(size // len(block)):
                out.write(block)
        elif code == "endless":
            out.write(head("200 OK", ["Connection: close"]) + b"5")
            block = b" " * 65536
            while True:
                out.write(block)
        elif code == "trickle":
            out.write(head("200 OK", ["Connection: close"]))
            while True:
                out.write(b"5")
                out.flush()
                time.sleep(0.05)
        elif code == "silent":
            self.connection.settimeout(60)
            self.connection.recv(1)  # returns when the client hangs up
        elif code == "hangup":
            pass
        elif code == "garbage":
            out.write(b"\x00\xffSURPRISE\r\n\x1b[2J5\r\n\r\n")
        elif code == "status500":
            out.write(head("500 Internal Server Error", ["Content-Length: 1"]) + b"5")
        elif code.startswith("echo:") or code.startswith("late:"):
            if code.startswith("late:"):
                time.sleep(1)
            text = code[len("echo:"):].encode()
            out.write(head("200 OK", ["Content-Length: %d" % len(text)]) + text)
        else:
            out.write(head("200 OK", ["Content-Length: 1"]) + b"0")


class Server(socketserver.ThreadingTCPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--log", required=True)
    args = parser.parse_args()
    server = Server(("127.0.0.1", 0), Hostile)
    server.log = args.log
    print("listening on http://127.0.0.1:%d/api/vesprin" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    sys.exit(0)


if __name__ == "__main__":
    main()
