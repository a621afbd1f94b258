"""A still of the battlefield built only from the files in res/: the sky, the two scrolling
layers, the fighters and a few soldiers cut out of charas0.png through charas0.plist. It checks
the sheet's layout convention and shows that everything looks like one game."""
import os
import re
import xml.etree.ElementTree as ET
from PIL import Image

SCREEN_H = 1136


def numbers(s):
    return [int(float(v)) for v in re.findall(r"-?\d+(?:\.\d+)?", s)]


def read_sheet(res):
    root = ET.parse(os.path.join(res, "charas0.plist")).getroot()
    top = root.find("dict")
    items = list(top)
    frames_dict = items[items.index([e for e in items if e.text == "frames"][0]) + 1]
    texture = Image.open(os.path.join(res, "charas0.png")).convert("RGBA")
    frames = {}
    kids = list(frames_dict)
    for i in range(0, len(kids), 2):
        name = kids[i].text
        props = kids[i + 1]
        p = list(props)
        vals = {p[j].text: p[j + 1] for j in range(0, len(p), 2)}
        x, y, w, h = numbers(vals["frame"].text)
        rotated = vals["rotated"].tag == "true"
        sx, sy, sw, sh = numbers(vals["sourceColorRect"].text)
        src_w, src_h = numbers(vals["sourceSize"].text)
        if rotated:  # stored turned clockwise: the region is h wide and w high
            cut = texture.crop((x, y, x + h, y + w)).transpose(Image.ROTATE_90)
        else:
            cut = texture.crop((x, y, x + w, y + h))
        full = Image.new("RGBA", (src_w, src_h), (0, 0, 0, 0))
        full.paste(cut, (sx, sy))
        frames[name] = full
    return frames


def place(canvas, img, x, y, anchor):
    """Draw img with its anchor point at design point (x, y), origin bottom left."""
    ax, ay = anchor
    left = int(x - img.width * ax)
    top = int(SCREEN_H - y - img.height * (1 - ay))
    canvas.alpha_composite(img, (left, top)) if 0 <= left and left + img.width <= canvas.width and top >= 0 else canvas.paste(img, (left, top), img)


def battle_still(res, stage, out_path):
    n = f"{stage:02d}"
    canvas = Image.open(os.path.join(res, f"bg_stg{n}_00.png")).convert("RGBA")
    far = Image.open(os.path.join(res, f"bg_stg{n}_01.png")).convert("RGBA")
    near = Image.open(os.path.join(res, f"bg_stg{n}_02.png")).convert("RGBA")
    place(canvas, far, 0, SCREEN_H, (0, 1))
    place(canvas, near, 0, 224, (0, 0))
    frames = read_sheet(res)
    for name, x, y in (("sohei_wait01.png", 160, 600), ("samurai_shadow_01.png", 280, 500),
                       ("samurai_attack02.png", 300, 450), ("ninja_wait01.png", 195, 340)):
        place(canvas, frames[name], x, y, (0.5, 0))
    soldiers = [("ochiA_01.png", 420, 560), ("ochiB_02.png", 470, 480), ("ochiA_02.png", 520, 400),
                ("ochiB_01.png", 390, 320), ("ochiA_dead.png", 360, 440), ("ochiB_01.png", 560, 300)]
    for name, x, y in soldiers:
        place(canvas, frames[name], x, y, (0, 0))
        if name.endswith("01.png"):
            place(canvas, frames["zako_hp_gage.png"], x + 50, y + 118, (0.5, 0.5))
            place(canvas, frames["zako_hp_gagein.png"], x + 50 - 38, y + 118, (0, 0.5))
    place(canvas, frames["slash02_02.png"], 420, 520, (0.5, 0.5))
    place(canvas, frames["coin1.png"], 330, 760, (0.5, 0.5))
    place(canvas, frames["itembird_01.png"], 420, 900, (0.5, 0.5))
    top = Image.open(os.path.join(res, "ui_topbar.png")).convert("RGBA")
    place(canvas, top, 0, SCREEN_H, (0, 1))
    place(canvas, Image.open(os.path.join(res, f"stagename_{stage}.png")).convert("RGBA"), 500, 1090, (0.5, 0.5))
    place(canvas, Image.open(os.path.join(res, "btn_config.png")).convert("RGBA"), 590, 1040, (0.5, 0.5))
    nav = Image.open(os.path.join(res, "ui_navbar.png")).convert("RGBA")
    place(canvas, nav, 0, 0, (0, 0))
    for i, icon in enumerate(("status", "shop", "battle_on", "boss", "item")):
        place(canvas, Image.open(os.path.join(res, f"tab_{icon}.png")).convert("RGBA"), 64 + i * 128, 64, (0.5, 0.5))
    canvas.convert("RGB").save(out_path, optimize=True)
