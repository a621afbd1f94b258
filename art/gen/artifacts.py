"""The 21 artifacts, each drawn as the thing its name says (赤鬼的大太刀 a great sword, 天狗的羽扇
a feather fan, 女郎蜘蛛的毒针 a poison needle, ...), on a soft glow in a 100 x 100 picture. Most
are spoils of a boss and carry that boss's colours."""
import math
from svgkit import *

SW = 3  # outline of pictures of 120 px and less


def great_sword():
    """赤鬼的大太刀: a long curved blade with a red hilt, the bandit chief's."""
    out = path("M27,72 Q54,38 94,6 Q72,52 38,82Z", STEEL_LIGHT, sw=SW)
    out += path("M40,66 Q62,40 84,18", "none", stroke=WHITE, sw=2)
    out += line(10, 94, 30, 76, INK, 11) + line(10, 94, 30, 76, RED, 6)
    for t in (0.25, 0.55, 0.85):
        out += line(10 + 20 * t - 3, 94 - 18 * t - 3, 10 + 20 * t + 3, 94 - 18 * t + 3, GOLD, 2)
    return out + ellipse(33, 73, 11, 5, GOLD, sw=SW, extra='transform="rotate(-42 33 73)"')


def water_mirror():
    """河童的水镜: a round bronze mirror whose face is rippling water, a drop falling on it."""
    out = rect(43, 78, 14, 18, "#5aa048", rx=3, sw=SW)
    out += circle(50, 48, 36, "#b0863a", sw=SW)
    out += circle(50, 48, 28, "#7ac8e8", sw=SW)
    for r in (8, 15, 22):
        out += ellipse(50, 54, r, r * 0.35, "none", stroke=WHITE, sw=2, extra='opacity="0.9"')
    out += path("M50,14 Q56,26 50,30 Q44,26 50,14Z", "#bfe8ff", sw=2)
    return out + ellipse(38, 36, 6, 3, WHITE, stroke=None, extra='transform="rotate(-35 38 36)"')


def feather_fan():
    """天狗的羽扇: the tengu's fan of long feathers on a red handle."""
    out = line(50, 92, 50, 64, INK, 9) + line(50, 92, 50, 64, RED, 5)
    for k, a in enumerate(range(-60, 61, 15)):
        r = math.radians(a)
        tx, ty = 50 + 46 * math.sin(r), 66 - 52 * math.cos(r)
        mx, my = 50 + 26 * math.sin(r), 66 - 30 * math.cos(r)
        px, py = 7 * math.cos(r), 7 * math.sin(r)
        out += path(f"M50,66 Q{mx - px:.1f},{my - py:.1f} {tx:.1f},{ty:.1f} Q{mx + px:.1f},{my + py:.1f} 50,66Z",
                    "#f2eee2" if k % 2 else "#d0cab6", sw=2.5)
        out += circle(tx - 3 * math.sin(r), ty + 3 * math.cos(r), 3.5, INK, stroke=None)
    return out + circle(50, 66, 7, GOLD, sw=SW)


def war_fan():
    """铁斋的军配: a general's command fan, black lacquer with a red sun."""
    out = line(50, 96, 50, 70, INK, 9) + line(50, 96, 50, 70, WOOD, 5)
    out += path("M50,72 C16,66 12,18 36,8 L64,8 C88,18 84,66 50,72Z", "#23232a", sw=SW)
    out += circle(50, 38, 16, RED, sw=2.5) + circle(50, 38, 22, "none", stroke=GOLD, sw=2.5)
    return out + circle(50, 72, 5, GOLD, sw=2)


def hairpin():
    """冰华的发簪: a silver hairpin crowned with a snowflake, a string of icy beads hanging."""
    out = line(78, 92, 36, 30, INK, 7) + line(78, 92, 36, 30, STEEL_LIGHT, 3)
    for a in range(0, 180, 30):
        dx, dy = 20 * math.cos(math.radians(a)), 20 * math.sin(math.radians(a))
        out += line(32 - dx, 26 - dy, 32 + dx, 26 + dy, INK, 7)
    for a in range(0, 180, 30):
        dx, dy = 20 * math.cos(math.radians(a)), 20 * math.sin(math.radians(a))
        out += line(32 - dx, 26 - dy, 32 + dx, 26 + dy, "#bfe6ff", 3)
    out += circle(32, 26, 7, "#8ec2e6", sw=2.5)
    out += line(40, 36, 46, 62, INK, 1.5)
    for y in (48, 56, 64):
        out += circle(44 + (y - 48) * 0.2, y, 3.5, "#dff4ff", sw=1.5)
    return out


def silk_reel():
    """土蜘蛛的丝卷: a wooden reel wound thick with white spider silk, a loose thread trailing."""
    out = rect(26, 16, 48, 10, WOOD, rx=3, sw=SW) + rect(26, 74, 48, 10, WOOD, rx=3, sw=SW)
    out += rect(32, 26, 36, 48, "#f4f2ec", rx=6, sw=SW)
    for y in range(32, 72, 6):
        out += path(f"M34,{y} Q50,{y + 4} 66,{y}", "none", stroke="#c8c4b8", sw=2)
    out += path("M66,58 Q88,62 84,80 Q80,94 92,96", "none", stroke=INK, sw=4)
    out += path("M66,58 Q88,62 84,80 Q80,94 92,96", "none", stroke="#f4f2ec", sw=2)
    return out


def red_armour():
    """修罗的赤甲: a blood-red breastplate laced with gold."""
    out = path("M18,30 L34,18 L66,18 L82,30 L76,50 L24,50Z", "#c42a22", sw=SW)
    for i in range(4):
        y = 50 + i * 11
        out += rect(24 + i, y, 52 - 2 * i, 11, "#c42a22", rx=2, sw=2.5)
        for x in range(32 + i, 76 - i, 9):
            out += line(x, y + 2, x, y + 9, GOLD, 2)
    out += path("M36,18 Q50,34 64,18", "none", stroke=GOLD, sw=3)
    return out + circle(50, 36, 6, GOLD, sw=2)


def black_seal():
    """魔王的黑印: the demon king's black seal and the red mark it leaves, a black flame on top."""
    out = rect(14, 70, 60, 24, PAPER, rx=2, sw=2)
    out += rect(20, 74, 22, 16, "none", stroke=RED, sw=3) + line(25, 82, 37, 82, RED, 3)
    out += path("M58,18 Q48,4 54,0 Q64,10 66,2 Q76,14 70,22Z", "#2a1024", stroke=RED, sw=2)
    out += rect(48, 40, 40, 30, "#1c1a22", rx=3, sw=SW)
    out += path("M56,40 Q54,22 68,20 Q82,22 80,40Z", "#1c1a22", sw=SW)
    out += rect(48, 62, 40, 8, RED_DARK, sw=2)
    return out


def ghost_lantern():
    """鬼火提灯: a paper lantern with a blue ghost fire burning inside."""
    out = line(50, 2, 50, 14, INK, 3)
    out += ellipse(50, 54, 30, 36, "#f6e6b8", sw=SW)
    out += path("M50,76 Q34,62 42,46 Q46,56 50,40 Q56,54 60,46 Q66,62 50,76Z", "#6ac0ff", sw=2)
    out += path("M50,72 Q44,64 48,56 Q52,62 54,56 Q56,66 50,72Z", WHITE, stroke=None)
    for dy in (-22, 22):
        w = 30 * math.sqrt(1 - (dy / 36) ** 2)
        out += line(50 - w + 3, 54 + dy, 50 + w - 3, 54 + dy, "#b08a4a", 2)
    return out + rect(34, 14, 32, 8, INK, rx=2, stroke=None) + rect(34, 86, 32, 8, INK, rx=2, stroke=None)


def cat_bell():
    """猫又的铃铛: a round gold bell on a red cord."""
    out = path("M20,30 Q50,50 80,30", "none", stroke=INK, sw=9) + path("M20,30 Q50,50 80,30", "none", stroke=RED, sw=5)
    out += circle(50, 62, 26, GOLD, sw=SW)
    out += ellipse(42, 52, 8, 5, GOLD_LIGHT, stroke=None, extra='transform="rotate(-30 42 52)"')
    out += line(26, 64, 74, 64, INK, 3)
    out += circle(50, 76, 5, INK, stroke=None) + line(50, 76, 50, 86, INK, 3)
    return out + rect(44, 34, 12, 8, "#b0862a", rx=2, sw=2)


def poison_needle():
    """女郎蜘蛛的毒针: a long needle dripping purple poison."""
    out = line(14, 88, 84, 16, INK, 8) + line(14, 88, 84, 16, STEEL_LIGHT, 4)
    out += circle(18, 84, 6, "none", stroke=INK, sw=3)
    out += path("M84,16 Q96,30 88,38 Q80,34 84,16Z", "#a040e0", sw=2)
    out += path("M76,40 Q84,54 78,60 Q70,56 76,40Z", "#a040e0", sw=2)
    out += path("M60,56 Q68,70 62,76 Q54,72 60,56Z", "#a040e0", sw=2)
    return out


def head_cloth():
    """一反木绵的头巾: a white head cloth wrapped into a hood, knotted at the back, its two ends
    flying."""
    cloth, fold = "#f8f4e8", "#d0cabc"
    out = path("M74,58 Q92,52 98,62 Q88,66 90,78 Q80,70 72,66Z", cloth, sw=SW)
    out += path("M72,62 Q86,76 82,94 Q72,84 66,68Z", cloth, sw=SW)
    out += path("M14,74 Q10,24 48,18 Q84,18 80,62 Q60,54 40,62 Q26,68 14,74Z", cloth, sw=SW)
    out += path("M22,52 Q44,40 76,46", "none", stroke=fold, sw=2.5)
    out += path("M30,30 Q50,28 66,40", "none", stroke=fold, sw=2.5)
    out += path("M14,74 Q40,58 80,62", "none", stroke=INK, sw=8) + path("M14,74 Q40,58 80,62", "none", stroke="#6a8ad8", sw=4)
    return out + circle(76, 62, 7, cloth, sw=SW)

def fire_wheel():
    """轮入道的车轮: a cart wheel with flames on its rim."""
    out = ""
    for k in range(8):
        a = math.radians(k * 45 + 20)
        x, y = 50 + 36 * math.cos(a), 52 + 36 * math.sin(a)
        out += circle(x, y, 12, "#ff7a1a", stroke=None)
    out += circle(50, 52, 34, "#6a4226", sw=SW) + circle(50, 52, 24, "none", sw=SW)
    for k in range(8):
        a = math.radians(k * 45)
        out += line(50 + 8 * math.cos(a), 52 + 8 * math.sin(a), 50 + 24 * math.cos(a), 52 + 24 * math.sin(a), INK, 7)
        out += line(50 + 8 * math.cos(a), 52 + 8 * math.sin(a), 50 + 24 * math.cos(a), 52 + 24 * math.sin(a), "#9a6a3f", 3)
    return out + circle(50, 52, 9, GOLD, sw=SW)


def tea_kettle():
    """文福的茶釜: a round iron tea kettle with its lid and a bail handle."""
    out = path("M24,40 Q50,-4 76,40", "none", stroke=INK, sw=7) + path("M24,40 Q50,-4 76,40", "none", stroke=STEEL, sw=3)
    out += path("M14,60 L2,50 L6,66Z", "#3a3a42", sw=SW)
    out += ellipse(50, 64, 40, 28, "#3a3a42", sw=SW)
    out += rect(28, 34, 44, 10, "#4a4a52", rx=4, sw=SW) + circle(50, 32, 5, "#5a5a62", sw=2)
    for x in (34, 50, 66):
        out += circle(x, 64, 3, "#5a5a62", stroke=None)
    return out + rect(16, 56, 8, 10, "#5a5a62", sw=2) + rect(76, 56, 8, 10, "#5a5a62", sw=2)


def oil_jar():
    """大蛤蟆的油壶: a glazed clay oil jar, a drop of oil running down."""
    out = path("M36,26 L64,26 L62,34 Q86,44 84,68 Q80,92 50,92 Q20,92 16,68 Q14,44 38,34Z", "#8a5a2a", sw=SW)
    out += path("M22,58 Q50,66 78,58 L80,70 Q50,78 20,70Z", "#5d7d36", stroke=None)
    out += rect(32, 16, 36, 10, "#c8a46a", rx=3, sw=SW)
    out += path("M64,34 Q68,44 66,50 Q62,44 64,34Z", "#f0c040", sw=2)
    return out + ellipse(34, 50, 5, 9, WHITE, stroke=None, extra='opacity="0.5"')


def broken_sword():
    """骸骨武者的断刀: a sword snapped halfway, its jagged end and the broken tip beside it."""
    out = path("M30,70 Q44,52 58,36 L62,44 L56,46 L60,52 Q48,62 36,76Z", STEEL, sw=SW)
    out += path("M70,30 Q82,18 92,8 Q86,22 76,36 L72,30 L68,34Z", STEEL, sw=SW)
    out += line(10, 92, 30, 72, INK, 11) + line(10, 92, 30, 72, "#3a2a22", 6)
    return out + ellipse(33, 72, 11, 5, "#8a7a50", sw=SW, extra='transform="rotate(-45 33 72)"')


def fox_orb():
    """玉藻的狐玉: the fox's jewel, a pearl rising to a flaming tip, with fox fire at its sides."""
    out = ""
    for k in (-1, 1):
        x = 50 + k * 34
        out += path(f"M{x},84 Q{x - 10 * k},70 {x - 2 * k},58 Q{x + 2 * k},66 {x + 6 * k},62 Q{x + 10 * k},76 {x},84Z",
                    "#7ac8ff", sw=2)
    out += path("M50,8 Q54,22 66,34 Q84,50 76,72 Q68,90 50,90 Q32,90 24,72 Q16,50 34,34 Q46,22 50,8Z",
                "#fff6dc", sw=SW)
    out += path("M50,8 Q54,22 66,34 Q62,30 50,36 Q40,30 34,34 Q46,22 50,8Z", "#f6b84a", sw=2)
    out += path("M56,44 Q70,54 64,72", "none", stroke="#f0c870", sw=3)
    return out + ellipse(38, 56, 6, 11, WHITE, stroke=None)

def ox_horn():
    """牛鬼的角: a great curved horn, ivory shading to black at its root."""
    out = path("M22,84 Q12,40 56,18 Q82,8 92,16 Q70,20 58,36 Q44,56 50,84Z", "#efe4c8", sw=SW)
    out += path("M22,84 Q20,74 22,66 L50,70 Q48,76 50,84Z", "#3e4260", sw=SW)
    for t in (0.35, 0.55):
        out += path(f"M{20 + t * 20},{66 - t * 40} q12,6 22,0", "none", stroke="#c8b890", sw=2.5)
    return out


def wind_bag():
    """风神的风袋: the wind god's sack, tied at the neck, wind swirling out of it."""
    out = path("M40,30 Q10,44 16,70 Q24,94 54,92 Q84,90 86,64 Q88,40 60,30Z", "#f2eee2", sw=SW)
    out += path("M40,30 L36,18 L50,24 L62,16 L60,30Z", "#f2eee2", sw=SW)
    out += path("M38,30 Q50,36 62,30", "none", stroke=INK, sw=6) + path("M38,30 Q50,36 62,30", "none", stroke="#6a8ad8", sw=3)
    out += path("M30,56 Q48,50 66,58 M26,72 Q50,66 74,74", "none", stroke="#c8c2b0", sw=2.5)
    for y in (10, 22):
        out += path(f"M66,{y} q12,-6 22,0 q6,6 -2,8", "none", stroke="#8ac8ff", sw=3)
    return out


def thunder_drum():
    """雷神的太鼓: a red taiko drum with the triple comma on its face and gold studs."""
    out = rect(14, 34, 72, 46, "#c8302a", rx=12, sw=SW)
    out += ellipse(50, 34, 36, 12, PAPER, sw=SW)
    for x in range(22, 80, 9):
        out += circle(x, 40, 2, GOLD, stroke=None)
    for k in range(3):
        a = math.radians(k * 120)
        x, y = 50 + 6 * math.cos(a), 34 + 3 * math.sin(a)
        out += ellipse(x, y, 5, 3, "#c8302a", stroke=None)
    out += path("M70,20 L78,4 M30,20 L22,4", "none", stroke=INK, sw=6)
    out += path("M70,20 L78,4 M30,20 L22,4", "none", stroke=WOOD_LIGHT, sw=3)
    return out + path("M46,62 L56,50 L52,62 L60,60 L48,76 L52,64Z", "#ffe040", sw=1.5)


def kusanagi():
    """八岐大蛇的草薙剑: the sacred straight sword, two-edged, with a gold hilt, shining."""
    out = poly([(50, 4), (58, 18), (56, 66), (44, 66), (42, 18)], STEEL_LIGHT, sw=SW)
    out += line(50, 12, 50, 62, STEEL, 2)
    out += rect(30, 64, 40, 8, GOLD, rx=3, sw=SW)
    out += line(50, 72, 50, 90, INK, 10) + line(50, 72, 50, 90, GOLD, 5)
    out += circle(50, 94, 5, GOLD_LIGHT, sw=2)
    for x, y in ((20, 22), (80, 30), (78, 84)):
        out += poly(star(x, y, 9, 3, 4), WHITE, sw=1.5)
    return out


# id: drawing, the glow behind it
ARTIFACTS = {
    1: (great_sword, "#f0e0b0"), 2: (water_mirror, "#c8ecff"), 3: (feather_fan, "#d8f0c0"),
    4: (war_fan, "#e0e4f0"), 5: (hairpin, "#d8f2ff"), 6: (silk_reel, "#f0e0b0"),
    7: (red_armour, "#ffd0b0"), 8: (black_seal, "#ffb0a0"), 9: (ghost_lantern, "#c8ecff"),
    10: (cat_bell, "#ffe8b0"), 11: (poison_needle, "#f0c8ff"), 12: (head_cloth, "#d8e0ff"),
    13: (fire_wheel, "#ffd0a0"), 14: (tea_kettle, "#e0f0c0"), 15: (oil_jar, "#e8d8f0"),
    16: (broken_sword, "#d0e8ff"), 17: (fox_orb, "#fff0c8"), 18: (ox_horn, "#d0dcf0"),
    19: (wind_bag, GOLD), 20: (thunder_drum, GOLD), 21: (kusanagi, GOLD),
}


def artifact_picture(aid):
    draw, ring = ARTIFACTS[aid]
    defs = rad_grad("glow", [(0, ring, 0.9), (1, ring, 0)])
    return svg(100, 100, circle(50, 50, 48, "url(#glow)", stroke=None) + draw(), defs)
