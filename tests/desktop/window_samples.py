#!/usr/bin/env python3
"""Samples a window's pixels for a while, as a person watching it would see them: one screenshot
after another of the X window, each read for its share of black pixels. Prints one line per
sample (seconds since the start, share, width x height) and exits 1 when any sample is black.

window_samples.py WINDOW_ID SECONDS [BLACK_SHARE]
"""
import subprocess
import sys
import time


def read_ppm(data):
    # P6, then width, height and the largest value, each after white space; comments are none.
    fields, pos = [], 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        start = pos
        while not data[pos:pos + 1].isspace():
            pos += 1
        fields.append(data[start:pos])
    if fields[0] != b"P6" or fields[3] != b"255":
        raise ValueError("not an 8-bit PPM picture")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:pos + 1 + width * height * 3]


def dark_share(width, height, pixels):
    step = 7  # every seventh pixel is plenty for a whole-frame question and keeps sampling fast
    dark = total = 0
    for i in range(0, width * height, step):
        r, g, b = pixels[3 * i], pixels[3 * i + 1], pixels[3 * i + 2]
        total += 1
        dark += r < 16 and g < 16 and b < 16
    return dark / max(total, 1)


def main():
    window, seconds = sys.argv[1], float(sys.argv[2])
    limit = float(sys.argv[3]) if len(sys.argv) > 3 else 0.9
    start = time.monotonic()
    black = samples = 0
    while time.monotonic() - start < seconds:
        shot = subprocess.run(["import", "-window", window, "-depth", "8", "ppm:-"],
                              capture_output=True, check=False)
        if shot.returncode != 0 or not shot.stdout:
            continue  # the window was being reconfigured between the look-up and the read
        width, height, pixels = read_ppm(shot.stdout)
        share = dark_share(width, height, pixels)
        samples += 1
        black += share > limit
        print(f"{time.monotonic() - start:.2f} s {share:.2f} {width}x{height}")
    print(f"{samples} samples, {black} black")
    sys.exit(1 if black or not samples else 0)


if __name__ == "__main__":
    main()
