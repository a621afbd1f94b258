"""The promo server's HTTP side: POST /api/vesprin with the form field "data[Post][code]"
answers the code's reward as a bare decimal number ("5"), and "0" for a wrong or used code."""
import http.server
import sys
import urllib.parse

PATH = "/api/vesprin"
CODE_FIELD = "data[Post][code]"
# A form with one short code is a few dozen bytes.
MAX_BODY_BYTES = 4096


class PromoHandler(http.server.BaseHTTPRequestHandler):
    server_version = "KubiKatanaPromo/1"
    # A client that stops sending mid-request frees its thread after this many seconds.
    timeout = 10

    def do_POST(self):
        if urllib.parse.urlsplit(self.path).path != PATH:
            return self._answer(404, "not found")
        length = self.headers.get("Content-Length")
        if length is None or not length.isdigit():
            return self._answer(411, "a Content-Length is required")
        if int(length) > MAX_BODY_BYTES:
            return self._answer(413, "request body too large")
        body = self.rfile.read(int(length))
        code = self._code_of(body)
        reward = self.server.book.redeem(code) if code else 0
        self._answer(200, str(reward))

    def do_GET(self):
        self._answer(405, "POST only", allow=True)

    @staticmethod
    def _code_of(body):
        try:
            fields = urllib.parse.parse_qs(body.decode("utf-8"), keep_blank_values=True,
                                           max_num_fields=16)
        except (UnicodeDecodeError, ValueError):
            return ""
        values = fields.get(CODE_FIELD, [])
        return values[0] if len(values) == 1 else ""

    def _answer(self, status, text, allow=False):
        data = text.encode("utf-8")
        self.send_response(status)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(data)))
        if allow:
            self.send_header("Allow", "POST")
        self.end_headers()
        self.wfile.write(data)

    def log_message(self, fmt, *args):
        # The request line and status only: codes travel in the body and are never logged.
        sys.stderr.write("promo: %s %s\n" % (self.address_string(), fmt % args))


class PromoServer(http.server.ThreadingHTTPServer):
    daemon_threads = True
    # A burst of redemptions waits in the listen queue instead of having its
    # connections dropped and retried for tens of seconds (the default is 5).
    request_queue_size = 128

    def __init__(self, address, book):
        super().__init__(address, PromoHandler)
        self.book = book
