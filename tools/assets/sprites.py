"""Small pictures: digit glyphs (246), life-buoys, the player (260) and the
dog (261). Light comes from the top left; dark outlines keep the shapes clear
on any background."""

import math

import numpy as np

import canvas as cv
from canvas import col

OUTLINE = (20, 18, 30)

DIGITS = [
    ["..####..", ".######.", "##....##", "##...###", "##..####", "##.##.##",
     "####..##", "###...##", "##....##", "##....##", ".######.", "..####.."],
    ["...##...", "..###...", ".####...", "...##...", "...##...", "...##...",
     "...##...", "...##...", "...##...", "...##...", ".######.", ".######."],
    ["..####..", ".######.", "##....##", "......##", ".....##.", "....##..",
     "...##...", "..##....", ".##.....", "##......", "########", "########"],
    ["..####..", ".######.", "##....##", "......##", "......##", "..#####.",
     "..#####.", "......##", "......##", "##....##", ".######.", "..####.."],
    [".....##.", "....###.", "...####.", "..##.##.", ".##..##.", "##...##.",
     "########", "########", ".....##.", ".....##.", ".....##.", ".....##."],
    ["########", "########", "##......", "##......", "#######.", "########",
     "......##", "......##", "......##", "##....##", ".######.", "..####.."],
    ["..####..", ".######.", "##....#.", "##......", "##......", "#######.",
     "########", "##....##", "##....##", "##....##", ".######.", "..####.."],
    ["########", "########", "......##", ".....##.", ".....##.", "....##..",
     "....##..", "...##...", "...##...", "..##....", "..##....", "..##...."],
    ["..####..", ".######.", "##....##", "##....##", "##....##", ".######.",
     ".######.", "##....##", "##....##", "##....##", ".######.", "..####.."],
    ["..####..", ".######.", "##....##", "##....##", "##....##", "########",
     ".#######", "......##", "......##", ".#....##", ".######.", "..####.."],
]


def digit(d):
    """10 x 14: a light digit, white at the top to pale yellow at the foot,
    with a dark outline, on transparency."""
    img = cv.new(10, 14)
    px = img.load()
    top = np.array((255, 255, 255))
    foot = np.array(col("yellow", -3))
    for y, row in enumerate(DIGITS[d]):
        c = top + (foot - top) * (y / 11.0)
        for x, v in enumerate(row):
            if v == "#":
                px[x + 1, y + 1] = cv.rgba(tuple(int(round(k)) for k in c))
    return cv.outline(img, OUTLINE)


def buoy(w, h, cx=None, cy=None, outer=None, inner=None, img=None, ropes=True):
    """A red and white life-buoy seen from above, shaded as a ring lit from
    the top left, with its hole transparent."""
    if img is None:
        img = cv.new(w, h)
    cx = (w - 1) / 2 if cx is None else cx
    cy = (h - 1) / 2 if cy is None else cy
    outer = min(w, h) / 2 - 0.6 if outer is None else outer
    inner = outer * 0.45 if inner is None else inner
    px = img.load()
    light = np.array((-0.55, -0.65, 0.75))
    light /= np.linalg.norm(light)
    mid = (outer + inner) / 2
    tube = (outer - inner) / 2
    red = np.array(col("red", 9))
    white = np.array(col("cream", -1))
    rope = np.array(col("sand", 6))
    for y in range(img.height):
        for x in range(img.width):
            dx, dy = x - cx, y - cy
            d = math.hypot(dx, dy)
            if d > outer or d < inner:
                continue
            u = max(-1.0, min(1.0, (d - mid) / tube))
            nx, ny = (dx / d, dy / d) if d else (0, 0)
            normal = np.array((u * nx, u * ny, math.sqrt(max(0.0, 1 - u * u))))
            lum = 0.45 + 0.75 * max(0.0, normal @ light)
            ang = (math.degrees(math.atan2(dy, dx)) + 22.5) % 360
            base = red if int(ang // 45) % 2 == 0 else white
            if ropes and abs(u) < 0.45 and int(ang) % 90 in (0, 1, 2, 3, 4, 40, 41, 42, 43, 44, 45):
                base = rope
            c = np.clip(base * lum + (30 if lum > 1.05 else 0), 0, 255)
            px[x, y] = cv.rgba(tuple(int(v) for v in c))
    return img


def buoy_outlined(w, h):
    """A buoy one pixel inside its frame with a dark outline around it."""
    img = buoy(w, h, outer=min(w, h) / 2 - 1.3)
    return cv.outline(img, OUTLINE, diagonal=False)


def buoy_row():
    """47 x 14: three buoys tied together with a rope."""
    img = cv.new(47, 14)
    for i in range(3):
        cv.paste(img, buoy_outlined(15, 14), 16 * i, 0)
    px = img.load()
    for x in list(range(14, 17)) + list(range(30, 33)):
        if px[x, 7][3] == 0:
            px[x, 6] = cv.rgba(col("sand", 7))
            px[x, 7] = cv.rgba(col("wood", 6))
    return img


# The player, seen from above at a slant like everything else: head and
# shoulders over a short body, facing right, down, left, up, then the steps.
PLAYER_LEGEND = {
    "o": OUTLINE, "H": col("wood", 9), "h": col("wood", 6), "s": col("skin", 7),
    "S": col("skin", 4), "e": (30, 30, 60), "w": col("red", 12), "t": col("red", 9),
    "T": col("red", 6), "p": col("navy", 5), "P": col("navy", 3), "b": col("wood", 2),
    "a": col("skin", 6), "W": (255, 255, 255),
}

PLAYER_DOWN = [
    "....oooooo....",
    "...oHHHHhho...",
    "..oHHhhhhhho..",
    "..ohhsssshho..",
    "..ohsesseSho..",
    "..ohssssssho..",
    "...osssSsso...",
    "..owwttttTTo..",
    ".oawttttttTao.",
    ".oaottttttoao.",
    "..ooppppPPoo..",
    "...oPPooPPo...",
    "...obbo.obbo..",
]

PLAYER_UP = [
    "....oooooo....",
    "...oHHHHhho...",
    "..oHHHhhhhho..",
    "..oHhhhhhhho..",
    "..oHhhhhhhho..",
    "..ohhhhhhhho..",
    "...ohhhhhho...",
    "..owwttttTTo..",
    ".oawttttttTao.",
    ".oaottttttoao.",
    "..ooppppPPoo..",
    "...oPPooPPo...",
    "...obbo.obbo..",
]

PLAYER_RIGHT = [
    "....ooooo.....",
    "...oHHHhho....",
    "..oHHhhhsso...",
    "..ohhhhssso...",
    "..ohhhsseso...",
    "..ohhhssssso..",
    "...ohhsssoo...",
    "...owtttTo....",
    "...owttaTo....",
    "...owttaTo....",
    "....opPPo.....",
    "....oPPPo.....",
    "....obbbbo....",
]

PLAYER_RIGHT_STEP = [
    "....ooooo.....",
    "...oHHHhho....",
    "..oHHhhhsso...",
    "..ohhhhssso...",
    "..ohhhsseso...",
    "..ohhhssssso..",
    "...ohhsssoo...",
    "..oowtttToo...",
    ".oaowtttToao..",
    ".ooowtttTooo..",
    "...oppoPPo....",
    "..oPPo.oPPo...",
    "..obbo..obbbo.",
]


def player_frames():
    legend = PLAYER_LEGEND
    right = cv.from_ascii(PLAYER_RIGHT, legend)
    step = cv.from_ascii(PLAYER_RIGHT_STEP, legend)
    return [right, cv.from_ascii(PLAYER_DOWN, legend), cv.mirror(right),
            cv.from_ascii(PLAYER_UP, legend), step, cv.mirror(step)]


# The dog, walking right; the second picture has the other legs forward.
DOG_LEGEND = {"o": OUTLINE, "d": col("wood", 3), "b": col("wood", 9), "B": col("wood", 13),
              "n": (16, 12, 12), "e": (16, 12, 12), "w": col("cream", -1)}
DOG_A = [
    "d.....dd..",
    "bd...dBBd.",
    ".dbbbbBeBn",
    ".bbbbbbbwd",
    ".bd.d.bd..",
    ".o..o.o.o.",
]
DOG_B = [
    "d.....dd..",
    "bd...dBBd.",
    ".dbbbbBeBn",
    ".bbbbbbbwd",
    "..bdbd.bd.",
    "..o.o..o.o",
]


def dog_frames():
    a = cv.from_ascii(DOG_A, DOG_LEGEND)
    b = cv.from_ascii(DOG_B, DOG_LEGEND)
    return [a, cv.mirror(a), b, cv.mirror(b)]
