#!/usr/bin/python3
"""Draws every picture and synthesises every sound of the game from code and
writes them under resources/, and the desktop icons under packaging/icons/
(run from anywhere; paths are relative to the
repository root).

    generate.py               write the resources
    generate.py --check       regenerate into a temporary folder, compare
                              byte for byte with the committed files
    generate.py --preview DIR also write DIR/contact-sheet.png and
                              DIR/playfield-sample.png (default
                              build/assets-preview)
"""

import argparse
import os
import sys
import tempfile

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import cards  # noqa: E402
import icon  # noqa: E402
import palette  # noqa: E402
import rle  # noqa: E402
import screens  # noqa: E402
import sound  # noqa: E402
import sprites  # noqa: E402
import title  # noqa: E402
import vehicles  # noqa: E402

ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
DEFAULT_PREVIEW = os.path.join(ROOT, "build", "assets-preview")

# Image resources: id -> (function giving the RGBA frames, palette per frame,
# frames that must contain the transparent key).
T_ALL = "all"


def image_resources():
    return {
        246: ([sprites.digit(d) for d in range(10)], T_ALL),
        256: ([title.title(), screens.playfield(), title.prompt(), screens.time_bar(), screens.lives_icon()], {4}),
        257: (vehicles.road_frames(), T_ALL),
        258: (vehicles.river_frames(), T_ALL),
        259: (cards.card_frames(), set(range(1, 11))),
        260: (sprites.player_frames(), T_ALL),
        261: (sprites.dog_frames(), T_ALL),
    }


def frame_palette(res, index):
    """The title picture and the start prompt are in the title palette."""
    return palette.TITLE if res == 256 and index in (0, 2) else palette.PLAY


def quantise(res, frames, transparent):
    out = []
    for i, img in enumerate(frames):
        a = np.array(img)
        marked = transparent == T_ALL or i in transparent
        alpha = a[..., 3] if marked else None
        px = frame_palette(res, i).quantise(a[..., :3], alpha)
        has_key = bool((px == palette.TRANSPARENT).any())
        if has_key != marked:
            raise ValueError("resource %d frame %d: transparency %s, expected %s" % (res, i, has_key, marked))
        out.append(px)
    return out


def build():
    """All resource files: relative path -> bytes."""
    files = {}
    indexed = {}
    for res, (frames, transparent) in image_resources().items():
        px = quantise(res, frames, transparent)
        indexed[res] = px
        files["resources/rcdata/%d.rir" % res] = rle.encode_resource(px)
    swatch = (np.arange(60).reshape(6, 10) * 4).astype(np.uint8)
    files["resources/bitmap/139.bmp"] = palette.bmp_bytes(palette.PLAY, swatch)
    files["resources/bitmap/140.bmp"] = palette.bmp_bytes(palette.TITLE, indexed[256][2])
    for wid, data in sound.all_waves().items():
        files["resources/wave/%d.wav" % wid] = data
    files.update(icon.icon_files())
    return files


def write(files, root):
    for rel, data in sorted(files.items()):
        path = os.path.join(root, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)


def check():
    with tempfile.TemporaryDirectory() as tmp:
        files = build()
        write(files, tmp)
        differ = []
        for rel in sorted(files):
            mine = open(os.path.join(tmp, rel), "rb").read()
            committed = os.path.join(ROOT, rel)
            if not os.path.exists(committed) or open(committed, "rb").read() != mine:
                differ.append(rel)
        for rel in differ:
            print("differs: %s" % rel)
        if not differ:
            print("all %d resource files reproduce byte for byte" % len(files))
        return 1 if differ else 0


def main():
    parser = argparse.ArgumentParser(description="Generate the game's pictures, palettes and sounds.")
    parser.add_argument("--check", action="store_true", help="compare a fresh generation with resources/")
    parser.add_argument("--preview", nargs="?", const=DEFAULT_PREVIEW, metavar="DIR",
                        help="also write a contact sheet and a playfield sample "
                             "(default build/assets-preview in the repository)")
    args = parser.parse_args()
    if args.check:
        return check()
    files = build()
    write(files, ROOT)
    if args.preview:
        import preview
        out = os.path.abspath(args.preview)
        preview.write_previews(ROOT, out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
