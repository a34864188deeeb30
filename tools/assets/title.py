"""The title picture (frame 0 of 256) and the start prompt (frame 2), both in
the title palette: the game's name over its world of houses, river and road."""

import numpy as np
from PIL import Image, ImageDraw

import canvas as cv
import scenery as sc
import sprites
import vehicles
from canvas import col

PLATE = (22, 30, 78)          # the prompt's background, also drawn on the title
PLATE_BOX = (164, 377, 316, 395)
PROMPT_TEXT = "TRYCK MELLANSLAG / PRESS SPACE"


def prompt():
    """137 x 9: the blinking start prompt, light text on the title's plate."""
    img = cv.new(137, 9, PLATE)
    w, _ = cv.pixel_text_size(PROMPT_TEXT)
    cv.pixel_text(img, (137 - w) // 2, 2, PROMPT_TEXT, (255, 236, 120), shadow=(6, 8, 30))
    return img


def sky(a):
    top, mid, low = np.array((34, 84, 172)), np.array((92, 150, 222)), np.array((206, 228, 250))
    for y in range(0, 200):
        u = y / 199
        c = top + (mid - top) * (u / 0.5) if u < 0.5 else mid + (low - mid) * ((u - 0.5) / 0.5)
        a[y, :, :3] = c
    a[..., 3] = 255


def cloud(d, x, y, w, seed):
    rng = np.random.default_rng(seed)
    puffs = []
    for i in range(5):
        px = x + int(w * (i + 0.5) / 5 + rng.integers(-3, 4))
        r = int(w / 5 + rng.integers(0, 6)) - (abs(i - 2) * 2)
        puffs.append((px, y - r // 2, r))
    for px, py, r in puffs:
        d.ellipse((px - r, py - r + 3, px + r, py + r + 3), fill=(176, 188, 214))
    for px, py, r in puffs:
        d.ellipse((px - r, py - r, px + r, py + r - 1), fill=(246, 248, 255))
    d.rectangle((x, y, x + w, y + 3), fill=(176, 188, 214))


def logo(img, text, y, size, fill_top, fill_foot):
    """Chunky lettering: gradient fill, dark outline, drop shadow, highlight."""
    fnt = cv.fit_font(text, 296, size)
    mask = np.array(cv.text_mask(text, fnt, threshold=110)) > 0
    h, w = mask.shape
    pad = 4
    m = np.pad(mask, pad)
    layer = np.zeros(m.shape + (4,), dtype=np.uint8)
    ring = m.copy()
    for _ in range(2):
        ring = ring | cv.neighbours(ring, diagonal=True)
    shadow = np.zeros_like(ring)
    shadow[3:, 3:] = ring[:-3, :-3]
    layer[shadow & ~ring] = (16, 24, 64, 255)
    layer[ring] = (14, 14, 40, 255)
    top, foot = np.array(fill_top), np.array(fill_foot)
    ys = np.nonzero(m.any(axis=1))[0]
    y0, y1 = ys[0], ys[-1]
    for yy in range(m.shape[0]):
        u = np.clip((yy - y0) / max(1, y1 - y0), 0, 1)
        c = top + (foot - top) * u
        row = m[yy]
        layer[yy, row, :3] = c
        layer[yy, row, 3] = 255
    hi = m & ~np.roll(m, 1, axis=0)
    layer[hi, :3] = (255, 255, 236)
    lo = m & ~np.roll(m, -1, axis=0)
    layer[lo, :3] = np.array(fill_foot) * 0.7
    out = Image.fromarray(layer, "RGBA")
    cv.paste(img, out, (320 - out.width) // 2, y)
    return out.height


def title():
    a = np.zeros((400, 320, 4), dtype=np.uint8)
    sky(a)
    img = Image.fromarray(a, "RGBA")
    d = ImageDraw.Draw(img)
    # Sun and clouds.
    d.ellipse((262, 12, 298, 48), fill=(255, 244, 170))
    d.ellipse((266, 16, 294, 44), fill=(255, 230, 90))
    cloud(d, 12, 58, 70, 1)
    cloud(d, 220, 122, 80, 2)
    cloud(d, 150, 176, 50, 3)
    h = logo(img, "Varnesk", 14, 62, (255, 240, 110), (240, 120, 20))
    logo(img, "Rescue", 14 + h - 6, 50, (255, 255, 255), (120, 200, 255))
    tag = cv.font(11)
    cv.draw_text(img, (128, 136), "Hjälp alla hem över väg och vatten!", tag, (255, 255, 255),
                 anchor="mm", shadow=(20, 34, 90))
    small = cv.font(10, bold=False)
    cv.draw_text(img, (128, 150), "Help everyone home across road and river!", small, (230, 240, 255),
                 anchor="mm", shadow=(20, 34, 90))
    buoy = sprites.buoy_outlined(25, 24)
    cv.paste(img, cv.scale(buoy, 2), 256, 124)
    a = np.array(img)
    # Distant hills and forest.
    for x in range(320):
        hill = 176 + int(8 * np.sin(x * 0.021 + 1) + 5 * np.sin(x * 0.057))
        a[hill:196, x, :3] = (96, 150, 110)
        a[hill, x, :3] = (140, 186, 140)
        tree = 186 + int(3 * np.sin(x * 0.7) + 2 * np.sin(x * 0.23))
        a[tree:200, x, :3] = col("forest", 3)
        a[tree, x, :3] = col("forest", 6)
    # Far bank: lawn, houses and jetties.
    sc.grass(a, 198, 236, 91, base=10)
    sc.water(a, 236, 318, 92)
    img = Image.fromarray(a, "RGBA")
    for i, (cx, seed) in enumerate(zip([10, 86, 162, 236, 312], [6, 7, 8, 9, 10])):
        t = sc.tree(8, seed)
        cv.paste(img, t, cx - t.width // 2, 206)
    for i, cx in enumerate([48, 122, 198, 272]):
        hs = sc.house(i)
        cv.paste(img, hs, cx - hs.width // 2, 194)
    a = np.array(img)
    for cx in [48, 122, 198, 272]:
        a[235:250, cx - 12:cx + 12, :3] = col("wood", 9)
        for y in range(237, 249, 3):
            a[y, cx - 12:cx + 12, :3] = col("wood", 5)
        a[250:252, cx - 12:cx + 12, :3] = col("wood", 3)
        a[235:254, cx - 12, :3] = col("wood", 2)
        a[235:254, cx + 11, :3] = col("wood", 2)
    a[235, :, :3] = col("grey", 10)
    # Near bank and the road.
    sc.grass(a, 318, 330, 93, base=8)
    a[317, :, :3] = col("sand", 5)
    sc.kerb(a, 329)
    sc.asphalt(a, 332, 372, 94)
    sc.dashes(a, 351, col("grey", -3), dash=16, gap=12)
    sc.kerb(a, 372)
    sc.paving(a, 375, 400, 95)
    img = Image.fromarray(a, "RGBA")
    craft = vehicles.river_frames()
    cv.paste(img, craft[4], 20, 258)
    cv.paste(img, craft[1], 200, 286)
    cv.paste(img, craft[10], 150, 262)
    cv.paste(img, craft[8], 250, 258)
    road = vehicles.road_frames()
    cv.paste(img, cv.scale(road[0], 2), 24, 322)
    cv.paste(img, cv.scale(road[9], 2), 236, 349)
    players = sprites.player_frames()
    cv.paste(img, cv.scale(players[3], 2), 100, 372)
    dogs = sprites.dog_frames()
    cv.paste(img, cv.scale(dogs[0], 2), 60, 309)
    d = ImageDraw.Draw(img)
    x0, y0, x1, y1 = PLATE_BOX
    d.rounded_rectangle((x0 - 2, y0 - 2, x1 + 2, y1 + 2), radius=4, fill=(8, 10, 30))
    d.rounded_rectangle((x0 - 1, y0 - 1, x1 + 1, y1 + 1), radius=3, fill=(236, 210, 96))
    d.rectangle((x0, y0, x1, y1), fill=PLATE)
    cv.pixel_text(img, 4, 392, "VARNESK 1999", (255, 255, 255), shadow=(30, 30, 40))
    return img
