#!/usr/bin/python3
"""Decodes an animated GIF or WebP with Pillow, a decoder of its own, and
prints one line per frame: its size, duration in ms and the colours at the
given points as rrggbb; then the loop count.
Usage: decode_animation.py FILE X,Y [X,Y ...]"""
import sys

from PIL import Image


def main():
    path, points = sys.argv[1], [tuple(map(int, p.split(","))) for p in sys.argv[2:]]
    with Image.open(path) as image:
        print(f"format {image.format} frames {getattr(image, 'n_frames', 1)}")
        for index in range(getattr(image, "n_frames", 1)):
            image.seek(index)
            rgb = image.convert("RGB")
            colours = " ".join("%02x%02x%02x" % rgb.getpixel(p) for p in points)
            print(f"{image.size[0]}x{image.size[1]} {image.info.get('duration')} {colours}")
        print(f"loop {image.info.get('loop')}")


if __name__ == "__main__":
    sys.exit(main())
