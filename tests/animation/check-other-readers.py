#!/usr/bin/python3
"""Reads the sample animations with Pillow and with ImageMagick, which must
show the same frames for the same time as giflib and libwebp do.
Usage: check-other-readers.py ANIMATION_SAMPLES   (the program that writes them)"""
import os
import subprocess
import sys
import tempfile

from PIL import Image


def ppm_pixels(path):
    with open(path, "rb") as f:
        data = f.read()
    magic, width, height, maxval, pixels = data.split(maxsplit=4)
    assert magic == b"P6" and maxval == b"255", path
    return int(width), int(height), pixels


def check_pillow(path, frames, delays):
    faults = []
    with Image.open(path) as im:
        if im.n_frames != frames:
            return [f"Pillow sees {im.n_frames} frames, not {frames}"]
        if im.info.get("loop") != 0:
            faults.append(f"Pillow's loop is {im.info.get('loop')}, not 0 (forever)")
        for k in range(frames):
            im.seek(k)
            im.load()
            if im.info.get("duration") != delays[k]:
                faults.append(f"frame {k}: Pillow's duration {im.info.get('duration')} ms, not {delays[k]}")
            _, _, expected = ppm_pixels(f"{path}.{k}.ppm")
            if im.convert("RGB").tobytes() != expected:
                faults.append(f"frame {k}: Pillow shows other pixels")
    return faults


def check_imagemagick(path, frames, delays, scratch):
    faults = []
    ticks = subprocess.run(["identify", "-format", "%T\n", path], check=True,
                           capture_output=True, text=True).stdout.split()
    if len(ticks) != frames:
        return [f"ImageMagick sees {len(ticks)} frames, not {frames}"]
    for k, tick in enumerate(ticks):
        # ImageMagick counts hundredths of a second for both formats.
        if abs(int(tick) * 10 - delays[k]) > 5:
            faults.append(f"frame {k}: ImageMagick's delay {tick}/100 s, not {delays[k]} ms")
    out = os.path.join(scratch, os.path.basename(path) + "-%d.ppm")
    subprocess.run(["convert", path, "-coalesce", "-depth", "8", out], check=True)
    for k in range(frames):
        if ppm_pixels(out % k)[2] != ppm_pixels(f"{path}.{k}.ppm")[2]:
            faults.append(f"frame {k}: ImageMagick shows other pixels")
    return faults


def main():
    with tempfile.TemporaryDirectory() as folder:
        subprocess.run([sys.argv[1], folder], check=True)
        return check_folder(folder)


def check_folder(folder):
    failed = 0
    with open(os.path.join(folder, "manifest.txt")) as manifest, \
            tempfile.TemporaryDirectory() as scratch:
        for line in manifest:
            name, count, *delays = line.split()
            path = os.path.join(folder, name)
            faults = check_pillow(path, int(count), [int(d) for d in delays])
            faults += check_imagemagick(path, int(count), [int(d) for d in delays], scratch)
            for fault in faults:
                print(f"FAIL {name}: {fault}")
            failed += bool(faults)
            if not faults:
                print(f"ok   {name}")
    total = sum(1 for _ in open(os.path.join(folder, "manifest.txt")))
    print(f"{total - failed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
