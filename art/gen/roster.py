"""Bosses (from a few body types with their own armour, colours and weapons), artifacts and skill
icons: the pictures the master data names."""
import copy
import math
from svgkit import *
from figures import Outfit, body, head

# id: body type, main colour, dark colour, helmet colour, crest, weapon, aura
BOSSES = {
    1: ("ronin", "#7b5a3a", "#4e3822", "#ffffff", GOLD, "katana", "#f0d080"),
    2: ("warlord", "#3a6a9a", "#24466a", "#20242a", GOLD, "spear", "#9ad0ff"),
    3: ("monk", "#5a5a5a", "#3a3a3a", WHITE, GOLD, "naginata", "#c0e0a0"),
    4: ("oni", "#7a3a8a", "#4a2256", "#3a2a40", "#e8e8e8", "club", "#e0a0ff"),
    5: ("ninja", "#3a3a3a", "#1c1c1c", "#2a2a2a", RED, "dagger", "#ff9a7a"),
    6: ("warlord", "#2f7a4a", "#1e5030", "#20242a", "#d0d8e0", "naginata", "#a0f0b0"),
    7: ("oni", "#2a5a9a", "#1a3a6a", "#202840", GOLD, "club", "#80b0ff"),
    8: ("warlord", "#1c1c22", "#0e0e12", "#101014", RED, "katana", "#ff6050"),
    9: ("ronin", "#9a4a6a", "#6a2a44", "#ffffff", GOLD, "katana", "#ffb0d0"),
    10: ("monk", "#a08a4a", "#6e5e2e", WHITE, GOLD, "club", "#fff0a0"),
    11: ("ninja", "#5a2a2a", "#3a1616", "#3a1a1a", GOLD, "dagger", "#ff8060"),
    12: ("oni", "#4a7a3a", "#2e5224", "#2a3a20", "#f0e0c0", "club", "#c0ff90"),
    13: ("warlord", "#6a4a8a", "#442e5e", "#2a2030", GOLD, "spear", "#d0b0ff"),
    14: ("ronin", "#3a6a6a", "#244646", "#ffffff", "#c0c0c0", "katana", "#a0ffff"),
    15: ("ninja", "#4a5a3a", "#2e3a24", "#2a3320", "#e0e0e0", "dagger", "#d0ff90"),
    16: ("monk", "#8a3a2a", "#5a2418", WHITE, GOLD, "naginata", "#ffb080"),
    17: ("oni", "#b04a1a", "#7a3010", "#3a2010", GOLD, "club", "#ffc060"),
    18: ("warlord", "#8a8a94", "#5a5a64", "#2a2a30", GOLD, "naginata", "#e0e0ff"),
    19: ("ronin", "#2a2a4a", "#16162e", "#ffffff", RED, "katana", "#9090ff"),
    20: ("warlord", "#c8a040", "#8a6a20", "#3a2a10", GOLD_LIGHT, "katana", "#fff0a0"),
    21: ("tengu", "#2a2a2a", "#141414", "#1a1a1a", RED, "club", "#ff7050"),
    22: ("shogun", "#7a1010", "#4a0808", "#111111", GOLD_LIGHT, "katana", "#ffd040"),
}


def boss_outfit(bid):
    kind, main, dark, helmet, crest, weapon, _ = BOSSES[bid]
    o = Outfit(robe=main, robe_dark=dark, legs=dark, hat_colour=helmet, crest=crest, weapon=weapon,
               sash=GOLD, face="fierce")
    if kind in ("warlord", "shogun"):
        o.hat, o.armour, o.armour_colour = "kabuto", True, dark
        o.beard = True
        if kind == "shogun":
            o.cape = GOLD
            o.blade = GOLD_LIGHT
    elif kind == "oni":
        o.hat, o.face, o.skin = "oni", "oni", "#d9482a"
        o.armour, o.armour_colour = True, "#4a4038"
    elif kind == "monk":
        o.hat, o.cape = "cowl", GOLD
        o.hat_colour = helmet
    elif kind == "ninja":
        o.hat, o.face = "hood", "masked"
        o.hat_colour = main
    elif kind == "ronin":
        o.hat, o.face, o.beard = "jingasa", "grim", True
        o.hat_colour = "#c8a46a"
        o.crest = dark
    elif kind == "tengu":
        o.hat, o.face, o.skin = "band", "oni", "#c83222"
        o.hat_colour = WHITE
        o.cape = "#1a1a1a"
    return o


def boss_picture(bid):
    o = boss_outfit(bid)
    aura = BOSSES[bid][6]
    defs = rad_grad("aura", [(0, aura, 0.85), (0.6, aura, 0.35), (1, aura, 0)])
    out = circle(200, 210, 190, "url(#aura)", stroke=None)
    if BOSSES[bid][0] == "tengu":
        for side in (-1, 1):
            out += path(f"M200,210 Q{200 + side * 200},60 {200 + side * 190},230 "
                        f"Q{200 + side * 150},200 {200 + side * 120},280 Q{200 + side * 90},240 200,260Z",
                        "#1f1f26", sw=6)
    out += group(ellipse(50, 107, 34, 4, INK, stroke=None, extra='opacity="0.3"') +
                 body(o, "wait1", sw=2.6), "translate(35,30) scale(3.3)")
    # bosses stand on the soldiers' side and face the fighters
    return svg(400, 400, group(out, "translate(400,0) scale(-1,1)"), defs)


def boss_icon(bid):
    o = boss_outfit(bid)
    aura = BOSSES[bid][6]
    out = f'<clipPath id="disc"><circle cx="60" cy="60" r="54"/></clipPath>'
    inner = circle(60, 60, 54, aura, stroke=None)
    inner += group(body(o, "wait1", sw=2.2), "translate(-48,-6) scale(2.1)")
    out += f'<g clip-path="url(#disc)">{inner}</g>'
    out += circle(60, 60, 54, "none", sw=3)
    out += circle(60, 60, 57, "none", stroke=GOLD, sw=3)
    return svg(120, 120, out)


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


# Artifacts: a drawing and a colour each.
ARTIFACTS = {
    1: ("katana", RED), 2: ("shuriken", STEEL), 3: ("beads", "#8a5a2a"), 4: ("smoke", "#6a5a8a"),
    5: ("tsuba", GOLD), 6: ("magatama", "#3aa06a"), 7: ("fan", RED), 8: ("mirror", "#c08a3a"),
    9: ("helmet", "#2a2a30"), 10: ("kunai", "#3a4a6a"), 11: ("sake", RED), 12: ("arrow", WOOD),
    13: ("scroll", INDIGO), 14: ("bell", GOLD), 15: ("mask", WHITE), 16: ("drum", "#a0402a"),
    17: ("lantern", "#e8802a"), 18: ("magatama", "#c83a3a"), 19: ("koban", GOLD),
    20: ("gourd", "#d8a040"), 21: ("fan", GOLD),
}


def artifact_shape(kind, col, cx=50, cy=50):
    if kind == "katana":
        return (group(path("M20,80 Q50,52 86,16 Q58,56 26,86Z", STEEL_LIGHT, sw=3) +
                      line(12, 88, 24, 76, INK, 10) + line(12, 88, 24, 76, col, 6) +
                      ellipse(26, 74, 9, 4, GOLD, sw=2.5, extra='transform="rotate(-45 26 74)"'), ""))
    if kind == "shuriken":
        return poly(star(cx, cy, 40, 12, 4, 0.3), col, sw=3) + circle(cx, cy, 7, INK, stroke=None)
    if kind == "beads":
        out = ""
        for i in range(14):
            a = 2 * math.pi * i / 14
            out += circle(cx + 30 * math.cos(a), cy + 28 * math.sin(a), 8, col, sw=2.5)
        return out + rect(cx - 6, cy + 28, 12, 18, RED, rx=3, sw=2.5)
    if kind == "smoke":
        return (circle(cx, cy + 8, 28, "#2a2a30", sw=3) + rect(cx - 6, cy - 30, 12, 14, WOOD, sw=2.5) +
                circle(cx + 12, cy - 34, 10, col, stroke=None, extra='opacity="0.7"') +
                circle(cx + 24, cy - 40, 8, col, stroke=None, extra='opacity="0.5"'))
    if kind == "tsuba":
        return (circle(cx, cy, 38, col, sw=3) + rect(cx - 6, cy - 14, 12, 28, INK, rx=3, stroke=None) +
                circle(cx - 20, cy, 6, INK, stroke=None) + circle(cx + 20, cy, 6, INK, stroke=None))
    if kind == "magatama":
        return (path(f"M{cx + 10},{cy - 34} A34,34 0 1 1 {cx - 26},{cy + 14} Q{cx - 10},{cy - 4} "
                     f"{cx - 18},{cy - 20} A18,18 0 0 1 {cx + 10},{cy - 34}Z", col, sw=3) +
                circle(cx - 2, cy - 18, 6, WHITE, sw=2))
    if kind == "fan":
        out = path(f"M{cx},{cy + 36} L{cx - 42},{cy - 20} A56,56 0 0 1 {cx + 42},{cy - 20}Z", col, sw=3)
        for a in (-30, -10, 10, 30):
            r = math.radians(a)
            out += line(cx, cy + 36, cx + 52 * math.sin(r), cy + 36 - 52 * math.cos(r) * 1.05, INK, 2)
        return out + circle(cx, cy - 6, 10, WHITE if col != WHITE else RED, sw=2)
    if kind == "mirror":
        return (circle(cx, cy - 6, 32, col, sw=3) + circle(cx, cy - 6, 24, STEEL_LIGHT, sw=2.5) +
                rect(cx - 7, cy + 24, 14, 20, WOOD, sw=2.5))
    if kind == "helmet":
        return (path(f"M{cx - 36},{cy + 14} Q{cx - 34},{cy - 30} {cx},{cy - 30} Q{cx + 34},{cy - 30} "
                     f"{cx + 36},{cy + 14}Z", col, sw=3) +
                path(f"M{cx - 44},{cy + 14} L{cx + 44},{cy + 14} L{cx + 36},{cy + 30} L{cx - 36},{cy + 30}Z",
                     col, sw=3) +
                path(f"M{cx - 26},{cy - 44} Q{cx},{cy - 10} {cx + 26},{cy - 44} Q{cx},{cy - 24} "
                     f"{cx - 26},{cy - 44}Z", GOLD, sw=2.5))
    if kind == "kunai":
        return (poly([(cx, cy - 42), (cx + 12, cy), (cx, cy + 6), (cx - 12, cy)], STEEL_LIGHT, sw=3) +
                rect(cx - 4, cy + 6, 8, 26, col, sw=2.5) + circle(cx, cy + 38, 7, "none", sw=3))
    if kind == "sake":
        return (path(f"M{cx - 36},{cy - 10} L{cx + 36},{cy - 10} Q{cx + 30},{cy + 22} {cx},{cy + 24} "
                     f"Q{cx - 30},{cy + 22} {cx - 36},{cy - 10}Z", col, sw=3) +
                ellipse(cx, cy - 10, 36, 8, "#f4e8c8", sw=3) + rect(cx - 12, cy + 22, 24, 10, col, sw=2.5))
    if kind == "arrow":
        return (line(18, 82, 82, 18, INK, 8) + line(18, 82, 82, 18, col, 4) +
                poly([(86, 14), (70, 20), (80, 30)], STEEL, sw=2.5) +
                poly([(18, 82), (14, 70), (26, 74)], WHITE, sw=2) + poly([(18, 82), (30, 86), (26, 74)], RED, sw=2))
    if kind == "scroll":
        return (rect(cx - 30, cy - 24, 60, 48, PAPER, sw=3) + rect(cx - 40, cy - 28, 12, 56, col, rx=5, sw=3) +
                rect(cx + 28, cy - 28, 12, 56, col, rx=5, sw=3) + line(cx - 18, cy - 8, cx + 18, cy - 8, INK, 3) +
                line(cx - 18, cy + 6, cx + 12, cy + 6, INK, 3))
    if kind == "bell":
        return (path(f"M{cx - 30},{cy + 24} Q{cx - 30},{cy - 36} {cx},{cy - 36} Q{cx + 30},{cy - 36} "
                     f"{cx + 30},{cy + 24}Z", col, sw=3) + rect(cx - 36, cy + 20, 72, 10, col, rx=4, sw=3) +
                circle(cx, cy + 36, 7, WOOD, sw=2.5) + line(cx - 20, cy - 6, cx + 20, cy - 6, INK, 2.5))
    if kind == "mask":
        return (ellipse(cx, cy, 30, 40, col, sw=3) + path(f"M{cx - 20},{cy - 6} q8,-8 14,0", "none", sw=3) +
                path(f"M{cx + 6},{cy - 6} q8,-8 14,0", "none", sw=3) +
                path(f"M{cx - 12},{cy + 20} Q{cx},{cy + 28} {cx + 12},{cy + 20}", RED, sw=2.5) +
                circle(cx - 18, cy - 24, 4, INK, stroke=None) + circle(cx + 18, cy - 24, 4, INK, stroke=None))
    if kind == "drum":
        return (rect(cx - 34, cy - 26, 68, 52, col, rx=10, sw=3) + ellipse(cx, cy - 26, 34, 10, PAPER, sw=3) +
                line(cx + 20, cy - 40, cx + 40, cy - 60, WOOD, 6) + circle(cx - 10, cy + 2, 5, GOLD, sw=2))
    if kind == "lantern":
        return (ellipse(cx, cy, 28, 36, col, sw=3) + rect(cx - 18, cy - 42, 36, 8, INK, stroke=None) +
                rect(cx - 18, cy + 34, 36, 8, INK, stroke=None) +
                line(cx - 28, cy - 10, cx + 28, cy - 10, "#a0501a", 2) + line(cx - 28, cy + 10, cx + 28, cy + 10, "#a0501a", 2))
    if kind == "koban":
        return (ellipse(cx, cy, 26, 40, col, sw=3) + ellipse(cx, cy, 18, 30, "none", stroke=GOLD_LIGHT, sw=3) +
                line(cx, cy - 20, cx, cy + 20, "#a87820", 3))
    if kind == "gourd":
        return (circle(cx, cy + 14, 26, col, sw=3) + circle(cx, cy - 20, 16, col, sw=3) +
                rect(cx - 20, cy - 6, 40, 7, RED, rx=3, sw=2.5) + rect(cx - 6, cy - 42, 12, 10, WOOD, sw=2.5))
    raise ValueError(kind)


def artifact_picture(aid):
    kind, col = ARTIFACTS[aid]
    ring = GOLD if aid in (19, 20, 21) else "#f0e0b0"
    defs = rad_grad("glow", [(0, ring, 0.9), (1, ring, 0)])
    out = circle(50, 50, 48, "url(#glow)", stroke=None)
    out += artifact_shape(kind, col)
    if aid == 21:
        for x, y in ((14, 16), (86, 18), (84, 86)):
            out += poly(star(x, y, 9, 3, 4), WHITE, sw=1.5)
    return svg(100, 100, out, defs)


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
        out += artifact_shape("bell", GOLD, 50, 48)
    return svg(100, 100, out, defs)


NINJA_ICON = Outfit(robe=INDIGO, robe_dark=INDIGO_DARK, legs=INDIGO_DARK, hat="hood", hat_colour="#2d4a78",
                    weapon="dagger", face="masked", sash=RED)


def pictures():
    out = {}
    for b in BOSSES:
        out[f"boss_{b:02d}"] = boss_picture(b)
        out[f"boss_icon_{b:02d}"] = boss_icon(b)
    out["boss_thumb_unknown"] = unknown_thumb()
    for a in ARTIFACTS:
        out[f"artifact_{a:02d}"] = artifact_picture(a)
    for f, e in SKILLS:
        out[f"skill_{f}_{e}"] = skill_icon(f, e)
    return out
