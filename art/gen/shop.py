"""The shop's own pictures: the shop keeper behind his counter ("shop_keeper.png") and the speech
bubble of his tips ("shop_fuki.png"), which opens towards him on its left. The bubble is plain paper
in an ink outline: the tips are drawn over it by the game.

Run through tools/assets/build.sh (art/gen/build.py); `python3 art/gen/shop.py` renders only these
pictures."""
from figures import Outfit, body
from svgkit import (GOLD, GOLD_LIGHT, INK, PAPER, RED, WOOD, WOOD_LIGHT, circle, ellipse, group,
                    path, rect, svg)

KEEPER_W, KEEPER_H = 220, 260
BUBBLE_W, BUBBLE_H = 380, 260

# A merchant in a plain brown robe and a gold head band, unarmed and smiling.
KEEPER = Outfit(robe="#8a5a34", robe_dark="#5c3a20", legs="#4a3422", hat="band", hat_colour=GOLD,
                weapon="none", face="calm", beard=True, sash=GOLD)


def counter():
    """The wooden counter he leans on, with a purse of heads and a boss ticket on it."""
    top = KEEPER_H - 78
    out = rect(6, top, KEEPER_W - 12, 72, WOOD, rx=8)
    out += rect(6, top, KEEPER_W - 12, 16, WOOD_LIGHT, rx=6)
    for x in (46, 110, 174):
        out += path(f"M{x},{top + 24} L{x},{top + 64}", "none", stroke="#4e2f1a", sw=3)
    # the purse: a gold bag tied with red cord
    out += path(f"M30,{top + 2} Q26,{top - 30} 48,{top - 38} Q70,{top - 30} 66,{top + 2}Z", GOLD)
    out += path(f"M36,{top - 36} L60,{top - 36}", "none", stroke=RED, sw=5)
    out += ellipse(42, top - 18, 5, 8, GOLD_LIGHT, stroke=None, extra='opacity="0.8"')
    # the ticket: a red slip with a gold seal
    out += group(rect(140, top - 20, 62, 30, RED, rx=4) + circle(171, top - 5, 8, GOLD, sw=3),
                 f"rotate(-8 171 {top - 5})")
    return out


def keeper_picture():
    figure = group(body(KEEPER, "wait1"), "translate(0,10) scale(2.1)")
    return svg(KEEPER_W, KEEPER_H, figure + counter())


def bubble_picture():
    left, top, right, bottom = 26, 6, BUBBLE_W - 6, BUBBLE_H - 6
    r = 28
    tail = 150  # the tail's root on the left edge, from the top
    d = (f"M{left + r},{top} L{right - r},{top} Q{right},{top} {right},{top + r} "
         f"L{right},{bottom - r} Q{right},{bottom} {right - r},{bottom} "
         f"L{left + r},{bottom} Q{left},{bottom} {left},{bottom - r} "
         f"L{left},{tail + 34} L6,{tail + 46} L{left},{tail} "
         f"L{left},{top + r} Q{left},{top} {left + r},{top}Z")
    out = path(d, PAPER, stroke=INK, sw=4)
    out += path(f"M{left + 16},{top + 14} Q{(left + right) / 2},{top + 6} {right - 16},{top + 14}",
                "none", stroke="#fff8e4", sw=5, extra='opacity="0.8"')
    return svg(BUBBLE_W, BUBBLE_H, out)


def pictures():
    return {"shop_keeper": keeper_picture(), "shop_fuki": bubble_picture()}


if __name__ == "__main__":
    import os
    import shutil
    import tempfile

    import build

    work = tempfile.mkdtemp(prefix="kk-shop-")
    try:
        for name, data in build.render_all(pictures(), work).items():
            build.write(os.path.join(build.RES, name + ".png"), data)
    finally:
        shutil.rmtree(work)
