"""The 53 frames of the battle sprite sheet, as SVG text by frame name."""
import copy
import math
from svgkit import *
from figures import (SAMURAI, NINJA, SOHEI, SOLDIER_A, SOLDIER_B, body, figure_svg, head)

FIGHTERS = {  # name: outfit, frame size, scale
    "samurai": (SAMURAI, 170, 170, 1.3),
    "ninja": (NINJA, 160, 160, 1.25),
    "sohei": (SOHEI, 180, 180, 1.4),
}
SHADOW_TINT = (0.23, 0.16, 0.42)


def dead_soldier(o):
    """The headless body falling back, with a burst of blood where the head was."""
    inner = ellipse(50, 107, 34, 4, INK, stroke=None, extra='opacity="0.25"')
    inner += group(body(o, "walk1", headless=True), "rotate(-62 50 106) translate(0,2)")
    inner += ellipse(18, 74, 9, 6, BLOOD, sw=3)
    for dx, dy, r in ((-2, -14, 4), (10, -20, 3), (-12, -6, 3), (4, -28, 2.5)):
        inner += circle(18 + dx, 74 + dy, r, BLOOD, sw=2)
    return svg(100, 110, group(inner, "translate(100,0) scale(-1,1)"))


def severed_head(o):
    h = copy.copy(o)
    h.face = "dead"
    inner = head(h, 28, 32, r=20)
    inner += path("M18,50 Q28,58 38,50 Q30,54 28,60 Q26,54 18,50Z", BLOOD, sw=2.5)
    return svg(56, 62, group(inner, "translate(56,0) scale(-1,1)"))


def crescent(c, radius, sweep, thickness):
    """A crescent trail centred on the top of a circle of `radius` around (c, c + radius / 2)."""
    cy = c + radius * 0.5
    a0 = math.radians(-90 - sweep / 2)
    a1 = math.radians(-90 + sweep / 2)
    p0 = (c + radius * math.cos(a0), cy + radius * math.sin(a0))
    p1 = (c + radius * math.cos(a1), cy + radius * math.sin(a1))
    # the inner edge is a flatter arc through the same ends, so the blade is thick in the middle
    chord = math.dist(p0, p1)
    sag = radius - radius * math.cos(math.radians(sweep / 2)) - thickness
    inner_r = max((chord * chord / 4 + sag * sag) / (2 * max(sag, 1)), chord / 2 + 1)
    return (f"M{p0[0]:.1f},{p0[1]:.1f} A{radius},{radius} 0 0 1 {p1[0]:.1f},{p1[1]:.1f} "
            f"A{inner_r:.1f},{inner_r:.1f} 0 0 0 {p0[0]:.1f},{p0[1]:.1f}Z")


def slash_arc(frame, kind, critical=False):
    """One frame of a sword trail: the arc sweeps open over frames 1-3 and thins on 4."""
    size = 200 if critical else 160
    c = size / 2
    sweep = [50, 100, 130, 135][frame - 1]
    thickness = [14, 20, 16, 6][frame - 1] * (1.3 if critical else 1.0)
    out = ""
    defs = rad_grad("flash", [(0, WHITE, 0.95), (1, WHITE, 0)])
    if critical:
        defs += rad_grad("burst", [(0, GOLD_LIGHT, 1), (0.5, BLOOD, 0.7), (1, BLOOD, 0)])
        out += circle(c, c, [30, 60, 75, 70][frame - 1], "url(#burst)", stroke=None,
                      extra=f'opacity="{[1, 1, 0.8, 0.4][frame - 1]}"')
    angles = {1: [-35], 2: [-90], 3: [-45, 45]}[kind] if not critical else [-40, 40]
    glow = BLOOD if critical else "#8fd3ff"
    for a in angles:
        d = crescent(c, size * 0.36, sweep, thickness)
        rot = f"rotate({a} {c} {c})"
        out += group(path(d, glow, stroke=glow, sw=8, extra='opacity="0.45"'), rot)
        out += group(path(d, WHITE, stroke=INK if frame < 4 else None, sw=2.5), rot)
    if frame <= 2:
        out += circle(c, c, [18, 30][frame - 1], "url(#flash)", stroke=None)
    return svg(size, size, out, defs)


def crit_effect():
    pts = star(70, 60, 58, 30, 12, 0.1)
    out = poly(pts, GOLD_LIGHT, sw=4)
    out += poly(star(70, 60, 40, 22, 12, 0.35), BLOOD, sw=3)
    out += text(70, 80, "!!", 52, fill=WHITE, sw=8, family=SANS)
    return svg(140, 120, out)


def item_bird(frame):
    """A red-crowned crane carrying a bundle; frame 3 is the moment it is hit."""
    wing_up = frame == 1
    hit = frame == 3
    out = ""
    # bundle hanging from the feet
    out += line(74, 74, 72, 92, INK, 3) + line(84, 74, 86, 92, INK, 3)
    out += path("M60,92 Q79,84 98,92 L94,116 Q79,122 64,116Z", "#b23a8e", sw=4)
    out += path("M72,90 l7,-8 l7,8", "none", sw=3)
    out += circle(79, 104, 6, GOLD, sw=2.5)
    far_wing = ("M70,58 Q50,18 22,10 Q46,40 56,64Z" if wing_up else "M70,62 Q46,80 18,96 Q50,86 60,66Z")
    out += path(far_wing, "#dfe3e6", sw=4)
    out += path("M40,64 Q58,50 92,56 Q108,60 112,70 Q96,80 60,76 Q46,74 40,64Z", WHITE, sw=4)
    out += path("M40,64 L20,58 L26,68Z", INK, sw=3)  # tail
    out += path("M104,62 Q116,40 124,30", "none", stroke=INK, sw=9)
    out += path("M104,62 Q116,40 124,30", "none", stroke=WHITE, sw=4)
    out += circle(128, 28, 9, WHITE, sw=4)
    out += circle(128, 22, 4, BLOOD, stroke=None)
    out += poly([(134, 26), (156, 32), (134, 32)], GOLD, sw=3)
    if hit:
        out += path("M124,24 l6,6 m0,-6 l-6,6", "none", sw=2.5)
        for x, y, a in ((30, 30, 20), (150, 70, -30), (100, 20, 50), (20, 100, -10)):
            out += group(ellipse(x, y, 9, 3.5, WHITE, sw=2), f"rotate({a} {x} {y})")
        out += poly(star(80, 60, 34, 14, 8), GOLD_LIGHT, sw=3, extra='opacity="0.85"')
    else:
        out += circle(129, 27, 1.8, INK, stroke=None)
    near_wing = ("M66,60 Q60,14 30,0 Q44,36 52,62Z" if wing_up else "M66,64 Q52,96 26,118 Q56,100 62,70Z")
    near = path(near_wing, WHITE, sw=4)
    near += path(near_wing.replace("Q", "Q", 1), "none", stroke="#1b1410", sw=1)
    out += near
    out += path("M54,62 Q48,40 36,16" if wing_up else "M58,68 Q50,92 34,110", "none", stroke=INK, sw=5)
    return svg(160, 124, out)


def item_box(glow=0):
    out = ""
    if glow:
        out += circle(60, 56, 56, "url(#g)", stroke=None)
    out += path("M14,50 L106,50 L100,104 L20,104Z", RED, sw=4)
    out += path("M10,28 Q60,8 110,28 L110,52 L10,52Z", RED_DARK, sw=4)
    for x in (30, 90):
        out += rect(x - 5, 24, 10, 80, GOLD, sw=3)
    out += rect(48, 44, 24, 22, GOLD_LIGHT, rx=3, sw=3)
    out += circle(60, 55, 4, INK, stroke=None)
    out += path("M20,70 L100,70", "none", stroke=RED_DARK, sw=3)
    defs = rad_grad("g", [(0, GOLD_LIGHT, 0.9), (1, GOLD, 0)])
    return svg(120, 110, out, defs)


def scroll(frame):
    out = ""
    if frame == 2:
        out += circle(60, 50, 48, "url(#g)", stroke=None)
    out += rect(22, 26, 76, 48, PAPER, sw=4)
    for y in (38, 48, 58):
        out += line(34, y, 86, y, "#b59c6c", 3)
    out += rect(12, 20, 14, 60, RED, rx=6, sw=4) + rect(94, 20, 14, 60, RED, rx=6, sw=4)
    out += rect(8, 44, 6, 12, GOLD, sw=2) + rect(106, 44, 6, 12, GOLD, sw=2)
    out += path("M56,74 L54,94 L60,88 L66,94 L64,74Z", INDIGO, sw=3)
    if frame == 2:
        for x, y in ((20, 14), (100, 12), (104, 86)):
            out += poly(star(x, y, 8, 2.5, 4), WHITE, sw=1.5)
    defs = rad_grad("g", [(0, GOLD_LIGHT, 0.8), (1, GOLD, 0)])
    return svg(120, 100, out, defs)


def elixir(frame):
    """The elixir: a gourd of glowing medicine."""
    out = ""
    if frame == 2:
        out += circle(50, 62, 46, "url(#g)", stroke=None)
    out += circle(50, 78, 28, "#5fc6d8", sw=4)
    out += circle(50, 40, 17, "#5fc6d8", sw=4)
    out += ellipse(42, 70, 8, 12, WHITE, stroke=None, extra='opacity="0.55"')
    out += rect(34, 54, 32, 8, RED, rx=3, sw=3)
    out += rect(43, 14, 14, 12, WOOD_LIGHT, rx=3, sw=3)
    out += path("M58,58 Q74,66 70,84", "none", stroke=GOLD, sw=3)
    if frame == 2:
        for x, y in ((16, 30), (84, 24), (86, 96)):
            out += poly(star(x, y, 8, 2.5, 4), WHITE, sw=1.5)
    defs = rad_grad("g", [(0, "#c8f4ff", 0.9), (1, "#5fc6d8", 0)])
    return svg(100, 110, out, defs)


# The soldiers' hit-point gauge: a slim bar, so that over a crowd it hides little of the soldier
# behind. The fill is placed 7 px in from the gauge's left and top edges, which is where the well
# of the frame lies.
GAUGE_W, GAUGE_H = 62, 15
GAUGE_WELL = (7, 7, 48, 5)   # x, y from the top left, width, height: the fill's size


def hp_gauge(inner):
    x, y, w, h = GAUGE_WELL
    if inner:
        return svg(w, h, rect(0, 0, w, h, "#e23b2e", stroke=None) +
                   rect(0, 0, w, 2, "#ff8a6a", stroke=None))
    return svg(GAUGE_W, GAUGE_H, rect(x - 3, y - 3, w + 6, h + 6, "#2a1c16", rx=3, stroke=None) +
               rect(x, y, w, h, "#4a2a22", stroke=None))


def frames():
    out = {}
    for name, (o, w, h, sc) in FIGHTERS.items():
        out[f"{name}_wait01"] = figure_svg(o, "wait1", w, h, sc)
        out[f"{name}_wait02"] = figure_svg(o, "wait2", w, h, sc)
        out[f"{name}_attack01"] = figure_svg(o, "attack1", w, h, sc)
        out[f"{name}_attack02"] = figure_svg(o, "attack2", w, h, sc)
        if name != "sohei":
            out[f"{name}_shadow_01"] = figure_svg(o, "attack1", w, h, sc, silhouette=SHADOW_TINT)
            out[f"{name}_shadow_02"] = figure_svg(o, "attack2", w, h, sc, silhouette=SHADOW_TINT)
    for letter, o in (("A", SOLDIER_A), ("B", SOLDIER_B)):
        out[f"ochi{letter}_01"] = figure_svg(o, "walk1", 100, 110, 1.0, mirror=True)
        out[f"ochi{letter}_02"] = figure_svg(o, "walk2", 100, 110, 1.0, mirror=True)
        out[f"ochi{letter}_dead"] = dead_soldier(o)
    out["coin1"] = severed_head(SOLDIER_A)
    out["coin2"] = severed_head(SOLDIER_B)
    for kind in (1, 2, 3):
        for f in range(1, 5):
            out[f"slash0{kind}_0{f}"] = slash_arc(f, kind)
    for f in range(1, 5):
        out[f"critslash_0{f}"] = slash_arc(f, 1, critical=True)
    out["crit_effect"] = crit_effect()
    out["itembird_01"] = item_bird(1)
    out["itembird_02"] = item_bird(2)
    out["itembird_hit"] = item_bird(3)
    out["itembox"] = item_box()
    out["item_makimono01"] = scroll(1)
    out["item_makimono02"] = scroll(2)
    out["item_cooler01"] = elixir(1)
    out["item_cooler02"] = elixir(2)
    out["zako_hp_gage"] = hp_gauge(False)
    out["zako_hp_gagein"] = hp_gauge(True)
    return out


FRAME_NAMES = sorted(frames().keys())
# The battle code names 51 frames; the sheet carries exactly those.
assert len(FRAME_NAMES) == 51, len(FRAME_NAMES)
