"""Regenerates everything under res/ that comes from art/: pictures, the battle sprite sheet,
particle files, bitmap fonts, the TrueType font, sounds, the blood droplet source and the
contact sheet. Run through tools/assets/build.sh."""
import base64
import gzip
import io
import math
import os
import shutil
import subprocess
import sys
import tempfile
import wave
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from PIL import Image, ImageDraw, ImageFont  # noqa: E402

import backdrops  # noqa: E402
import bmfont  # noqa: E402
import ending  # noqa: E402
import glyphs  # noqa: E402
import interface  # noqa: E402
import pack  # noqa: E402
import particles  # noqa: E402
import preview  # noqa: E402
import roster  # noqa: E402
import settings  # noqa: E402
import shop  # noqa: E402
import sound  # noqa: E402
import sprites  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
RES = os.path.join(ROOT, "res")


def render_all(svgs, work):
    """SVG text by name -> PNG bytes by name, rendered by rsvg-convert in parallel."""
    def one(item):
        name, text = item
        src = os.path.join(work, name.replace("/", "__") + ".svg")
        with open(src, "w", encoding="utf-8") as f:
            f.write(text)
        return name, subprocess.run(["rsvg-convert", src], capture_output=True, check=True).stdout

    with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        return dict(pool.map(one, sorted(svgs.items())))


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    mode = "wb" if isinstance(data, bytes) else "w"
    with open(path, mode, **({} if mode == "wb" else {"encoding": "utf-8"})) as f:
        f.write(data)


def build_pictures(work):
    svgs = {}
    for module in (backdrops, roster, interface, settings, ending, shop):
        svgs.update(module.pictures())
    svgs.update(particles.textures())
    pngs = render_all(svgs, work)
    for name, data in pngs.items():
        write(os.path.join(RES, name + ".png"), data)
    return pngs


def build_sheet(work):
    pngs = render_all(sprites.frames(), work)
    frames = {name: Image.open(io.BytesIO(data)).convert("RGBA") for name, data in pngs.items()}
    sheet, entries = pack.pack(frames)
    buf = io.BytesIO()
    sheet.save(buf, "PNG", optimize=True)
    write(os.path.join(RES, "charas0.png"), buf.getvalue())
    write(os.path.join(RES, "charas0.plist"), pack.plist(entries, "charas0.png", sheet.size))
    return frames, sheet


def build_particles():
    for name, d in particles.EFFECTS.items():
        write(os.path.join(RES, name + ".plist"), particles.plist(d))


def build_fonts():
    pages = {}
    for name in bmfont.FONTS:
        page, text = bmfont.render(name)
        buf = io.BytesIO()
        page.save(buf, "PNG", optimize=True)
        write(os.path.join(RES, "font", name + ".png"), buf.getvalue())
        write(os.path.join(RES, "font", name + ".fnt"), text)
        pages[name] = page
    n, missing = glyphs.build(ROOT, os.path.join(RES, "font", "main.ttf"),
                              os.path.join(RES, "font", "LICENSE-main.txt"))
    print(f"main.ttf: {n} characters" + (f"; missing from the source font: {''.join(missing)}" if missing else ""))
    return pages


def encode_mp3(samples, path, work, kbps):
    wav = os.path.join(work, os.path.basename(path) + ".wav")
    with wave.open(wav, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(sound.RATE)
        w.writeframes(sound.to_pcm16(samples))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    # --nores and a fixed bit rate keep the output identical from run to run
    subprocess.run(["lame", "--quiet", "-b", str(kbps), "--cbr", "-m", "m", "--resample", "44.1",
                    "--noreplaygain", wav, path], check=True)


def build_sounds(work):
    jobs = []
    for name, make in sound.EFFECTS.items():
        x = sound.fade_tail(sound.level(make()))
        jobs.append((x, os.path.join(RES, "sound", name + ".mp3"), 96))
    for name, make in sound.MUSIC.items():
        x = sound.level(make(), target_rms=sound.MUSIC_RMS.get(name, 0.17))
        jobs.append((x, os.path.join(RES, "sound", name + ".mp3"), 112))
    with ThreadPoolExecutor(max_workers=os.cpu_count() or 4) as pool:
        list(pool.map(lambda j: encode_mp3(j[0], j[1], work, j[2]), jobs))


DROPLET_SIZE = 16


def droplet_picture():
    """One drop of the blood spray, drawn pixel by pixel: a round drop with a soft rim, lit from
    the upper left: white (the spray's own colour once tinted) over most of its face, shading to
    a dark rim at the lower right, so a spray of hundreds of them reads as drops, not a flat
    shape. White and grey only: the spray tints it."""
    size, radius, soft = DROPLET_SIZE, 7.0, 1.5
    light = (-0.5, -0.6, 0.62)
    norm = math.sqrt(sum(c * c for c in light))
    light = tuple(c / norm for c in light)
    im = Image.new("RGBA", (size, size), (0, 0, 0, 0))
    for y in range(size):
        for x in range(size):
            dx, dy = (x + 0.5 - size / 2) / radius, (y + 0.5 - size / 2) / radius
            d = math.hypot(dx, dy)
            alpha = min(1.0, max(0.0, (radius - d * radius) / soft))
            if alpha <= 0:
                continue
            r = min(d, 1.0)
            nz = math.sqrt(max(0.0, 1 - r * r))
            k = r / d if d > 0 else 0.0
            lit = dx * k * light[0] + dy * k * light[1] + nz * light[2]
            shade = min(1.0, max(0.0, 0.62 + 0.6 * lit))
            v = round(255 * shade)
            im.putpixel((x, y), (v, v, v, round(255 * alpha)))
    return im


def build_droplet(work):
    """The blood spray's droplet lives inside the program, not in res/."""
    buf = io.BytesIO()
    droplet_picture().save(buf, "PNG", optimize=True)
    png = buf.getvalue()
    packed = gzip.compress(png, compresslevel=9, mtime=0)
    text = base64.b64encode(packed).decode()
    rows = [text[i:i + 88] for i in range(0, len(text), 88)]
    body = "\n".join(f'    "{r}"' for r in rows)
    header = f"""// Generated by tools/assets/build.sh (art/gen/build.py); edit the generator, not this file.
#pragma once

namespace art {{

// The droplet of the blood spray, registered as "blood.png": a 16 x 16 round drop with a soft
// rim, white where it is lit (upper left) and shaded to a dark rim at the lower right (the spray
// tints it), as Base64 text of gzip-compressed PNG data.
inline constexpr char kBloodDropletGzipBase64[] =
{body};

inline constexpr int kBloodDropletSize = {DROPLET_SIZE};

}}  // namespace art
"""
    write(os.path.join(ROOT, "art", "generated", "BloodDroplet.h"), header)
    return Image.open(io.BytesIO(png)).convert("RGBA")


def contact_sheet(pngs, frames, sheet, font_pages):
    """Every picture at a glance, labelled, on one page."""
    font = ImageFont.truetype(bmfont.FONT_FILE, 11, index=bmfont.SC_INDEX)
    tiles = []
    for name in sorted(pngs):
        if name.startswith("Sprites/") and not name.endswith(("00000", "00021", "00042", "00063")):
            continue
        tiles.append((name, Image.open(io.BytesIO(pngs[name])).convert("RGBA")))
    tiles += [("frame " + n, im) for n, im in sorted(frames.items())]
    tiles += [("font " + n, im) for n, im in sorted(font_pages.items())]
    cell = 150
    cols = 16
    rows = (len(tiles) + cols - 1) // cols
    top = 620
    out = Image.new("RGBA", (cols * cell, top + rows * (cell + 16)), (64, 72, 80, 255))
    # the sheet itself at the top, scaled
    small = sheet.copy()
    small.thumbnail((cols * cell, top - 10))
    out.alpha_composite(small, (5, 5))
    draw = ImageDraw.Draw(out)
    for i, (name, im) in enumerate(tiles):
        x = (i % cols) * cell
        y = top + (i // cols) * (cell + 16)
        bg = (96, 104, 112, 255) if (i + i // cols) % 2 else (84, 92, 100, 255)
        draw.rectangle([x, y, x + cell - 1, y + cell + 15], fill=bg)
        t = im.copy()
        t.thumbnail((cell - 6, cell - 6))
        out.alpha_composite(t, (x + (cell - t.width) // 2, y + (cell - t.height) // 2))
        draw.text((x + 3, y + cell), name[-26:], font=font, fill=(240, 240, 230, 255))
    buf = io.BytesIO()
    out.convert("RGB").save(buf, "PNG", optimize=True)
    write(os.path.join(ROOT, "docs", "contact_sheet.png"), buf.getvalue())


def main():
    work = tempfile.mkdtemp(prefix="kk-assets-")
    try:
        pngs = build_pictures(work)
        frames, sheet = build_sheet(work)
        build_particles()
        pages = build_fonts()
        build_sounds(work)
        droplet = build_droplet(work)
        pngs = dict(pngs)
        contact_sheet(pngs, dict(frames, droplet=droplet), sheet, pages)
        for stage in (1, 9):
            preview.battle_still(RES, stage, os.path.join(ROOT, "docs", f"battle_stage{stage:02d}.png"))
    finally:
        shutil.rmtree(work)
    print("res/ regenerated from art/")


if __name__ == "__main__":
    main()
