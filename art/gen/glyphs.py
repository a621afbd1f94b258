"""The game's TrueType font: Noto Sans CJK SC Bold cut down to the characters the game can show
(everything written in the repository's text files, ASCII, and the 3755 common characters of
GB 2312 level 1, so text written later is covered), with outlines turned to TrueType curves."""
import os
import sys

SOURCE = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
LICENCE = "/usr/share/doc/fonts-noto-cjk/copyright"
TEXT_SUFFIXES = (".cpp", ".h", ".hpp", ".json", ".strings", ".csb", ".md", ".txt", ".py", ".plist")
SKIP_DIRS = {".git", "build", "node_modules", "__pycache__"}


def is_cjk(cp):
    return (0x2E80 <= cp <= 0x9FFF or 0xF900 <= cp <= 0xFAFF or 0xFF00 <= cp <= 0xFFEF or
            0x3000 <= cp <= 0x303F or 0x20000 <= cp <= 0x2FA1F)


def scan(root):
    """Every non-ASCII character in the repository's text files, except the art's own sources."""
    found = set()
    for base, dirs, files in os.walk(root):
        dirs[:] = sorted(d for d in dirs if d not in SKIP_DIRS)
        for f in sorted(files):
            if not f.endswith(TEXT_SUFFIXES):
                continue
            try:
                with open(os.path.join(base, f), encoding="utf-8") as fh:
                    found.update(ch for ch in fh.read() if ord(ch) > 0x7F)
            except (UnicodeDecodeError, OSError):
                continue
    return found


def common_hanzi():
    chars = set()
    for hi in range(0xB0, 0xD8):
        for lo in range(0xA1, 0xFF):
            try:
                chars.add(bytes((hi, lo)).decode("gb2312"))
            except UnicodeDecodeError:
                pass
    return chars


def extra_sets():
    chars = set(chr(c) for c in range(0x20, 0x7F))
    chars |= set(chr(c) for c in range(0x3000, 0x3040))   # CJK punctuation
    chars |= set(chr(c) for c in range(0x3040, 0x3100))   # kana, for the Japanese string table
    chars |= set(chr(c) for c in range(0xFF01, 0xFF5F))   # full-width forms
    chars |= set("¥×÷·—…‘’“”°←↑→↓★☆○●◎◇◆□■△▲▽▼")
    return chars


def sc_index(path):
    from fontTools.ttLib import TTCollection
    coll = TTCollection(path)
    for i, f in enumerate(coll.fonts):
        name = f["name"].getDebugName(4) or ""
        if "CJK SC" in name:
            return i
    raise SystemExit("Noto Sans CJK SC not found in " + path)


def cff_to_glyf(font):
    """Turn cubic CFF outlines into quadratic TrueType outlines, in place."""
    from fontTools.pens.cu2quPen import Cu2QuPen
    from fontTools.pens.ttGlyphPen import TTGlyphPen
    from fontTools.ttLib import newTable
    glyph_order = font.getGlyphOrder()
    glyph_set = font.getGlyphSet()
    glyf = newTable("glyf")
    glyf.glyphOrder = glyph_order
    glyf.glyphs = {}
    for name in glyph_order:
        pen = TTGlyphPen(glyph_set)
        glyph_set[name].draw(Cu2QuPen(pen, max_err=1.0, reverse_direction=True))
        glyf[name] = pen.glyph()
    font["glyf"] = glyf
    font["loca"] = newTable("loca")
    del font["CFF "]
    if "VORG" in font:
        del font["VORG"]
    maxp = font["maxp"]
    maxp.tableVersion = 0x00010000
    for attr in ("maxZones", "maxTwilightPoints", "maxStorage", "maxFunctionDefs",
                 "maxInstructionDefs", "maxStackElements", "maxSizeOfInstructions",
                 "maxComponentElements"):
        setattr(maxp, attr, 0)
    maxp.maxZones = 1
    post = font["post"]
    post.formatType = 2.0
    post.extraNames = []
    post.mapping = {}
    post.glyphOrder = glyph_order
    font["head"].indexToLocFormat = 0
    font["head"].glyphDataFormat = 0
    font.sfntVersion = "\x00\x01\x00\x00"


# The SC face sets the full-width question and exclamation marks at the left of their square,
# where they read as the ASCII marks pressed against the character before; the game centres them,
# as the other faces of the family do.
CENTRED = (0xFF01, 0xFF1F)


def centre_marks(font):
    glyf, hmtx, cmap = font["glyf"], font["hmtx"], font.getBestCmap()
    for cp in CENTRED:
        name = cmap.get(cp)
        if name is None:
            continue
        glyph = glyf[name]
        glyph.recalcBounds(glyf)
        advance, _ = hmtx[name]
        shift = (advance - glyph.xMax - glyph.xMin) // 2
        if shift == 0:
            continue
        coordinates = glyph.getCoordinates(glyf)[0]
        coordinates.translate((shift, 0))
        glyph.recalcBounds(glyf)
        hmtx[name] = (advance, glyph.xMin)


def build(root, out_font, out_licence):
    from fontTools import subset
    from fontTools.ttLib import TTFont
    chars = scan(root) | common_hanzi() | extra_sets()
    # the source font's own time stamps are kept, so every run writes the same bytes
    font = TTFont(SOURCE, fontNumber=sc_index(SOURCE), lazy=False, recalcTimestamp=False)
    cmap = font.getBestCmap()
    wanted = sorted(ord(c) for c in chars if ord(c) in cmap)
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.notdef_outline = True
    options.hinting = False
    options.desubroutinize = True
    sub = subset.Subsetter(options)
    sub.populate(unicodes=wanted)
    sub.subset(font)
    cff_to_glyf(font)
    centre_marks(font)
    font.save(out_font, reorderTables=True)
    with open(LICENCE, encoding="utf-8") as src, open(out_licence, "w", encoding="utf-8") as dst:
        dst.write("res/font/main.ttf is a subset of Noto Sans CJK SC Bold (Debian package\n"
                  "fonts-noto-cjk), converted to TrueType outlines. It is licensed under the\n"
                  "SIL Open Font License, Version 1.1; the package's copyright file follows.\n\n")
        dst.write(src.read())
    missing = sorted(c for c in scan(root) if is_cjk(ord(c)) and ord(c) not in cmap)
    return len(wanted), missing


if __name__ == "__main__":
    n, missing = build(sys.argv[1], sys.argv[2], sys.argv[3])
    print(f"main.ttf: {n} characters; not in the source font: {''.join(missing) or 'none'}")
