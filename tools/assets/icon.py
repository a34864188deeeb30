"""The desktop icon: the game's life-buoy afloat on a tile of its river, in
the play palette like every other picture. The small sizes are drawn at their
own size so the ring stays round; the large ones are a small drawing enlarged
without smoothing, as the game is. The scalable icon is the 32-pixel drawing
written as one SVG rectangle per run of equal pixels."""

import io

import numpy as np
from PIL import Image

import canvas as cv
import palette
import scenery as sc
import sprites
from canvas import col

# Icon size -> (size of the drawing, whole-number enlargement).
SIZES = {16: (16, 1), 22: (22, 1), 24: (24, 1), 32: (32, 1), 48: (24, 2), 64: (32, 2), 128: (32, 4), 256: (32, 8)}
SVG_SIZE = 32


def tile_mask(n):
    """A square with its corners cut, so the tile reads as a rounded square."""
    m = np.ones((n, n), dtype=bool)
    cut = max(1, n // 10)
    for i in range(cut):
        k = cut - i
        m[i, :k] = m[i, n - k:] = False
        m[n - 1 - i, :k] = m[n - 1 - i, n - k:] = False
    return m


def drawing(n):
    """The icon drawn at n x n pixels, RGBA with hard-edged transparency."""
    a = np.zeros((n, n, 4), dtype=np.uint8)
    sc.water(a, 0, n, seed=n)
    img = cv.from_array(a)
    margin = max(1, n // 8)
    ring = n - 2 * margin
    cv.paste(img, sprites.buoy_outlined(ring, ring), margin, margin)
    a = np.array(img)
    mask = tile_mask(n)
    inner = np.pad(mask, 1, constant_values=False)
    rim = mask & ~(inner[:-2, 1:-1] & inner[2:, 1:-1] & inner[1:-1, :-2] & inner[1:-1, 2:])
    a[rim] = cv.rgba(col("navy", 1))
    a[~mask] = (0, 0, 0, 0)
    return quantised(cv.from_array(a))


def quantised(img):
    """Every opaque pixel takes the nearest play-palette colour."""
    a = np.array(img)
    opaque = a[..., 3] >= 128
    idx = palette.PLAY.quantise(a[..., :3], None)
    rgb = palette.PLAY.array[idx].astype(np.uint8)
    out = np.zeros_like(a)
    out[..., :3] = rgb
    out[..., 3] = np.where(opaque, 255, 0)
    out[~opaque, :3] = 0
    return Image.fromarray(out, "RGBA")


def png_bytes(img):
    buf = io.BytesIO()
    img.save(buf, "PNG", optimize=True)
    return buf.getvalue()


def svg_bytes(img):
    a = np.array(img)
    n = img.width
    rects = []
    for y in range(img.height):
        x = 0
        while x < n:
            if a[y, x, 3] == 0:
                x += 1
                continue
            start = x
            while x < n and (a[y, x] == a[y, start]).all():
                x += 1
            r, g, b = a[y, start, :3]
            rects.append('<rect x="%d" y="%d" width="%d" height="1" fill="#%02x%02x%02x"/>' % (start, y, x - start, r, g, b))
    head = ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d" '
            'shape-rendering="crispEdges">' % (n * 8, n * 8, n, n))
    return ("\n".join([head] + rects + ["</svg>"]) + "\n").encode("ascii")


def icon_files():
    """Relative path -> bytes of every icon file."""
    drawings = {}
    files = {}
    for size, (base, k) in SIZES.items():
        if base not in drawings:
            drawings[base] = drawing(base)
        files["packaging/icons/%dx%d.png" % (size, size)] = png_bytes(cv.scale(drawings[base], k))
    files["packaging/icons/scalable.svg"] = svg_bytes(drawings[SVG_SIZE])
    return files
