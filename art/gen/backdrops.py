"""The nine stage backdrops from one template: sky (640 x 1136), far layer and near layer (920
wide, seamless when repeated), from green fields to the burning castle."""
import math
from svgkit import *

TILE = 920
FAR_H = 600    # hangs from the top of the screen
NEAR_H = 560   # stands on y = 224

STAGES = {
    1: dict(name="稻田", sky=("#6fb7e6", "#d9f0f7"), sun=("#fff6c8", 470, 300, 60),
            ridge=("#8fb7c9", "#6e9a7c"), ground=("#7fa34a", "#668a38", "#a99468"),
            near="fields", far="hills", motes=None),
    2: dict(name="渡河", sky=("#5aa4dc", "#cfe8f2"), sun=("#fffbe0", 160, 260, 52),
            ridge=("#88a9c6", "#5f8c78"), ground=("#6f9a44", "#557a33", "#b3a27a"),
            near="river", far="hills", motes=None),
    3: dict(name="竹林", sky=("#8cc7c2", "#e3f2dc"), sun=("#fbfbe8", 500, 240, 44),
            ridge=("#7fae96", "#4f8358"), ground=("#5c7f36", "#466529", "#9b8a62"),
            near="bamboo", far="bamboo_far", motes=("#e7f5c9", 0.7)),
    4: dict(name="红叶山道", sky=("#e8a25c", "#f6dcae"), sun=("#fff0c0", 420, 330, 58),
            ridge=("#b77a5c", "#8a4e3a"), ground=("#9a7a3e", "#7a5e2c", "#c2a270"),
            near="maple", far="mountains", motes=("#e2542b", 0.9)),
    5: dict(name="黄昏村落", sky=("#6a4a7e", "#f0986a"), sun=("#ffd27a", 200, 420, 70),
            ridge=("#7a567a", "#4e3a5c"), ground=("#7a6a44", "#5c4e30", "#a88e64"),
            near="village", far="hills", motes=None),
    6: dict(name="雪寺", sky=("#9eb6cf", "#e6eef4"), sun=("#ffffff", 470, 230, 40),
            ridge=("#c9d6e3", "#9fb2c6"), ground=("#e8eef2", "#c5d2dc", "#d8cfc0"),
            near="temple", far="mountains", motes=("#ffffff", 1.0)),
    7: dict(name="月下城下町", sky=("#101a3a", "#34507e"), sun=("#f6f0cf", 480, 210, 54),
            ridge=("#2a3c62", "#1d2a48"), ground=("#3e4a52", "#2c363e", "#5a6066"),
            near="town", far="castle", motes=("#f6e8a0", 0.6)),
    8: dict(name="要塞城门", sky=("#2a1a2e", "#8a3a2e"), sun=("#ffb25a", 140, 300, 46),
            ridge=("#4a2a30", "#341c22"), ground=("#5a4434", "#42302a", "#7a6048"),
            near="fortress", far="castle", motes=("#ffb03a", 0.8)),
    9: dict(name="炎上天守", sky=("#1c0a0a", "#c8401a"), sun=None,
            ridge=("#4a1c14", "#2a0e0a"), ground=("#4a3026", "#34201a", "#6a4632"),
            near="burning", far="burning_castle", motes=("#ffcf4a", 1.0)),
}


def ridge(h, base, amp, seed, colour, sw=0):
    """A seamless hill line: sines with whole periods over the tile width."""
    rng = Rng(seed)
    waves = [(k, rng.uniform(0, 6.28), amp / (i + 1)) for i, k in enumerate((1, 2, 3, 5, 8))]
    pts = []
    # The line runs on past both edges and closes below the picture, so the outline's closing
    # strokes never fall on a tile edge, where they would scroll by as a vertical line.
    for x in range(-20, TILE + 21, 10):
        y = base - sum(a * math.sin(2 * math.pi * k * x / TILE + p) for k, p, a in waves)
        pts.append((x, y))
    pts += [(TILE + 20, h + 10), (-20, h + 10)]
    return poly(pts, colour, stroke=INK if sw else None, sw=sw)


def wrapped(x, w, draw):
    """Draw an object at x and, where it crosses the edge, again one tile over. Rows of upright
    things (trunks, stalks) are spaced from half a step in, so none stands on a tile edge: there
    its outline would read as a line scrolling through the layer."""
    out = draw(x)
    if x - w < 0:
        out += draw(x + TILE)
    if x + w > TILE:
        out += draw(x - TILE)
    return out


def pine(x, y, s, col, trunk=WOOD):
    out = path(f"M{x - 5 * s},{y} Q{x + 6 * s},{y - 40 * s} {x - 4 * s},{y - 90 * s} L{x + 6 * s},{y - 90 * s} "
               f"Q{x + 16 * s},{y - 40 * s} {x + 7 * s},{y}Z", trunk, sw=3)
    for dx, dy, rx in ((-22, -70, 30), (20, -88, 28), (-6, -108, 24), (28, -58, 20)):
        out += ellipse(x + dx * s, y + dy * s, rx * s, 11 * s, col, sw=3)
    return out


def maple(x, y, s, col):
    out = path(f"M{x - 5 * s},{y} L{x - 3 * s},{y - 60 * s} L{x + 3 * s},{y - 60 * s} L{x + 5 * s},{y}Z", WOOD, sw=3)
    for dx, dy, r in ((0, -84, 30), (-26, -66, 22), (26, -66, 22), (-14, -100, 18), (16, -102, 18)):
        out += circle(x + dx * s, y + dy * s, r * s, col, sw=3)
    return out


def bamboo(x, y, hgt, col, sw=3):
    out = rect(x - 5, y - hgt, 10, hgt, col, sw=sw)
    for yy in range(int(y - hgt + 30), int(y), 34):
        out += line(x - 5, yy, x + 5, yy, INK, 2.5)
        out += path(f"M{x + 4},{yy} q18,-10 30,-4 q-14,4 -30,4Z", col, sw=2)
    return out


def house(x, y, s, wall, roof):
    out = rect(x - 40 * s, y - 40 * s, 80 * s, 40 * s, wall, sw=3)
    out += rect(x - 10 * s, y - 26 * s, 20 * s, 26 * s, "#4a3424", sw=2.5)
    out += rect(x - 32 * s, y - 32 * s, 14 * s, 10 * s, GOLD_LIGHT if roof == "lit" else "#5a4a3a", sw=2)
    r = "#6a5a40" if roof == "lit" else roof
    out += path(f"M{x - 56 * s},{y - 36 * s} L{x - 22 * s},{y - 78 * s} L{x + 22 * s},{y - 78 * s} "
                f"L{x + 56 * s},{y - 36 * s}Z", r, sw=3)
    return out


def curved_roof(x, y, w, col, sw=3):
    return path(f"M{x - w - 10},{y} Q{x - w * 0.6},{y - 8} {x - w * 0.5},{y - 20} L{x + w * 0.5},{y - 20} "
                f"Q{x + w * 0.6},{y - 8} {x + w + 10},{y} Q{x},{y - 6} {x - w - 10},{y}Z", col, sw=sw)


def castle(x, y, s, wall, roof, lit=False, burning=False):
    out = poly([(x - 70 * s, y), (x - 56 * s, y - 50 * s), (x + 56 * s, y - 50 * s), (x + 70 * s, y)],
               "#6a6a70", sw=3)
    for row in range(3):
        yy = y - (10 + row * 15) * s
        out += line(x - (66 - row * 4) * s, yy, x + (66 - row * 4) * s, yy, INK, 1.5)
    tiers = [(50, 36), (38, 30), (28, 26), (18, 24)]
    yy = y - 50 * s
    for w, h in tiers:
        out += rect(x - w * s, yy - h * s, 2 * w * s, h * s, wall, sw=3)
        for wx in range(-int(w) + 10, int(w) - 4, 14):
            out += rect(x + wx * s, yy - h * s * 0.6, 5 * s, 7 * s, GOLD_LIGHT if lit else INK, sw=1.5)
        out += curved_roof(x, yy - h * s + 4 * s, w * s, roof)
        yy -= (h + 14) * s
    out += path(f"M{x - 12 * s},{yy + 10 * s} q-4,-10 2,-14 M{x + 12 * s},{yy + 10 * s} q4,-10 -2,-14",
                "none", stroke=GOLD, sw=4)
    if burning:
        out += flames(x, y - 60 * s, 80 * s, 150 * s, 77)
    return out


def flames(x, y, w, h, seed):
    rng = Rng(seed)
    out = ""
    for layer, col in enumerate(("#c8281a", "#f06a1c", "#ffc23a")):
        for i in range(6):
            fx = x + rng.uniform(-w, w) * (1 - layer * 0.25)
            fh = h * rng.uniform(0.5, 1.0) * (1 - layer * 0.3)
            fw = w * 0.35 * (1 - layer * 0.2)
            out += path(f"M{fx - fw},{y} Q{fx - fw * 0.8},{y - fh * 0.6} {fx + rng.uniform(-8, 8)},{y - fh} "
                        f"Q{fx + fw * 0.8},{y - fh * 0.6} {fx + fw},{y}Z", col, stroke=None,
                        extra='opacity="0.9"')
    return out


def sky(n):
    st = STAGES[n]
    top, bottom = st["sky"]
    defs = lin_grad("sky", [(0, top), (0.55, bottom), (1, bottom)])
    out = rect(0, 0, 640, 1136, "url(#sky)", stroke=None)
    if st["sun"]:
        col, sx, sy, r = st["sun"]
        defs += rad_grad("halo", [(0, col, 0.7), (1, col, 0)])
        out += circle(sx, sy, r * 2.6, "url(#halo)", stroke=None)
        out += circle(sx, sy, r, col, stroke=None)
    if n == 9:
        defs += rad_grad("fire", [(0, "#ff8a2a", 0.8), (1, "#ff3a0a", 0)])
        out += ellipse(320, 620, 420, 300, "url(#fire)", stroke=None)
    if n >= 7:
        rng = Rng(700 + n)
        for _ in range(40):
            out += circle(rng.uniform(0, 640), rng.uniform(20, 420), rng.uniform(1, 2.4), "#fff8e0",
                          stroke=None, extra=f'opacity="{rng.uniform(0.3, 0.9):.2f}"')
    # ground below the scrolling layers and under the tab bar
    g0, g1, road = st["ground"]
    out += rect(0, 1136 - 520, 640, 520, g0, stroke=None)
    out += rect(0, 1136 - 240, 640, 240, g1, stroke=None)
    rng = Rng(900 + n)
    for _ in range(30):
        x, y = rng.uniform(0, 640), rng.uniform(1136 - 230, 1130)
        out += path(f"M{x},{y} l4,-12 l3,12 l4,-9 l2,9Z", g0, stroke=None)
    return svg(640, 1136, out, defs)


def clouds(seed, colour, count, y0, y1, opacity=0.9):
    rng = Rng(seed)
    out = ""
    for _ in range(count):
        x, y, s = rng.uniform(0, TILE), rng.uniform(y0, y1), rng.uniform(0.7, 1.3)

        def draw(xx, y=y, s=s):
            return group(path("M-70,0 Q-70,-22 -44,-22 Q-36,-44 -8,-40 Q10,-58 36,-38 Q64,-40 66,-16 "
                              "Q84,-10 76,0Z", colour, stroke=None, extra=f'opacity="{opacity}"') +
                         path("M-60,0 L70,0", "none", stroke=INK, sw=2.5, extra='opacity="0.35"'),
                         f"translate({xx:.1f},{y:.1f}) scale({s:.2f})")
        out += wrapped(x, 90 * s, draw)
    return out


def far_layer(n):
    st = STAGES[n]
    r0, r1 = st["ridge"]
    out = ""
    cloud_col = {7: "#3a4f7a", 8: "#5a2e32", 9: "#3a1612"}.get(n, "#ffffff")
    out += clouds(100 + n, cloud_col, 6, 60, 240, 0.85)
    kind = st["far"]
    if kind == "mountains":
        out += ridge(FAR_H, 380, 90, 10 + n, r0, sw=3)
        if n == 6 or n == 4:
            out += ridge(FAR_H, 380, 90, 10 + n, "none")
        # snow caps
        rng = Rng(30 + n)
        for i in range(5):
            x = (i + 0.5) * TILE / 5 + rng.uniform(-30, 30)
    else:
        out += ridge(FAR_H, 400, 50, 10 + n, r0, sw=3)
    if kind in ("castle", "burning_castle"):
        out += wrapped(330, 100, lambda x: castle(x, 430, 1.15, "#e8e2d4" if n != 9 else "#7a5a4a",
                                                  "#2e3440" if n != 9 else "#2a1a16", lit=n >= 7,
                                                  burning=n == 9))
    if kind == "bamboo_far":
        rng = Rng(55)
        for i in range(28):
            x = (i + 0.5) * TILE / 28 + rng.uniform(-4, 4)
            out += wrapped(x, 40, lambda xx: bamboo(xx, FAR_H, rng.uniform(300, 460) if False else 380,
                                                  "#8fbf7a", sw=2))
    out += ridge(FAR_H, 480, 30, 20 + n, r1, sw=3)
    if n == 9:
        # smoke rising from the fires: soft puffs drifting up and to the right
        rng = Rng(91)
        for i in range(5):
            x = rng.uniform(0, TILE)
            for k in range(6):
                px, py, r = x + k * 14, 470 - k * 55, 30 + k * 9
                out += wrapped(px, r, lambda xx, py=py, r=r: circle(xx, py, r, "#2a1410", stroke=None,
                                                                   extra='opacity="0.28"'))
    return svg(TILE, FAR_H, out)


def near_layer(n):
    st = STAGES[n]
    g0, g1, road = st["ground"]
    out = ""
    rng = Rng(300 + n)
    horizon = 140
    kind = st["near"]
    # silhouettes standing on the horizon
    if kind in ("fields", "river"):
        for i in range(5):
            x = (i + 0.5) * TILE / 5 + rng.uniform(-30, 30)
            out += wrapped(x, 70, lambda xx, s=rng.uniform(0.8, 1.1): pine(xx, horizon + 6, s, "#3f6a3a"))
        out += wrapped(620, 70, lambda xx: house(xx, horizon + 4, 0.9, "#e6d8b8", "#8a7a52"))
    elif kind == "bamboo":
        for i in range(20):
            x = (i + 0.5) * TILE / 20 + rng.uniform(-8, 8)
            hh = rng.uniform(150, 200)
            out += wrapped(x, 40, lambda xx, hh=hh: bamboo(xx, horizon + 20, hh, "#6fa64f"))
    elif kind == "maple":
        for i in range(6):
            x = (i + 0.5) * TILE / 6 + rng.uniform(-25, 25)
            col = rng.choice(["#d9482a", "#e8762a", "#c23424", "#eaa23a"])
            out += wrapped(x, 70, lambda xx, col=col: maple(xx, horizon + 6, 1.1, col))
    elif kind in ("village", "town"):
        for i in range(5):
            x = i * TILE / 5 + 60
            out += wrapped(x, 70, lambda xx: house(xx, horizon + 4, 1.0,
                                                  "#e0cfa8" if kind == "village" else "#8a8e96",
                                                  "lit" if kind == "town" else "#6a5232"))
        if kind == "town":
            for i in range(5):
                x = i * TILE / 5 + 150
                out += wrapped(x, 10, lambda xx: line(xx, horizon + 6, xx, horizon - 50, INK, 4) +
                               circle(xx, horizon - 56, 9, "#ff7a3a", sw=3))
    elif kind == "temple":
        out += wrapped(230, 80, lambda xx: rect(xx - 50, horizon - 40, 100, 46, "#9a3a2a", sw=3) +
                       curved_roof(xx, horizon - 36, 60, "#4a4e58") +
                       curved_roof(xx, horizon - 36, 60, "#ffffff", sw=0) )
        out += wrapped(700, 60, lambda xx: rect(xx - 42, horizon - 92, 10, 98, RED, sw=3) +
                       rect(xx + 32, horizon - 92, 10, 98, RED, sw=3) +
                       rect(xx - 60, horizon - 104, 120, 12, RED, sw=3) +
                       rect(xx - 48, horizon - 80, 96, 8, RED, sw=3))
        for i in range(4):
            x = i * TILE / 4 + 120
            out += wrapped(x, 70, lambda xx: pine(xx, horizon + 6, 0.9, "#eef3f6"))
    elif kind in ("fortress", "burning"):
        out += rect(-10, horizon - 70, TILE + 20, 76, "#d8d2c2" if kind == "fortress" else "#6a5448", sw=3)
        out += rect(-10, horizon - 82, TILE + 20, 14, "#33363c", sw=3)
        for i in range(12):
            x = i * TILE / 12 + 30
            out += rect(x, horizon - 52, 10, 14, INK, stroke=None)
        out += wrapped(460, 90, lambda xx: rect(xx - 70, horizon - 110, 140, 116, "#4a3424", sw=3) +
                       curved_roof(xx, horizon - 106, 84, "#2e3440") +
                       rect(xx - 40, horizon - 80, 80, 86, "#2a1c14", sw=3))
        if kind == "burning":
            for i in range(5):
                x = i * TILE / 5 + 50
                out += wrapped(x, 90, lambda xx, i=i: flames(xx, horizon + 4, 60, 130, 500 + i))
        else:
            for i in range(4):
                x = i * TILE / 4 + 100
                out += wrapped(x, 12, lambda xx: line(xx, horizon + 6, xx, horizon - 40, WOOD, 6) +
                               flames(xx, horizon - 40, 10, 34, int(xx)))
    # the ground the fight happens on
    out += rect(-10, horizon, TILE + 20, NEAR_H - horizon + 10, g0, sw=3)
    if kind == "river":
        out += rect(-10, horizon + 14, TILE + 20, 56, "#4f8fc0", sw=3)
        for i in range(12):
            x = i * TILE / 12 + rng.uniform(0, 30)
            out += wrapped(x, 30, lambda xx: line(xx, horizon + 40, xx + 40, horizon + 40, "#bfe3f6", 3))
    if kind == "fields":
        for row in range(3):
            y = horizon + 20 + row * 26
            out += rect(-10, y, TILE + 20, 18, "#9bc25a", stroke=INK, sw=2)
            for i in range(46):
                x = i * 20 + (row % 2) * 10
                out += wrapped(x, 5, lambda xx, y=y: line(xx, y + 12, xx + 3, y + 2, "#4e7a2a", 2.5))
    # the road band where the soldiers walk
    top = 230
    edge = [(x, top - 8 * math.sin(2 * math.pi * x / TILE)) for x in range(-20, TILE + 21, 10)]
    out += poly(edge + [(TILE + 20, NEAR_H - 60), (-20, NEAR_H - 60)], road, sw=3)
    for i in range(40):
        x, y = rng.uniform(0, TILE), rng.uniform(top + 20, NEAR_H - 80)
        out += wrapped(x, 10, lambda xx, y=y, r=rng.uniform(3, 7): ellipse(xx, y, r * 1.6, r, g1, stroke=None,
                                                                          extra='opacity="0.5"'))
    out += rect(-10, NEAR_H - 60, TILE + 20, 70, g1, sw=3)
    for i in range(60):
        x = rng.uniform(0, TILE)
        y = rng.uniform(horizon + 10, top - 6) if i % 2 else rng.uniform(NEAR_H - 56, NEAR_H - 6)
        out += wrapped(x, 10, lambda xx, y=y: path(f"M{xx - 8},{y} l4,-12 l4,10 l4,-14 l4,16Z", g1, sw=2))
    motes = st["motes"]
    if motes:
        col, op = motes
        for i in range(26):
            x, y = rng.uniform(0, TILE), rng.uniform(0, NEAR_H - 80)
            out += wrapped(x, 6, lambda xx, y=y: circle(xx, y, rng.uniform(2, 4), col, stroke=None,
                                                       extra=f'opacity="{op}"'))
    return svg(TILE, NEAR_H, out)


# The stage plate of the top bar: the stage number against the left end of the gold frame, the
# place name against the right end, both with the same margin and one size for every stage, so
# the longest name fits as well as the shortest.
PLATE_W, PLATE_H = 240, 64
PLATE_FRAME = 10          # the gold frame's inset from the picture's edge
PLATE_MARGIN = 9          # from the frame to the text's em box
PLATE_NUMBER_SIZE = 22
PLATE_NAME_SIZE = 22      # five characters of it fit beside the number


def stagename(n):
    """The small stage plate of the top bar: stage number and place name."""
    numerals = "一二三四五六七八九"
    name = STAGES[n]["name"]
    left = PLATE_FRAME + PLATE_MARGIN
    right = PLATE_W - PLATE_FRAME - PLATE_MARGIN
    assert left + 3 * PLATE_NUMBER_SIZE + 8 + len(name) * PLATE_NAME_SIZE <= right, name
    out = rect(4, 4, PLATE_W - 8, PLATE_H - 8, INDIGO, rx=10, sw=4)
    out += rect(PLATE_FRAME, PLATE_FRAME, PLATE_W - 2 * PLATE_FRAME, PLATE_H - 2 * PLATE_FRAME,
                "none", rx=7, stroke=GOLD, sw=2)
    out += text(left, 41, f"第{numerals[n - 1]}关", PLATE_NUMBER_SIZE, fill=GOLD_LIGHT, sw=4,
                anchor="start")
    out += text(right, 41, name, PLATE_NAME_SIZE, fill=WHITE, sw=4, anchor="end")
    return svg(PLATE_W, PLATE_H, out)


def stagestart_name(n):
    """The stage name of the banner: lettering only, laid on the banner's red band (which slides
    away on its own when the banner leaves), with a gold brush line between number and name."""
    numerals = "一二三四五六七八九"
    name = STAGES[n]["name"]
    size = 56
    out = text(300, 52, f"第{numerals[n - 1]}关", 34, fill=GOLD_LIGHT, sw=8)
    out += path("M150,66 Q300,58 450,64", "none", stroke=GOLD, sw=3)
    out += text(300, 66 + size, name, size, fill=WHITE, sw=9)
    return svg(600, 140, out)


def pictures():
    out = {}
    for n in range(1, 10):
        out[f"bg_stg{n:02d}_00"] = sky(n)
        out[f"bg_stg{n:02d}_01"] = far_layer(n)
        out[f"bg_stg{n:02d}_02"] = near_layer(n)
        out[f"stagename_{n}"] = stagename(n)
        out[f"stagestart_name_{n}"] = stagestart_name(n)
    return out
