"""Writer and reader of the game's run-length image resources ("rir/rle").

A resource is a big-endian u16 frame count and the frames back to back; each
frame is the magic "rir/rle\\0", u16 width, u16 height, one escape byte E and
codes: a byte B != E is one pixel, E V C is C pixels of value V."""

import struct

import numpy as np

MAGIC = b"rir/rle\0"


def choose_escape(flat):
    """The rarest byte value in the frame (lowest value on ties)."""
    counts = np.bincount(flat, minlength=256)
    return int(np.argmin(counts))


def encode_frame(pixels):
    h, w = pixels.shape
    flat = np.ascontiguousarray(pixels, dtype=np.uint8).reshape(-1)
    esc = choose_escape(flat)
    out = bytearray(MAGIC + struct.pack(">HHB", w, h, esc))
    n = len(flat)
    # Boundaries of runs of equal values.
    if n:
        change = np.flatnonzero(np.diff(flat)) + 1
        starts = np.concatenate(([0], change))
        ends = np.concatenate((change, [n]))
        for s, e in zip(starts, ends):
            v = int(flat[s])
            length = int(e - s)
            while length > 0:
                if v == esc or length >= 3:
                    c = min(length, 255)
                    out += bytes((esc, v, c))
                    length -= c
                else:
                    out += bytes((v,)) * length
                    length = 0
    return bytes(out)


def encode_resource(frames):
    data = bytearray(struct.pack(">H", len(frames)))
    for f in frames:
        data += encode_frame(f)
    return bytes(data)


def decode_resource(data):
    """Frames of a resource as arrays; raises ValueError on any damage."""
    (count,) = struct.unpack_from(">H", data, 0)
    pos = 2
    frames = []
    for _ in range(count):
        if data[pos:pos + 8] != MAGIC:
            raise ValueError("bad magic at %d" % pos)
        w, h, esc = struct.unpack_from(">HHB", data, pos + 8)
        pos += 13
        n = w * h
        out = np.zeros(n, dtype=np.uint8)
        i = 0
        while i < n:
            b = data[pos]
            if b != esc:
                out[i] = b
                i += 1
                pos += 1
            else:
                v, c = data[pos + 1], data[pos + 2]
                if c == 0 or i + c > n:
                    raise ValueError("bad run at %d" % pos)
                out[i:i + c] = v
                i += c
                pos += 3
        frames.append(out.reshape(h, w))
    if pos != len(data):
        raise ValueError("%d bytes after the last frame" % (len(data) - pos))
    return frames
