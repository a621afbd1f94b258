"""The settings screen's own pictures: the switch plate and the icons of its rows (music, sound,
bonus code, how to play, blood spray, new game, save transfer). Labels and switch titles are drawn
by the game."""
from svgkit import *

SWITCH_W, SWITCH_H = 110, 60
ICON = 72


def switch(state):
    """An indigo plate with a gold rim, so a switch never reads as one of the red action buttons;
    the game dims it while its feature is off."""
    w, h = SWITCH_W, SWITCH_H
    dy = 4 if state == "pressed" else 0
    body_col = INDIGO if state == "normal" else INDIGO_DARK
    top = "#3a5a88" if state == "normal" else "#22375a"
    out = rect(4, 8, w - 8, h - 12, INK, rx=(h - 12) / 2, stroke=None)
    out += rect(4, 4 + dy, w - 8, h - 12, body_col, rx=(h - 12) / 2, sw=4)
    out += rect(14, 9 + dy, w - 28, (h - 20) / 2, top, rx=(h - 20) / 4, stroke=None)
    out += rect(9, 9 + dy, w - 18, h - 22, "none", rx=(h - 22) / 2, stroke=GOLD, sw=2.5)
    return svg(w, h, out)


def disc(colour):
    """The round seal every row icon sits on."""
    return circle(ICON / 2, ICON / 2, ICON / 2 - 4, colour, sw=3)


def icon_music():
    out = disc(INDIGO)
    out += path("M30,50 L30,20 L52,15 L52,44", "none", stroke=WHITE, sw=5)
    out += ellipse(25, 51, 8, 6, WHITE, sw=2.5) + ellipse(47, 45, 8, 6, WHITE, sw=2.5)
    return svg(ICON, ICON, out)


def icon_sound():
    out = disc(INDIGO)
    out += poly([(17, 30), (27, 30), (39, 19), (39, 53), (27, 42), (17, 42)], WHITE, sw=3)
    out += path("M46,28 Q51,36 46,44", "none", stroke=WHITE, sw=4)
    out += path("M52,22 Q61,36 52,50", "none", stroke=WHITE, sw=4)
    return svg(ICON, ICON, out)


def icon_bonus():
    """A gift box tied with a gold cord."""
    out = disc(RED)
    out += rect(18, 32, 36, 24, PAPER, rx=3, sw=3) + rect(15, 24, 42, 10, PAPER, rx=3, sw=3)
    out += rect(33, 24, 6, 32, GOLD, stroke=None)
    out += path("M36,24 Q24,10 20,20 Q22,26 36,24 Q48,10 52,20 Q50,26 36,24Z", GOLD, sw=2.5)
    return svg(ICON, ICON, out)


def icon_manual():
    """A scroll half unrolled, as the how-to-play pages are."""
    out = disc(WOOD)
    out += rect(20, 18, 32, 36, PAPER, rx=2, sw=3)
    out += rect(16, 14, 40, 8, RED, rx=4, sw=3) + rect(16, 50, 40, 8, RED, rx=4, sw=3)
    for y in (30, 37, 44):
        out += line(26, y, 46, y, INK, 2.5)
    return svg(ICON, ICON, out)


def icon_blood():
    out = disc(INK)
    out += path("M36,14 Q52,36 50,44 Q48,58 36,58 Q24,58 22,44 Q20,36 36,14Z", BLOOD, stroke=WHITE, sw=3)
    out += ellipse(30, 44, 4, 6, "#ff8a6a", stroke=None)
    return svg(ICON, ICON, out)


def icon_restart():
    out = disc(MOSS)
    out += path("M50,28 A16,16 0 1 0 52,42", "none", stroke=WHITE, sw=5)
    out += poly([(44, 20), (56, 22), (52, 34)], WHITE, sw=2.5)
    return svg(ICON, ICON, out)


def icon_transfer():
    """Two arrows passing each other: the saved game leaves one machine and reaches another."""
    out = disc(GOLD)
    out += path("M18,30 L46,30", "none", stroke=INK, sw=5)
    out += poly([(44, 21), (56, 30), (44, 39)], INK, sw=2.5)
    out += path("M54,44 L26,44", "none", stroke=WHITE, sw=5)
    out += poly([(28, 35), (16, 44), (28, 53)], WHITE, sw=2.5)
    return svg(ICON, ICON, out)


def pictures():
    out = {}
    for state in ("normal", "pressed"):
        out[f"ui_switch_{state}"] = switch(state)
    out["config_icon_bgm"] = icon_music()
    out["config_icon_se"] = icon_sound()
    out["config_icon_tokuten"] = icon_bonus()
    out["config_icon_play"] = icon_manual()
    out["config_icon_tisibuki"] = icon_blood()
    out["config_icon_restart"] = icon_restart()
    out["config_icon_transfer"] = icon_transfer()
    return out
