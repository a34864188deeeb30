"""Drawing helpers shared by the pictures: RGBA images with hard-edged
(on/off) transparency, pixel-art outlines and shading, text from the DejaVu
fonts and a small pixel font of our own."""

import numpy as np
from PIL import Image, ImageDraw, ImageFont

from palette import PLAY

FONT_DIR = "/usr/share/fonts/truetype/dejavu/"
CLEAR = (0, 0, 0, 0)


def new(w, h, fill=CLEAR):
    if len(fill) == 3:
        fill = tuple(fill) + (255,)
    return Image.new("RGBA", (w, h), fill)


def rgba(c):
    return tuple(c) + (255,) if len(c) == 3 else tuple(c)


def col(name, i):
    """Shade i of a play-palette ramp; negative i counts from the light end."""
    r = PLAY[name]
    return r[max(-len(r), min(len(r) - 1, i))]


def from_ascii(rows, legend):
    """A sprite from rows of characters; '.' is transparent."""
    h = len(rows)
    w = len(rows[0])
    img = new(w, h)
    px = img.load()
    for y, row in enumerate(rows):
        if len(row) != w:
            raise ValueError("row %d is %d wide, not %d: %r" % (y, len(row), w, row))
        for x, ch in enumerate(row):
            if ch != ".":
                px[x, y] = rgba(legend[ch])
    return img


def mirror(img):
    return img.transpose(Image.FLIP_LEFT_RIGHT)


def scale(img, k):
    return img.resize((img.width * k, img.height * k), Image.NEAREST)


def paste(dst, src, x, y):
    """Copies the opaque pixels of src onto dst with src's top-left at (x, y),
    clipped at the top and left edges."""
    x, y = int(x), int(y)
    left, top = max(0, -x), max(0, -y)
    part = harden(src).crop((left, top, src.width, src.height))
    dst.alpha_composite(part, (x + left, y + top))


def harden(img):
    a = np.array(img)
    a[..., 3] = np.where(a[..., 3] >= 128, 255, 0)
    return Image.fromarray(a, "RGBA")


def mask_of(img):
    return np.array(img)[..., 3] >= 128


def neighbours(mask, diagonal=False):
    """True where a pixel has an opaque 4- (or 8-) neighbour."""
    m = np.pad(mask, 1)
    out = m[:-2, 1:-1] | m[2:, 1:-1] | m[1:-1, :-2] | m[1:-1, 2:]
    if diagonal:
        out |= m[:-2, :-2] | m[:-2, 2:] | m[2:, :-2] | m[2:, 2:]
    return out


def outline(img, colour, diagonal=True):
    """Adds a one-pixel outline of colour around the opaque shape (outside it)."""
    a = np.array(img)
    m = a[..., 3] >= 128
    ring = neighbours(m, diagonal) & ~m
    a[ring] = rgba(colour)
    return Image.fromarray(a, "RGBA")


def edge_darken(img, factor=0.45, floor=(14, 16, 20)):
    """Darkens the opaque pixels that touch transparency or the frame edge:
    a selective outline in a darker tone of the local colour."""
    a = np.array(img).astype(float)
    m = a[..., 3] >= 128
    inner = np.pad(m, 1, constant_values=False)
    edge = m & ~(inner[:-2, 1:-1] & inner[2:, 1:-1] & inner[1:-1, :-2] & inner[1:-1, 2:])
    a[edge, :3] = np.maximum(a[edge, :3] * factor, floor)
    return Image.fromarray(a.astype(np.uint8), "RGBA")


def font(size, bold=True, condensed=False, serif=False):
    family = "DejaVuSerif" if serif else "DejaVuSans"
    if condensed:
        family += "Condensed"
    name = family + ("-Bold" if bold else "") + ".ttf"
    return ImageFont.truetype(FONT_DIR + name, size)


def text_mask(text, fnt, threshold=None):
    """Rendered text as a grey mask image (L) cropped to its ink, and offset."""
    box = fnt.getbbox(text)
    w, h = box[2] - box[0], box[3] - box[1]
    img = Image.new("L", (w + 2, h + 2), 0)
    ImageDraw.Draw(img).text((1 - box[0], 1 - box[1]), text, font=fnt, fill=255)
    if threshold is not None:
        img = img.point(lambda v: 255 if v >= threshold else 0)
    return img


def draw_text(dst, xy, text, fnt, colour, anchor="la", shadow=None):
    """Antialiased text; the blend is quantised later with everything else."""
    d = ImageDraw.Draw(dst)
    if shadow is not None:
        d.text((xy[0] + 1, xy[1] + 1), text, font=fnt, fill=rgba(shadow), anchor=anchor)
    d.text(xy, text, font=fnt, fill=rgba(colour), anchor=anchor)


def text_width(text, fnt):
    box = fnt.getbbox(text)
    return box[2] - box[0]


def colon_open(fnt):
    """True when the two dots of a colon stay apart in fnt: at small bold sizes
    the hinting joins them into one bar that reads as an "i"."""
    rows = (np.array(text_mask(":", fnt)) >= 64).any(axis=1)
    ink = np.flatnonzero(rows)
    return ink.size > 0 and not rows[ink[0]:ink[-1] + 1].all()


def fit_font(text, width, size, **kw):
    """The largest font up to size in which text fits in width. When that size
    would join the dots of a colon in text, the condensed face is used: it
    fits a size at which they stay apart (and a text for which neither face
    keeps them apart is refused)."""
    f = font(6, **kw)
    for s in range(size, 6, -1):
        if text_width(text, font(s, **kw)) <= width:
            f = font(s, **kw)
            break
    if ":" not in text or colon_open(f):
        return f
    if not kw.get("condensed"):
        narrow = fit_font(text, width, size, **dict(kw, condensed=True))
        if colon_open(narrow):
            return narrow
    raise ValueError("no size of the font keeps the colons of %r apart in %d pixels" % (text, width))


# A small pixel font, 5 pixels high, drawn here: letter -> rows ('#' ink).
PIXEL_FONT = {
    "A": [".#.", "#.#", "###", "#.#", "#.#"],
    "B": ["##.", "#.#", "##.", "#.#", "##."],
    "C": [".##", "#..", "#..", "#..", ".##"],
    "D": ["##.", "#.#", "#.#", "#.#", "##."],
    "E": ["###", "#..", "##.", "#..", "###"],
    "F": ["###", "#..", "##.", "#..", "#.."],
    "G": [".##", "#..", "#.#", "#.#", ".##"],
    "H": ["#.#", "#.#", "###", "#.#", "#.#"],
    "I": ["###", ".#.", ".#.", ".#.", "###"],
    "J": ["..#", "..#", "..#", "#.#", ".#."],
    "K": ["#.#", "#.#", "##.", "#.#", "#.#"],
    "L": ["#..", "#..", "#..", "#..", "###"],
    "M": ["#...#", "##.##", "#.#.#", "#...#", "#...#"],
    "N": ["#..#", "##.#", "#.##", "#..#", "#..#"],
    "O": [".#.", "#.#", "#.#", "#.#", ".#."],
    "P": ["##.", "#.#", "##.", "#..", "#.."],
    "Q": [".#.", "#.#", "#.#", "#.#", ".##"],
    "R": ["##.", "#.#", "##.", "#.#", "#.#"],
    "S": [".##", "#..", ".#.", "..#", "##."],
    "T": ["###", ".#.", ".#.", ".#.", ".#."],
    "U": ["#.#", "#.#", "#.#", "#.#", "###"],
    "V": ["#.#", "#.#", "#.#", "#.#", ".#."],
    "W": ["#...#", "#...#", "#.#.#", "##.##", "#...#"],
    "X": ["#.#", "#.#", ".#.", "#.#", "#.#"],
    "Y": ["#.#", "#.#", ".#.", ".#.", ".#."],
    "Z": ["###", "..#", ".#.", "#..", "###"],
    "0": [".#.", "#.#", "#.#", "#.#", ".#."],
    "1": [".#", "##", ".#", ".#", ".#"],
    "2": ["##.", "..#", ".#.", "#..", "###"],
    "3": ["##.", "..#", ".#.", "..#", "##."],
    "4": ["#.#", "#.#", "###", "..#", "..#"],
    "5": ["###", "#..", "##.", "..#", "##."],
    "6": [".##", "#..", "###", "#.#", "###"],
    "7": ["###", "..#", ".#.", ".#.", ".#."],
    "8": ["###", "#.#", "###", "#.#", "###"],
    "9": ["###", "#.#", "###", "..#", "##."],
    "/": ["..#", "..#", ".#.", "#..", "#.."],
    "-": ["...", "...", "###", "...", "..."],
    ".": [".", ".", ".", ".", "#"],
    "!": ["#", "#", "#", ".", "#"],
    " ": ["..", "..", "..", "..", ".."],
}


def pixel_text_size(text):
    w = sum(len(PIXEL_FONT[c][0]) + 1 for c in text) - 1
    return w, 5


def pixel_text(dst, x, y, text, colour, shadow=None):
    """Writes text in the pixel font with its top-left at (x, y)."""
    px = dst.load()
    for dx, dy, c in ((1, 1, shadow), (0, 0, colour)):
        if c is None:
            continue
        cx = x
        for ch in text:
            glyph = PIXEL_FONT[ch]
            for gy, row in enumerate(glyph):
                for gx, v in enumerate(row):
                    if v == "#":
                        px[cx + gx + dx, y + gy + dy] = rgba(c)
            cx += len(glyph[0]) + 1


def from_array(a):
    return Image.fromarray(a.astype(np.uint8), "RGBA")
