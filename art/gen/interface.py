"""The interface kit and the pictures around the battle: panels, dialog, buttons, tab bar,
chest, loading mark, finger, how-to-play pages, cut-ins, tickets and banners."""
import math
from svgkit import *
from figures import SAMURAI, NINJA, SOHEI, SOLDIER_A, SOLDIER_B, body, head
import sprites


def seigaiha(colour):
    """Blue-ocean waves, the traditional pattern of the bars: overlapping fans of rings, each
    fan hiding the ones behind it."""
    fans = ""
    for cx, cy in ((0, 0), (40, 0), (20, 10), (0, 20), (40, 20)):
        fans += f'<circle cx="{cx}" cy="{cy}" r="20" fill="{colour}"/>'
        fans += "".join(f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="none" stroke="#ffffff" '
                        f'stroke-opacity="0.10" stroke-width="2"/>' for r in (18, 13, 8, 3))
    return f'<pattern id="waves" width="40" height="20" patternUnits="userSpaceOnUse">{fans}</pattern>'


def frame_box(w, h, body_col=PAPER, title=False):
    out = rect(4, 4, w - 8, h - 8, WOOD, rx=14, sw=4)
    out += rect(14, 14, w - 28, h - 28, body_col, rx=8, sw=3)
    for x, y in ((14, 14), (w - 14, 14), (14, h - 14), (w - 14, h - 14)):
        out += circle(x, y, 7, GOLD, sw=2.5)
    if title:
        out += path(f"M30,14 L{w - 30},14 L{w - 44},66 L44,66Z", RED, sw=3)
        out += line(52, 58, w - 52, 58, GOLD, 2)
    return out


def button(w, h, state):
    col = {"normal": RED, "pressed": RED_DARK, "disabled": "#7a7470"}[state]
    top = {"normal": "#e85a48", "pressed": "#a82a24", "disabled": "#9a948e"}[state]
    dy = 4 if state == "pressed" else 0
    out = rect(4, 8, w - 8, h - 12, INK, rx=16, stroke=None)
    out += rect(4, 4 + dy, w - 8, h - 12, col, rx=16, sw=4)
    out += rect(12, 10 + dy, w - 24, (h - 24) / 2, top, rx=10, stroke=None)
    out += rect(8, 8 + dy, w - 16, h - 20, "none", rx=12, stroke=GOLD if state != "disabled" else "#c8c2ba", sw=2.5)
    return svg(w, h, out)


def tab_button(icon, selected=False):
    w, h = 124, 116
    out = rect(4, 4, w - 8, h - 8, INDIGO if not selected else RED, rx=16, sw=4)
    out += rect(10, 10, w - 20, h - 20, "none", rx=12, stroke=GOLD, sw=3)
    cx, cy = w / 2, h / 2
    if icon == "status":  # helmet
        out += group(head(SAMURAI, 0, 0, r=22, sw=4), f"translate({cx},{cy + 10}) scale(1.2)")
    elif icon == "shop":  # coin purse
        out += path(f"M{cx - 30},{cy + 32} Q{cx - 40},{cy - 6} {cx - 14},{cy - 16} L{cx + 14},{cy - 16} "
                    f"Q{cx + 40},{cy - 6} {cx + 30},{cy + 32}Z", "#b23a8e", sw=4)
        out += path(f"M{cx - 16},{cy - 16} L{cx - 22},{cy - 32} L{cx + 22},{cy - 32} L{cx + 16},{cy - 16}", "#b23a8e", sw=4)
        out += circle(cx, cy + 10, 12, GOLD, sw=3) + rect(cx - 4, cy + 6, 8, 8, INK, stroke=None)
    elif icon == "battle":  # crossed swords
        for s in (-1, 1):
            out += group(path("M-4,34 L-4,-36 Q0,-46 4,-36 L4,34Z", STEEL_LIGHT, sw=3) +
                         rect(-12, 30, 24, 6, GOLD, sw=2.5) + rect(-4, 36, 8, 16, RED_DARK, sw=2.5),
                         f"translate({cx},{cy - 4}) rotate({s * 40})")
    elif icon == "boss":  # oni mask
        out += circle(cx, cy + 2, 32, RED, sw=4)
        out += poly([(cx - 22, cy - 20), (cx - 16, cy - 46), (cx - 6, cy - 26)], PAPER, sw=3)
        out += poly([(cx + 22, cy - 20), (cx + 16, cy - 46), (cx + 6, cy - 26)], PAPER, sw=3)
        out += path(f"M{cx - 20},{cy - 6} l12,6 M{cx + 20},{cy - 6} l-12,6", "none", sw=4)
        out += circle(cx - 12, cy + 2, 4, GOLD_LIGHT, sw=2) + circle(cx + 12, cy + 2, 4, GOLD_LIGHT, sw=2)
        out += path(f"M{cx - 16},{cy + 18} Q{cx},{cy + 10} {cx + 16},{cy + 18} L{cx + 12},{cy + 26} L{cx - 12},{cy + 26}Z", WHITE, sw=3)
    elif icon == "item":  # treasure
        out += group(sprites_box(), f"translate({cx - 42},{cy - 38}) scale(0.7)")
    return svg(w, h, out)


def sprites_box():
    s = sprites.item_box()
    return s[s.index("</defs>") + 7:s.rindex("</svg>")]


def gear():
    out = poly(star(40, 40, 36, 28, 8), STEEL, sw=4)
    out += circle(40, 40, 24, INDIGO, sw=4) + circle(40, 40, 10, GOLD, sw=3)
    return svg(80, 80, out)


def chest(frame):
    """The offline-earnings chest: heads spilling out of a box that pulses."""
    out = ""
    if frame == 2:
        out += circle(60, 50, 54, "url(#g)", stroke=None)
    out += path("M16,52 L104,52 L98,104 L22,104Z", WOOD, sw=4)
    for i, o in enumerate((SOLDIER_A, SOLDIER_B, SOLDIER_A)):
        x = 36 + i * 24
        out += group(head(o, 0, 0, r=20, sw=5), f"translate({x},{40 - (i % 2) * 8 - (4 if frame == 2 else 0)}) scale(0.6)")
    out += path("M12,48 L108,48 L106,60 L14,60Z", WOOD_LIGHT, sw=4)
    out += rect(52, 62, 16, 18, GOLD, rx=3, sw=3)
    defs = rad_grad("g", [(0, GOLD_LIGHT, 0.9), (1, GOLD, 0)])
    return svg(120, 110, out, defs)


def preloader(i):
    """One of 84 frames of a spinning three-comma mark (mitsudomoe)."""
    angle = i * 360 / 84 * 2
    out = circle(48, 48, 42, "none", stroke=INK, sw=4, extra='opacity="0.5"')
    g = ""
    for k in range(3):
        g += group(path("M0,-30 A14,14 0 1 1 0,-2 Q-18,-8 -22,-26 Q-14,-34 0,-30Z", RED, sw=3),
                   f"rotate({k * 120})")
    g += circle(0, 0, 5, GOLD, sw=2)
    out += group(g, f"translate(48,48) rotate({angle:.2f})")
    return svg(96, 96, out)


def finger():
    out = path("M40,118 Q20,100 22,74 L22,52 Q22,44 30,44 Q38,44 38,52 L38,10 Q38,2 46,2 Q54,2 54,10 "
               "L54,48 Q62,42 68,48 Q76,44 80,52 Q90,50 90,60 L90,84 Q90,108 74,118Z", WHITE, sw=4)
    out += path("M54,56 L54,70 M68,54 L68,70 M80,60 L80,72", "none", sw=3)
    out += rect(36, 110, 44, 10, RED, rx=3, sw=3)
    return svg(100, 124, out)


def banner():
    defs = lin_grad("b", [(0, INDIGO), (1, INDIGO_DARK)], x2=1, y2=0)
    out = rect(0, 0, 640, 100, "url(#b)", stroke=None)
    out += rect(4, 4, 632, 92, "none", stroke=GOLD, sw=4)
    out += group(body(SAMURAI, "attack2"), "translate(6,4) scale(0.84)")
    out += text(330, 60, "首级武士", 48, fill=WHITE, sw=8)
    out += text(330, 88, "砍下首级，夺取天下！", 20, fill=GOLD_LIGHT, sw=4, family=SANS, weight=700)
    out += group(head(SOLDIER_A, 0, 0, sw=4), "translate(560,52) scale(1.1) scale(-1,1)")
    return svg(640, 100, out, defs)


def title_logo_body():
    out = path("M30,60 L590,30 L610,190 L20,210Z", RED, sw=6)
    out += text(316, 150, "首级武士", 110, fill=WHITE, sw=14)
    out += text(316, 196, "KUBI KATANA", 30, fill=GOLD_LIGHT, sw=6, family=SANS)
    return out


def title_logo():
    return svg(640, 240, title_logo_body())


# Where the logo scene shows the logo (its centre, design y from the bottom), and where the
# stage-start curtain carries the same logo, so the one gives way to the other without a jump.
TITLE_LOGO_Y = 1000
SEAM_Y = 568


def stage_curtain(upper):
    """One half of the curtain that closes the field until the stage banner opens it: indigo
    waves like the bars, a gold rim along the seam, and on the upper half the title logo where
    the logo scene shows it. Each half is 640 x 568; the seam is the upper half's bottom edge and
    the lower half's top edge."""
    h = SEAM_Y
    out = rect(-6, -6, 652, h + 12, INDIGO_DARK, stroke=None)
    out += rect(-6, -6, 652, h + 12, "url(#waves)", stroke=None)
    # the rim along the seam: gold with an ink line on the seam side, half as dark shadow inside
    rim = h - 14 if upper else 0
    out += rect(-6, rim, 652, 14, GOLD, stroke=None)
    ink = h - 2 if upper else 0
    out += rect(-6, ink, 652, 2, INK, stroke=None)
    shade = rim - 6 if upper else 14
    out += rect(-6, shade, 652, 6, INK, stroke=None, extra='opacity="0.35"')
    if upper:
        top = 1136 - TITLE_LOGO_Y - 120
        out += group(title_logo_body(), f"translate(0,{top})")
    return svg(640, h, out, seigaiha(INDIGO_DARK))


def stage_band():
    """The band behind the stage name in the banner: a dark lacquer-red brush stroke whose ends
    fade out, so an end that swings into view reads as the end of a stroke, not a cut."""
    w, h = 720, 190
    defs = ('<linearGradient id="fade" x1="0" y1="0" x2="1" y2="0">'
            '<stop offset="0" stop-color="#fff" stop-opacity="0"/>'
            '<stop offset="0.06" stop-color="#fff" stop-opacity="1"/>'
            '<stop offset="0.94" stop-color="#fff" stop-opacity="1"/>'
            '<stop offset="1" stop-color="#fff" stop-opacity="0"/></linearGradient>'
            f'<mask id="ends"><rect x="0" y="0" width="{w}" height="{h}" fill="url(#fade)"/></mask>'
            + lin_grad("lacquer", [(0, "#a3241f"), (0.5, RED_DARK), (1, "#5e1412")]))
    rng = Rng(4711)
    body = path(f"M0,30 Q{w / 2},10 {w},26 L{w},{h - 22} Q{w / 2},{h - 6} 0,{h - 30}Z",
                "url(#lacquer)", stroke=None, extra='opacity="0.92"')
    # dry-brush streaks along the stroke
    for _ in range(14):
        y = rng.uniform(36, h - 36)
        body += line(0, y, w, y + rng.uniform(-6, 6), "#000000", rng.uniform(1.5, 4),
                     extra=f'opacity="{rng.uniform(0.06, 0.16):.2f}"')
    body += line(0, 44, w, 40, GOLD, 3, extra='opacity="0.9"')
    body += line(0, h - 44, w, h - 40, GOLD, 3, extra='opacity="0.9"')
    return svg(w, h, f'<g mask="url(#ends)">{body}</g>', defs)


def kaimaku():
    """The boss intro seal: it lands on the screen from five times its size."""
    out = rect(10, 10, 220, 100, RED, rx=10, sw=6)
    out += rect(20, 20, 200, 80, "none", rx=6, stroke=GOLD, sw=3)
    out += text(120, 86, "决战", 64, fill=WHITE, sw=10)
    return svg(240, 120, out)


def status_name(n):
    names = {1: "武士", 2: "忍者", 3: "僧兵"}
    col = {1: RED, 2: INDIGO, 3: "#e0862a"}[n]
    out = path("M6,10 L214,4 L206,62 L12,66Z", col, sw=4)
    out += text(110, 50, names[n], 40, fill=WHITE, sw=8)
    return svg(220, 72, out)


def cut_in(who):
    o = {"samurai": SAMURAI, "ninja": NINJA, "sohei": SOHEI}[who]
    tint = {"samurai": "#ffb040", "ninja": "#8a7aff", "sohei": "#ffe08a"}[who]
    defs = rad_grad("burst", [(0, tint, 0.95), (0.7, tint, 0.4), (1, tint, 0)])
    out = circle(240, 240, 236, "url(#burst)", stroke=None)
    for k in range(16):
        a = k * 2 * math.pi / 16
        out += poly([(240, 240), (240 + 260 * math.cos(a - 0.05), 240 + 260 * math.sin(a - 0.05)),
                     (240 + 260 * math.cos(a + 0.05), 240 + 260 * math.sin(a + 0.05))], WHITE, stroke=None,
                    extra='opacity="0.35"')
    out += group(body(o, "attack2", sw=2.5), "translate(40,20) scale(3.9)")
    return svg(480, 480, out, defs)


def samurai_special(i):
    """The samurai's special move: gather (1, 2), leap (3), strike (4), finish (5)."""
    pose = {1: "wait1", 2: "wait2", 3: "attack1", 4: "attack2", 5: "attack2"}[i]
    out = ""
    defs = rad_grad("aura", [(0, "#ffcf4a", 0.9), (1, "#ff5a1a", 0)])
    out += circle(100, 120, 60 + 14 * i, "url(#aura)", stroke=None)
    out += group(body(SAMURAI, pose), "translate(35,50) scale(1.3)")
    if i >= 4:
        s = sprites.slash_arc(3 if i == 4 else 4, 2, critical=True)
        out += group(s[s.index("</defs>") + 7:s.rindex("</svg>")], "translate(96,36) scale(0.7)")
    return svg(200, 200, out, defs)


def ticket(large):
    w, h = (220, 130) if large else (100, 100)
    out = ""
    if large:
        out += path("M10,20 L210,20 Q200,40 210,60 Q200,80 210,110 L10,110 Q20,80 10,60 Q20,40 10,20Z", GOLD, sw=4)
        out += rect(30, 32, 160, 66, "none", rx=6, stroke=RED, sw=3)
        out += group(head(SOLDIER_B, 0, 0, sw=4), "translate(70,66) scale(1.0)")
        out += poly(star(150, 64, 26, 11, 5), RED, sw=3)
    else:
        out += group(path("M10,20 L90,20 Q84,35 90,50 Q84,65 90,80 L10,80 Q16,65 10,50 Q16,35 10,20Z", GOLD, sw=3) +
                     poly(star(50, 50, 20, 8, 5), RED, sw=2.5), "rotate(-12 50 50)")
    return svg(w, h, out)


def heads_pack():
    out = ""
    for x, y, o in ((30, 66, SOLDIER_A), (70, 66, SOLDIER_B), (50, 40, SOLDIER_A)):
        out += group(head(o, 0, 0, r=20, sw=5), f"translate({x},{y}) scale(0.85)")
    out += rect(16, 76, 68, 18, RED, rx=6, sw=3)
    out += text(50, 91, "x1000万", 14, fill=WHITE, sw=3, family=SANS)
    return svg(100, 100, out)


def skull():
    out = path("M20,56 Q16,14 60,12 Q104,14 100,56 Q98,72 86,78 L84,96 L36,96 L34,78 Q22,72 20,56Z", PAPER, sw=5)
    out += ellipse(42, 56, 12, 14, INK, stroke=None) + ellipse(78, 56, 12, 14, INK, stroke=None)
    out += poly([(60, 68), (54, 80), (66, 80)], INK, stroke=None)
    for x in (46, 56, 66, 76):
        out += line(x, 86, x, 96, INK, 3)
    return svg(120, 110, out)


def light_rays(size):
    """The light that turns behind a victory title: soft-edged rays and a glow around the centre,
    white on clear (the layout tints it gold), drawn at the size it is shown so it stays smooth
    while it turns."""
    c = size / 2
    rays = ""
    for k in range(16):
        a0 = math.radians(k * 22.5 - 5 - (2 if k % 2 else 0))
        a1 = math.radians(k * 22.5 + 5 + (2 if k % 2 else 0))
        r = c * (1.0 if k % 2 == 0 else 0.8)
        rays += (f'<path d="M{c:.1f},{c:.1f} L{c + r * math.cos(a0):.1f},{c + r * math.sin(a0):.1f} '
                 f'L{c + r * math.cos(a1):.1f},{c + r * math.sin(a1):.1f}Z" fill="url(#fade)"/>')
    blur = size / 160
    defs = (rad_grad("fade", [(0, "#ffffff", 0.95), (0.35, "#ffffff", 0.6), (0.78, "#ffffff", 0.12), (0.95, "#ffffff", 0)]) +
            rad_grad("core", [(0, "#ffffff", 1), (0.5, "#ffffff", 0.5), (1, "#ffffff", 0)]) +
            f'<filter id="soft" x="-10%" y="-10%" width="120%" height="120%">'
            f'<feGaussianBlur stdDeviation="{blur:.1f}"/></filter>')
    defs = defs.replace('<radialGradient id="fade">',
                        f'<radialGradient id="fade" gradientUnits="userSpaceOnUse" cx="{c}" cy="{c}" r="{c}">')
    body = f'<g filter="url(#soft)">{rays}</g>' + circle(c, c, c * 0.3, "url(#core)", stroke=None)
    return svg(size, size, body, defs)


def title_plate(word, col):
    out = path("M10,30 L390,10 L380,130 L20,140Z", col, sw=6)
    out += text(200, 112, word, 96, fill=WHITE, sw=14)
    return svg(400, 150, out)


MANUAL = [
    ("点击战场", "点击画面，武士就会挥刀。\n斩下的首级会飞向上方的计数。", "tap"),
    ("首级就是金钱", "首级可以用来提升武士们的等级\n和技能，让他们越来越强。", "heads"),
    ("伙伴们", "忍者与僧兵会自动出招。\n即使放着不管也能获得首级。", "team"),
    ("技能与灵药", "技能发动后需要冷却十分钟。\n使用灵药可以立刻回复。", "skill"),
    ("挑战BOSS", "用BOSS券挑战关卡BOSS。\n在60秒内打倒它就能前进！", "boss"),
    ("转生", "达到一定进度后可以转生。\n宝物会保留，并得到大量首级。", "tensei"),
]


def manual_page(i):
    title, body_text, art = MANUAL[i - 1]
    w, h = 560, 760
    out = frame_box(w, h, title=True)
    out += text(w / 2, 52, title, 36, fill=WHITE, sw=7)
    out += rect(50, 100, w - 100, 380, "#9cc46a", rx=10, sw=3)
    if art == "tap":
        out += group(body(SAMURAI, "attack2"), "translate(90,150) scale(2.4)")
        out += group(finger()[finger().index("</defs>") + 7:-7], "translate(360,300) rotate(-20)")
    elif art == "heads":
        for k, o in enumerate((SOLDIER_A, SOLDIER_B, SOLDIER_A, SOLDIER_B)):
            out += group(head(o, 0, 0, sw=4), f"translate({150 + k * 80},{300 - (k % 2) * 60}) scale(1.4)")
        out += path("M120,420 Q280,160 440,140", "none", stroke=WHITE, sw=5, extra='stroke-dasharray="14 12"')
    elif art == "team":
        out += group(body(NINJA, "attack2"), "translate(70,180) scale(2.0)")
        out += group(body(SOHEI, "wait1"), "translate(270,160) scale(2.1)")
    elif art == "skill":
        s = sprites.elixir(2)
        out += group(s[s.index("</defs>") + 7:-7], "translate(180,150) scale(2.6)")
        out = out.replace('url(#g)', 'none')
    elif art == "boss":
        import bosses
        out += group(circle(200, 210, 190, "#cfe8ff", stroke=None) + bosses.drawing(2),
                     "translate(110,96) scale(0.95)")
    elif art == "tensei":
        for a in (-60, -30, 0, 30, 60):
            out += group(ellipse(280, 250, 34, 100, "#f8b8c8", sw=4), f"rotate({a} 280 350)")
        out += ellipse(280, 360, 120, 30, "#3aa06a", sw=4)
    y = 540
    for ln in body_text.split("\n"):
        out += text(w / 2, y, ln, 28, fill=INK, stroke=None, family=SANS, weight=700)
        y += 50
    out += text(w / 2, h - 40, f"{i} / 6", 24, fill=WOOD, stroke=None, family=SANS)
    return svg(w, h, out)


def pictures():
    out = {}
    out["ui_panel"] = svg(600, 800, frame_box(600, 800))
    out["ui_dialog"] = svg(540, 380, frame_box(540, 380, title=True))
    out["ui_row"] = svg(600, 140, frame_box(600, 140, body_col="#efe0bc"))
    out["ui_kaiwa"] = svg(620, 240, frame_box(620, 240, body_col="#f8f0dc"))
    for state in ("normal", "pressed", "disabled"):
        out[f"ui_btn_{state}"] = button(240, 88, state)
        out[f"ui_btn_small_{state}"] = button(150, 70, state)
    for icon in ("status", "shop", "battle", "boss", "item"):
        out[f"tab_{icon}"] = tab_button(icon)
        out[f"tab_{icon}_on"] = tab_button(icon, selected=True)
    out["btn_config"] = gear()
    out["ui_topbar"] = svg(640, 150, rect(-6, -6, 652, 150, INDIGO, sw=4) +
                           rect(-6, -6, 652, 150, "url(#waves)", stroke=None) +
                           rect(-6, 132, 652, 10, GOLD, sw=3), seigaiha(INDIGO))
    out["ui_navbar"] = svg(640, 140, rect(-6, 12, 652, 134, INDIGO_DARK, sw=4) +
                           rect(-6, 12, 652, 134, "url(#waves)", stroke=None) +
                           rect(-6, 4, 652, 12, GOLD, sw=3), seigaiha(INDIGO_DARK))
    out["ui_skill_cover"] = svg(100, 100, rect(4, 4, 92, 92, INK, rx=14, stroke=None, extra='opacity="0.6"'))
    out["ui_share"] = svg(80, 80, circle(40, 40, 34, "#3a8a4a", sw=4) +
                          path("M28,46 L28,34 Q28,28 34,28 L50,28 M44,20 L52,28 L44,36", "none", stroke=WHITE, sw=5))
    out["inai_hoshu01"] = chest(1)
    out["inai_hoshu02"] = chest(2)
    out["finger"] = finger()
    out["640_100bnr"] = banner()
    out["title_logo"] = title_logo()
    out["stagestart_curtain_up"] = stage_curtain(True)
    out["stagestart_curtain_down"] = stage_curtain(False)
    out["stagestart_band"] = stage_band()
    out["title_art"] = title_art()
    out["boss_kaimaku"] = kaimaku()
    out["boss_lose_skull"] = skull()
    out["boss_lose_title"] = title_plate("败北", INDIGO)
    out["boss_win_title"] = title_plate("胜利", RED)
    out["stage_clear_title"] = title_plate("过关", RED)
    out["light_rays"] = light_rays(768)
    out["light_rays_small"] = light_rays(224)
    for n in (1, 2, 3):
        out[f"status_name{n}"] = status_name(n)
    out["hissatueffect_samurai"] = cut_in("samurai")
    out["hissatueffect_ninja"] = cut_in("ninja")
    out["hissatueffect_sohei"] = cut_in("sohei")
    for i in range(1, 6):
        out[f"samurai_hissatu_{i:02d}"] = samurai_special(i)
    out["item_bossticket"] = ticket(True)
    out["item_bossticketicon"] = ticket(False)
    el = sprites.elixir(1)
    out["item_coolericon"] = el
    out["skl_cooler"] = sprites.elixir(2)
    out["item_kakinkubi"] = heads_pack()
    for i in range(1, 7):
        out[f"asobikata_{i:02d}"] = manual_page(i)
    for i in range(84):
        out[f"Sprites/Preloader_1_{i:05d}"] = preloader(i)
    # battle pictures that are also loaded by file name
    frames = sprites.frames()
    for name in ("coin1", "coin2", "slash01_01", "itembox", "item_cooler01", "item_cooler02",
                 "item_makimono01", "item_makimono02", "crit_effect"):
        out[name] = frames[name]
    return out


def title_art():
    """The full-screen title picture behind the logo: the three heroes before a red sun."""
    defs = lin_grad("sky", [(0, "#f6e2b8"), (0.6, "#f0b878"), (1, "#d86a3a")])
    out = rect(0, 0, 640, 1136, "url(#sky)", stroke=None)
    out += circle(320, 560, 250, RED, stroke=None)
    for k in range(24):
        a = k * 2 * math.pi / 24
        out += poly([(320, 560), (320 + 900 * math.cos(a - 0.04), 560 + 900 * math.sin(a - 0.04)),
                     (320 + 900 * math.cos(a + 0.04), 560 + 900 * math.sin(a + 0.04))], WHITE,
                    stroke=None, extra='opacity="0.12"')
    out += path("M0,760 Q120,640 230,720 Q330,600 450,700 Q560,620 640,690 L640,1136 L0,1136Z",
                "#5a2a2a", stroke=INK, sw=6)
    out += path("M0,860 Q160,800 320,850 Q480,800 640,840 L640,1136 L0,1136Z", "#2a1a1a",
                stroke=INK, sw=6)
    out += group(body(SOHEI, "wait1", sw=2.5), "translate(-10,560) scale(3.0)")
    out += group(body(NINJA, "attack2", sw=2.5), "translate(330,600) scale(2.9)")
    out += group(body(SAMURAI, "wait1", sw=2.2), "translate(120,470) scale(3.6)")
    rng = Rng(1234)
    for _ in range(40):
        x, y, a = rng.uniform(0, 640), rng.uniform(0, 1136), rng.uniform(0, 180)
        out += group(ellipse(x, y, 7, 4, "#f8c8d0", stroke=None, extra='opacity="0.85"'),
                     f"rotate({a:.0f} {x:.0f} {y:.0f})")
    return svg(640, 1136, out, defs)
