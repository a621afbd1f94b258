"""The promo server's book of codes under contention: many threads, each with its own database
connection, redeem the same codes released by one barrier; every code pays exactly once. A
repeat from the install that used a code is answered its reward again, and nobody else's is."""
import os
import sqlite3
import sys
import tempfile
import threading
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "..",
                                "tools", "promo"))

from codes import CodeBook, CodeError  # noqa: E402

RACERS = 16
CODES = 8


class CodeBookRace(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.book = CodeBook(os.path.join(self.folder.name, "codes.sqlite3"))

    def tearDown(self):
        self.folder.cleanup()

    def test_of_racing_redemptions_exactly_one_wins(self):
        for c in range(CODES):
            self.book.add("RACE-%d" % c, c + 1)
        start = threading.Barrier(RACERS)
        results = [[] for _ in range(RACERS)]

        def racer(slot):
            book = CodeBook(self.book.path)  # a connection per call, as the server's threads
            start.wait()
            for c in range(CODES):
                results[slot].append(book.redeem("RACE-%d" % c))

        threads = [threading.Thread(target=racer, args=(i,)) for i in range(RACERS)]
        for t in threads:
            t.start()
        for t in threads:
            t.join()
        for c in range(CODES):
            paid = [r[c] for r in results if r[c] != 0]
            self.assertEqual(paid, [c + 1], "code RACE-%d" % c)
        self.assertTrue(all(redeemed is not None for _, _, redeemed in self.book.codes()))

    def test_bad_codes_and_rewards_stay_out(self):
        for code, reward in (("", 5), ("K" * 65, 5), ("A\tB", 5), ("OK", 0), ("OK", 2 ** 31)):
            with self.assertRaises(CodeError):
                self.book.add(code, reward)
        self.book.add("OK", 5)
        with self.assertRaises(CodeError):
            self.book.add("OK", 6)
        self.assertEqual(self.book.redeem("OK"), 5)
        self.assertEqual(self.book.redeem("OK"), 0)


    def test_a_repeat_from_the_install_that_used_a_code_gets_its_reward_again(self):
        self.book.add("ONCE", 7)
        cases = (
            ("the first use", "install-a", 7),
            ("its repeat", "install-a", 7),
            ("another install", "install-b", 0),
            ("no install", "", 0),
            ("a repeat after the others", "install-a", 7),
            ("an install id that is no id", "install-a\n", 0),
        )
        for what, install, answer in cases:
            with self.subTest(what):
                self.assertEqual(self.book.redeem("ONCE", install), answer)

    def test_a_code_used_without_an_install_pays_no_repeat(self):
        self.book.add("BARE", 5)
        self.assertEqual(self.book.redeem("BARE"), 5)
        for install in ("", "install-a"):
            self.assertEqual(self.book.redeem("BARE", install), 0)

    def test_a_book_from_before_installs_keeps_its_used_codes_used(self):
        path = os.path.join(self.folder.name, "old.sqlite3")
        db = sqlite3.connect(path)
        db.execute("CREATE TABLE codes (code TEXT PRIMARY KEY, reward INTEGER NOT NULL, "
                   "created_at INTEGER NOT NULL, redeemed_at INTEGER)")
        db.execute("INSERT INTO codes VALUES ('USED', 5, 1, 2), ('FRESH', 6, 1, NULL)")
        db.commit()
        db.close()
        book = CodeBook(path)
        self.assertEqual(book.redeem("USED", "install-a"), 0)
        self.assertEqual(book.redeem("FRESH", "install-a"), 6)
        self.assertEqual(book.redeem("FRESH", "install-a"), 6)


if __name__ == "__main__":
    unittest.main()
