"""Message cards (259): frame 0 is the blank card with the sponsor's logo at
its foot; frames 1 to 10 are messages drawn over it, opaque only inside the
box (12, 10) to (227, 219) so that the logo stays visible below."""

import numpy as np
from PIL import ImageDraw

import canvas as cv
import scenery as sc
import sprites
import vehicles
from canvas import col

W, H = 240, 280
BOX = (12, 10, 227, 219)  # inclusive: the only place a message may paint
INK = (28, 26, 40)
PAPER = col("cream", -1)

# (Swedish headline, English line, Swedish tip, English tip, theme, picture)
MESSAGES = {
    1: ("Spelet är slut!", "Game over!", "Tack för att du spelade.", "Thanks for playing.", "purple", "home"),
    2: ("Hunden bet dig!", "The dog bit you!", "Gå inte för nära hundarna.", "Don't get too close to dogs.", "wood", "dog"),
    3: ("Plask! Du föll i vattnet.", "Splash! You fell in the water.", "Hoppa på båtar och bojar.", "Jump onto boats and buoys.", "water", "splash"),
    4: ("Du blev påkörd!", "You were run over!", "Se dig för innan du går.", "Look before you step out.", "red", "car"),
    5: ("Aj! Bilen hann inte stanna.", "Ouch! The car couldn't stop.", "Vänta på en lucka i trafiken.", "Wait for a gap in the traffic.", "red", "skid"),
    6: ("Titta åt båda hållen!", "Look both ways!", "Trafiken kommer från två håll.", "Traffic comes from both sides.", "red", "both"),
    7: ("Vägen är ingen lekplats!", "The road is no playground!", "Bussen väger mer än du.", "The bus weighs more than you.", "red", "bus"),
    8: ("Tiden tog slut!", "Time's up!", "Skynda dig hem nästa gång.", "Hurry home next time.", "orange", "clock"),
    9: ("För sent!", "Too late!", "Klockan tickar, gå raskt.", "The clock is ticking, keep going.", "orange", "hourglass"),
    10: ("Ding! Tiden är ute.", "Ding! The time is up.", "Ta inga omvägar.", "Don't take the long way round.", "orange", "alarm"),
}


def varnesk_logo(img, cx, y):
    """The sponsor's mark: a house over a wave in a roundel, and the name."""
    d = ImageDraw.Draw(img)
    r = 13
    ex = cx - 52
    cy = y + r
    d.ellipse((ex - r, cy - r, ex + r, cy + r), fill=col("navy", 2))
    d.ellipse((ex - r + 2, cy - r + 2, ex + r - 2, cy + r - 2), fill=col("water", 14))
    d.polygon([(ex - 6, cy - 1), (ex, cy - 7), (ex + 6, cy - 1)], fill=col("falu", 4))
    d.rectangle((ex - 4, cy - 1, ex + 4, cy + 4), fill=(255, 255, 255))
    d.rectangle((ex - 1, cy + 1, ex + 1, cy + 4), fill=col("falu", 3))
    for k in range(-9, 10):
        wy = cy + 7 + int(round(np.sin(k * 0.7)))
        d.point((ex + k, wy), fill=(255, 255, 255))
        d.point((ex + k, wy + 1), fill=col("water", 8))
    fnt = cv.font(22, serif=True)
    cv.draw_text(img, (ex + r + 5, cy + 1), "Varnesk", fnt, col("navy", 3), anchor="lm", shadow=col("cream", 1))
    tagline = "Trygg på väg och vatten / Safe on road and water"
    small = cv.fit_font(tagline, W - 24, 9, bold=False)
    cv.draw_text(img, (cx, y + 2 * r + 9), tagline, small, col("grey", 8), anchor="mm")


def blank_card():
    img = cv.new(W, H, PAPER)
    d = ImageDraw.Draw(img)
    d.rectangle((0, 0, W - 1, H - 1), fill=col("navy", 1))
    d.rectangle((1, 1, W - 2, H - 2), fill=col("water", 16))
    d.rectangle((4, 4, W - 5, H - 5), fill=col("water", 9))
    d.line((1, 1, W - 2, 1), fill=col("water", 22))
    d.line((1, 1, 1, H - 2), fill=col("water", 22))
    d.rectangle((5, 5, W - 6, H - 6), fill=PAPER)
    d.line((5, 5, W - 6, 5), fill=col("grey", 13))
    d.line((5, 5, 5, H - 6), fill=col("grey", 13))
    # Faint ruled lines on the paper, like a note pad.
    for y in range(18, 220, 12):
        d.line((8, y, W - 9, y), fill=col("cream", 5))
    d.line((10, 224, W - 11, 224), fill=col("cream", 2))
    varnesk_logo(img, W // 2, 231)
    return img


def asphalt_strip(w, h, seed):
    a = np.zeros((h, w, 4), dtype=np.uint8)
    sc.asphalt(a, 0, h, seed)
    sc.dashes(a, h // 2, col("grey", -3), dash=10, gap=8)
    return cv.from_array(a)


def water_strip(w, h, seed):
    a = np.zeros((h, w, 4), dtype=np.uint8)
    sc.water(a, 0, h, seed)
    return cv.from_array(a)


def clock_face(r, hands):
    size = 2 * r + 1
    img = cv.new(size, size)
    d = ImageDraw.Draw(img)
    d.ellipse((0, 0, size - 1, size - 1), fill=col("red", 8))
    d.ellipse((2, 2, size - 3, size - 3), fill=(255, 255, 255))
    for k in range(12):
        ang = k * np.pi / 6
        x = r + (r - 4) * np.sin(ang)
        y = r - (r - 4) * np.cos(ang)
        d.point((int(round(x)), int(round(y))), fill=INK)
    for ang, length in hands:
        a = np.radians(ang)
        d.line((r, r, r + length * np.sin(a), r - length * np.cos(a)), fill=INK, width=1)
    d.point((r, r), fill=col("red", 10))
    return cv.edge_darken(img, 0.5)


def picture(kind):
    """The small illustration of a message, drawn at 1x, shown enlarged."""
    pic = cv.new(96, 44)
    if kind == "home":
        cv.paste(pic, sc.house(0, 40, 34), 6, 6)
        cv.paste(pic, sprites.player_frames()[1], 56, 26)
        cv.paste(pic, sprites.buoy_outlined(15, 14), 74, 26)
    elif kind == "dog":
        cv.paste(pic, cv.scale(sprites.dog_frames()[0], 2), 14, 26)
        cv.paste(pic, sprites.player_frames()[2], 56, 24)
        d = ImageDraw.Draw(pic)
        for x, y in ((38, 18), (42, 14), (46, 18)):
            d.line((x, y, x + 2, y - 4), fill=col("red", 9))
    elif kind == "splash":
        cv.paste(pic, water_strip(96, 18, 5), 0, 26)
        d = ImageDraw.Draw(pic)
        for k, (x, y) in enumerate(((40, 20), (36, 14), (46, 10), (54, 14), (58, 20), (48, 4), (30, 22), (64, 24))):
            d.ellipse((x, y, x + 3, y + 3), fill=col("water", 20 - k % 3))
        d.ellipse((36, 22, 60, 30), fill=(255, 255, 255))
        d.ellipse((38, 24, 58, 29), fill=col("water", 18))
        cv.paste(pic, sprites.buoy_outlined(15, 14), 72, 24)
    elif kind in ("car", "skid", "both", "bus"):
        cv.paste(pic, asphalt_strip(96, 26, 7), 0, 18)
        road = vehicles.road_frames()
        if kind == "car":
            cv.paste(pic, road[0], 20, 22)
            d = ImageDraw.Draw(pic)
            for y in (25, 29, 33):
                d.line((6, y, 16, y), fill=(255, 255, 255))
            cv.paste(pic, sprites.player_frames()[1], 62, 12)
        elif kind == "skid":
            d = ImageDraw.Draw(pic)
            d.line((0, 36, 30, 36), fill=(18, 18, 22))
            d.line((0, 37, 30, 37), fill=(18, 18, 22))
            cv.paste(pic, road[4], 28, 22)
            cv.paste(pic, sprites.player_frames()[2], 66, 12)
        elif kind == "both":
            cv.paste(pic, road[2], 2, 19)
            cv.paste(pic, road[1], 60, 26)
            cv.paste(pic, sprites.player_frames()[3], 41, 4)
        else:
            cv.paste(pic, road[10], 4, 16)
            cv.paste(pic, sprites.player_frames()[2], 80, 6)
    elif kind == "clock":
        cv.paste(pic, clock_face(19, [(0, 14), (90, 10)]), 28, 3)
    elif kind == "hourglass":
        d = ImageDraw.Draw(pic)
        x = 36
        d.rectangle((x, 2, x + 24, 5), fill=col("wood", 6))
        d.rectangle((x, 38, x + 24, 41), fill=col("wood", 6))
        d.polygon([(x + 3, 6), (x + 21, 6), (x + 13, 21), (x + 21, 37), (x + 3, 37), (x + 11, 21)], fill=col("water", 21))
        d.polygon([(x + 5, 30), (x + 19, 30), (x + 21, 37), (x + 3, 37)], fill=col("sand", 6))
        d.polygon([(x + 8, 12), (x + 16, 12), (x + 12, 19)], fill=col("sand", 6))
        d.line((x + 12, 19, x + 12, 30), fill=col("sand", 5))
        d.line((x + 3, 6, x + 11, 21), fill=col("grey", 10))
        d.line((x + 11, 21, x + 3, 37), fill=col("grey", 10))
        d.line((x + 21, 6, x + 13, 21), fill=col("grey", 10))
        d.line((x + 13, 21, x + 21, 37), fill=col("grey", 10))
        pic = cv.edge_darken(pic, 0.5)
    elif kind == "alarm":
        face = clock_face(15, [(300, 10), (0, 8)])
        d = ImageDraw.Draw(pic)
        d.ellipse((32, 2, 42, 12), fill=col("yellow", 10))
        d.ellipse((54, 2, 64, 12), fill=col("yellow", 10))
        d.line((38, 40, 34, 43), fill=INK)
        d.line((58, 40, 62, 43), fill=INK)
        cv.paste(pic, face, 33, 8)
        for x0, x1, s in ((24, 28, -1), (68, 72, 1)):
            for y in (10, 18, 26):
                d.line((x0, y, x1, y + 2 * s), fill=col("orange", 6))
        pic = cv.edge_darken(pic, 0.5)
    return pic


def message(n):
    sw_head, en_head, sw_tip, en_tip, theme, kind = MESSAGES[n]
    img = cv.new(W, H)
    d = ImageDraw.Draw(img)
    x0, y0, x1, y1 = BOX
    ramp = cv.PLAY[theme]
    dark, mid, light = ramp[int(len(ramp) * 0.2)], ramp[int(len(ramp) * 0.5)], ramp[int(len(ramp) * 0.8)]
    d.rounded_rectangle((x0, y0, x1, y1), radius=8, fill=INK)
    d.rounded_rectangle((x0 + 1, y0 + 1, x1 - 1, y1 - 1), radius=7, fill=mid)
    d.rounded_rectangle((x0 + 4, y0 + 4, x1 - 4, y1 - 4), radius=5, fill=(255, 255, 250))
    d.rounded_rectangle((x0 + 4, y0 + 4, x1 - 4, y0 + 42), radius=5, fill=dark)
    d.rectangle((x0 + 4, y0 + 30, x1 - 4, y0 + 42), fill=dark)
    d.line((x0 + 8, y0 + 5, x1 - 8, y0 + 5), fill=mid)
    inner = x1 - x0 - 16
    cx = (x0 + x1) // 2
    head = cv.fit_font(sw_head, inner, 18)
    cv.draw_text(img, (cx, y0 + 17), sw_head, head, (255, 255, 255), anchor="mm", shadow=(10, 10, 20))
    sub = cv.fit_font(en_head, inner, 12, bold=False)
    cv.draw_text(img, (cx, y0 + 34), en_head, sub, light, anchor="mm")
    pic = cv.scale(picture(kind), 2)
    cv.paste(img, pic, cx - pic.width // 2, y0 + 50)
    tip = cv.fit_font(sw_tip, inner, 13)
    cv.draw_text(img, (cx, y0 + 153), sw_tip, tip, INK, anchor="mm")
    tip_en = cv.fit_font(en_tip, inner, 11, bold=False)
    cv.draw_text(img, (cx, y0 + 169), en_tip, tip_en, col("grey", 7), anchor="mm")
    d.line((x0 + 20, y0 + 181, x1 - 20, y0 + 181), fill=col("cream", 3))
    if n == 1:
        foot = "Mellanslag: nytt spel / Space: new game"
    else:
        foot = "Tryck mellanslag / Press space"
    ff = cv.fit_font(foot, inner, 11)
    cv.draw_text(img, (cx, y0 + 193), foot, ff, dark, anchor="mm")
    return img


def card_frames():
    return [blank_card()] + [message(n) for n in range(1, 11)]
