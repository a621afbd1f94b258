"""A small deterministic sprite-sheet packer: trims transparent borders, places frames upright
on shelves and writes the sheet as the XML property list (format 2) that 2D engines read.
Frames are never stored turned: an upright frame square to the screen is a plain rectangle
copy for a software renderer, a turned one takes its slow general path."""
from PIL import Image

PADDING = 2


def trim(img):
    box = img.getbbox() or (0, 0, 1, 1)
    return img.crop(box), box


def pack(frames, width=1024):
    """frames: name -> RGBA image. Returns (sheet image, entries by name)."""
    items = []
    for name in sorted(frames):
        src = frames[name]
        cut, box = trim(src)
        items.append(dict(name=name, src=src.size, box=box, cut=cut, stored=cut, rotated=False))
    # tallest first keeps the shelves tight; the name breaks ties so the layout never varies
    order = sorted(items, key=lambda it: (-it["stored"].height, it["name"]))
    x = y = PADDING
    shelf = 0
    for it in order:
        w, h = it["stored"].size
        if x + w + PADDING > width:
            x = PADDING
            y += shelf + PADDING
            shelf = 0
        it["pos"] = (x, y)
        x += w + PADDING
        shelf = max(shelf, h)
    height = 1
    while height < y + shelf + PADDING:
        height *= 2
    sheet = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    for it in order:
        sheet.paste(it["stored"], it["pos"])
    return sheet, {it["name"]: it for it in items}


def plist(entries, texture, size):
    def esc(s):
        return s.replace("&", "&amp;").replace("<", "&lt;")

    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" '
           '"http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           '<plist version="1.0">', "<dict>", "\t<key>frames</key>", "\t<dict>"]
    for name in sorted(entries):
        it = entries[name]
        sw, sh = it["src"]
        bx, by, bx2, by2 = it["box"]
        w, h = bx2 - bx, by2 - by
        # offset of the trimmed centre from the untrimmed centre, y pointing up
        ox = (bx + w / 2) - sw / 2
        oy = sh / 2 - (by + h / 2)
        px, py = it["pos"]
        out += [f"\t\t<key>{esc(name)}.png</key>", "\t\t<dict>",
                "\t\t\t<key>frame</key>", f"\t\t\t<string>{{{{{px},{py}}},{{{w},{h}}}}}</string>",
                "\t\t\t<key>offset</key>", f"\t\t\t<string>{{{ox:g},{oy:g}}}</string>",
                "\t\t\t<key>rotated</key>", "\t\t\t<true/>" if it["rotated"] else "\t\t\t<false/>",
                "\t\t\t<key>sourceColorRect</key>",
                f"\t\t\t<string>{{{{{bx},{by}}},{{{w},{h}}}}}</string>",
                "\t\t\t<key>sourceSize</key>", f"\t\t\t<string>{{{sw},{sh}}}</string>",
                "\t\t</dict>"]
    out += ["\t</dict>", "\t<key>metadata</key>", "\t<dict>",
            "\t\t<key>format</key>", "\t\t<integer>2</integer>",
            "\t\t<key>realTextureFileName</key>", f"\t\t<string>{texture}</string>",
            "\t\t<key>size</key>", f"\t\t<string>{{{size[0]},{size[1]}}}</string>",
            "\t\t<key>textureFileName</key>", f"\t\t<string>{texture}</string>",
            "\t</dict>", "</dict>", "</plist>", ""]
    return "\n".join(out)
