"""The pictures the master data names: every boss and its list icon (bosses.py), every artifact
(artifacts.py), the skill icons and the picture of a boss not met yet."""
import copy
import math
from svgkit import *
from figures import Outfit, body
import artifacts
import bosses


def unknown_thumb():
    out = circle(60, 60, 54, "#4a4a56", sw=3) + circle(60, 60, 57, "none", stroke=STEEL, sw=3)
    o = Outfit(hat="kabuto", armour=True)
    inner = group(body(o, "wait1", sw=2.2), "translate(-48,-6) scale(2.1)")
    out += (f'<clipPath id="disc"><circle cx="60" cy="60" r="54"/></clipPath>'
            f'<g clip-path="url(#disc)" filter="url(#flat)">{inner}</g>')
    out += text(60, 82, "?", 64, fill=WHITE, sw=8, family=SANS)
    defs = ('<filter id="flat"><feColorMatrix type="matrix" values="0 0 0 0 0.12 0 0 0 0 0.12 '
            '0 0 0 0 0.16 0 0 0 1 0"/></filter>')
    return svg(120, 120, out, defs)


def temple_bell(cx, cy, col=GOLD):
    return (path(f"M{cx - 30},{cy + 24} Q{cx - 30},{cy - 36} {cx},{cy - 36} Q{cx + 30},{cy - 36} "
                 f"{cx + 30},{cy + 24}Z", col, sw=3) + rect(cx - 36, cy + 20, 72, 10, col, rx=4, sw=3) +
            circle(cx, cy + 36, 7, WOOD, sw=2.5) + line(cx - 20, cy - 6, cx + 20, cy - 6, INK, 2.5))


SKILLS = {  # (fighter, entry): symbol
    (1, 1): "flash", (1, 2): "fire", (1, 3): "rage", (1, 4): "crit", (1, 5): "lotus",
    (2, 1): "shuriken", (2, 2): "clone", (2, 3): "coin", (2, 4): "wind",
    (3, 1): "beads", (3, 2): "thunder", (3, 3): "shield", (3, 4): "bell",
}
FIGHTER_COLOURS = {1: (RED, RED_DARK), 2: (INDIGO, INDIGO_DARK), 3: ("#e0862a", "#9a561a")}


def skill_icon(fighter, entry):
    sym = SKILLS[(fighter, entry)]
    c0, c1 = FIGHTER_COLOURS[fighter]
    if entry == 5:
        c0, c1 = GOLD, "#9a6a1a"
    defs = lin_grad("bg", [(0, c0), (1, c1)])
    out = rect(4, 4, 92, 92, "url(#bg)", rx=14, sw=3)
    out += rect(10, 10, 80, 80, "none", rx=10, stroke=GOLD_LIGHT, sw=2)
    if sym == "flash":
        out += path("M22,78 Q50,50 80,20 Q58,58 28,84Z", WHITE, sw=3) + poly(star(74, 26, 12, 4, 4), GOLD_LIGHT, sw=2)
    elif sym == "fire":
        out += path("M50,84 Q24,80 28,56 Q32,40 44,30 Q44,46 52,48 Q50,30 62,18 Q64,40 74,52 Q80,80 50,84Z",
                    "#ff8a2a", sw=3) + path("M50,80 Q38,76 40,64 Q46,56 50,48 Q56,60 62,64 Q64,78 50,80Z", GOLD_LIGHT, sw=2)
    elif sym == "rage":
        out += poly(star(50, 50, 36, 16, 8), "#ff5a3a", sw=3) + poly(star(50, 50, 18, 8, 8), GOLD_LIGHT, sw=2)
    elif sym == "crit":
        out += circle(50, 50, 28, "none", stroke=WHITE, sw=6) + circle(50, 50, 10, BLOOD, sw=3)
        out += line(50, 14, 50, 30, WHITE, 5) + line(50, 70, 50, 86, WHITE, 5) + line(14, 50, 30, 50, WHITE, 5) + line(70, 50, 86, 50, WHITE, 5)
    elif sym == "lotus":
        for a in (-50, -25, 0, 25, 50):
            out += group(ellipse(50, 44, 10, 28, "#f8b8c8", sw=2.5), f"rotate({a} 50 70)")
        out += ellipse(50, 74, 30, 8, "#3aa06a", sw=2.5)
    elif sym == "shuriken":
        out += poly(star(40, 44, 22, 7, 4, 0.3), STEEL_LIGHT, sw=2.5) + poly(star(66, 64, 16, 5, 4), STEEL_LIGHT, sw=2.5)
    elif sym == "clone":
        out += group(body(Outfit(robe="#6a5aa0", robe_dark="#3a2e66", legs="#3a2e66", hat="hood",
                                 hat_colour="#6a5aa0", weapon="dagger", face="masked"), "wait1", sw=3),
                     "translate(22,10) scale(0.72)")
        out += group(body(copy.copy(NINJA_ICON), "wait1", sw=3), "translate(6,14) scale(0.72)")
    elif sym == "coin":
        out += circle(50, 52, 26, GOLD, sw=3) + rect(44, 40, 12, 12, c1, stroke=None) + circle(50, 52, 20, "none", stroke=GOLD_LIGHT, sw=2)
    elif sym == "wind":
        for y in (34, 50, 66):
            out += path(f"M18,{y} Q50,{y - 14} 70,{y} Q84,{y + 8} 76,{y - 4}", "none", stroke=WHITE, sw=5)
    elif sym == "beads":
        for i in range(10):
            a = 2 * math.pi * i / 10
            out += circle(50 + 24 * math.cos(a), 50 + 24 * math.sin(a), 7, "#8a5a2a", sw=2)
    elif sym == "thunder":
        out += poly([(56, 12), (30, 54), (48, 54), (40, 88), (72, 42), (54, 42)], GOLD_LIGHT, sw=3)
    elif sym == "shield":
        out += path("M50,16 L78,26 Q78,64 50,84 Q22,64 22,26Z", STEEL, sw=3) + circle(50, 48, 13, RED, sw=3) + circle(50, 48, 5, GOLD_LIGHT, sw=2)
    elif sym == "bell":
        out += temple_bell(50, 48)
    return svg(100, 100, out, defs)


NINJA_ICON = Outfit(robe=INDIGO, robe_dark=INDIGO_DARK, legs=INDIGO_DARK, hat="hood", hat_colour="#2d4a78",
                    weapon="dagger", face="masked", sash=RED)


def pictures():
    out = {}
    for b in bosses.BOSSES:
        out[f"boss_{b:02d}"] = bosses.boss_picture(b)
        out[f"boss_icon_{b:02d}"] = bosses.boss_icon(b)
    out["boss_thumb_unknown"] = unknown_thumb()
    for a in artifacts.ARTIFACTS:
        out[f"artifact_{a:02d}"] = artifacts.artifact_picture(a)
    for f, e in SKILLS:
        out[f"skill_{f}_{e}"] = skill_icon(f, e)
    return out
