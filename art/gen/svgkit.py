"""Small helpers to write SVG pictures by hand in Python, with the palette of docs/art.md."""

INK = "#1b1410"
PAPER = "#f3e7c9"
RED = "#c4302b"
RED_DARK = "#8e1f1c"
INDIGO = "#233a5e"
INDIGO_DARK = "#15243d"
GOLD = "#e0a83a"
GOLD_LIGHT = "#f6d57a"
WOOD = "#6b4226"
WOOD_LIGHT = "#9a6a3f"
STEEL = "#b9c2cc"
STEEL_LIGHT = "#e8edf2"
MOSS = "#5d7d36"
MOSS_LIGHT = "#86a552"
SKIN = "#f1c9a0"
SKIN_SHADE = "#d9a47a"
BLOOD = "#ff2600"
WHITE = "#fbf8ef"

SERIF = "Noto Serif CJK SC"
SANS = "Noto Sans CJK SC"


def svg(width, height, body, defs=""):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}"><defs>{defs}</defs>{body}</svg>\n')


def style(fill, stroke=INK, width=4, extra=""):
    s = f'fill="{fill}"'
    if stroke:
        s += (f' stroke="{stroke}" stroke-width="{width}" stroke-linejoin="round" '
              f'stroke-linecap="round"')
    return s + (" " + extra if extra else "")


def rect(x, y, w, h, fill, rx=0, stroke=INK, sw=4, extra=""):
    return f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="{rx}" {style(fill, stroke, sw, extra)}/>'


def circle(cx, cy, r, fill, stroke=INK, sw=4, extra=""):
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" {style(fill, stroke, sw, extra)}/>'


def ellipse(cx, cy, rx, ry, fill, stroke=INK, sw=4, extra=""):
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" {style(fill, stroke, sw, extra)}/>'


def path(d, fill, stroke=INK, sw=4, extra=""):
    return f'<path d="{d}" {style(fill, stroke, sw, extra)}/>'


def poly(points, fill, stroke=INK, sw=4, extra=""):
    pts = " ".join(f"{x:.1f},{y:.1f}" for x, y in points)
    return f'<polygon points="{pts}" {style(fill, stroke, sw, extra)}/>'


def line(x1, y1, x2, y2, stroke=INK, sw=4, extra=""):
    return (f'<line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{stroke}" stroke-width="{sw}" '
            f'stroke-linecap="round" {extra}/>')


def group(body, transform=""):
    return f'<g transform="{transform}">{body}</g>' if transform else f"<g>{body}</g>"


def text(x, y, s, size, fill=WHITE, stroke=INK, sw=6, family=SERIF, weight=900, anchor="middle",
         extra=""):
    """Text with an ink outline drawn under the fill, so strokes stay crisp."""
    common = (f'x="{x}" y="{y}" font-family="{family}" font-weight="{weight}" font-size="{size}" '
              f'text-anchor="{anchor}" {extra}')
    out = ""
    if stroke:
        out += (f'<text {common} fill="{stroke}" stroke="{stroke}" stroke-width="{sw}" '
                f'stroke-linejoin="round">{s}</text>')
    out += f'<text {common} fill="{fill}">{s}</text>'
    return out


def lin_grad(gid, stops, x2=0, y2=1):
    st = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return f'<linearGradient id="{gid}" x1="0" y1="0" x2="{x2}" y2="{y2}">{st}</linearGradient>'


def rad_grad(gid, stops):
    st = "".join(f'<stop offset="{o}" stop-color="{c}" stop-opacity="{a}"/>' for o, c, a in stops)
    return f'<radialGradient id="{gid}">{st}</radialGradient>'


def star(cx, cy, r1, r2, n, rot=0.0):
    import math
    pts = []
    for i in range(2 * n):
        r = r1 if i % 2 == 0 else r2
        a = math.pi * i / n + rot
        pts.append((cx + r * math.sin(a), cy - r * math.cos(a)))
    return pts


class Rng:
    """A tiny deterministic generator, so every run draws the same pictures."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF or 1

    def next(self):
        x = self.state
        x ^= (x << 13) & 0xFFFFFFFF
        x ^= x >> 17
        x ^= (x << 5) & 0xFFFFFFFF
        self.state = x
        return x

    def uniform(self, a, b):
        return a + (b - a) * (self.next() / 0xFFFFFFFF)

    def choice(self, seq):
        return seq[self.next() % len(seq)]
