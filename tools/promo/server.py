"""The promo server's HTTP side: POST /api/vesprin with the form field "data[Post][code]"
answers the code's reward as a bare decimal number ("5"), and "0" for a wrong or used code. The
optional field "data[Post][install]" names the game's install, whose repeat of a code it used is
answered the same reward again."""
import http.server
import sys
import urllib.parse

PATH = "/api/vesprin"
CODE_FIELD = "data[Post][code]"
INSTALL_FIELD = "data[Post][install]"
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
        fields = self._fields_of(body)
        code = self._single(fields, CODE_FIELD)
        reward = self.server.book.redeem(code, self._single(fields, INSTALL_FIELD)) if code else 0
        self._answer(200, str(reward))

    def do_GET(self):
        self._answer(405, "POST only", allow=True)

    @staticmethod
    def _fields_of(body):
        try:
            return urllib.parse.parse_qs(body.decode("utf-8"), keep_blank_values=True,
                                         max_num_fields=16)
        except (UnicodeDecodeError, ValueError):
            return {}

    @staticmethod
    def _single(fields, name):
        # A field given twice is ambiguous: it counts as not given.
        values = fields.get(name, [])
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
