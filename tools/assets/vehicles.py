"""Road vehicles (257) and river craft (258), seen from above at a slant:
the roof or deck on top, the side below it. Right-moving pictures are drawn;
left-moving ones are their mirror images."""

from PIL import ImageDraw

import canvas as cv
import sprites
from canvas import col

GLASS = [(24, 40, 70), (60, 100, 150), (150, 200, 235)]
TYRE = (26, 26, 30)
HUB = (150, 152, 158)


def body_shades(name, hi=None):
    r = cv.PLAY[name]
    n = len(r)
    return {"dark": r[int(n * 0.25)], "mid": r[int(n * 0.55)], "light": r[int(n * 0.75)],
            "top": r[min(n - 1, int(n * 0.88)) if hi is None else hi]}


def wheel(d, x, y, r=3):
    d.ellipse((x - r, y - r, x + r, y + r), fill=TYRE)
    d.point([(x, y), (x - 1, y - 1)], fill=HUB)


def car(shades, kind):
    """34 x 18 car, front to the right. kind 0 hatchback, 1 saloon, 2 estate."""
    img = cv.new(34, 18)
    d = ImageDraw.Draw(img)
    dark, mid, light, top = shades["dark"], shades["mid"], shades["light"], shades["top"]
    # Side of the body.
    d.rounded_rectangle((1, 7, 32, 14), radius=3, fill=mid)
    d.line((2, 14, 31, 14), fill=dark)
    d.line((3, 13, 30, 13), fill=dark)
    # Bonnet and boot seen from above, lit.
    if kind == 0:
        cab = (8, 23)
    elif kind == 1:
        cab = (10, 22)
    else:
        cab = (6, 24)
    d.rectangle((2, 6, 32, 8), fill=light)
    d.line((3, 5, 31, 5), fill=light)
    # Cabin: roof and windows.
    roof = [(cab[0] + 2, 1), (cab[1] - 1, 1), (cab[1] + 3, 6), (cab[0] - 1 if kind != 1 else cab[0] - 2, 6)]
    if kind == 2:
        roof = [(cab[0], 1), (cab[1] - 1, 1), (cab[1] + 3, 6), (cab[0] - 1, 6)]
    d.polygon(roof, fill=top)
    d.line((roof[0][0], 1, roof[1][0], 1), fill=(255, 255, 255))
    # Side windows under the roof edge.
    wx0, wx1 = cab[0] + 1, cab[1] + 1
    d.polygon([(wx0, 4), (wx1 - 1, 4), (wx1 + 2, 7), (wx0 - 1, 7)], fill=GLASS[1])
    d.line((wx0, 4, wx1 - 2, 4), fill=GLASS[2])
    mid_x = (wx0 + wx1) // 2
    d.line((mid_x, 4, mid_x, 8), fill=dark)
    d.line((wx0 - 1, 8, wx1 + 2, 8), fill=dark)
    # Doors and handle.
    d.line((mid_x, 9, mid_x, 12), fill=dark)
    d.point([(mid_x + 2, 9), (mid_x - 4, 9)], fill=light)
    # Lights and bumpers.
    d.rectangle((31, 8, 32, 9), fill=col("yellow", -2))
    d.rectangle((1, 8, 2, 9), fill=col("red", 11))
    d.line((32, 11, 32, 12), fill=HUB)
    d.line((1, 11, 1, 12), fill=HUB)
    # Wheels.
    wheel(d, 8, 14)
    wheel(d, 26, 14)
    img = cv.edge_darken(img, 0.4)
    return img


CAR_COLOURS = [("red", None), ("water", None), ("yellow", None), ("grass", None),
               ("grey", None), ("purple", None)]


def cars():
    frames = []
    for i, (name, hi) in enumerate(CAR_COLOURS):
        img = car(body_shades(name, hi), i // 2)
        frames.append(img if i % 2 == 0 else cv.mirror(img))
    return frames


def caravan_combo():
    """77 x 26: an estate car towing a caravan."""
    img = cv.new(77, 26)
    c = car(body_shades("orange"), 2)
    cv.paste(img, c, 43, 8)
    d = ImageDraw.Draw(img)
    # Tow bar.
    d.line((36, 20, 44, 20), fill=(40, 40, 44))
    # Caravan body.
    cream = col("cream", 3)
    d.rounded_rectangle((1, 5, 38, 21), radius=4, fill=cream)
    d.rounded_rectangle((2, 1, 37, 7), radius=3, fill=col("cream", -1))
    d.line((4, 7, 36, 7), fill=col("cream", 0))
    d.rectangle((15, 2, 22, 4), fill=col("grey", 15))  # roof vent
    d.line((15, 2, 22, 2), fill=(255, 255, 255))
    d.rectangle((2, 15, 37, 17), fill=col("teal", 4))  # stripe
    d.line((2, 15, 37, 15), fill=col("teal", 6))
    d.rectangle((5, 9, 12, 13), fill=GLASS[1])
    d.line((5, 9, 12, 9), fill=GLASS[2])
    d.rectangle((26, 9, 33, 13), fill=GLASS[1])
    d.line((26, 9, 33, 9), fill=GLASS[2])
    d.rectangle((16, 9, 21, 20), fill=col("cream", 1))  # door
    d.point((20, 15), fill=col("grey", 6))
    d.line((2, 21, 37, 21), fill=col("cream", 0))
    wheel(d, 19, 21, 4)
    img2 = cv.edge_darken(img, 0.4)
    return img2


def moped():
    """19 x 8: a small two-wheeler with its rider, going right."""
    legend = {"o": sprites.OUTLINE, "H": col("yellow", 11), "h": col("yellow", 7),
              "v": GLASS[1], "t": col("water", 14), "T": col("water", 9), "s": col("skin", 7),
              "B": col("red", 10), "b": col("red", 6), "w": TYRE, "g": HUB, "c": col("grey", 12),
              "p": col("navy", 4)}
    rows = [
        "........ooo........",
        ".......oHHHo.......",
        ".......ohHvo..o....",
        "......otttTo.oco...",
        "......ottsssoBBo...",
        ".ooo.obppBBBBBoooo.",
        "owgwoBBBBBBBBBowgwo",
        ".ooo..ooooooo..ooo.",
    ]
    return cv.from_ascii(rows, legend)


def bus():
    """75 x 27: a town bus, front to the right."""
    img = cv.new(75, 27)
    d = ImageDraw.Draw(img)
    s = body_shades("red")
    d.rounded_rectangle((1, 1, 73, 8), radius=3, fill=col("cream", 2))  # roof
    d.line((3, 1, 71, 1), fill=(255, 255, 255))
    for x in (14, 34, 54):
        d.rectangle((x, 3, x + 8, 5), fill=col("grey", 14))
        d.line((x, 3, x + 8, 3), fill=col("grey", 20))
    d.rounded_rectangle((1, 7, 73, 23), radius=2, fill=s["mid"])
    d.rectangle((2, 8, 73, 9), fill=s["light"])
    # Windows, the driver's window at the front, and a destination sign.
    for x in range(4, 45, 9):
        d.rectangle((x, 10, x + 7, 15), fill=GLASS[1])
        d.line((x, 10, x + 7, 10), fill=GLASS[2])
    d.rectangle((62, 10, 72, 16), fill=GLASS[1])
    d.line((62, 10, 72, 10), fill=GLASS[2])
    d.rectangle((64, 8, 71, 9), fill=col("orange", -2))
    # Door.
    d.rectangle((52, 11, 58, 22), fill=GLASS[0])
    d.line((55, 11, 55, 22), fill=s["dark"])
    d.rectangle((1, 17, 73, 18), fill=col("cream", 2))
    d.line((2, 22, 72, 22), fill=s["dark"])
    d.rectangle((72, 19, 73, 20), fill=col("yellow", -2))
    d.rectangle((1, 19, 2, 20), fill=col("red", 12))
    wheel(d, 13, 23, 3)
    wheel(d, 61, 23, 3)
    d.line((2, 23, 72, 23), fill=col("grey", 4))
    return cv.edge_darken(img, 0.4)


def road_frames():
    frames = cars()
    for img in (caravan_combo(), moped(), bus()):
        frames += [img, cv.mirror(img)]
    return frames


# River craft ---------------------------------------------------------------

def foam(d, x0, x1, y):
    for x in range(x0, x1, 3):
        d.point((x, y), fill=col("water", -1))


def motorboat(hull_name, cabin):
    """46 x 24: a small boat, bow to the right."""
    img = cv.new(46, 24)
    d = ImageDraw.Draw(img)
    hull = body_shades(hull_name)
    # Deck seen from above: pointed bow to the right.
    d.polygon([(2, 5), (34, 5), (44, 11), (34, 17), (2, 17)], fill=col("wood", 13))
    for y in (8, 11, 14):
        d.line((3, y, 36, y), fill=col("wood", 10))
    # Hull side below the deck.
    d.polygon([(2, 17), (34, 17), (44, 11), (45, 12), (37, 21), (4, 21)], fill=hull["mid"])
    d.line((3, 18, 36, 18), fill=hull["light"])
    d.line((4, 21, 37, 21), fill=hull["dark"])
    d.line((4, 19, 37, 19), fill=col("red", 10) if hull_name != "red" else (255, 255, 255))
    # Gunwale.
    d.line((2, 5, 34, 5), fill=hull["light"])
    d.line((2, 5, 2, 17), fill=hull["light"])
    # Cabin.
    x0, x1 = cabin
    d.rectangle((x0, 3, x1, 13), fill=col("cream", -2))
    d.rectangle((x0, 1, x1, 5), fill=(255, 255, 255))
    d.rectangle((x0 + 2, 7, x1 - 2, 10), fill=GLASS[1])
    d.line((x0 + 2, 7, x1 - 2, 7), fill=GLASS[2])
    d.line((x1 + 1, 3, x1 + 3, 6), fill=GLASS[1])
    # Foam where the bow cuts the water.
    d.line((38, 22, 44, 16), fill=col("water", -1))
    foam(d, 5, 36, 22)
    return cv.edge_darken(img, 0.45)


def tug(img, x):
    """A tug 32 wide with its bow at x + 31, drawn into img."""
    d = ImageDraw.Draw(img)
    d.polygon([(x, 5), (x + 24, 5), (x + 31, 11), (x + 24, 17), (x, 17)], fill=col("grey", 10))
    d.polygon([(x, 17), (x + 24, 17), (x + 31, 11), (x + 31, 13), (x + 25, 21), (x + 1, 21)],
              fill=col("red", 8))
    d.line((x + 1, 18, x + 26, 18), fill=col("red", 11))
    d.line((x + 1, 20, x + 25, 20), fill=(30, 30, 34))
    for tx in range(x + 4, x + 24, 6):  # tyre fenders
        d.ellipse((tx, 16, tx + 3, 19), fill=TYRE)
    d.rectangle((x + 9, 3, x + 21, 13), fill=col("cream", -2))
    d.rectangle((x + 9, 1, x + 21, 4), fill=(255, 255, 255))
    d.rectangle((x + 11, 7, x + 19, 9), fill=GLASS[1])
    d.line((x + 11, 7, x + 19, 7), fill=GLASS[2])
    d.rectangle((x + 3, 0, x + 7, 9), fill=col("yellow", 9))  # funnel
    d.rectangle((x + 3, 0, x + 7, 1), fill=(30, 30, 34))
    d.line((x + 3, 4, x + 7, 4), fill=col("red", 9))
    d.line((x + 25, 11, x + 29, 11), fill=col("yellow", 10))
    d.line((x + 26, 22, x + 31, 16), fill=col("water", -1))


def barge(img, x, w, cargo):
    """A flat barge of width w starting at x, with sand, timber or crates."""
    d = ImageDraw.Draw(img)
    d.rectangle((x, 5, x + w - 1, 17), fill=col("wood", 7))
    d.rectangle((x + 1, 6, x + w - 2, 16), fill=col("wood", 11))
    for y in range(8, 16, 3):
        d.line((x + 2, y, x + w - 3, y), fill=col("wood", 9))
    d.rectangle((x, 17, x + w - 1, 21), fill=col("grey", 5))
    d.line((x, 17, x + w - 1, 17), fill=col("grey", 9))
    d.line((x + 1, 19, x + w - 2, 19), fill=col("orange", 3))
    if cargo == "sand":
        d.pieslice((x + 6, 4, x + w - 7, 22), 180, 360, fill=col("sand", 5))
        d.arc((x + 6, 4, x + w - 7, 22), 200, 280, fill=col("sand", -1))
    elif cargo == "timber":
        for i, y in enumerate((8, 11, 14)):
            d.rectangle((x + 5, y - 1, x + w - 6, y + 1), fill=col("wood", 8 + i))
            d.line((x + 5, y - 1, x + w - 6, y - 1), fill=col("wood", 14))
            d.ellipse((x + w - 8, y - 1, x + w - 6, y + 1), fill=col("sand", -2))
    else:
        for cx in range(x + 4, x + w - 10, 12):
            d.rectangle((cx, 7, cx + 9, 14), fill=col("water", 12))
            d.rectangle((cx, 7, cx + 9, 8), fill=col("water", 18))
            d.line((cx + 9, 8, cx + 9, 14), fill=col("water", 7))


def tow(img, x0, x1):
    d = ImageDraw.Draw(img)
    d.line((x0, 11, x1, 11), fill=col("sand", 4))


def tug_barge(count):
    w = 86 if count == 1 else 127
    img = cv.new(w, 25)
    bw = (w - 34 - 4 * count) // count
    x = 0
    for i in range(count):
        barge(img, x, bw, ["sand", "timber"][i] if count == 2 else "crates")
        x += bw
        tow(img, x, x + 3)
        x += 4
    tug(img, w - 33)
    img = cv.edge_darken(img, 0.45)
    d = ImageDraw.Draw(img)
    foam(d, 2, w - 8, 22)
    return img


def river_frames():
    frames = []
    boats = [motorboat("grey", (14, 26)), motorboat("water", (8, 20))]
    for img in boats + [tug_barge(1), tug_barge(2)]:
        frames += [img, cv.mirror(img)]
    row = sprites.buoy_row()
    one = sprites.buoy_outlined(15, 14)
    frames += [row, row.copy(), one, one.copy()]
    return frames
