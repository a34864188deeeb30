"""Reads back a screenshot of a scripted run with decoders that share nothing with ours:
every chunk's CRC and the zlib stream with Python's zlib, the whole file with Pillow.
Usage: png_reads_back.py GAME SCRIPT"""

import struct
import subprocess
import sys
import tempfile
import zlib
from pathlib import Path

from PIL import Image


def chunks(data):
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "no PNG signature"
    at = 8
    while at < len(data):
        (length,) = struct.unpack(">I", data[at:at + 4])
        kind = data[at + 4:at + 8]
        body = data[at + 8:at + 8 + length]
        (crc,) = struct.unpack(">I", data[at + 8 + length:at + 12 + length])
        assert crc == zlib.crc32(kind + body), f"bad CRC in {kind!r}"
        yield kind, body
        at += 12 + length


def main():
    game, script = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory() as folder:
        shot = Path(folder) / "shot.png"
        subprocess.run([game, "--headless", "--playdemo", script, "--screenshot", "150",
                        str(shot)], check=True)
        data = shot.read_bytes()
        found = list(chunks(data))
        assert [kind for kind, _ in found] == [b"IHDR", b"IDAT", b"IEND"], found
        width, height, depth, colour, _, _, _ = struct.unpack(">IIBBBBB", found[0][1])
        assert (width, height, depth, colour) == (320, 400, 8, 2), (width, height, depth, colour)
        raw = zlib.decompress(found[1][1])
        stride = 1 + 3 * width
        assert len(raw) == height * stride, len(raw)
        assert all(raw[row * stride] == 0 for row in range(height)), "a filtered row"
        pixels = b"".join(raw[row * stride + 1:(row + 1) * stride] for row in range(height))
        with Image.open(shot) as picture:
            picture.load()
            assert picture.size == (320, 400) and picture.mode == "RGB", picture
            assert picture.tobytes() == pixels, "Pillow reads other pixels than zlib"
            colours = picture.getcolors(maxcolors=65536)
            assert colours is not None and len(colours) > 16, "not a picture of the playfield"
    print("png_reads_back: the screenshot reads back alike with zlib and Pillow")


if __name__ == "__main__":
    main()
