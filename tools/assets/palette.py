"""The two game palettes: designed colour ramps, sorted light to dark, and the
BMP palette carriers that hold them (139 for play, 140 for the title)."""

import struct

import numpy as np

TRANSPARENT = 236
MAGENTA = (255, 0, 255)
USED = 236


def luma(rgb):
    """Rec. 601 luma, the order of the palettes (light first)."""
    r, g, b = rgb
    return 0.299 * r + 0.587 * g + 0.114 * b


def ramp(anchors, count):
    """count colours interpolated through the anchor colours, dark to light."""
    anchors = np.array(anchors, dtype=float)
    pos = np.linspace(0, len(anchors) - 1, count)
    out = []
    for p in pos:
        i = min(int(p), len(anchors) - 2)
        f = p - i
        c = anchors[i] * (1 - f) + anchors[i + 1] * f
        out.append(tuple(int(round(v)) for v in c))
    return out


# Ramps of the play palette: name -> (anchors dark..light, number of shades).
PLAY_RAMPS = {
    "grey": ([(16, 17, 20), (70, 72, 78), (140, 142, 148), (246, 246, 246)], 24),
    "asphalt": ([(30, 31, 36), (62, 63, 70), (112, 112, 118)], 10),
    "grass": ([(16, 40, 10), (40, 92, 22), (86, 152, 40), (160, 212, 84), (214, 240, 160)], 24),
    "forest": ([(10, 30, 22), (30, 70, 44), (88, 140, 92)], 10),
    "water": ([(8, 26, 66), (22, 66, 128), (48, 118, 184), (120, 190, 232), (206, 238, 252)], 26),
    "sky": ([(118, 168, 222), (226, 240, 255)], 8),
    "navy": ([(12, 14, 42), (54, 62, 124)], 6),
    "wood": ([(34, 20, 10), (92, 56, 26), (160, 106, 54), (218, 170, 108)], 18),
    "sand": ([(124, 104, 72), (196, 176, 132), (242, 228, 192)], 10),
    "pave": ([(92, 86, 80), (160, 152, 140), (216, 210, 198)], 8),
    "red": ([(44, 6, 8), (140, 18, 20), (222, 44, 36), (255, 150, 136)], 16),
    "falu": ([(72, 16, 12), (172, 48, 36)], 6),
    "orange": ([(84, 36, 6), (200, 96, 18), (255, 204, 124)], 10),
    "yellow": ([(92, 72, 6), (200, 160, 20), (250, 220, 60), (255, 250, 176)], 14),
    "skin": ([(92, 52, 36), (200, 136, 96), (255, 222, 192)], 10),
    "purple": ([(32, 12, 48), (112, 56, 150), (214, 174, 242)], 10),
    "pink": ([(112, 30, 72), (230, 100, 160), (255, 196, 222)], 8),
    "teal": ([(10, 52, 56), (40, 140, 140), (156, 232, 226)], 8),
    "cream": ([(182, 172, 152), (255, 250, 236)], 8),
}

# Ramps of the title palette.
TITLE_RAMPS = {
    "sky": ([(30, 74, 160), (70, 130, 210), (150, 196, 240), (236, 244, 255)], 26),
    "cloud": ([(170, 180, 205), (250, 252, 255)], 6),
    "water": ([(8, 30, 72), (28, 82, 150), (70, 150, 210), (180, 226, 250)], 20),
    "grass": ([(18, 46, 12), (50, 110, 28), (110, 176, 52), (200, 236, 130)], 16),
    "forest": ([(8, 28, 18), (28, 72, 40), (80, 132, 80)], 10),
    "falu": ([(64, 12, 10), (150, 36, 28), (224, 90, 70)], 10),
    "yellow": ([(96, 72, 8), (206, 164, 24), (252, 226, 80), (255, 250, 190)], 14),
    "blue": ([(24, 40, 96), (70, 110, 190), (170, 200, 240)], 8),
    "roof": ([(40, 22, 20), (110, 50, 36), (190, 100, 70)], 8),
    "wood": ([(36, 22, 12), (110, 70, 34), (214, 164, 100)], 10),
    "grey": ([(20, 20, 24), (80, 82, 88), (150, 150, 156), (246, 246, 246)], 20),
    "orange": ([(90, 36, 6), (220, 110, 20), (255, 206, 120)], 10),
    "red": ([(60, 8, 10), (190, 30, 30), (255, 140, 120)], 10),
    "navy": ([(6, 8, 30), (40, 44, 100)], 8),
    "skin": ([(100, 58, 40), (255, 220, 190)], 6),
    "purple": ([(40, 16, 60), (200, 160, 236)], 6),
    "teal": ([(12, 56, 60), (150, 228, 220)], 8),
    "pink": ([(120, 34, 80), (255, 196, 222)], 6),
    "brown": ([(50, 30, 16), (180, 130, 80)], 8),
    "sand": ([(130, 110, 80), (244, 230, 196)], 10),
}


class Palette:
    """236 usable colours (index 0 white, light to dark), the transparent key
    236 and the ramps by name for drawing."""

    def __init__(self, ramps, darkest, entries):
        self.ramps = {name: ramp(a, n) for name, (a, n) in ramps.items()}
        colours = []
        seen = {(255, 255, 255), darkest}
        for name in ramps:
            for c in self.ramps[name]:
                if c not in seen:
                    seen.add(c)
                    colours.append(c)
        # Top up with greys between existing ones if rounding merged shades.
        level = 8
        while len(colours) < USED - 2:
            c = (level, level, level + 1)
            if c not in seen and luma(c) > luma(darkest):
                seen.add(c)
                colours.append(c)
            level += 7
        if len(colours) != USED - 2:
            raise ValueError("palette needs %d middle colours, has %d" % (USED - 2, len(colours)))
        for c in colours:
            if luma(c) <= luma(darkest):
                raise ValueError("colour %r is darker than the last entry" % (c,))
        colours.sort(key=lambda c: (-luma(c), c))
        self.colours = [(255, 255, 255)] + colours + [darkest]
        self.entries = entries
        self.array = np.array(self.colours, dtype=np.int32)

    def rgb_table(self):
        """The full 256-entry table: 236 colours, magenta, then black."""
        table = list(self.colours) + [MAGENTA]
        table += [(0, 0, 0)] * (256 - len(table))
        return table

    def index_of(self, rgb):
        return int(self.quantise(np.array([[rgb]], dtype=np.uint8))[0, 0])

    def quantise(self, rgb, alpha=None):
        """Nearest palette colour for every pixel (weighted RGB distance);
        pixels whose alpha is below 128 become the transparent key."""
        flat = rgb.reshape(-1, 3).astype(np.int32)
        uniq, inverse = np.unique(flat, axis=0, return_inverse=True)
        d = uniq[:, None, :] - self.array[None, :, :]
        dist = 3 * d[..., 0] ** 2 + 4 * d[..., 1] ** 2 + 2 * d[..., 2] ** 2
        best = np.argmin(dist, axis=1).astype(np.uint8)
        out = best[inverse.reshape(-1)].reshape(rgb.shape[:2])
        if alpha is not None:
            out = np.where(alpha >= 128, out, TRANSPARENT).astype(np.uint8)
        return out

    def __getitem__(self, name):
        return self.ramps[name]


PLAY = Palette(PLAY_RAMPS, (2, 4, 1), 256)
TITLE = Palette(TITLE_RAMPS, (0, 0, 0), 237)


def bmp_bytes(palette, pixels):
    """An uncompressed 8-bit Windows BMP (BITMAPINFOHEADER) carrying the
    palette's colour table; rows bottom-up, padded to 4 bytes."""
    h, w = pixels.shape
    stride = (w + 3) & ~3
    entries = palette.entries
    table = palette.rgb_table()[:entries]
    image = bytearray()
    for y in range(h - 1, -1, -1):
        row = bytes(pixels[y].astype(np.uint8))
        image += row + b"\0" * (stride - w)
    offset = 14 + 40 + 4 * entries
    header = struct.pack("<2sIHHI", b"BM", offset + len(image), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, w, h, 1, 8, 0, len(image), 2835, 2835, entries, 0)
    colours = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in table)
    return header + info + colours + bytes(image)
