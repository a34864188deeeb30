"""The screens of resource 256: title picture, playfield, start prompt, time
bar and the life-buoy icon of the lives display."""

import numpy as np
from PIL import Image, ImageDraw

import canvas as cv
import scenery as sc
import sprites
from canvas import col

HOUSE_X = [46, 119, 194, 268]
DOCK_Y = (44, 72)
RIVER = (47, 187)
BANK = (187, 207)
ROAD_UP = (209, 308)
STRIP = (308, 324)
ROAD_LOW = (324, 367)
PAVEMENT = (367, 400)
BAR_INSIDE = (192, 379, 310, 390)  # inclusive corners of the time bar


def dock(a, cx, seed):
    """A wooden jetty from the quay out into the river, wide enough to land on."""
    rng = np.random.default_rng(seed)
    x0, x1 = cx - 16, cx + 16
    y0, y1 = DOCK_Y
    # Shadow on the water to the right and below.
    a[y0 + 3:y1 + 3, x1:x1 + 2, :3] = col("water", 6)
    a[y1:y1 + 3, x0 + 2:x1 + 2, :3] = col("water", 6)
    for y in range(y0, y1 - 2):
        plank = (y - y0) // 3
        shade = 9 + int(rng.integers(-1, 2)) + (plank % 2)
        if (y - y0) % 3 == 2:
            a[y, x0:x1, :3] = col("wood", 4)
        else:
            a[y, x0:x1, :3] = col("wood", shade + (2 if (y - y0) % 3 == 0 else 0))
            for x in (x0 + 2, x1 - 3):
                a[y, x, :3] = col("wood", 5) if (y - y0) % 3 == 1 else col("wood", shade)
    # Front edge of the jetty facing the viewer, and its posts.
    a[y1 - 2:y1, x0:x1, :3] = col("wood", 3)
    a[y1 - 2, x0:x1, :3] = col("wood", 6)
    for px in (x0, x1 - 3):
        a[y1 - 4:y1 + 2, px:px + 3, :3] = col("wood", 2)
        a[y1 - 4, px:px + 3, :3] = col("wood", 8)
        a[y1 - 3, px + 1, :3] = col("wood", 12)
        a[y1 + 1, px:px + 3, :3] = col("water", 14)
    # Side edges.
    a[y0:y1, x0, :3] = col("wood", 13)
    a[y0:y1, x1 - 1, :3] = col("wood", 3)


def quay(a, y):
    """The stone edge between the gardens and the river."""
    for x in range(a.shape[1]):
        a[y, x, :3] = col("grey", 12)
        a[y + 1, x, :3] = col("grey", 9) if (x // 9) % 2 else col("grey", 8)
        a[y + 2, x, :3] = col("grey", 6) if (x // 9) % 2 else col("grey", 5)
        if x % 9 == 0:
            a[y + 1:y + 3, x, :3] = col("grey", 5)
    a[y + 3, :, :3] = col("water", 4)


def garden_row(img):
    """The top of the playfield: a lawn, a dark hedge, trees and the houses."""
    a = np.array(img)
    sc.grass(a, 0, 44, 11, base=9)
    # Hedge along the top edge.
    rng = np.random.default_rng(12)
    for x in range(320):
        hgt = 4 + int(2 * np.sin(x * 0.5) + rng.integers(0, 2))
        a[0:hgt, x, :3] = col("forest", 3)
        a[hgt - 1, x, :3] = col("forest", 1)
        if rng.random() < 0.3:
            a[int(rng.integers(0, max(1, hgt - 1))), x, :3] = col("forest", 6)
    sc.flowers(a, 30, 42, 18, 13)
    # Gravel paths from each door down to its jetty.
    for cx in HOUSE_X:
        a[38:44, cx - 5:cx + 5, :3] = col("sand", 7)
        a[38:44, cx + 4, :3] = col("sand", 4)
    out = Image.fromarray(a, "RGBA")
    for i, (cx, seed) in enumerate(zip([8, 83, 157, 231, 308], [1, 2, 3, 4, 5])):
        t = sc.tree(8 if i % 2 else 9, seed)
        cv.paste(out, t, cx - t.width // 2, 18)
    for cx in [20, 144, 218, 296]:
        b = sc.bush(9, 6, cx)
        cv.paste(out, b, cx - 4, 36)
    for i, cx in enumerate(HOUSE_X):
        hs = sc.house(i)
        cv.paste(out, hs, cx - hs.width // 2, 2)
    # A flagpole with a pennant between the second and third house.
    d = ImageDraw.Draw(out)
    d.line((157, 0, 157, 16), fill=(240, 240, 240))
    d.polygon([(158, 1), (165, 3), (158, 5)], fill=col("water", 12))
    d.line((158, 3, 163, 3), fill=col("yellow", -3))
    return out


def playfield():
    """320 x 400: houses and jetties, river, bank, two roads with the strip
    between them, and the pavement with the status strip."""
    a = np.zeros((400, 320, 4), dtype=np.uint8)
    sc.water(a, RIVER[0], RIVER[1], 21)
    img = Image.fromarray(a, "RGBA")
    top = garden_row(Image.new("RGBA", (320, 44)))
    img.paste(top, (0, 0))
    a = np.array(img)
    quay(a, 43)
    for i, cx in enumerate(HOUSE_X):
        dock(a, cx, 30 + i)
    # The near bank: wet edge, sand and grass where the second dog walks.
    y0, y1 = BANK
    sc.grass(a, y0 + 4, y1 - 1, 41, base=8)
    a[y0 - 1, :, :3] = col("water", 17)
    a[y0, :, :3] = col("water", 14)
    a[y0 + 1, :, :3] = col("sand", 2)
    a[y0 + 2:y0 + 4, :, :3] = col("sand", 5)
    rng = np.random.default_rng(42)
    for x in range(0, 320):
        if rng.random() < 0.3:
            a[y0 + 2 + int(rng.integers(0, 2)), x, :3] = col("sand", 8)
        if rng.random() < 0.12:
            a[y0 + 4, x, :3] = col("sand", 5)
    # Reeds at the water's edge.
    for x in [12, 14, 16, 60, 62, 131, 133, 135, 210, 212, 277, 279, 281, 314]:
        a[y0 - 3:y0 + 1, x, :3] = col("grass", 6)
        a[y0 - 4, x, :3] = col("wood", 5)
    sc.flowers(a, y0 + 6, y1 - 2, 14, 43)
    sc.kerb(a, y1 - 1)
    # Upper road: four lanes, two to the left above two to the right.
    sc.asphalt(a, ROAD_UP[0] + 2, ROAD_UP[1], 51)
    for yc, seed in zip((220, 246, 273, 297), (52, 53, 54, 55)):
        sc.tyre_tracks(a, yc, seed)
    sc.dashes(a, 233, col("grey", -3), offset=0)
    sc.dashes(a, 285, col("grey", -3), offset=11)
    a[258, :, :3] = col("yellow", 10)
    a[261, :, :3] = col("yellow", 10)
    # The strip between the roads (first dog).
    sc.kerb(a, STRIP[0])
    sc.grass(a, STRIP[0] + 3, STRIP[1] - 3, 61, base=9)
    sc.flowers(a, STRIP[0] + 3, STRIP[1] - 3, 20, 62)
    a[STRIP[1] - 3, :, :3] = col("pave", 6)
    a[STRIP[1] - 2, :, :3] = col("pave", 4)
    a[STRIP[1] - 1, :, :3] = col("pave", 2)
    # Lower road, two lanes.
    sc.asphalt(a, ROAD_LOW[0], ROAD_LOW[1], 71)
    for yc, seed in zip((334, 356), (72, 73)):
        sc.tyre_tracks(a, yc, seed)
    sc.dashes(a, 345, col("grey", -3), offset=5)
    # Pavement, which is also the status strip.
    sc.kerb(a, PAVEMENT[0])
    sc.paving(a, PAVEMENT[0] + 3, 400, 81)
    img = Image.fromarray(a, "RGBA")
    status_strip(img)
    return img


def status_strip(img):
    """An empty sunken frame for the time bar and a small clock beside it."""
    d = ImageDraw.Draw(img)
    x0, y0, x1, y1 = BAR_INSIDE
    d.rectangle((x0 - 3, y0 - 3, x1 + 3, y1 + 3), fill=col("pave", 1))
    d.rectangle((x0 - 2, y0 - 2, x1 + 2, y1 + 2), fill=col("grey", 3))
    d.line((x0 - 2, y1 + 2, x1 + 2, y1 + 2), fill=col("pave", 7))
    d.line((x1 + 2, y0 - 2, x1 + 2, y1 + 2), fill=col("pave", 7))
    d.rectangle((x0 - 1, y0 - 1, x1 + 1, y1 + 1), fill=(20, 22, 30))
    d.rectangle((x0, y0, x1, y1), fill=col("navy", 1))
    # Clock.
    cx, cy = 180, 385
    d.ellipse((cx - 7, cy - 7, cx + 7, cy + 7), fill=col("grey", 3))
    d.ellipse((cx - 6, cy - 6, cx + 6, cy + 6), fill=col("cream", -2))
    d.ellipse((cx - 6, cy - 6, cx + 6, cy + 6), outline=col("red", 9))
    d.line((cx, cy, cx, cy - 4), fill=col("grey", 2))
    d.line((cx, cy, cx + 3, cy), fill=col("grey", 2))
    d.point((cx - 3, cy - 4), fill=(255, 255, 255))


def time_bar():
    """119 x 12, opaque: red at the left (little time) to green at the right."""
    img = cv.new(119, 12)
    a = np.array(img).astype(float)
    stops = [(0.0, col("red", 10)), (0.45, col("yellow", 10)), (1.0, col("grass", 12))]
    for x in range(119):
        u = x / 118
        for (u0, c0), (u1, c1) in zip(stops, stops[1:]):
            if u0 <= u <= u1:
                f = (u - u0) / (u1 - u0)
                c = np.array(c0) * (1 - f) + np.array(c1) * f
        for y in range(12):
            k = [1.45, 1.3, 1.15, 1.05, 1.0, 1.0, 0.95, 0.9, 0.85, 0.8, 0.72, 0.6][y]
            a[y, x, :3] = np.clip(c * k, 0, 255)
            a[y, x, 3] = 255
    # Light gloss stripe and a darker notch every ten steps.
    for x in range(9, 119, 10):
        a[3:10, x, :3] *= 0.85
    return cv.from_array(a)


def lives_icon():
    return sprites.buoy_outlined(25, 24)
