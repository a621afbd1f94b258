"""The closing picture of the ending, "ending_bg.png": the night after the demon king's fall
giving way to dawn. The three heroes stand on a ridge and look towards the rising sun; far off,
the castle where the war's fire was lit smoulders out. The sky is kept dark and calm above the
horizon, so the scrolling message (paper-white text with an ink outline) reads over all of it,
and the ground below the ridge is dark enough for the two buttons of the ending's last screen.

Run through tools/assets/build.sh (art/gen/build.py); `python3 art/gen/ending.py` renders only
this picture."""
import math

from figures import NINJA, SAMURAI, SOHEI, body
from svgkit import (GOLD, GOLD_LIGHT, INDIGO, INDIGO_DARK, INK, WHITE, Rng, circle, ellipse,
                    group, lin_grad, path, poly, rad_grad, rect, svg)

W, H = 640, 1136
HORIZON = 790      # where the far hills meet the sky, from the top
RIDGE = 840        # the heroes' feet, from the top
SUN = (430, HORIZON - 46)


def sky():
    defs = lin_grad("endsky", [(0, INDIGO_DARK), (0.38, INDIGO), (0.6, "#5b4a6e"),
                               (0.72, "#c4706a"), (0.8, "#f0b878")])
    defs += rad_grad("endsun", [(0, GOLD_LIGHT, 0.9), (0.35, GOLD, 0.45), (1, GOLD, 0)])
    out = rect(0, 0, W, H, "url(#endsky)", stroke=None)
    rng = Rng(8086)
    for _ in range(70):
        x, y = rng.uniform(0, W), rng.uniform(0, 520)
        out += circle(round(x), round(y), round(rng.uniform(0.8, 2.2), 1), WHITE, stroke=None,
                      extra=f'opacity="{0.25 + 0.5 * (1 - y / 520):.2f}"')
    out += circle(SUN[0], SUN[1], 300, "url(#endsun)", stroke=None)
    for k in range(16):
        a = math.pi + k * math.pi / 15
        out += poly([SUN, (SUN[0] + 1000 * math.cos(a - 0.035), SUN[1] + 1000 * math.sin(a - 0.035)),
                     (SUN[0] + 1000 * math.cos(a + 0.035), SUN[1] + 1000 * math.sin(a + 0.035))],
                    GOLD_LIGHT, stroke=None, extra='opacity="0.05"')
    out += circle(SUN[0], SUN[1], 64, "#fbe3a0", stroke=INK, sw=6)
    return out, defs


def far_land():
    """Hills on the horizon and, on the right, the burnt castle with its last smoke."""
    out = ""
    # a thin trail of smoke drifting left from the castle, calm now
    out += path(f"M586,{HORIZON - 150} C570,{HORIZON - 200} 610,{HORIZON - 230} 580,{HORIZON - 280} "
                f"S540,{HORIZON - 330} 500,{HORIZON - 350}", "none", stroke="#8a7c8c", sw=10,
                extra='opacity="0.45"')
    out += path(f"M500,{HORIZON - 350} C470,{HORIZON - 362} 440,{HORIZON - 356} 410,{HORIZON - 372}",
                "none", stroke="#8a7c8c", sw=7, extra='opacity="0.25"')
    cx, base = 586, HORIZON - 36
    out += rect(cx - 36, base - 56, 72, 60, "#2e2538", sw=4)
    out += poly([(cx - 56, base - 52), (cx, base - 80), (cx + 56, base - 52)], "#2e2538", sw=4)
    out += rect(cx - 22, base - 106, 44, 30, "#2e2538", sw=4)
    out += poly([(cx - 40, base - 102), (cx, base - 132), (cx + 40, base - 102)], "#2e2538", sw=4)
    out += path(f"M{cx - 14},{base - 40} l0,-8 l10,0 l0,8 M{cx + 6},{base - 40} l0,-8 l10,0 l0,8",
                "none", stroke="#e0862a", sw=3, extra='opacity="0.6"')
    out += path(f"M-10,{HORIZON + 10} Q80,{HORIZON - 70} 170,{HORIZON - 20} Q260,{HORIZON - 90} "
                f"340,{HORIZON - 30} Q430,{HORIZON - 60} 500,{HORIZON - 40} Q580,{HORIZON - 70} "
                f"650,{HORIZON - 20} L650,{H + 10} L-10,{H + 10}Z", "#3b2f47", stroke=INK, sw=6)
    out += path(f"M-10,{HORIZON + 40} Q120,{HORIZON - 10} 250,{HORIZON + 20} Q400,{HORIZON - 20} "
                f"650,{HORIZON + 30} L650,{H + 10} L-10,{H + 10}Z", "#2c2334", stroke=INK, sw=6)
    return out


def ridge():
    """The near ridge the heroes stand on, and the dark ground of the buttons below it."""
    out = path(f"M-10,{RIDGE + 6} Q110,{RIDGE - 18} 260,{RIDGE - 4} Q420,{RIDGE + 14} 650,{RIDGE + 34} "
               f"L650,{H + 10} L-10,{H + 10}Z", "#1f1a22", stroke=INK, sw=6)
    rng = Rng(404)
    for _ in range(26):
        x = rng.uniform(0, W)
        y = RIDGE + 40 + rng.uniform(0, H - RIDGE - 60)
        out += path(f"M{x:.0f},{y:.0f} q4,-14 8,0 M{x + 6:.0f},{y:.0f} q5,-18 10,0", "none",
                    stroke="#3a3340", sw=3)
    return out


def heroes():
    """The monk, the samurai and the ninja side by side, looking at the sunrise (to the right)."""
    out = ""
    for outfit, x, scale in ((SOHEI, 6, 1.8), (NINJA, 300, 1.6), (SAMURAI, 150, 1.95)):
        top = RIDGE - 108 * scale
        out += ellipse(x + 50 * scale, RIDGE - 2, 30 * scale, 4 * scale, INK, stroke=None,
                       extra='opacity="0.35"')
        out += group(body(outfit, "wait1", sw=2.4), f"translate({x},{top:.0f}) scale({scale})")
    return out


def petals():
    rng = Rng(2024)
    out = ""
    for _ in range(28):
        x, y, a = rng.uniform(0, W), rng.uniform(120, H - 80), rng.uniform(0, 180)
        out += group(ellipse(round(x), round(y), 6, 3.5, "#f8c8d0", stroke=None,
                             extra='opacity="0.75"'), f"rotate({a:.0f} {x:.0f} {y:.0f})")
    return out


def ending_picture():
    back, defs = sky()
    return svg(W, H, back + far_land() + ridge() + heroes() + petals(), defs)


def pictures():
    return {"ending_bg": ending_picture()}


if __name__ == "__main__":
    import os
    import shutil
    import tempfile

    import build

    work = tempfile.mkdtemp(prefix="kk-ending-")
    try:
        for name, data in build.render_all(pictures(), work).items():
            build.write(os.path.join(build.RES, name + ".png"), data)
    finally:
        shutil.rmtree(work)
