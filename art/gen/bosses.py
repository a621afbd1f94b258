"""The 22 bosses, each drawn as what its name says: the bandit chief with his great sword, the
kappa king, the great tengu, ... the eight-headed serpent. Every boss is one drawing in a
400 x 400 frame, facing left towards the fighters, standing (or hovering) over the same ground
line; its list icon is a close-up of that very drawing on a coloured disc, so the list and the
battle show one face."""
import math
from svgkit import *

SW = 6            # outline of large pictures
GROUND = 392      # where feet and shadows meet the ground


# -- helpers ---------------------------------------------------------------------------------

def tube(d, colour, width, sw=SW, cap="round"):
    """A thick stroke along a path with an ink rim: limbs, necks, tails, hafts."""
    common = f'fill="none" stroke-linecap="{cap}" stroke-linejoin="round"'
    return (f'<path d="{d}" {common} stroke="{INK}" stroke-width="{width + 2 * sw}"/>'
            f'<path d="{d}" {common} stroke="{colour}" stroke-width="{width}"/>')


def blob(circles, fill, sw=SW, extra=""):
    """Overlapping circles that read as one shape (hair, fur, clouds, smoke): every circle's rim
    is drawn first, then every fill over the rims inside."""
    out = "".join(circle(x, y, r + sw / 2, INK, stroke=None) for x, y, r in circles)
    out += "".join(circle(x, y, r - sw / 2, fill, stroke=None) for x, y, r in circles)
    return f"<g {extra}>{out}</g>" if extra else out


def eye(x, y, r=10, white=WHITE, pupil=INK, look=-0.4, slit=False):
    out = ellipse(x, y, r, r * 1.1, white, sw=4)
    if slit:
        out += ellipse(x + look * r * 0.5, y, r * 0.22, r * 0.9, pupil, stroke=None)
    else:
        out += circle(x + look * r, y + 1, r * 0.52, pupil, stroke=None)
        out += circle(x + look * r - r * 0.18, y - r * 0.22, r * 0.17, WHITE, stroke=None)
    return out


def glow_eye(x, y, r, colour):
    return (circle(x, y, r * 1.9, colour, stroke=None, extra='opacity="0.35"') +
            ellipse(x, y, r, r * 0.7, colour, sw=3) + ellipse(x, y, r * 0.4, r * 0.3, WHITE, stroke=None))


def brow(x1, y1, x2, y2, w=8, colour=INK):
    return line(x1, y1, x2, y2, colour, w)


def flame(x, base, w, h, colour, inner=None, lean=0.0, sw=4):
    """A tongue of fire standing on (x, base), its tip leaning by `lean` of its height."""
    tip = (x + lean * h, base - h)
    d = (f"M{x - w / 2:.1f},{base:.1f} C{x - w * 0.7:.1f},{base - h * 0.45:.1f} "
         f"{tip[0] - w * 0.25:.1f},{tip[1] + h * 0.35:.1f} {tip[0]:.1f},{tip[1]:.1f} "
         f"C{tip[0] + w * 0.1:.1f},{tip[1] + h * 0.4:.1f} {x + w * 0.75:.1f},{base - h * 0.4:.1f} "
         f"{x + w / 2:.1f},{base:.1f} Q{x:.1f},{base + w * 0.25:.1f} {x - w / 2:.1f},{base:.1f}Z")
    out = path(d, colour, sw=sw)
    if inner:
        out += flame(x + lean * h * 0.12, base - h * 0.04, w * 0.5, h * 0.55, inner, lean=lean, sw=0)
    return out if sw else out.replace(f'stroke="{INK}"', 'stroke="none"')


def cloud(cx, cy, w, fill=WHITE, sw=SW):
    n = max(3, int(w / 34))
    circles = [(cx - w / 2 + (i + 0.5) * w / n, cy + (8 if i % 2 else -4), w / n * 0.72)
               for i in range(n)]
    circles += [(cx - w * 0.18, cy - w * 0.14, w * 0.2), (cx + w * 0.16, cy - w * 0.12, w * 0.17)]
    return blob(circles, fill, sw)


def wind(x, y, length, colour=WHITE, w=6):
    d = f"M{x},{y} q{length * 0.5},{-length * 0.18} {length},0 q{length * 0.22},{length * 0.1} 0,{length * 0.2}"
    return tube(d, colour, w, sw=3)


def snowflake(x, y, r, colour="#e8f6ff"):
    out = ""
    for a in range(0, 180, 60):
        dx, dy = r * math.cos(math.radians(a)), r * math.sin(math.radians(a))
        out += line(x - dx, y - dy, x + dx, y + dy, colour, 3)
    return out + circle(x, y, r * 0.25, colour, stroke=None)


def stripes(cx, cy, rx, ry, n, colour, angle=0, width=10):
    out = ""
    for i in range(n):
        t = -0.7 + 1.4 * i / max(1, n - 1)
        out += group(line(cx + t * rx, cy - ry * 0.9, cx + t * rx * 0.8, cy + ry * 0.9, colour, width),
                     f"rotate({angle} {cx} {cy})")
    return out


def tiger_cloth(x, y, w, h):
    """The tiger-skin loincloth of oni and gods."""
    out = path(f"M{x},{y} L{x + w},{y} L{x + w - 8},{y + h} L{x + w * 0.6},{y + h - 12} "
               f"L{x + w * 0.4},{y + h + 4} L{x + 10},{y + h - 8}Z", "#f0b830", sw=4)
    for i in range(4):
        sx = x + 12 + i * (w - 20) / 3
        out += path(f"M{sx},{y + 4} q6,{h * 0.3} -2,{h * 0.6}", "none", stroke=INK, sw=5)
    return out


def armour_rows(x, y, w, rows, row_h, colour, lace, sw=4):
    """Lacquered plates in rows tied with coloured lacing."""
    out = ""
    for i in range(rows):
        yy = y + i * row_h
        out += rect(x, yy, w, row_h, colour, rx=3, sw=sw)
        for k in range(1, int(w / 14)):
            out += line(x + k * 14, yy + 3, x + k * 14, yy + row_h - 3, lace, 3)
    return out


# -- the bosses, each a function drawing it in the 400 x 400 frame ------------------------------

def bandit_chief():
    """野武士头领 赤鬼丸: a red-faced, black-bearded brute in a fur vest, his great sword raised."""
    skin, robe, fur = "#d4533a", "#a8743a", "#6e5a46"
    out = ""
    # legs apart in ragged hakama, straw sandals
    out += tube("M175,300 L145,378", "#5a4030", 40) + tube("M235,300 L268,378", "#5a4030", 40)
    out += ellipse(138, 384, 30, 10, "#c8a46a", sw=4) + ellipse(276, 384, 30, 10, "#c8a46a", sw=4)
    # the great sword, raised in front, behind the near arm
    out += path("M118,236 Q70,150 44,36 Q92,130 132,228Z", STEEL_LIGHT, sw=5)
    out += path("M88,150 Q66,100 52,60", "none", stroke=WHITE, sw=3)
    out += tube("M122,240 L138,290", RED_DARK, 12, sw=4) + ellipse(126, 236, 18, 7, GOLD, sw=4,
                                                                   extra='transform="rotate(-25 126 236)"')
    # body: kimono, open chest, fur vest, rope belt
    out += path("M128,176 Q205,150 282,176 L270,312 L140,312Z", robe, sw=SW)
    out += path("M176,172 L205,250 L234,172Z", skin, sw=4)
    out += blob([(140, 186, 26), (130, 222, 22), (138, 260, 20), (268, 186, 26), (280, 222, 22),
                 (272, 262, 20)], fur)
    out += rect(140, 286, 130, 18, "#d8c090", rx=8, sw=4)
    out += path("M190,304 l-10,34 M206,304 l6,36", "none", stroke="#d8c090", sw=7)
    # back arm on the hilt, near arm up to it
    out += tube("M262,196 Q250,250 146,262", skin, 28)
    out += tube("M150,192 Q120,220 128,250", skin, 30)
    out += circle(132, 252, 17, skin, sw=4)
    # head: wild hair, headband, beard
    out += blob([(250, 92, 40), (225, 60, 38), (185, 56, 34), (262, 132, 34), (150, 74, 26)], INK)
    out += circle(196, 120, 62, skin, sw=SW)
    out += path("M208,38 q-6,-26 14,-34 q-2,18 8,30Z", INK, sw=3)  # topknot
    out += rect(138, 78, 118, 18, PAPER, rx=6, sw=4, extra='transform="rotate(-6 196 86)"')
    out += path("M254,80 q30,-4 48,14 M254,88 q26,10 36,34", "none", stroke=PAPER, sw=9)
    out += blob([(160, 168, 26), (192, 178, 30), (226, 168, 26), (214, 150, 18)], INK)
    out += path("M156,154 Q180,170 206,154 Q184,160 156,154Z", WHITE, sw=3)
    out += eye(158, 116, 11) + eye(200, 114, 11)
    out += brow(140, 96, 172, 106, 9) + brow(188, 102, 220, 92, 9)
    out += path("M170,122 q-12,16 4,22", "none", stroke="#8e2a1c", sw=5)  # nose
    out += line(226, 126, 244, 132, "#8e2a1c", 4)  # scar
    return out


def kappa_king():
    """河童大王: a green kappa with a beak, the water dish on his head crowned, a shell on his back
    and a trident."""
    green, dark, belly = "#5aa048", "#35702c", "#e6d67c"
    out = ""
    out += ellipse(290, 260, 70, 96, "#7a5a30", sw=SW)  # shell behind
    for y in (200, 250, 300):
        out += path(f"M250,{y} l40,-16 l40,16", "none", stroke="#4a3418", sw=4)
    # trident, held in front
    out += tube("M74,384 L74,70", WOOD, 10)
    out += path("M46,90 Q46,40 56,24 M74,90 L74,14 M102,90 Q102,40 92,24", "none", stroke=INK, sw=12)
    out += path("M46,90 Q46,40 56,24 M74,90 L74,14 M102,90 Q102,40 92,24", "none", stroke=STEEL, sw=6)
    out += path("M40,92 L108,92", "none", stroke=INK, sw=14) + path("M40,92 L108,92", "none", stroke=GOLD, sw=8)
    # legs, webbed feet
    out += tube("M170,330 L160,376", green, 30) + tube("M240,330 L252,376", green, 30)
    out += path("M128,390 l20,-20 l24,0 l16,20 l-20,-6 l-10,8 l-12,-8Z", green, sw=4)
    out += path("M230,390 l20,-20 l24,0 l16,20 l-20,-6 l-10,8 l-12,-8Z", green, sw=4)
    # round body and belly
    out += ellipse(205, 272, 92, 84, green, sw=SW)
    out += ellipse(186, 282, 56, 64, belly, sw=4)
    for y in (250, 274, 298, 320):
        out += line(146, y, 226, y, "#b8a44c", 4)
    # arms: the near one holds the trident
    out += tube("M250,222 Q270,280 230,300", green, 24)
    out += tube("M160,216 Q110,230 84,220", green, 24)
    out += path("M70,206 l16,6 l8,-12 l6,14 l14,2 l-10,12 l-24,2Z", green, sw=4)
    # head, dish and crown
    out += circle(196, 142, 70, green, sw=SW)
    out += path("M138,112 l-14,-12 l18,-2 l-2,-18 l16,10 l6,-18 l10,16 l12,-18 l8,18 l14,-14 l2,20 "
                "l18,-8 l-6,18 l20,2 l-14,14Z", dark, sw=4)
    out += ellipse(200, 86, 50, 16, "#d8eef2", sw=5) + ellipse(190, 83, 26, 6, WHITE, stroke=None)
    out += path("M174,76 L170,46 L186,60 L200,38 L214,60 L230,46 L226,76Z", GOLD, sw=4)
    out += circle(200, 60, 5, RED, sw=2)
    out += eye(152, 132, 15) + eye(202, 128, 15)
    out += brow(132, 110, 164, 116, 7) + brow(190, 110, 220, 104, 7)
    out += path("M150,160 L92,172 L150,186 Q166,174 150,160Z", "#f2c040", sw=5)  # beak
    out += line(96, 172, 150, 174, "#a87820", 3)
    return out


def great_tengu():
    """大天狗 鞍马坊: red face and long nose, white mane, black wings, a feather fan."""
    red, wing = "#d23c2a", "#25252e"
    out = ""
    # wings
    for side in (-1, 1):
        tip = 30 if side < 0 else 380
        d = (f"M200,200 Q{200 + side * 90},70 {tip},46 Q{200 + side * 170},120 {200 + side * 176},200 "
             f"Q{200 + side * 140},190 {200 + side * 146},250 Q{200 + side * 110},230 {200 + side * 108},290 "
             f"Q{200 + side * 70},250 200,262Z")
        out += path(d, wing, sw=SW)
        for k in range(3):
            out += path(f"M{200 + side * (60 + k * 35)},{150 + k * 20} Q{200 + side * (90 + k * 30)},"
                        f"{200 + k * 10} {200 + side * (100 + k * 26)},{250 + k * 10}", "none",
                        stroke="#4a4a58", sw=4)
    # legs, one-toothed geta
    out += tube("M180,320 L170,372", "#5a5a8a", 30) + tube("M230,320 L240,372", "#5a5a8a", 30)
    out += rect(140, 372, 58, 10, WOOD, sw=4) + rect(160, 382, 14, 10, WOOD, sw=3)
    out += rect(214, 372, 58, 10, WOOD, sw=4) + rect(236, 382, 14, 10, WOOD, sw=3)
    # yamabushi robe with pompoms
    out += path("M140,186 Q205,164 270,186 L262,330 L148,330Z", "#f2eee2", sw=SW)
    out += path("M205,180 L190,330", "none", stroke="#c8c2b0", sw=4)
    for y in (208, 240, 272):
        out += blob([(188, y, 10)], "#e8742a", sw=4)
    out += rect(148, 298, 114, 14, "#5a5a8a", rx=5, sw=4)
    # arms: the near one holds the fan
    out += tube("M252,200 Q262,260 220,280", "#f2eee2", 30)
    out += tube("M156,200 Q118,228 110,262", "#f2eee2", 30)
    out += circle(106, 268, 13, red, sw=4)
    out += tube("M104,270 L86,330", WOOD, 7, sw=4)
    for k, a in enumerate(range(-60, 61, 20)):
        r = math.radians(a)
        x2, y2 = 104 + 92 * math.sin(r), 262 - 92 * math.cos(r)
        out += path(f"M104,262 Q{104 + 60 * math.sin(r) - 14:.1f},{262 - 60 * math.cos(r):.1f} "
                    f"{x2:.1f},{y2:.1f} Q{104 + 60 * math.sin(r) + 14:.1f},{262 - 60 * math.cos(r):.1f} 104,262Z",
                    "#f4f0e4" if k % 2 else "#d8d2c0", sw=4)
        out += circle(x2 - 4 * math.sin(r), y2 + 4 * math.cos(r), 6, INK, stroke=None)
    out += circle(104, 262, 10, GOLD, sw=4)
    # head: mane, face, nose, cap
    out += blob([(246, 110, 38), (250, 150, 36), (236, 186, 30), (206, 190, 30), (170, 184, 26),
                 (226, 74, 32)], WHITE)
    out += circle(200, 132, 56, red, sw=SW)
    out += blob([(176, 176, 20), (198, 188, 24), (222, 178, 20)], WHITE)
    out += path("M170,126 Q120,112 64,110 Q118,128 168,148Z", red, sw=5)  # the nose
    out += eye(160, 116, 10, white=GOLD_LIGHT) + eye(200, 112, 10, white=GOLD_LIGHT)
    out += brow(140, 94, 174, 104, 10, WHITE) + brow(186, 100, 218, 90, 10, WHITE)
    out += brow(140, 94, 174, 104, 3) + brow(186, 100, 218, 90, 3)
    out += path("M180,66 L196,50 L222,52 L232,70 L216,84 L190,82Z", INK, sw=3)  # tokin cap
    out += line(196, 84, 174, 156, INK, 0)
    return out


def iron_general():
    """猛将 黑田铁斋: an iron-grey armoured general with a tall crest and an iron mask, his war fan
    raised to command."""
    iron, lace, dark = "#59636e", "#2f4f86", "#30363d"
    out = ""
    out += tube("M172,318 L156,380", dark, 40) + tube("M236,318 L252,380", dark, 40)
    out += rect(124, 374, 60, 16, INK, rx=5, stroke=None) + rect(226, 374, 60, 16, INK, rx=5, stroke=None)
    # skirt plates, body, great shoulder guards
    out += armour_rows(136, 280, 140, 3, 20, iron, lace)
    out += path("M136,178 Q206,160 276,178 L272,286 L140,286Z", iron, sw=SW)
    out += path("M160,200 Q206,188 252,200 L250,264 L162,264Z", "#7a8692", sw=4)
    out += circle(206, 232, 16, GOLD, sw=4) + circle(206, 232, 7, RED, stroke=None)
    out += armour_rows(258, 176, 56, 5, 20, iron, lace)
    # war fan (gunbai) raised in the near hand
    out += tube("M152,196 Q110,196 96,156", iron, 32)
    out += circle(96, 150, 16, dark, sw=4)
    out += tube("M96,150 L80,100", WOOD, 10, sw=4)
    out += path("M80,100 C20,90 20,10 64,-4 L96,-4 C140,10 140,90 80,100Z", INK, sw=5, extra='transform="translate(0,12)"')
    out += circle(80, 56, 22, RED, sw=4) + circle(80, 56, 30, "none", stroke=GOLD, sw=4)
    out += armour_rows(96, 176, 56, 5, 20, iron, lace)
    # head: helmet with the tall crest, iron mask
    out += path("M224,2 Q280,34 250,98 L204,98 Q236,56 224,2Z", GOLD, sw=5)  # crest
    out += path("M230,20 Q258,46 240,90", "none", stroke=GOLD_LIGHT, sw=4)
    out += circle(204, 132, 54, SKIN, sw=SW)
    out += path("M142,120 Q146,60 206,58 Q266,60 266,120Z", iron, sw=SW)  # bowl
    out += path("M128,122 L280,118 L272,136 L136,140Z", dark, sw=5)  # peak
    out += path("M260,120 L290,150 L290,196 L250,180Z", iron, sw=5)  # neck guard
    out += path("M148,154 Q204,140 240,154 L234,196 Q200,214 156,196Z", dark, sw=5)  # mask
    out += path("M156,162 q18,10 36,0 q18,10 36,0", "none", stroke=STEEL_LIGHT, sw=4)  # moustache
    out += line(174, 184, 220, 184, STEEL_LIGHT, 3)
    out += eye(170, 146, 9) + eye(210, 144, 9)
    out += brow(152, 128, 182, 136, 9) + brow(198, 134, 228, 126, 9)
    return out


def snow_woman():
    """雪女 冰华: a pale woman in a white kimono and long black hair, floating in her snowstorm,
    a jewelled hairpin and frosty breath."""
    skin, kimono, obi = "#e8f0f6", "#f2f6fa", "#8ec2e6"
    out = ""
    out += blob([(250, 140, 50), (268, 200, 48), (280, 260, 44), (290, 320, 34), (232, 96, 44)], INK)
    # kimono trailing into mist, no feet
    out += path("M150,180 Q210,160 262,180 L300,330 Q280,372 240,364 Q220,392 180,370 Q150,380 "
                "130,350 Q120,300 150,180Z", kimono, sw=SW)
    out += path("M206,176 L176,360", "none", stroke="#b8d2e6", sw=4)
    out += rect(150, 240, 118, 28, obi, rx=6, sw=4, extra='transform="rotate(-4 210 254)"')
    for x, y in ((180, 306), (236, 320), (206, 206), (160, 340)):
        out += snowflake(x, y, 10, "#8ec2e6")
    for x, y, rx in ((130, 372, 34), (190, 386, 40), (262, 382, 36), (304, 362, 26)):
        out += ellipse(x, y, rx, rx * 0.45, "#eef6fc", stroke="#a8cce6", sw=3, extra='opacity="0.9"')
    # sleeves: the near hand held out, breathing the storm
    out += path("M156,192 Q110,220 96,270 L138,276 Q146,240 170,222Z", kimono, sw=5)
    out += circle(104, 268, 12, skin, sw=4)
    # head
    out += circle(198, 122, 54, skin, sw=SW)
    out += path("M144,120 Q140,58 204,60 Q250,64 254,120 Q226,86 190,84 Q160,90 144,120Z", INK, stroke=None)
    out += path("M238,70 l30,-24 M246,78 l28,-14", "none", stroke=STEEL_LIGHT, sw=5)  # hairpin
    out += snowflake(272, 44, 14, "#bfe6ff") + circle(262, 92, 6, "#8ec2e6", sw=2)
    out += path("M154,124 q10,-6 20,0", "none", stroke=INK, sw=4) + path("M190,122 q10,-6 20,0", "none", stroke=INK, sw=4)
    out += path("M152,112 q12,-6 24,-2 M188,110 q12,-6 24,-2", "none", stroke="#4a6a8a", sw=3)
    out += path("M166,150 q8,5 16,0", "none", stroke="#4a7ac8", sw=5)  # blue lips
    out += ellipse(168, 138, 6, 3, "#c8dcf0", stroke=None)
    # frost breath and the storm
    for x, y, r in ((120, 150, 14), (92, 142, 18), (60, 128, 22), (34, 116, 18)):
        out += circle(x, y, r, "#dff2ff", stroke="#8ec2e6", sw=3, extra='opacity="0.85"')
    for x, y, r in ((40, 60, 12), (96, 40, 9), (320, 150, 12), (350, 250, 10), (60, 240, 10),
                    (330, 70, 9)):
        out += snowflake(x, y, r)
    return out


def earth_spider():
    """土蜘蛛: a huge brown spider with tiger stripes and a horned oni face full of red eyes."""
    body, stripe, leg = "#7a5834", "#d8a040", "#5a4026"
    out = ""
    # far legs
    for kx, ky, fx, fy in ((290, 110, 376, 300), (330, 140, 396, 370), (250, 120, 300, 392),
                           (360, 190, 398, 392)):
        out += tube(f"M250,230 L{kx},{ky} L{fx},{fy}", "#4a331e", 16)
    # abdomen with stripes
    out += ellipse(286, 236, 104, 88, body, sw=SW)
    for k in range(4):
        out += path(f"M{226 + k * 36},{160 + k * 4} q-10,76 6,150", "none", stroke=stripe, sw=10)
    # near legs
    for kx, ky, fx, fy in ((70, 150, 8, 330), (100, 170, 40, 390), (150, 160, 120, 392),
                           (220, 170, 226, 392)):
        out += tube(f"M190,260 L{kx},{ky} L{fx},{fy}", leg, 18)
        out += circle(kx, ky, 8, stripe, sw=3)
    # head: face of an oni
    out += circle(168, 262, 62, body, sw=SW)
    out += path("M132,214 l-10,-40 l28,30Z M196,206 l12,-40 l10,40Z", PAPER, sw=4)  # horns
    for x, y, r in ((134, 246, 10), (176, 244, 10), (150, 226, 6), (192, 226, 6), (120, 228, 5),
                    (210, 244, 5)):
        out += circle(x, y, r, "#ff3a20", sw=3) + circle(x - r * 0.3, y - r * 0.3, r * 0.3, WHITE, stroke=None)
    out += brow(114, 230, 150, 240, 7) + brow(160, 238, 196, 230, 7)
    out += path("M120,286 Q160,300 204,284 Q196,312 160,314 Q126,312 120,286Z", "#3a1a10", sw=4)
    out += path("M128,290 q-6,30 10,40 q-2,-18 6,-34Z M192,288 q8,30 -8,42 q0,-18 -8,-36Z", PAPER, sw=4)
    return out


def oni_warrior():
    """鬼武者 修罗院: a blue-skinned oni in blood-red armour with great horns, burning with the
    ghost fire that will not let him die."""
    skin, armour, dark = "#5c7c9c", "#c42a22", "#7a1410"
    out = ""
    for x, h in ((110, 90), (300, 110), (340, 70), (70, 60), (250, 60)):
        out += flame(x, 384, 50, h, "#8a5ad8", "#d8c0ff", lean=0.1)
    out += tube("M172,316 L150,380", INK, 36) + tube("M236,316 L258,380", INK, 36)
    out += armour_rows(138, 276, 136, 3, 22, armour, GOLD)
    out += path("M134,176 Q206,156 278,176 L272,284 L140,284Z", armour, sw=SW)
    out += path("M156,196 Q206,184 256,196 L252,262 L160,262Z", dark, sw=4)
    out += path("M180,210 q26,16 52,0 M180,232 q26,16 52,0", "none", stroke=GOLD, sw=5)
    out += armour_rows(256, 170, 58, 5, 20, armour, GOLD)
    # the great sword raised over the head with both hands
    out += path("M92,152 Q58,70 70,-10 Q90,80 110,160Z", STEEL_LIGHT, sw=5)
    out += tube("M104,170 L112,206", INK, 12, sw=3) + ellipse(102, 162, 18, 6, GOLD, sw=3,
                                                              extra='transform="rotate(-12 102 162)"')
    out += tube("M150,194 Q110,196 92,174", skin, 26) + tube("M262,192 Q180,150 104,168", skin, 24)
    out += circle(96, 172, 15, skin, sw=4)
    out += armour_rows(100, 176, 56, 4, 20, armour, GOLD)
    # head: horned helmet, oni face, fangs
    out += circle(204, 128, 56, skin, sw=SW)
    out += path("M146,118 Q150,62 206,60 Q262,62 264,118Z", armour, sw=SW)
    out += path("M132,120 L280,116 L272,134 L138,138Z", dark, sw=5)
    out += path("M160,76 Q110,40 106,-4 Q136,40 180,62Z", PAPER, sw=5)  # horns
    out += path("M248,72 Q300,40 300,-4 Q282,46 232,62Z", PAPER, sw=5)
    out += glow_eye(168, 154, 10, "#ffd23a") + glow_eye(210, 152, 10, "#ffd23a")
    out += brow(148, 140, 184, 150, 9) + brow(196, 148, 230, 138, 9)
    out += path("M162,176 Q196,190 226,176 L222,192 Q196,200 166,192Z", "#2a0a0a", sw=4)
    out += path("M170,178 l6,16 l6,-14 M210,178 l6,14 l6,-16", PAPER, sw=3)
    return out


def demon_king():
    """第六天魔王 黑焰: the demon king in black western-style armour and a red mantle, wreathed in
    black flames."""
    black, cape, flame_edge = "#1c1a22", "#b3161a", "#ff3a2a"
    out = ""
    for x, h, lean in ((60, 230, -0.1), (110, 300, 0.05), (170, 330, 0), (240, 340, 0.05),
                       (300, 300, 0.1), (350, 220, 0.15)):
        out += flame(x, 388, 90, h, flame_edge, "#2a1024", lean=lean)
        out += flame(x, 388, 62, h * 0.78, "#1a0a16", None, lean=lean, sw=0)
    # red mantle
    out += path("M150,180 Q250,170 330,230 Q360,320 340,392 L150,392Z", cape, sw=SW)
    out += path("M176,200 Q270,220 310,380", "none", stroke="#7a0e10", sw=5)
    out += tube("M180,316 L164,382", black, 38) + tube("M236,316 L252,382", black, 38)
    # armour: a round breastplate, plated skirt, spiked shoulder
    out += armour_rows(142, 282, 130, 3, 20, black, "#8a1a1a")
    out += path("M138,182 Q206,160 272,182 Q286,250 262,290 L150,290 Q126,250 138,182Z", black, sw=SW)
    out += path("M170,196 Q210,188 236,198 Q220,240 200,270", "none", stroke="#5a5670", sw=6)
    out += circle(206, 238, 14, GOLD, sw=4)
    out += path("M202,226 l4,10 l10,2 l-8,6 l2,10 l-8,-6 l-8,6 l2,-10 l-8,-6 l10,-2Z", INK, stroke=None)
    # the sword thrust forward
    out += path("M108,236 L20,228 L14,236 L108,248Z", STEEL_LIGHT, sw=5)
    out += tube("M108,242 L140,246", RED_DARK, 12, sw=4) + rect(104, 226, 10, 32, GOLD, sw=3)
    out += tube("M150,196 Q126,230 138,244", black, 30)
    out += circle(136, 244, 15, "#e8d8c0", sw=4)
    out += blob([(140, 190, 26), (268, 188, 28)], black)
    out += path("M124,180 l-18,-18 l26,6Z M280,176 l20,-20 l-4,26Z", STEEL, sw=3)
    # head: pale, moustached, horned helmet, red eyes
    out += circle(204, 126, 54, "#e8d8c0", sw=SW)
    out += path("M144,116 Q148,56 206,54 Q264,56 266,116Z", black, sw=SW)
    out += path("M134,118 L280,114 L276,130 L140,134Z", black, sw=5)
    out += path("M160,72 Q120,30 130,-2 Q150,40 178,60Z", "#3a3440", sw=5)
    out += path("M250,66 Q296,30 290,-2 Q280,42 234,58Z", "#3a3440", sw=5)
    out += circle(206, 82, 8, GOLD, sw=3)
    out += glow_eye(168, 148, 9, flame_edge) + glow_eye(208, 146, 9, flame_edge)
    out += brow(148, 132, 184, 142, 9) + brow(194, 140, 228, 128, 9)
    out += path("M150,172 q22,-10 40,4 q18,-14 40,-4", "none", stroke=INK, sw=6)
    out += path("M186,184 l4,16 l8,-16", INK, sw=3)
    return out


def lantern_boy():
    """提灯小僧: a small bald boy monk with a paper lantern that has a face of its own, and blue
    ghost fire."""
    skin, robe = SKIN, "#6a7a9a"
    out = ""
    out += tube("M218,350 L206,384", skin, 20) + tube("M250,350 L262,384", skin, 20)
    out += rect(184, 380, 36, 10, WOOD, rx=3, sw=3) + rect(250, 380, 36, 10, WOOD, rx=3, sw=3)
    out += path("M190,270 Q234,256 280,270 L290,360 L184,360Z", robe, sw=SW)
    out += path("M234,266 L220,360", "none", stroke="#4a5a7a", sw=4)
    out += rect(190, 316, 98, 12, "#e0862a", rx=4, sw=3)
    # the pole and the lantern, reaching out front
    out += tube("M208,296 Q150,240 130,150", "#b08a4a", 8, sw=4)
    out += tube("M196,290 Q180,300 206,306", skin, 18)
    out += circle(204, 300, 11, skin, sw=4)
    out += line(130, 150, 120, 178, INK, 4)
    lantern = ellipse(116, 236, 54, 62, "url(#paperglow)", sw=SW)
    for dy in (-40, -20, 0, 20, 40):
        w = 54 * math.sqrt(max(0.0, 1 - (dy / 62) ** 2))
        lantern += line(116 - w + 4, 236 + dy, 116 + w - 4, 236 + dy, "#c06a20", 3)
    lantern += rect(84, 168, 64, 14, INK, rx=4, stroke=None) + rect(84, 292, 64, 14, INK, rx=4, stroke=None)
    lantern += eye(106, 226, 16, look=-0.3)
    lantern += path("M88,254 Q110,276 136,254 Q112,262 88,254Z", "#5a1a10", sw=3)
    lantern += path("M104,262 q4,26 16,22 q4,-10 -4,-20Z", "#e84a5a", sw=3)
    out += lantern
    # head, big and bald
    out += circle(240, 224, 52, skin, sw=SW)
    out += ellipse(238, 184, 30, 10, WHITE, stroke=None, extra='opacity="0.45"')
    out += eye(210, 222, 9) + eye(246, 220, 9)
    out += path("M200,206 q10,-4 18,0 M236,204 q10,-4 18,0", "none", stroke=INK, sw=4)
    out += path("M214,248 q10,8 20,0", "none", stroke=INK, sw=4)
    out += ellipse(262, 238, 8, 5, "#e79a86", stroke=None, extra='opacity="0.7"')
    # ghost fires
    for x, y, s in ((300, 140, 1.0), (330, 220, 0.7), (40, 120, 0.8)):
        out += flame(x, y, 30 * s, 54 * s, "#7ac8ff", "#e0f6ff", lean=0.2)
    return out


def calico_cat():
    """化猫 三毛: a calico cat demon on its hind legs, two tails, a red collar with a gold bell."""
    white, orange, black = "#f6f0e4", "#e8903a", "#2a2420"
    out = ""
    # two tails, forked
    out += tube("M262,320 Q340,300 330,200 Q322,140 360,110", orange, 24)
    out += tube("M262,330 Q370,330 372,240 Q374,190 392,170", white, 22)
    out += circle(360, 110, 12, black, stroke=None) + circle(392, 170, 10, black, stroke=None)
    out += tube("M182,334 L172,380", white, 32) + tube("M238,334 L250,380", white, 32)
    out += ellipse(166, 384, 24, 10, white, sw=4) + ellipse(256, 384, 24, 10, white, sw=4)
    # body with patches
    out += ellipse(208, 276, 76, 80, white, sw=SW)
    out += path("M240,214 Q290,240 276,300 Q250,280 236,250Z", orange, stroke=None)
    out += path("M158,300 Q150,340 190,350 Q196,320 176,300Z", black, stroke=None)
    out += ellipse(208, 276, 76, 80, "none", sw=SW)
    # arms raised, claws out
    for sx, hx, hy in ((170, 110, 200), (246, 280, 176)):
        out += tube(f"M{sx},226 Q{(sx + hx) / 2},{hy + 40} {hx},{hy}", white, 26)
        for k in (-1, 0, 1):
            out += path(f"M{hx + k * 9},{hy - 10} q{-2 + k * 4},-14 {-6 + k * 6},-20", "none", stroke=INK, sw=4)
    # head: ears, patches, slit eyes, whiskers, collar and bell
    out += path("M146,100 L148,40 L188,78Z", orange, sw=SW) + path("M214,76 L256,36 L262,100Z", black, sw=SW)
    out += path("M154,84 L156,56 L176,76Z", "#f0a0a0", stroke=None)
    out += ellipse(204, 136, 70, 62, white, sw=SW)
    out += path("M204,76 Q250,74 270,126 Q240,120 226,98 Q210,90 204,76Z", black, stroke=None)
    out += path("M140,118 Q150,84 184,80 Q180,110 150,130Z", orange, stroke=None)
    out += ellipse(204, 136, 70, 62, "none", sw=SW)
    out += eye(170, 130, 14, white="#f6d040", look=-0.2, slit=True)
    out += eye(222, 128, 14, white="#f6d040", look=-0.2, slit=True)
    out += path("M186,150 l-8,6 l8,4Z", "#e8808a", sw=3)
    out += path("M160,168 q12,8 24,-2 q10,10 24,2", "none", stroke=INK, sw=4)
    out += path("M168,166 l6,10 l6,-10", WHITE, sw=2)
    for dy in (-6, 4, 14):
        out += line(150, 156 + dy, 100, 150 + dy * 1.6, INK, 3) + line(240, 156 + dy, 290, 150 + dy * 1.6, INK, 3)
    out += rect(158, 196, 96, 16, RED, rx=8, sw=4)
    out += circle(200, 222, 15, GOLD, sw=4) + line(190, 222, 210, 222, INK, 3) + circle(200, 228, 3, INK, stroke=None)
    return out


def spider_woman():
    """女郎蜘蛛: a woman in a purple kimono rising out of a black-and-gold spider, in her web under
    the moon, a poison needle between her fingers."""
    kimono, leg, gold = "#7a2a7a", "#1f1a22", "#e8c040"
    out = ""
    # the web
    cx, cy = 230, 170
    for a in range(0, 360, 30):
        r = math.radians(a)
        out += line(cx, cy, cx + 200 * math.cos(r), cy + 200 * math.sin(r), "#e8e8f0", 2.5)
    for rr in (50, 95, 140, 185):
        pts = [(cx + rr * math.cos(math.radians(a)), cy + rr * math.sin(math.radians(a))) for a in range(0, 360, 30)]
        out += poly(pts, "none", stroke="#e8e8f0", sw=2.5)
    # spider abdomen and legs
    out += ellipse(290, 300, 80, 64, leg, sw=SW)
    for k in range(3):
        out += path(f"M{240 + k * 34},250 q-8,50 4,100", "none", stroke=gold, sw=9)
    for kx, ky, fx, fy in ((340, 190, 398, 330), (320, 230, 380, 392), (270, 250, 300, 392),
                           (90, 200, 20, 330), (110, 250, 60, 392), (160, 270, 140, 392)):
        d = f"M{220 if kx < 220 else 280},300 L{kx},{ky} L{fx},{fy}"
        out += tube(d, leg, 14)
        out += path(d, "none", stroke=gold, sw=3, extra='stroke-dasharray="10 18"')
    # kimono over the spider's front
    out += path("M160,176 Q210,160 258,176 L276,330 Q210,350 150,330Z", kimono, sw=SW)
    out += path("M208,172 L184,330", "none", stroke="#b04ab0", sw=4)
    out += rect(160, 238, 104, 26, gold, rx=5, sw=4)
    for x, y in ((186, 300), (236, 290), (222, 200)):
        out += circle(x, y, 8, "#f0a0d0", sw=2.5)
    # the near hand with the needle
    out += path("M164,188 Q120,210 110,250 L140,258 Q150,226 178,214Z", kimono, sw=5)
    out += circle(116, 254, 11, "#f4e0d8", sw=4)
    out += line(116, 254, 56, 210, STEEL_LIGHT, 4) + circle(56, 210, 6, "#b04aff", sw=2)
    # head: hair up with pins, pale face, red lips
    out += blob([(200, 76, 40), (246, 90, 34), (160, 90, 28), (232, 56, 26)], INK)
    out += circle(206, 124, 50, "#f4e0d8", sw=SW)
    out += path("M158,112 Q170,70 214,72 Q254,76 256,120 Q226,96 196,96 Q172,100 158,112Z", INK, stroke=None)
    out += path("M240,60 l36,-26 M250,70 l34,-14", "none", stroke=gold, sw=5)
    out += circle(278, 32, 7, RED, sw=2) + circle(286, 54, 6, RED, sw=2)
    out += path("M160,124 q10,-8 22,-2", "none", stroke=INK, sw=5) + path("M198,122 q10,-8 22,-2", "none", stroke=INK, sw=5)
    out += ellipse(172, 130, 5, 3, "#c89a2a", stroke=None) + ellipse(210, 128, 5, 3, "#c89a2a", stroke=None)
    out += path("M172,150 q8,6 16,0 q-8,-3 -16,0Z", RED, sw=2)
    return out


def cloth_spirit():
    """一反木绵: a long strip of white cloth sailing through the night, two eyes at its head and
    two little arms."""
    cloth, shade = "#f8f4e8", "#d6d0c2"
    n = 48
    top, bottom, mid = [], [], []
    for i in range(n + 1):
        t = i / n
        x = 40 + t * 350
        y = 130 + 120 * t + 40 * math.sin(t * math.pi * 2.4 + 0.3)
        dy = 120 + 40 * math.pi * 2.4 * math.cos(t * math.pi * 2.4 + 0.3)
        norm = math.hypot(350, dy)
        nx, ny = -dy / norm, 350 / norm
        w = 78 * (1 - 0.5 * t) + 4 * math.sin(t * 31)
        top.append((x + nx * w / 2, y + ny * w / 2))
        bottom.append((x - nx * w / 2, y - ny * w / 2))
        mid.append((x + nx * w * 0.12, y + ny * w * 0.12))
    out = poly(top + bottom[::-1], cloth, sw=SW)
    out += path("M" + " L".join(f"{x:.1f},{y:.1f}" for x, y in mid[8:]), "none", stroke=shade, sw=5)
    # the head end folds over a little; two eyes look ahead, two little arms hang below
    out += path(f"M{top[0][0]:.1f},{top[0][1]:.1f} Q30,120 {bottom[0][0]:.1f},{bottom[0][1]:.1f}", cloth, sw=5)
    out += tube("M92,196 q-6,30 -24,40", cloth, 14, sw=4) + tube("M122,206 q0,30 -12,44", cloth, 14, sw=4)
    out += eye(64, 128, 12, look=-0.5) + eye(100, 132, 12, look=-0.5)
    out += brow(50, 110, 74, 116, 5) + brow(90, 116, 114, 114, 5)
    for x, y in ((170, 70), (300, 90), (330, 190), (60, 280), (200, 330)):
        out += wind(x, y, 40, "#c8d8f0", 4)
    return out


def fire_wheel():
    """轮入道: a burning ox-cart wheel with a fierce monk's head at its hub."""
    wood, rim = "#7a4a26", "#5a3418"
    cx, cy, r = 200, 250, 130
    out = ""
    for k in range(14):
        a = math.radians(100 + k * 360 / 14)
        x, y = cx + (r + 2) * math.cos(a), cy + (r + 2) * math.sin(a)
        out += group(flame(x, y, 48, 56 + 14 * (k % 3), "#ff6a1a", "#ffd23a", lean=0.25),
                     f"rotate({math.degrees(a) + 90:.1f} {x:.1f} {y:.1f})")
    out += circle(cx, cy, r, rim, sw=SW) + circle(cx, cy, r - 24, "none", sw=SW)
    out += circle(cx, cy, r - 12, "none", stroke="#9a6a3a", sw=8)
    for k in range(12):
        a = math.radians(k * 30)
        out += tube(f"M{cx + 64 * math.cos(a):.1f},{cy + 64 * math.sin(a):.1f} "
                    f"L{cx + (r - 24) * math.cos(a):.1f},{cy + (r - 24) * math.sin(a):.1f}", wood, 14)
    # the monk's head in the hub
    out += circle(cx, cy, 70, "#e0a070", sw=SW)
    out += ellipse(cx + 10, cy - 44, 32, 11, WHITE, stroke=None, extra='opacity="0.35"')
    out += eye(cx - 32, cy - 6, 14, white="#ffe080") + eye(cx + 16, cy - 8, 14, white="#ffe080")
    out += brow(cx - 58, cy - 30, cx - 18, cy - 18, 10) + brow(cx + 2, cy - 20, cx + 40, cy - 34, 10)
    out += path(f"M{cx - 42},{cy + 28} Q{cx - 10},{cy + 16} {cx + 28},{cy + 28} Q{cx},{cy + 54} {cx - 42},{cy + 28}Z",
                "#5a1a10", sw=5)
    out += path(f"M{cx - 32},{cy + 26} l8,11 l8,-11 l8,11 l8,-11 l8,11 l8,-11", "none", stroke=PAPER, sw=4)
    out += path(f"M{cx - 20},{cy + 2} q-8,14 6,18", "none", stroke="#8a4a2a", sw=5)
    return out


def tanuki_general():
    """狸大将 文福: a pot-bellied tanuki in a general's red coat, a leaf on his head, his magic tea
    kettle at his feet."""
    fur, dark, belly = "#8a6440", "#3a2a1e", "#eedcb0"
    out = ""
    out += tube("M262,300 Q350,310 360,240 Q366,200 340,180", fur, 44)  # tail
    for y, x in ((268, 352), (232, 360), (204, 350)):
        out += line(x - 22, y, x + 20, y - 6, dark, 9)
    out += tube("M180,336 L174,380", dark, 34) + tube("M240,336 L248,380", dark, 34)
    out += path("M136,190 Q206,170 276,190 L290,330 L122,330Z", "#c8302a", sw=SW)  # jinbaori
    out += path("M136,190 L150,330 M276,190 L262,330", "none", stroke=GOLD, sw=5)
    out += circle(206, 276, 74, belly, sw=SW)
    out += circle(206, 262, 8, dark, stroke=None)
    # arms: the near one holds the command baton
    out += tube("M250,210 Q276,256 244,282", fur, 28)
    out += tube("M160,212 Q124,236 120,266", fur, 28)
    out += circle(118, 270, 14, dark, sw=4)
    out += tube("M118,270 L86,180", WOOD, 8, sw=4)
    for k in range(5):
        out += path(f"M86,180 q{-30 + k * 14},-20 {-26 + k * 12},-54", "none", stroke=WHITE, sw=10)
        out += path(f"M86,180 q{-30 + k * 14},-20 {-26 + k * 12},-54", "none", stroke=INK, sw=2)
    # head: round ears, mask, leaf
    out += circle(160, 78, 20, fur, sw=5) + circle(246, 76, 20, fur, sw=5)
    out += circle(204, 130, 64, fur, sw=SW)
    out += ellipse(186, 156, 48, 32, belly, sw=4)
    out += path("M134,124 Q158,98 186,126 Q164,146 134,124Z", dark, stroke=None)
    out += path("M194,124 Q222,96 250,120 Q228,146 194,124Z", dark, stroke=None)
    out += eye(164, 122, 10, look=-0.3) + eye(218, 120, 10, look=-0.3)
    out += ellipse(164, 150, 12, 9, INK, stroke=None)
    out += path("M170,170 q14,10 30,0", "none", stroke=INK, sw=4)
    out += path("M210,60 Q236,30 262,44 Q246,70 210,60Z", "#4a9a3a", sw=4)
    out += line(212, 60, 254, 46, "#2a6a22", 3)
    # the tea kettle
    out += ellipse(74, 352, 50, 36, "#3a3a42", sw=SW) + rect(44, 310, 60, 12, "#3a3a42", rx=4, sw=4)
    out += circle(74, 306, 7, "#5a5a62", sw=3)
    out += path("M40,334 q34,-70 68,0", "none", stroke="#5a5a62", sw=5)
    out += path("M30,346 l-22,-14 l4,18Z", "#3a3a42", sw=4)
    return out


def giant_toad():
    """大蛤蟆: a warty giant toad squatting in a cloud of purple poison."""
    skin, belly = "#6f8a3c", "#d8cf98"
    out = ""
    out += blob([(300, 210, 40), (340, 170, 34), (60, 230, 30), (30, 190, 24), (350, 110, 22)],
                "#a878c8", extra='opacity="0.75"')
    # hind legs folded, body, belly
    out += ellipse(300, 330, 80, 52, skin, sw=SW)
    out += ellipse(200, 290, 150, 96, skin, sw=SW)
    out += ellipse(180, 320, 96, 58, belly, sw=4)
    for x, y, r in ((240, 230, 9), (290, 250, 12), (200, 214, 7), (320, 290, 9), (150, 236, 8),
                    (262, 280, 7), (300, 330, 10), (270, 350, 7)):
        out += circle(x, y, r, "#8aa850", sw=3)
    # front legs
    out += tube("M120,320 L96,376", skin, 30) + tube("M232,330 L236,378", skin, 30)
    for fx in (96, 236):
        out += path(f"M{fx - 34},390 l12,-18 l10,8 l10,-12 l10,12 l10,-8 l12,18Z", skin, sw=4)
    # head: wide mouth, bulging eyes
    out += path("M60,250 Q200,300 330,226", "none", stroke=INK, sw=7)
    out += circle(130, 186, 34, skin, sw=SW) + circle(214, 176, 34, skin, sw=SW)
    out += eye(126, 182, 22, white="#f0d030", look=-0.2, slit=True)
    out += eye(208, 172, 22, white="#f0d030", look=-0.2, slit=True)
    out += path("M84,262 Q70,290 96,292", "none", stroke=INK, sw=5)
    return out


def skeleton_samurai():
    """骸骨武者: a skeleton in rotten armour under a broken helmet, blue ghost fire in its eyes,
    a snapped sword in its hand."""
    bone, armour = "#e6dfc6", "#564c44"
    out = ""
    for x, h in ((80, 70), (320, 90), (360, 60)):
        out += flame(x, 380, 40, h, "#5ab8ff", "#d8f0ff", lean=0.1)
    # bony legs
    for d in ("M180,310 L168,350 L160,382", "M232,310 L244,350 L252,382"):
        out += tube(d, bone, 14)
    out += circle(168, 350, 9, bone, sw=4) + circle(244, 350, 9, bone, sw=4)
    out += ellipse(152, 386, 22, 7, bone, sw=4) + ellipse(262, 386, 22, 7, bone, sw=4)
    # torn skirt plates, ribs, broken breastplate
    out += path("M144,282 L276,282 L270,320 L254,306 L236,330 L214,306 L190,334 L170,306 L150,322Z",
                armour, sw=5)
    out += tube("M206,180 L206,290", bone, 12)
    for k in range(4):
        y = 196 + k * 20
        out += path(f"M206,{y} Q{160 + k * 3},{y - 4} {166 + k * 4},{y + 14}", "none", stroke=INK, sw=12)
        out += path(f"M206,{y} Q{160 + k * 3},{y - 4} {166 + k * 4},{y + 14}", "none", stroke=bone, sw=6)
        out += path(f"M206,{y} Q{252 - k * 3},{y - 4} {246 - k * 4},{y + 14}", "none", stroke=INK, sw=12)
        out += path(f"M206,{y} Q{252 - k * 3},{y - 4} {246 - k * 4},{y + 14}", "none", stroke=bone, sw=6)
    out += path("M230,178 L280,184 L274,250 L250,240 L254,212 L230,206Z", armour, sw=5)
    out += path("M140,180 L178,176 L176,206 L150,214Z", armour, sw=5)
    # arms of bone; the near hand holds the broken sword
    out += tube("M268,196 L288,250 L262,290", bone, 12)
    out += tube("M150,192 L120,230 L100,210", bone, 12)
    out += circle(100, 210, 10, bone, sw=4)
    out += path("M96,206 L70,150 L60,132 L76,140 L66,120 L82,128 L104,200Z", STEEL, sw=4)
    out += tube("M102,214 L112,240", "#3a2a22", 9, sw=3) + ellipse(100, 210, 12, 5, "#8a7a50", sw=3,
                                                                   extra='transform="rotate(-65 100 210)"')
    # skull under a broken helmet
    out += circle(206, 120, 54, bone, sw=SW)
    out += path("M170,160 L242,160 L236,194 L176,194Z", bone, sw=5)
    for x in range(180, 236, 10):
        out += line(x, 166, x, 190, INK, 3)
    out += ellipse(178, 122, 16, 18, INK, stroke=None) + ellipse(222, 120, 16, 18, INK, stroke=None)
    out += circle(176, 124, 6, "#6ad0ff", stroke=None) + circle(220, 122, 6, "#6ad0ff", stroke=None)
    out += path("M198,142 l-8,14 l14,0Z", INK, stroke=None)
    out += path("M150,106 Q152,60 208,56 Q262,58 264,108 L240,96 L232,110 L214,92 L196,104 L180,90 L166,108Z",
                armour, sw=5)
    out += path("M226,60 Q244,30 264,24 Q250,44 240,64Z", "#8a7a50", sw=4)  # the crest, half gone
    out += path("M244,74 l10,12 M180,70 l-6,14", "none", stroke=INK, sw=3)
    return out


def nine_tailed_fox():
    """九尾狐 玉藻: a golden-white fox with nine tails fanned behind her, red marks on her face and
    fox fire floating before her."""
    fur, tip, mark = "#f2dea6", WHITE, RED
    out = ""
    for k in range(9):
        a = math.radians(-70 + k * 16)
        ex, ey = 270 + 150 * math.sin(a), 270 - 160 * math.cos(a)
        mx, my = 270 + 90 * math.sin(a + 0.4), 270 - 90 * math.cos(a + 0.4)
        out += tube(f"M270,280 Q{mx:.1f},{my:.1f} {ex:.1f},{ey:.1f}", fur, 36)
        out += circle(ex, ey, 19, tip, sw=4)
    # legs and body, a fox on all fours
    out += tube("M150,300 L140,376", "#e2c88a", 20) + tube("M266,310 L280,376", "#e2c88a", 20)
    out += ellipse(220, 292, 90, 48, fur, sw=SW)
    out += tube("M180,310 L176,380", fur, 22) + tube("M236,316 L240,382", fur, 22)
    for fx in (140, 176, 240, 280):
        out += ellipse(fx - 4, 384 if fx in (176, 240) else 380, 14, 7, WHITE, sw=4)
    out += path("M146,296 Q160,326 200,324", "none", stroke=WHITE, sw=8)
    # head: tall ears, a long snout to the left, slanted eyes, red marks
    out += path("M112,160 L112,92 L150,140Z", fur, sw=SW) + path("M156,140 L186,82 L196,156Z", fur, sw=SW)
    out += path("M120,146 L120,110 L140,136Z M166,140 L182,104 L186,148Z", "#e88a7a", stroke=None)
    out += circle(158, 190, 48, fur, sw=SW)
    out += path("M124,176 L58,206 Q54,218 66,222 L130,226Z", fur, sw=5)
    out += circle(158, 190, 44, fur, stroke=None) + path("M126,182 L70,208 L128,220Z", fur, stroke=None)
    out += ellipse(60, 212, 8, 7, INK, stroke=None)
    out += path("M122,180 q14,-10 28,-4", "none", stroke=INK, sw=5) + path("M160,178 q12,-10 26,-4", "none", stroke=INK, sw=5)
    out += path("M126,168 q10,-14 24,-14 M164,166 q8,-14 22,-12", "none", stroke=mark, sw=5)
    out += path("M146,140 l8,16 l8,-16", "none", stroke=mark, sw=4)
    out += path("M74,222 Q100,232 128,226", "none", stroke=INK, sw=4)
    # fox fire and the fox ball
    out += circle(58, 300, 24, "url(#foxfire)", stroke="#7ac8ff", sw=4)
    out += circle(52, 292, 7, WHITE, stroke=None)
    for x, y in ((40, 130), (90, 60)):
        out += flame(x, y, 26, 44, "#9ad8ff", "#ffffff", lean=0.2)
    return out


def ox_demon():
    """牛鬼: an ox-headed demon of the coast: dark hide, great curved horns, a ring through his
    nose, a spiked club, waves around his feet."""
    hide, horn = "#3e4260", "#e8dcc0"
    out = ""
    out += tube("M180,310 L166,372", hide, 40) + tube("M238,310 L254,372", hide, 40)
    out += path("M150,280 L268,280 L262,330 L156,330Z", "#f0b830", sw=5)
    out += tiger_cloth(150, 282, 118, 46)
    out += path("M132,176 Q206,150 280,176 L270,290 L146,290Z", hide, sw=SW)
    out += path("M170,200 q36,20 72,0", "none", stroke="#5a5e80", sw=5)
    out += path("M176,232 q30,14 60,0", "none", stroke="#5a5e80", sw=5)
    # the club raised in the near hand
    out += tube("M100,250 L62,40", "#4a3e34", 28)
    for k in range(5):
        out += circle(96 - k * 7.6, 222 - k * 40, 5, STEEL_LIGHT, sw=3)
    out += tube("M150,192 Q100,220 92,232", hide, 34)
    out += circle(94, 236, 18, hide, sw=4)
    out += tube("M262,196 Q290,260 250,286", hide, 32)
    # ox head: horns, muzzle, nose ring
    out += path("M158,86 Q86,70 70,6 Q110,42 166,60Z", horn, sw=SW)
    out += path("M250,80 Q320,60 340,0 Q300,40 240,56Z", horn, sw=SW)
    out += ellipse(204, 112, 62, 56, hide, sw=SW)
    out += path("M130,100 L104,84 L128,120Z M274,96 L302,84 L282,120Z", hide, sw=4)  # ears
    out += ellipse(180, 152, 50, 34, "#8a7a8a", sw=5)
    out += ellipse(162, 150, 7, 10, INK, stroke=None) + ellipse(196, 150, 7, 10, INK, stroke=None)
    out += circle(180, 176, 16, "none", stroke=INK, sw=9) + circle(180, 176, 16, "none", stroke=GOLD, sw=4)
    out += glow_eye(168, 104, 9, "#ff3a2a") + glow_eye(222, 102, 9, "#ff3a2a")
    out += brow(150, 88, 186, 98, 9) + brow(206, 96, 240, 84, 9)
    out += path("M144,170 l-4,18 l12,-10Z M214,170 l4,18 l-12,-10Z", PAPER, sw=3)
    # waves
    for x in (30, 130, 250, 350):
        out += path(f"M{x - 50},{GROUND} Q{x - 30},{GROUND - 40} {x},{GROUND - 30} Q{x + 26},{GROUND - 26} "
                    f"{x + 14},{GROUND - 8} Q{x + 40},{GROUND - 10} {x + 50},{GROUND}Z", "#4a8ac8", sw=4)
        out += path(f"M{x - 14},{GROUND - 26} q14,-6 20,6", "none", stroke=WHITE, sw=4)
    return out


def god_body(skin, shade, arms):
    """The wind and thunder gods are a pair: one build over their clouds, a tiger-skin cloth,
    arms raised along the two paths given."""
    out = tube("M176,290 L150,330", skin, 30) + tube("M236,290 L268,330", skin, 30)
    out += path("M150,180 Q206,160 262,180 L256,280 L156,280Z", skin, sw=SW)
    out += path("M176,206 q30,16 60,0", "none", stroke=shade, sw=5)
    out += tiger_cloth(152, 262, 108, 40)
    return out + "".join(tube(d, skin, 28) for d in arms)


def god_head(skin, hair, horns):
    """A god's head: wild hair, horns, glaring eyes and a fanged grin."""
    out = blob([(250, 100, 36), (221, 75, 32), (176, 78, 28), (262, 140, 30), (150, 96, 22)], hair)
    out += circle(200, 128, 50, skin, sw=SW)
    out += path(horns, GOLD_LIGHT, sw=3)
    out += eye(170, 122, 11, white="#ffe060") + eye(208, 120, 11, white="#ffe060")
    out += brow(150, 102, 182, 110, 9) + brow(196, 108, 228, 98, 9)
    out += path("M164,149 Q190,174 218,149 Q190,159 164,149Z", "#5a1a10", sw=4)
    return out + path("M172,151 l4,8 l4,-7 M204,151 l4,7 l4,-8", WHITE, sw=2)


def wind_god():
    """风神: the green god of wind on his cloud, his wind bag swelling over his head."""
    skin, hair = "#5aa050", "#c83a22"
    out = ""
    # the wind bag, arched over the head, held at both ends
    out += path("M70,150 Q60,20 200,16 Q340,20 330,150 Q300,70 200,66 Q100,70 70,150Z", "#f2eee2", sw=SW)
    out += path("M90,110 Q120,50 200,42", "none", stroke="#c8c2b0", sw=5)
    for x, y in ((60, 180), (30, 120), (340, 190)):
        out += wind(x - 20, y, 48, "#d8f0ff", 6)
    # scarf
    out += tube("M150,200 Q60,240 40,300", "#6a8ad8", 14) + tube("M262,200 Q350,250 366,320", "#6a8ad8", 14)
    out += god_body(skin, "#3a7a34", ("M156,190 Q96,170 78,140", "M256,190 Q316,170 322,140"))
    out += circle(76, 140, 15, skin, sw=4) + circle(324, 140, 15, skin, sw=4)
    out += cloud(200, 350, 300, WHITE)
    return out + god_head(skin, hair, "M172,86 l-6,-24 l18,18Z M216,82 l8,-24 l6,26Z")


def thunder_god():
    """雷神: the white-skinned god of thunder on his cloud, a ring of drums behind him and a
    drumstick in each hand, lightning all around."""
    skin, hair, drum = "#efe8da", "#2a2a3a", "#c8302a"
    out = ""
    # the ring of drums
    out += circle(200, 160, 150, "none", stroke=INK, sw=16) + circle(200, 160, 150, "none", stroke=GOLD, sw=8)
    for k in range(8):
        a = math.radians(-200 + k * 220 / 7)
        x, y = 200 + 150 * math.cos(a), 160 + 150 * math.sin(a)
        out += circle(x, y, 26, drum, sw=5) + circle(x, y, 16, PAPER, sw=3)
        out += path(f"M{x},{y - 10} a10,10 0 0 1 0,20 a5,5 0 0 1 0,-10 a5,5 0 0 0 0,-10Z", drum, stroke=None)
    for pts in (((40, 40), (70, 90), (54, 94), (84, 150)), ((360, 30), (330, 90), (350, 92), (316, 150))):
        out += path("M" + " L".join(f"{x},{y}" for x, y in pts), "none", stroke=INK, sw=12)
        out += path("M" + " L".join(f"{x},{y}" for x, y in pts), "none", stroke="#ffe040", sw=6)
    out += god_body(skin, "#c8bca0", ("M156,192 Q104,200 90,160", "M256,192 Q310,210 318,176"))
    for hx, hy, tx, ty in ((90, 158, 54, 100), (318, 174, 350, 112)):
        out += tube(f"M{hx},{hy} L{tx},{ty}", WOOD_LIGHT, 8, sw=4) + circle(tx, ty, 10, WOOD, sw=4)
        out += circle(hx, hy, 15, skin, sw=4)
    out += cloud(200, 350, 300, "#d8d8e8")
    return out + god_head(skin, hair, "M176,82 l-10,-30 l22,22Z M214,80 l10,-30 l6,32Z")


def golden_garuda():
    """幻之金翅鸟: the golden-winged bird of legend, wings spread wide, a red crest and a tail of
    flame-coloured plumes."""
    gold, deep, red = "#f2c23a", "#c8861a", "#d83a22"
    out = ""
    # tail plumes: long flame-coloured feathers, each with an eye at its end
    for k, a in enumerate((14, 32, 50, 68)):
        r = math.radians(a)
        fx, fy = 240 + 80 * math.cos(r), 290 + 80 * math.sin(r)
        out += group(ellipse(fx, fy, 84, 17, red if k % 2 else deep, sw=5) +
                     ellipse(fx + 58, fy, 16, 11, GOLD_LIGHT, sw=3) + circle(fx + 60, fy, 5, "#2a6ab8", stroke=None),
                     f"rotate({a} {fx:.1f} {fy:.1f})")
    # wings spread: broad feathers fanned from each shoulder
    for angles in ((176, 193, 210, 227, 244), (4, 347, 330, 313, 296)):
        for k, a in enumerate(angles):
            r = math.radians(a)
            length = 190 - k * 14
            fx, fy = 205 + length * 0.5 * math.cos(r), 205 + length * 0.5 * math.sin(r)
            out += group(ellipse(fx, fy, length / 2 + 10, 22, deep if k % 2 else gold, sw=5),
                         f"rotate({a} {fx:.1f} {fy:.1f})")
            tx, ty = 205 + (length + 4) * math.cos(r), 205 + (length + 4) * math.sin(r)
            out += circle(tx, ty, 8, red, sw=3)
    # legs, talons
    out += tube("M190,300 L176,376", GOLD_LIGHT, 16) + tube("M226,300 L238,376", GOLD_LIGHT, 16)
    for fx in (176, 238):
        out += path(f"M{fx - 22},388 l18,-12 l4,14 l4,-14 l18,12", "none", stroke=INK, sw=6)
    # body
    out += ellipse(210, 250, 60, 72, gold, sw=SW)
    out += ellipse(196, 262, 34, 48, "#fbe6a0", sw=4)
    for y in (236, 256, 276):
        out += path(f"M176,{y} q20,10 40,0", "none", stroke=deep, sw=4)
    out += rect(160, 192, 100, 14, red, rx=6, sw=4) + circle(210, 199, 8, "#2a6ab8", sw=3)
    # head: crest, hooked beak to the left
    out += path("M210,100 Q230,40 270,24 Q250,60 262,70 Q290,50 316,56 Q276,80 240,110Z", red, sw=5)
    out += circle(200, 130, 44, gold, sw=SW)
    out += path("M164,112 Q120,110 106,140 Q126,130 130,150 L166,150Z", "#f6e0a0", sw=5)
    out += path("M106,140 Q112,158 124,160", "none", stroke=INK, sw=4)
    out += eye(178, 122, 10, white="#ffffff", look=-0.3)
    out += brow(160, 104, 196, 112, 8, red) + brow(160, 104, 196, 112, 3)
    out += circle(236, 120, 8, "#2a6ab8", sw=3)
    return out


def eight_headed_serpent():
    """八岐大蛇: eight serpent heads on long necks rising from one coiled body, red eyes and
    forked tongues."""
    scale, dark, belly = "#4e7a46", "#2e5028", "#d8d49a"
    out = ""
    heads = [(74, 150, 1.2), (330, 80, 1.15), (136, 66, 1.2), (272, 140, 1.25), (214, 46, 1.2),
             (336, 214, 1.15), (66, 258, 1.2), (178, 172, 1.4)]
    # coiled body
    out += ellipse(210, 352, 170, 44, dark, sw=SW)
    out += ellipse(200, 340, 140, 34, scale, sw=SW)
    for i, (hx, hy, s) in enumerate(heads):
        colour = dark if i < 5 else scale
        bx = 120 + i * 24
        out += tube(f"M{bx},340 Q{(bx + hx) / 2 + (30 if hx > bx else -30)},{(340 + hy) / 2 + 40} {hx},{hy}", colour, 30 * s)
        out += path(f"M{bx},336 Q{(bx + hx) / 2 + (30 if hx > bx else -30)},{(340 + hy) / 2 + 40} {hx},{hy}",
                    "none", stroke=belly, sw=8 * s, extra='stroke-dasharray="6 10"')
        # the head, looking left
        g = ""
        g += path("M0,0 Q-10,-26 20,-28 Q40,-26 44,-6 Q44,12 20,14 L-30,10 Q-44,6 -44,-4 Q-30,-12 0,0Z",
                  colour, sw=4)
        g += path("M-40,4 Q-10,16 22,12", "none", stroke=belly, sw=3)
        g += path("M-44,-2 L-20,4", "none", stroke=INK, sw=3)
        g += path("M-44,2 l-16,4 l6,-4 l-6,-4Z", RED, stroke=RED, sw=2)
        g += ellipse(8, -12, 7, 5, "#ff3020", sw=3) + ellipse(6, -12, 2, 4, INK, stroke=None)
        g += path("M20,-26 l10,-12 l4,14Z", PAPER, sw=2.5)
        out += group(g, f"translate({hx},{hy}) scale({s})")
    return out


# id: drawing, aura colour, the icon's close-up (centre x, centre y, radius in the picture)
BOSSES = {
    1: (bandit_chief, "#f0c080", (190, 128, 92)),
    2: (kappa_king, "#9ad8ff", (180, 132, 96)),
    3: (great_tengu, "#c0e0a0", (168, 128, 100)),
    4: (iron_general, "#b8c8e0", (200, 120, 104)),
    5: (snow_woman, "#cfefff", (184, 120, 92)),
    6: (earth_spider, "#e0c890", (170, 250, 100)),
    7: (oni_warrior, "#d0a0ff", (200, 130, 104)),
    8: (demon_king, "#ff6050", (200, 130, 100)),
    9: (lantern_boy, "#ffd090", (170, 236, 110)),
    10: (calico_cat, "#ffe0a0", (200, 140, 100)),
    11: (spider_woman, "#e0a0e8", (200, 124, 96)),
    12: (cloth_spirit, "#a8b8e8", (96, 146, 84)),
    13: (fire_wheel, "#ffb060", (200, 232, 120)),
    14: (tanuki_general, "#d8e8a0", (200, 130, 100)),
    15: (giant_toad, "#c8a8e0", (180, 220, 110)),
    16: (skeleton_samurai, "#a0d0ff", (206, 130, 96)),
    17: (nine_tailed_fox, "#ffe0b0", (150, 190, 110)),
    18: (ox_demon, "#90b8e0", (200, 110, 110)),
    19: (wind_god, "#b0f0c0", (200, 140, 110)),
    20: (thunder_god, "#fff0a0", (200, 140, 110)),
    21: (golden_garuda, "#fff0a0", (190, 150, 120)),
    22: (eight_headed_serpent, "#c0e890", (200, 170, 150)),
}

DEFS = (rad_grad("paperglow", [(0, "#fff0b0", 1), (0.7, "#ffb040", 1), (1, "#e07a20", 1)]) +
        rad_grad("foxfire", [(0, "#ffffff", 1), (0.6, "#bfe8ff", 1), (1, "#6ab0ff", 1)]))


def drawing(bid):
    return BOSSES[bid][0]()


def boss_picture(bid):
    _, aura, _ = BOSSES[bid]
    defs = DEFS + rad_grad("aura", [(0, aura, 0.85), (0.6, aura, 0.35), (1, aura, 0)])
    out = circle(200, 210, 190, "url(#aura)", stroke=None)
    out += ellipse(200, GROUND - 2, 150, 10, INK, stroke=None, extra='opacity="0.3"')
    out += drawing(bid)
    return svg(400, 400, out, defs)


def boss_icon(bid):
    """The head and shoulders of the battle picture, on a disc of the boss's colour."""
    _, aura, (cx, cy, r) = BOSSES[bid]
    k = 54 / r
    inner = circle(60, 60, 54, aura, stroke=None)
    inner += circle(60, 60, 40, WHITE, stroke=None, extra='opacity="0.35"')
    inner += group(drawing(bid), f"translate({60 - cx * k:.2f},{60 - cy * k:.2f}) scale({k:.4f})")
    out = f'<clipPath id="disc"><circle cx="60" cy="60" r="54"/></clipPath>'
    out += f'<g clip-path="url(#disc)">{inner}</g>'
    out += circle(60, 60, 54, "none", sw=3)
    out += circle(60, 60, 57, "none", stroke=GOLD, sw=3)
    return svg(120, 120, out, DEFS)
