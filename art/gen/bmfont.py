"""Bitmap fonts in the text .fnt format: chunky outlined digits, with a few letters drawn as the
game's signs ("k" the heads sign, "m" ten thousand, "d" "$", "e" "¥")."""
import io
import subprocess
from PIL import Image, ImageDraw, ImageFont

FONT_FILE = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
SC_INDEX = 2  # Simplified Chinese face inside the collection

FONTS = {
    # name: size, face, outline, glyphs, stand-ins
    "kubi_num": (44, "#fbf8ef", 5, "0123456789,mk- ", {"m": "万"}),
    "price_num": (36, "#f6d57a", 4, "0123456789,mk-de¥x ", {"m": "万", "d": "$", "e": "¥"}),
    "time_num": (28, "#fbf8ef", 4, "0123456789:", {}),
    "count_num": (30, "#fbf8ef", 4, "0123456789x ", {"x": "×"}),
}
INK = "#1b1410"


def heads_sign(size):
    """The little red head that stands for "heads" after the amount."""
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{size}" height="{size}" viewBox="0 0 40 40">'
           f'<circle cx="20" cy="22" r="15" fill="#f1c9a0" stroke="{INK}" stroke-width="4"/>'
           f'<path d="M5,18 Q6,4 20,4 Q34,4 35,18 Q28,12 20,14 Q12,12 5,18Z" fill="{INK}"/>'
           f'<path d="M12,24 l5,0 M23,24 l5,0" stroke="{INK}" stroke-width="3" stroke-linecap="round"/>'
           f'<path d="M13,34 Q20,40 27,34 L24,38 Q20,40 16,38Z" fill="#ff2600" stroke="{INK}" stroke-width="2"/>'
           f'</svg>')
    png = subprocess.run(["rsvg-convert"], input=svg.encode(), capture_output=True, check=True).stdout
    return Image.open(io.BytesIO(png)).convert("RGBA")


def render(name):
    size, face, outline, glyphs, stand_ins = FONTS[name]
    font = ImageFont.truetype(FONT_FILE, size, index=SC_INDEX)
    ascent, descent = font.getmetrics()
    line_height = ascent + descent + outline * 2
    cells = []
    for ch in glyphs:
        if name in ("kubi_num", "price_num") and ch == "k":
            img = heads_sign(int(size * 0.95))
            cells.append((ch, img, int(size * 0.3), img.width + 2))
            continue
        shown = stand_ins.get(ch, ch)
        fs = font if shown == ch or shown in "$" else ImageFont.truetype(FONT_FILE, int(size * 0.8), index=SC_INDEX)
        l, t, r, b = fs.getbbox(shown, stroke_width=outline)
        w, h = max(r - l, 1), max(b - t, 1)
        img = Image.new("RGBA", (w + 2, h + 2), (0, 0, 0, 0))
        d = ImageDraw.Draw(img)
        d.text((1 - l, 1 - t), shown, font=fs, fill=face, stroke_width=outline, stroke_fill=INK)
        if ch == " ":
            img = Image.new("RGBA", (1, 1), (0, 0, 0, 0))
        advance = fs.getlength(shown) + outline * 2 - 2 if ch != " " else size // 3
        yoff = t + outline if fs is font else t + outline + int(size * 0.12)
        cells.append((ch, img, yoff, int(advance)))
    # one row-wrapped page
    page_w = 256 if size < 40 else 512
    x = y = 1
    row = 0
    placed = []
    for ch, img, yoff, adv in cells:
        if x + img.width + 1 > page_w:
            x, y, row = 1, y + row + 2, 0
        placed.append((ch, img, x, y, yoff, adv))
        x += img.width + 2
        row = max(row, img.height)
    page_h = 1
    while page_h < y + row + 2:
        page_h *= 2
    page = Image.new("RGBA", (page_w, page_h), (0, 0, 0, 0))
    lines = [f'info face="{name}" size={size} bold=1 italic=0 charset="" unicode=1 stretchH=100 '
             f'smooth=1 aa=1 padding=0,0,0,0 spacing=2,2',
             f"common lineHeight={line_height} base={ascent + outline} scaleW={page_w} scaleH={page_h} "
             f"pages=1 packed=0",
             f'page id=0 file="{name}.png"', f"chars count={len(placed)}"]
    for ch, img, x, y, yoff, adv in placed:
        page.paste(img, (x, y))
        lines.append(f"char id={ord(ch)} x={x} y={y} width={img.width} height={img.height} "
                     f"xoffset=0 yoffset={max(yoff, 0)} xadvance={adv} page=0 chnl=15")
    return page, "\n".join(lines) + "\n"
