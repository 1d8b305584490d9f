"""Decodes a PNG with Pillow: prints its mode, palette size, width and height,
and writes its pixels as RGB bytes, row by row from the top, to the second file."""
import sys

from PIL import Image

with Image.open(sys.argv[1]) as picture:
    picture.load()
    palette = picture.getpalette() or []
    print(picture.mode, len(palette) // 3, picture.width, picture.height)
    with open(sys.argv[2], "wb") as out:
        out.write(picture.convert("RGB").tobytes())
