"""Scenery pieces shared by the playfield and the title picture: houses,
trees, docks, water, grass, asphalt and paving."""

import numpy as np
from PIL import ImageDraw

import canvas as cv
from canvas import col

WINDOW_GLASS = [(40, 64, 110), (90, 140, 196), (186, 220, 245)]

# House colours: wall ramp shade, roof, trim.
HOUSES = [
    {"wall": col("falu", 4), "wall_dark": col("falu", 2), "roof": col("grey", 4), "trim": (250, 250, 246), "door": col("forest", 4)},
    {"wall": col("yellow", 10), "wall_dark": col("yellow", 7), "roof": col("red", 6), "trim": (250, 250, 246), "door": col("water", 8)},
    {"wall": col("water", 15), "wall_dark": col("water", 12), "roof": col("grey", 7), "trim": (250, 250, 246), "door": col("red", 8)},
    {"wall": col("grass", 17), "wall_dark": col("grass", 14), "roof": col("wood", 5), "trim": (250, 250, 246), "door": col("wood", 8)},
]


def lighten(c, k):
    return tuple(int(min(255, v + (255 - v) * k)) for v in c)


def darken(c, k):
    return tuple(int(v * (1 - k)) for v in c)


def window(d, x, y, w, h, trim, box=None):
    d.rectangle((x - 1, y - 1, x + w, y + h), fill=trim)
    d.rectangle((x, y, x + w - 1, y + h - 1), fill=WINDOW_GLASS[1])
    d.rectangle((x, y, x + w - 1, y), fill=WINDOW_GLASS[0])
    d.line((x + w // 2, y, x + w // 2, y + h - 1), fill=trim)
    d.line((x, y + h // 2, x + w - 1, y + h // 2), fill=trim)
    d.point((x + 1, y + 1 + h // 2), fill=WINDOW_GLASS[2])
    if box is not None:
        d.rectangle((x - 1, y + h, x + w, y + h + 1), fill=col("wood", 6))
        for fx in range(x, x + w, 2):
            d.point((fx, y + h - 1), fill=box[(fx // 2) % len(box)])


def house(style, w=50, h=41):
    """A Swedish wooden house, front facing the viewer: tiled roof slope,
    board walls with white corners, two windows with flower boxes, a door."""
    s = HOUSES[style]
    img = cv.new(w, h)
    d = ImageDraw.Draw(img)
    roof_h = 17
    wall_top = roof_h - 2
    # Walls with vertical boards.
    d.rectangle((3, wall_top, w - 4, h - 1), fill=s["wall"])
    for x in range(5, w - 4, 3):
        d.line((x, wall_top + 1, x, h - 1), fill=s["wall_dark"])
    d.rectangle((3, wall_top, 4, h - 1), fill=s["trim"])
    d.rectangle((w - 5, wall_top, w - 4, h - 1), fill=darken(s["trim"], 0.15))
    # Shadow under the eaves.
    d.rectangle((3, wall_top, w - 4, wall_top + 1), fill=darken(s["wall"], 0.45))
    # Roof slope with rows of tiles, lit from the top left.
    roof = s["roof"]
    d.polygon([(5, 0), (w - 6, 0), (w - 1, roof_h - 1), (0, roof_h - 1)], fill=roof)
    for i, y in enumerate(range(2, roof_h - 1, 3)):
        d.line((0 + (roof_h - y) // 3, y, w - 1 - (roof_h - y) // 3, y), fill=darken(roof, 0.35))
        for x in range(3 + (i % 2) * 2, w - 2, 4):
            d.point((x, y + 1), fill=lighten(roof, 0.2))
    d.line((5, 0, w - 6, 0), fill=lighten(roof, 0.45))
    d.line((0, roof_h - 1, w - 1, roof_h - 1), fill=darken(roof, 0.55))
    d.line((0, roof_h - 1, 5, 0), fill=lighten(roof, 0.3))
    # Chimney.
    cx = w - 16 if style % 2 == 0 else 12
    d.rectangle((cx, -1, cx + 4, 6), fill=col("red", 5))
    d.rectangle((cx - 1, 0, cx + 5, 1), fill=col("grey", 6))
    d.line((cx, 2, cx, 6), fill=col("red", 8))
    # Windows with flower boxes, the door in the middle.
    flowers = [col("red", 11), col("yellow", -3), col("pink", 5), col("grass", 12)]
    window(d, 8, wall_top + 6, 9, 9, s["trim"], flowers)
    window(d, w - 17, wall_top + 6, 9, 9, s["trim"], flowers[1:] + flowers[:1])
    dx = w // 2 - 4
    d.rectangle((dx - 1, wall_top + 6, dx + 8, h - 1), fill=s["trim"])
    d.rectangle((dx, wall_top + 7, dx + 7, h - 1), fill=s["door"])
    d.line((dx + 3, wall_top + 7, dx + 3, h - 1), fill=darken(s["door"], 0.35))
    d.rectangle((dx + 1, wall_top + 8, dx + 2, wall_top + 11), fill=WINDOW_GLASS[1])
    d.rectangle((dx + 5, wall_top + 8, dx + 6, wall_top + 11), fill=WINDOW_GLASS[1])
    d.point((dx + 5, wall_top + 16), fill=col("yellow", -3))
    # A lamp beside the door.
    d.point((dx - 3, wall_top + 5), fill=col("yellow", -2))
    return cv.edge_darken(img, 0.5)


def tree(r, seed):
    """A round leafy tree crown on a short trunk, lit from the top left."""
    size = 2 * r + 1
    img = cv.new(size, size + 4)
    px = img.load()
    rng = np.random.default_rng(seed)
    for y in range(size):
        for x in range(size):
            dx, dy = x - r, y - r
            dist = (dx * dx + dy * dy) ** 0.5
            wobble = 0.8 * np.sin(np.arctan2(dy, dx) * 5 + seed)
            if dist <= r - 0.3 + wobble:
                light = (-dx - dy) / (2 * r) + 0.15 * rng.uniform(-1, 1)
                shade = int(np.clip(5 + 6 * light + 3 * (1 - dist / r), 1, 12))
                px[x, y] = cv.rgba(col("grass", shade))
    d = ImageDraw.Draw(img)
    d.rectangle((r - 1, size - 2, r + 1, size + 3), fill=col("wood", 4))
    return cv.edge_darken(img, 0.55)


def bush(w, h, seed):
    img = cv.new(w, h)
    px = img.load()
    rng = np.random.default_rng(seed)
    for y in range(h):
        for x in range(w):
            nx, ny = (x - (w - 1) / 2) / (w / 2), (y - (h - 1) / 2) / (h / 2)
            if nx * nx + ny * ny <= 1.0:
                shade = int(np.clip(7 - 4 * (nx + ny) + rng.uniform(-1.5, 1.5), 2, 13))
                px[x, y] = cv.rgba(col("forest", min(9, shade)) if shade < 8 else col("grass", shade))
    return cv.edge_darken(img, 0.6)


def fill_rgb(a, box, c):
    x0, y0, x1, y1 = box
    a[y0:y1, x0:x1, :3] = c
    a[y0:y1, x0:x1, 3] = 255


def grass(a, y0, y1, seed, base=8):
    """Grass with tufts: a speckle of lighter and darker blades."""
    rng = np.random.default_rng(seed)
    h, w = y1 - y0, a.shape[1]
    field = rng.random((h, w))
    shades = np.full((h, w), base)
    shades[field < 0.18] = base - 2
    shades[field > 0.86] = base + 2
    blades = rng.random((h, w)) < 0.05
    ramp = np.array(cv.PLAY["grass"])
    a[y0:y1, :, :3] = ramp[shades]
    ys, xs = np.nonzero(blades)
    for y, x in zip(ys, xs):
        if y > 0:
            a[y0 + y - 1, x, :3] = ramp[base + 4]
            a[y0 + y, x, :3] = ramp[base + 3]
    a[y0:y1, :, 3] = 255


def flowers(a, y0, y1, count, seed):
    rng = np.random.default_rng(seed)
    colours = [(255, 255, 255), col("yellow", -3), col("pink", 6), col("red", 12), col("purple", 7)]
    for _ in range(count):
        x = int(rng.integers(1, a.shape[1] - 1))
        y = int(rng.integers(y0 + 1, y1 - 1))
        c = colours[int(rng.integers(len(colours)))]
        a[y, x, :3] = c
        a[y + 1, x, :3] = col("grass", 4)


def asphalt(a, y0, y1, seed):
    rng = np.random.default_rng(seed)
    h, w = y1 - y0, a.shape[1]
    ramp = np.array(cv.PLAY["asphalt"])
    field = rng.random((h, w))
    shade = np.full((h, w), 3)
    shade[field < 0.12] = 2
    shade[field > 0.92] = 4
    shade[field > 0.985] = 6
    a[y0:y1, :, :3] = ramp[shade]
    a[y0:y1, :, 3] = 255


def tyre_tracks(a, y_centre, seed):
    """Two slightly darker worn bands where the wheels run."""
    rng = np.random.default_rng(seed)
    dark = np.array(col("asphalt", 1))
    for dy in (-6, 5):
        y = y_centre + dy
        row = rng.random(a.shape[1]) < 0.55
        a[y, row, :3] = dark


def dashes(a, y, colour, dash=12, gap=10, offset=0, thick=2):
    for x in range(-offset, a.shape[1], dash + gap):
        x0, x1 = max(0, x), min(a.shape[1], x + dash)
        if x1 > x0:
            a[y:y + thick, x0:x1, :3] = colour


def kerb(a, y):
    """A three-pixel concrete kerb: light top, mid face, dark shadow line."""
    a[y, :, :3] = col("pave", 5)
    a[y + 1, :, :3] = col("pave", 3)
    a[y + 2, :, :3] = col("asphalt", 1)
    for x in range(0, a.shape[1], 16):
        a[y:y + 2, x, :3] = col("pave", 1)


def paving(a, y0, y1, seed):
    """Paving slabs 16 x 10 with joints, each slab a touch different."""
    rng = np.random.default_rng(seed)
    ramp = np.array(cv.PLAY["pave"])
    for y in range(y0, y1):
        for x in range(a.shape[1]):
            row = (y - y0) // 10
            sx = (x + (8 if row % 2 else 0)) // 16
            local_x = (x + (8 if row % 2 else 0)) % 16
            local_y = (y - y0) % 10
            if local_y == 9 or local_x == 15:
                c = ramp[2]
            elif local_y == 0 or local_x == 0:
                c = ramp[6]
            else:
                v = (sx * 7 + row * 13) % 5
                c = ramp[4 if v else 5]
            a[y, x, :3] = c
    speck = rng.random((y1 - y0, a.shape[1])) < 0.04
    ys, xs = np.nonzero(speck)
    a[ys + y0, xs, :3] = ramp[3]
    a[y0:y1, :, 3] = 255


def water(a, y0, y1, seed, x0=0, x1=None):
    """Water with ripples: light crests over darker troughs, denser far away."""
    x1 = a.shape[1] if x1 is None else x1
    rng = np.random.default_rng(seed)
    ramp = np.array(cv.PLAY["water"])
    for y in range(y0, y1):
        band = 10 + int(1.5 * np.sin(y * 0.21))
        a[y, x0:x1, :3] = ramp[band]
    a[y0:y1, x0:x1, 3] = 255
    count = (y1 - y0) * (x1 - x0) // 120
    for _ in range(count):
        x = int(rng.integers(x0, x1 - 8))
        y = int(rng.integers(y0 + 1, y1 - 2))
        length = int(rng.integers(3, 9))
        base = 10 + int(1.5 * np.sin(y * 0.21))
        a[y + 1, x:x + length, :3] = ramp[base - 2]
        a[y, x + 1:x + length - 1, :3] = ramp[base + 3]
        if length > 5:
            a[y, x + 2:x + length - 2, :3] = ramp[base + 6]
