"""The people of the battlefield: one parametric big-headed figure, dressed as a fighter, a
soldier or a boss, in a 100 x 110 frame facing right with its feet on the bottom edge."""
import math
from svgkit import *


def direction(angle):
    """Unit vector for an angle in degrees: 0 points down, 90 forward (right), 180 up."""
    a = math.radians(angle)
    return math.sin(a), math.cos(a)


def limb(x1, y1, x2, y2, colour, width):
    """A limb as a thick stroke with an ink rim."""
    return (line(x1, y1, x2, y2, INK, width + 8) + line(x1, y1, x2, y2, colour, width))


def katana(hx, hy, angle, length=48, blade=STEEL, sw=4):
    dx, dy = direction(angle)
    px, py = -dy, dx
    tip = (hx + dx * length, hy + dy * length)
    back = (hx - dx * 12, hy - dy * 12)
    guard = (hx + dx * 3, hy + dy * 3)
    curve = 5
    mid = (hx + dx * length * 0.55 + px * curve, hy + dy * length * 0.55 + py * curve)
    d = (f"M{guard[0] + px * 3:.1f},{guard[1] + py * 3:.1f} "
         f"Q{mid[0] + px * 2:.1f},{mid[1] + py * 2:.1f} {tip[0]:.1f},{tip[1]:.1f} "
         f"Q{mid[0] - px * 3:.1f},{mid[1] - py * 3:.1f} {guard[0] - px * 2:.1f},{guard[1] - py * 2:.1f}Z")
    out = path(d, blade, sw=sw * 0.75)
    out += line(back[0], back[1], guard[0], guard[1], INK, 9) + line(back[0], back[1], guard[0], guard[1], RED_DARK, 5)
    out += ellipse(guard[0], guard[1], 5, 5, GOLD, sw=2.5)
    return out


def polearm(hx, hy, angle, blade_kind, back=38, front=44, haft=WOOD, sw=4):
    dx, dy = direction(angle)
    px, py = -dy, dx
    b = (hx - dx * back, hy - dy * back)
    f = (hx + dx * front, hy + dy * front)
    out = line(b[0], b[1], f[0], f[1], INK, 8) + line(b[0], b[1], f[0], f[1], haft, 4)
    if blade_kind == "spear":
        tip = (f[0] + dx * 18, f[1] + dy * 18)
        pts = [(f[0] + px * 5, f[1] + py * 5), tip, (f[0] - px * 5, f[1] - py * 5)]
        out += poly(pts, STEEL, sw=sw * 0.7)
        out += circle(f[0], f[1], 3.5, RED, sw=2)
    else:  # naginata: a long curved blade
        tip = (f[0] + dx * 30 + px * 8, f[1] + dy * 30 + py * 8)
        d = (f"M{f[0] + px * 4:.1f},{f[1] + py * 4:.1f} Q{f[0] + dx * 18 + px * 12:.1f},"
             f"{f[1] + dy * 18 + py * 12:.1f} {tip[0]:.1f},{tip[1]:.1f} Q{f[0] + dx * 14 - px * 4:.1f},"
             f"{f[1] + dy * 14 - py * 4:.1f} {f[0] - px * 4:.1f},{f[1] - py * 4:.1f}Z")
        out += path(d, STEEL, sw=sw * 0.75)
        out += rect(f[0] - 4, f[1] - 4, 8, 8, GOLD, sw=2)
    return out


class Outfit:
    def __init__(self, **kw):
        self.robe = kw.get("robe", "#6a5a48")
        self.robe_dark = kw.get("robe_dark", "#463a2e")
        self.trim = kw.get("trim", GOLD)
        self.legs = kw.get("legs", self.robe_dark)
        self.hat = kw.get("hat", "jingasa")       # jingasa, kabuto, hood, cowl, band, oni
        self.hat_colour = kw.get("hat_colour", "#3a3a3a")
        self.crest = kw.get("crest", GOLD)
        self.weapon = kw.get("weapon", "katana")  # katana, spear, naginata, dagger, club, none
        self.armour = kw.get("armour", False)
        self.armour_colour = kw.get("armour_colour", RED)
        self.sash = kw.get("sash", None)
        self.skin = kw.get("skin", SKIN)
        self.face = kw.get("face", "calm")        # calm, fierce, masked, oni, grim
        self.beard = kw.get("beard", False)
        self.cape = kw.get("cape", None)
        self.blade = kw.get("blade", STEEL)


# Poses: body lean, bob, front-leg and back-leg swing, arm angle, weapon angle.
POSES = {
    "wait1": dict(lean=0, bob=0, fleg=8, bleg=-6, arm=45, weapon=150),
    "wait2": dict(lean=0, bob=1.5, fleg=8, bleg=-6, arm=42, weapon=146),
    "walk1": dict(lean=3, bob=0, fleg=16, bleg=-14, arm=35, weapon=150),
    "walk2": dict(lean=3, bob=2, fleg=-6, bleg=8, arm=45, weapon=155),
    "attack1": dict(lean=-8, bob=0, fleg=12, bleg=-12, arm=-55, weapon=-150),
    "attack2": dict(lean=10, bob=2, fleg=26, bleg=-22, arm=95, weapon=105),
}


def head(o, cx, cy, r=22, sw=4):
    out = ""
    if o.hat == "cowl":
        out += circle(cx - 2, cy + 2, r + 5, WHITE, sw=sw)
    out += circle(cx, cy, r, o.skin, sw=sw)
    # face looks right
    ex, ey = cx + r * 0.45, cy - 1
    if o.face == "masked":
        out += path(f"M{cx - r},{cy - 4} L{cx + r + 1},{cy - 4} L{cx + r + 1},{cy + r * 0.9} "
                    f"Q{cx},{cy + r + 6} {cx - r},{cy + r * 0.6}Z", INDIGO_DARK, sw=sw)
    if o.face == "oni":
        out += circle(cx, cy, r - 1, RED, sw=sw)
        out += poly([(cx - 8, cy - r + 4), (cx - 4, cy - r - 12), (cx, cy - r + 3)], PAPER, sw=3)
        out += poly([(cx + 6, cy - r + 4), (cx + 12, cy - r - 11), (cx + 14, cy - r + 6)], PAPER, sw=3)
    brow = 3 if o.face in ("fierce", "oni", "grim") else 0
    out += line(ex - 5, ey - 7 - brow * 0.3, ex + 6, ey - 7 + brow, INK, 3.5)
    if o.face == "dead":
        out += path(f"M{ex - 5},{ey - 2} L{ex + 4},{ey + 3} M{ex - 5},{ey + 3} L{ex + 4},{ey - 2}",
                    "none", sw=3)
    else:
        out += ellipse(ex, ey, 3, 4, INK, stroke=None)
        out += circle(ex + 1, ey - 1.5, 1.1, WHITE, stroke=None)
    if o.face not in ("masked",):
        if o.face in ("fierce", "oni", "grim"):
            out += path(f"M{ex - 3},{cy + 12} Q{ex + 3},{cy + 8} {ex + 8},{cy + 12}", "none", sw=3)
        else:
            out += path(f"M{ex - 2},{cy + 11} L{ex + 6},{cy + 11}", "none", sw=3)
        out += ellipse(cx + 2, cy + 6, 4, 2.5, "#e79a86", stroke=None, extra='opacity="0.6"')
    if o.beard:
        out += path(f"M{cx - 6},{cy + 12} Q{cx + 10},{cy + r + 14} {cx + r - 2},{cy + 10} "
                    f"Q{cx + 8},{cy + 18} {cx - 6},{cy + 12}Z", INK, stroke=None)
    # hats
    if o.hat == "jingasa":
        out += path(f"M{cx - r - 12},{cy - 4} L{cx},{cy - r - 14} L{cx + r + 12},{cy - 4} "
                    f"Q{cx},{cy - 10} {cx - r - 12},{cy - 4}Z", o.hat_colour, sw=sw)
        out += line(cx - r + 2, cy - 8, cx + r - 2, cy - 8, o.crest, 2.5)
    elif o.hat == "kabuto":
        out += path(f"M{cx - r - 3},{cy - 2} Q{cx - r},{cy - r - 8} {cx},{cy - r - 9} "
                    f"Q{cx + r},{cy - r - 8} {cx + r + 3},{cy - 2}Z", o.hat_colour, sw=sw)
        out += path(f"M{cx - r - 8},{cy - 2} L{cx + r + 4},{cy - 4} L{cx + r + 2},{cy + 2} "
                    f"L{cx - r - 6},{cy + 6}Z", o.hat_colour, sw=sw)
        # crescent crest
        out += path(f"M{cx - 16},{cy - r - 22} Q{cx},{cy - r + 2} {cx + 16},{cy - r - 22} "
                    f"Q{cx},{cy - r - 6} {cx - 16},{cy - r - 22}Z", o.crest, sw=sw * 0.75)
        out += circle(cx, cy - r - 8, 4, RED, sw=2.5)
    elif o.hat == "hood":
        out += path(f"M{cx - r - 1},{cy + 6} Q{cx - r - 4},{cy - r - 4} {cx},{cy - r - 2} "
                    f"Q{cx + r + 3},{cy - r} {cx + r + 1},{cy - 5} L{cx - 2},{cy - 6} "
                    f"L{cx - 4},{cy + 8}Z", o.hat_colour, sw=sw)
        out += path(f"M{cx - r},{cy - 6} l-14,-6 l4,10Z", o.hat_colour, sw=3)
    elif o.hat == "cowl":
        out += path(f"M{cx - r - 4},{cy + 10} Q{cx - r - 6},{cy - r - 8} {cx + 2},{cy - r - 4} "
                    f"Q{cx + r + 4},{cy - r} {cx + r + 2},{cy - 8} L{cx + 4},{cy - 10} "
                    f"Q{cx - 2},{cy} {cx - 2},{cy + 12}Z", WHITE, sw=sw)
    elif o.hat == "band":
        out += path(f"M{cx - r + 1},{cy - 10} Q{cx},{cy - r - 2} {cx + r - 1},{cy - 10} "
                    f"Q{cx},{cy - r + 8} {cx - r + 1},{cy - 10}Z", INK, stroke=None)
        out += rect(cx - r, cy - 12, 2 * r, 6, o.hat_colour, rx=2, sw=2.5)
        out += path(f"M{cx - r},{cy - 9} l-10,-4 m10,4 l-9,6", "none", stroke=o.hat_colour, sw=3)
        out += circle(cx - 4, cy - r - 2, 5, INK, stroke=None)
    elif o.hat == "oni":
        out += path(f"M{cx - r - 3},{cy - 2} Q{cx - r},{cy - r - 8} {cx},{cy - r - 9} "
                    f"Q{cx + r},{cy - r - 8} {cx + r + 3},{cy - 2}Z", o.hat_colour, sw=sw)
        out += path(f"M{cx - 10},{cy - r - 4} Q{cx - 22},{cy - r - 14} {cx - 20},{cy - r - 30} "
                    f"Q{cx - 12},{cy - r - 16} {cx - 2},{cy - r - 8}Z", o.crest, sw=sw * 0.75)
        out += path(f"M{cx + 10},{cy - r - 4} Q{cx + 22},{cy - r - 14} {cx + 20},{cy - r - 30} "
                    f"Q{cx + 12},{cy - r - 16} {cx + 2},{cy - r - 8}Z", o.crest, sw=sw * 0.75)
    return out


def body(o, pose, silhouette=None, headless=False, sw=4):
    """The figure in a 100 x 110 box. `silhouette` turns every fill into one colour."""
    p = POSES[pose]
    bob = p["bob"]
    lean = p["lean"]
    out = ""
    hip = (50, 86 + bob)
    # legs
    for swing, colour in ((p["bleg"], o.legs), (p["fleg"], o.legs)):
        fx = hip[0] + swing
        out += path(f"M{hip[0] - 9},{hip[1] - 4} L{hip[0] + 9},{hip[1] - 4} L{fx + 10},104 "
                    f"L{fx - 10},104Z", colour, sw=sw)
        out += path(f"M{fx - 9},104 L{fx + 12},104 L{fx + 12},108 L{fx - 8},108Z", INK, stroke=None)
    # torso, leaning forward around the hip
    t = f"rotate({lean} {hip[0]} {hip[1]})"
    torso = ""
    if o.cape:
        torso += path(f"M40,{60 + bob} Q22,{80 + bob} 28,{96 + bob} L46,{92 + bob}Z", o.cape, sw=sw)
    torso += path(f"M36,{58 + bob} Q50,{52 + bob} 64,{58 + bob} L68,{90 + bob} L32,{90 + bob}Z",
                  o.robe, sw=sw)
    torso += path(f"M50,{56 + bob} L58,{74 + bob} L50,{90 + bob}", "none", stroke=o.robe_dark, sw=3)
    if o.armour:
        for i in range(3):
            y = 66 + bob + i * 8
            torso += rect(34 + i, y, 32 - 2 * i, 7, o.armour_colour, rx=2, sw=2.5)
        torso += path(f"M32,{60 + bob} Q26,{64 + bob} 28,{72 + bob} L38,{68 + bob}Z", o.armour_colour, sw=2.5)
    if o.sash:
        torso += rect(33, 80 + bob, 34, 6, o.sash, rx=2, sw=2.5)
    # back arm reaches the same grip: two-handed weapons
    shoulder_f = (55, 63 + bob)
    shoulder_b = (45, 63 + bob)
    dx, dy = direction(p["arm"])
    hand = (shoulder_f[0] + dx * 22, shoulder_f[1] + dy * 22)
    back_arm = limb(shoulder_b[0], shoulder_b[1], hand[0] - dx * 2, hand[1] - dy * 2, o.robe_dark, 9)
    front_arm = limb(shoulder_f[0], shoulder_f[1], hand[0], hand[1], o.robe, 10)
    weapon = ""
    if o.weapon == "katana":
        weapon = katana(hand[0], hand[1], p["weapon"], blade=o.blade, sw=sw)
    elif o.weapon in ("spear", "naginata"):
        weapon = polearm(hand[0], hand[1], p["weapon"] - 40 if o.weapon == "spear" and pose.startswith("walk") else p["weapon"], o.weapon, sw=sw)
    elif o.weapon == "dagger":
        weapon = katana(hand[0], hand[1], p["weapon"], length=28, blade=o.blade, sw=sw)
    elif o.weapon == "club":
        dx2, dy2 = direction(p["weapon"])
        tip = (hand[0] + dx2 * 44, hand[1] + dy2 * 44)
        weapon = line(hand[0] - dx2 * 8, hand[1] - dy2 * 8, tip[0], tip[1], INK, 16)
        weapon += line(hand[0] - dx2 * 8, hand[1] - dy2 * 8, tip[0], tip[1], "#4a4038", 10)
        for k in range(3):
            s = 18 + k * 10
            weapon += circle(hand[0] + dx2 * s, hand[1] + dy2 * s, 2.5, STEEL_LIGHT, sw=1.5)
    hand_dot = circle(hand[0], hand[1], 5, o.skin, sw=3)
    head_part = ""
    if not headless:
        head_part = head(o, 52, 38 + bob, sw=sw)
    else:
        head_part = ellipse(52, 56 + bob, 9, 4, BLOOD, sw=3)
    if p["arm"] < 0:  # wound up behind the back: the weapon passes behind the body
        inner = weapon + back_arm + torso + head_part + front_arm + hand_dot
    else:
        inner = back_arm + torso + head_part + weapon + front_arm + hand_dot
    out += group(inner, t)
    if silhouette:
        return f'<g class="sil">{out}</g>'
    return out


def figure_svg(o, pose, width, height, scale=1.0, mirror=False, headless=False, silhouette=None,
               ground_shadow=True):
    """A whole frame: the figure scaled, centred, feet on the bottom edge."""
    fw, fh = 100 * scale, 110 * scale
    tx = (width - fw) / 2
    ty = height - fh
    inner = ""
    if ground_shadow and not silhouette:
        inner += ellipse(50, 107, 30, 4, INK, stroke=None, extra='opacity="0.25"')
    inner += body(o, pose, headless=headless)
    transform = f"translate({tx:.1f},{ty:.1f}) scale({scale})"
    if mirror:
        transform = f"translate({width},0) scale(-1,1) " + transform
    defs = ""
    g = group(inner, transform)
    if silhouette:
        # one flat colour with a glowing rim: the shadow copies of the fighters
        defs = (f'<filter id="sil" x="-20%" y="-20%" width="140%" height="140%">'
                f'<feColorMatrix type="matrix" values="0 0 0 0 {silhouette[0]} 0 0 0 0 {silhouette[1]} '
                f'0 0 0 0 {silhouette[2]} 0 0 0 0.8 0"/>'
                f'<feMorphology operator="dilate" radius="1"/></filter>'
                f'<filter id="glow" x="-20%" y="-20%" width="140%" height="140%">'
                f'<feColorMatrix type="matrix" values="0 0 0 0 0.75 0 0 0 0 0.6 0 0 0 0 1 0 0 0 1 0"/>'
                f'<feMorphology operator="dilate" radius="3"/><feGaussianBlur stdDeviation="2"/></filter>')
        g = f'<g filter="url(#glow)" opacity="0.7">{g}</g><g filter="url(#sil)">{g}</g>'
    return svg(width, height, g, defs)


SAMURAI = Outfit(robe=RED, robe_dark=RED_DARK, legs="#3a2a24", hat="kabuto", hat_colour="#2a2a30",
                 crest=GOLD, weapon="katana", armour=True, armour_colour="#a82622", sash=GOLD,
                 face="fierce")
NINJA = Outfit(robe=INDIGO, robe_dark=INDIGO_DARK, legs=INDIGO_DARK, hat="hood", hat_colour=INDIGO,
               weapon="dagger", face="masked", sash=RED)
SOHEI = Outfit(robe="#8c8a86", robe_dark="#5e5c58", legs="#4a4844", hat="cowl", weapon="naginata",
               sash="#e0862a", face="calm", cape="#e0862a")
SOLDIER_A = Outfit(robe="#7b6a52", robe_dark="#54462f", legs="#3d4a5c", hat="jingasa",
                   hat_colour="#3b3f46", crest="#8a8f96", weapon="spear", face="calm", sash="#3d4a5c")
SOLDIER_B = Outfit(robe=MOSS, robe_dark="#3f5724", legs="#4b3b2b", hat="band", hat_colour=WHITE,
                   weapon="katana", face="grim", armour=True, armour_colour="#6f6552")
