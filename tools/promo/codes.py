"""The promo server's book of single-use codes, kept in an SQLite database.

Each code carries the number the server answers for it (the game's reward table: 1-22 boss
tickets for that boss, 101 elixirs, anything else accepted without a reward). A code is redeemed
at most once: the look-up and the mark happen in one write transaction, so of two requests for
the same code at the same instant exactly one gets its reward and the other gets 0.

A redemption may name the game's install (a random id the game makes once and keeps). The code
then remembers who used it, and the same install asking again is answered the same reward: a
game that ended before it could keep the answer asks again and is paid once, while any other
install, or a request naming none, still gets 0.
"""
import sqlite3
import time

# The game refuses longer codes before sending them.
MAX_CODE_BYTES = 64
# The game's install ids are 32 hexadecimal digits; anything longer is no install id.
MAX_INSTALL_BYTES = 64
INT32_MIN, INT32_MAX = -(2 ** 31), 2 ** 31 - 1

SCHEMA = """
CREATE TABLE IF NOT EXISTS codes (
    code        TEXT PRIMARY KEY,
    reward      INTEGER NOT NULL,
    created_at  INTEGER NOT NULL,
    redeemed_at INTEGER,
    redeemed_by TEXT
)
"""


class CodeError(ValueError):
    """A code or reward that cannot go into the book."""


def check_code(code):
    if not code:
        raise CodeError("a code may not be empty")
    if len(code.encode("utf-8")) > MAX_CODE_BYTES:
        raise CodeError("a code may hold at most %d bytes of UTF-8" % MAX_CODE_BYTES)
    if any(ord(c) < 0x20 or 0x7F <= ord(c) <= 0x9F for c in code):
        raise CodeError("a code may not hold control characters")


def check_reward(reward):
    if not INT32_MIN <= reward <= INT32_MAX:
        raise CodeError("a reward must fit 32 signed bits")
    if reward == 0:
        raise CodeError("0 is the answer for a wrong code, not a reward")


def usable_install(install):
    """The install id as the book keeps it: "" for none, or for one that is no id at all."""
    if not install or len(install.encode("utf-8")) > MAX_INSTALL_BYTES:
        return ""
    if not all(c.isascii() and (c.isalnum() or c in "-_") for c in install):
        return ""
    return install


def describe(reward):
    """What the game does with a reward value."""
    if reward == 20:
        return "10 tickets for boss 20"
    if 1 <= reward <= 22:
        return "5 tickets for boss %d" % reward
    if reward == 101:
        return "5 elixirs"
    return "accepted, no reward the game knows"


class CodeBook:
    def __init__(self, path):
        self.path = path
        with self._connect() as db:
            db.execute("PRAGMA journal_mode=WAL")
            db.execute(SCHEMA)
            # A book made before codes remembered their install gains the column; its used
            # codes name no install and stay used for everyone.
            columns = [row[1] for row in db.execute("PRAGMA table_info(codes)")]
            if "redeemed_by" not in columns:
                db.execute("ALTER TABLE codes ADD COLUMN redeemed_by TEXT")

    def _connect(self):
        # One connection per call: the server's threads never share one. Autocommit mode, so
        # every transaction below is begun and ended explicitly.
        db = sqlite3.connect(self.path, timeout=30, isolation_level=None)
        return _Closing(db)

    def add(self, code, reward):
        """Adds an unused code; CodeError when it is malformed or already in the book."""
        check_code(code)
        check_reward(reward)
        with self._connect() as db:
            try:
                db.execute("INSERT INTO codes (code, reward, created_at) VALUES (?, ?, ?)",
                           (code, reward, int(time.time())))
            except sqlite3.IntegrityError:
                raise CodeError("the code %r is already in the book" % code) from None

    def redeem(self, code, install=""):
        """The code's reward, marking it used by the install; the same reward again for a repeat
        from the install that used it; 0 for a code that is unknown or used by another."""
        install = usable_install(install)
        with self._connect() as db:
            # IMMEDIATE takes the write lock before the look-up: no other redemption can read
            # the code as unused between this one's look-up and its mark.
            db.execute("BEGIN IMMEDIATE")
            try:
                row = db.execute("SELECT reward, redeemed_at, redeemed_by FROM codes WHERE code = ?",
                                 (code,)).fetchone()
                if row is None:
                    db.execute("ROLLBACK")
                    return 0
                reward, redeemed_at, redeemed_by = row
                if redeemed_at is not None:
                    db.execute("ROLLBACK")
                    return reward if install and redeemed_by == install else 0
                db.execute("UPDATE codes SET redeemed_at = ?, redeemed_by = ? WHERE code = ?",
                           (int(time.time()), install or None, code))
                db.execute("COMMIT")
                return reward
            except BaseException:
                db.execute("ROLLBACK")
                raise

    def codes(self):
        """Every code as (code, reward, redeemed_at or None), oldest first."""
        with self._connect() as db:
            return db.execute(
                "SELECT code, reward, redeemed_at FROM codes ORDER BY created_at, code").fetchall()


class _Closing:
    def __init__(self, db):
        self.db = db

    def __enter__(self):
        return self.db

    def __exit__(self, *exc):
        self.db.close()
        return False
