"""Previews for looking at the art: a contact sheet of every frame of every
resource and a composed playfield, both decoded from the written files."""

import os
import struct

import numpy as np
from PIL import Image, ImageDraw, ImageFont

import rle

ROW_Y = [385, 356, 334, 316, 297, 273, 246, 220, 201, 179, 150, 120, 90, 60, 30]
KEY = 236


def read_bmp_palette(path):
    data = open(path, "rb").read()
    if data[:2] != b"BM":
        raise ValueError("%s is not a BMP" % path)
    size = struct.unpack_from("<I", data, 14)[0]
    used = struct.unpack_from("<I", data, 46)[0] or 256
    table = []
    for i in range(used):
        b, g, r, _ = data[14 + size + 4 * i:18 + size + 4 * i]
        table.append((r, g, b))
    table += [(0, 0, 0)] * (256 - len(table))
    return np.array(table, dtype=np.uint8)


def load(root):
    frames = {}
    for res in (246, 256, 257, 258, 259, 260, 261):
        with open(os.path.join(root, "resources/rcdata/%d.rir" % res), "rb") as f:
            frames[res] = rle.decode_resource(f.read())
    play = read_bmp_palette(os.path.join(root, "resources/bitmap/139.bmp"))
    title = read_bmp_palette(os.path.join(root, "resources/bitmap/140.bmp"))
    return frames, play, title


def to_rgb(px, pal, checker=True):
    rgb = pal[px]
    if checker:
        h, w = px.shape
        yy, xx = np.mgrid[0:h, 0:w]
        chk = np.where(((xx // 4) + (yy // 4)) % 2 == 0, 200, 150).astype(np.uint8)
        rgb[px == KEY] = np.stack([chk, chk, chk], -1)[px == KEY]
    return Image.fromarray(rgb, "RGB")


def contact_sheet(frames, play, title, path):
    font = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 14)
    width = 2000
    tiles = []
    for res, fs in frames.items():
        row = []
        for i, f in enumerate(fs):
            pal = title if res == 256 and i in (0, 2) else play
            img = to_rgb(f, pal).resize((f.shape[1] * 2, f.shape[0] * 2), Image.NEAREST)
            row.append(("%d/%d %dx%d" % (res, i, f.shape[1], f.shape[0]), img))
        tiles.append(row)
    # Lay out rows of tiles, wrapping at width.
    placed, x, y, line_h = [], 8, 8, 0
    for row in tiles:
        for label, img in row:
            if x + img.width > width - 8:
                x, y, line_h = 8, y + line_h + 26, 0
            placed.append((x, y, label, img))
            x += max(img.width, font.getbbox(label)[2]) + 12
            line_h = max(line_h, img.height)
        x, y, line_h = 8, y + line_h + 34, 0
    sheet = Image.new("RGB", (width, y + 8), (40, 40, 48))
    d = ImageDraw.Draw(sheet)
    for x, y, label, img in placed:
        d.text((x, y), label, font=font, fill=(230, 230, 230))
        sheet.paste(img, (x, y + 18))
    sheet.save(path)


def blit(fb, f, x, y):
    """Copies a frame into the frame buffer, skipping the transparent key."""
    h, w = f.shape
    x, y = int(x), int(y)
    x0, y0 = max(0, x), max(0, y)
    x1, y1 = min(fb.shape[1], x + w), min(fb.shape[0], y + h)
    if x1 <= x0 or y1 <= y0:
        return
    part = f[y0 - y:y1 - y, x0 - x:x1 - x]
    view = fb[y0:y1, x0:x1]
    view[part != KEY] = part[part != KEY]


def centred(fb, f, cx, cy):
    blit(fb, f, cx - f.shape[1] * 0.5, cy - f.shape[0] * 0.5)


def play_scene(frames, card=None):
    fb = frames[256][1].copy()
    road, river = frames[257], frames[258]
    # Sample traffic: (row, direction, [(type, x)]).
    for row, right, movers in [
        (12, False, [(5, 40), (4, 130), (5, 220), (4, 290)]),
        (11, True, [(2, 60), (0, 190), (1, 270)]),
        (10, False, [(3, 90), (1, 250)]),
        (9, True, [(4, 30), (5, 120), (4, 200), (5, 300)]),
        (7, False, [(0, 40), (5, 150), (1, 280)]),
        (6, False, [(3, 100), (2, 240)]),
        (5, True, [(4, 30), (1, 110), (2, 200), (0, 300)]),
        (4, True, [(5, 70), (3, 220)]),
        (2, False, [(2, 60), (4, 150), (0, 260)]),
        (1, True, [(1, 30), (3, 130), (5, 260)]),
    ]:
        images = river if row >= 9 else road
        for t, x in movers:
            centred(fb, images[2 * t + (0 if right else 1)], x, ROW_Y[row])
    dogs = frames[261]
    centred(fb, dogs[0], 140, ROW_Y[3])
    centred(fb, dogs[3], 200, ROW_Y[8])
    player = frames[260]
    centred(fb, player[3], 160, ROW_Y[0])
    centred(fb, player[1], 119, 57)  # a person already home
    for i in range(3):
        blit(fb, frames[256][4], 5 + 14 * i, 372)
    for i, ch in enumerate("1240"):
        blit(fb, frames[246][int(ch)], 65 + 11 * i, 380)
    bar = frames[256][3].copy()
    bar[:, 80:] = KEY
    blit(fb, bar, 192, 379)
    if card is not None:
        blit(fb, frames[259][0], 43, 60)
        blit(fb, frames[259][card], 43, 60)
    return fb


def write_previews(root, out):
    os.makedirs(out, exist_ok=True)
    frames, play, title = load(root)
    contact_sheet(frames, play, title, os.path.join(out, "contact-sheet.png"))
    panels = [to_rgb(play_scene(frames), play, False), to_rgb(play_scene(frames, 3), play, False)]
    fb = frames[256][0].copy()
    centred(fb, frames[256][2], 240, 386)
    panels.append(to_rgb(fb, title, False))
    sample = Image.new("RGB", (320 * 3 + 16, 400), (0, 0, 0))
    for i, p in enumerate(panels):
        sample.paste(p, (i * 328, 0))
    sample = sample.resize((sample.width * 2, sample.height * 2), Image.NEAREST)
    sample.save(os.path.join(out, "playfield-sample.png"))
    for i, p in enumerate(panels):
        p.resize((640, 800), Image.NEAREST).save(os.path.join(out, "screen-%d.png" % i))
