#!/usr/bin/env python3
"""The local promo-code server of the game, for play and tests.

  promo.py --db FILE add CODE REWARD      add a single-use code and the number it answers
  promo.py --db FILE list                 every code, its reward and whether it was used
  promo.py --db FILE demo                 add a few fresh demo codes and print them
  promo.py --db FILE serve [--host H] [--port N]
                                          answer POST /api/vesprin (port 0: any free port);
                                          prints "listening on http://H:N/api/vesprin"
"""
import argparse
import os
import secrets
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from codes import CodeBook, CodeError, describe  # noqa: E402
from server import PATH, PromoServer  # noqa: E402

DEMO_REWARDS = (5, 20, 101, 50)


def add(book, args):
    try:
        book.add(args.code, args.reward)
    except CodeError as error:
        sys.exit("promo.py: %s" % error)
    print("added %s: %s" % (args.code, describe(args.reward)))


def list_codes(book, _args):
    for code, reward, redeemed in book.codes():
        state = "used" if redeemed is not None else "unused"
        print("%-24s %6d  %-6s %s" % (code, reward, state, describe(reward)))


def demo(book, _args):
    print("Demo codes, each good for one redemption:")
    for reward in DEMO_REWARDS:
        code = "KK%d-%s" % (reward, secrets.token_hex(3).upper())
        book.add(code, reward)
        print("  %-14s %s" % (code, describe(reward)))


def serve(book, args):
    server = PromoServer((args.host, args.port), book)
    host, port = server.server_address[:2]
    print("listening on http://%s:%d%s" % (host, port, PATH), flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        server.server_close()


def main():
    parser = argparse.ArgumentParser(description="The game's local promo-code server.")
    parser.add_argument("--db", required=True, help="the SQLite database of codes")
    commands = parser.add_subparsers(dest="command", required=True)
    p = commands.add_parser("add", help="add a single-use code")
    p.add_argument("code")
    p.add_argument("reward", type=int, help="1-22 boss tickets, 101 elixirs, other: no reward")
    p.set_defaults(run=add)
    commands.add_parser("list", help="list the codes").set_defaults(run=list_codes)
    commands.add_parser("demo", help="add fresh demo codes").set_defaults(run=demo)
    p = commands.add_parser("serve", help="answer redemptions")
    p.add_argument("--host", default="127.0.0.1")
    p.add_argument("--port", type=int, default=8765)
    p.set_defaults(run=serve)
    args = parser.parse_args()
    folder = os.path.dirname(os.path.abspath(args.db))
    os.makedirs(folder, exist_ok=True)
    args.run(CodeBook(args.db), args)


if __name__ == "__main__":
    main()
