#!/usr/bin/env python3
"""Reads a window screenshot taken while a highlight-with-mask step of the
guide shows, and the client's log of that run, which names where the step was
tapped (the hole's centre). Around the hole the screen must show darkened,
not black; inside, the target must show, not a white veil.
usage: guide_mask_pixels.py SCREENSHOT LOG STEP   (STEP as "3,4")"""
import re
import sys

from PIL import Image


def luminance(p):
    return 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]


def main():
    shot, log, step = sys.argv[1:4]
    found = re.search(r"script: guide step " + re.escape(step) + r" tapped at \(([\d.]+),([\d.]+)\)", open(log, encoding="utf-8").read())
    if not found:
        print(f"no tap of guide step {step} in the log")
        return 1
    hx, hy = float(found.group(1)), float(found.group(2))
    image = Image.open(shot).convert("RGB")
    scale = image.width / 640.0
    at = lambda x, y: image.getpixel((min(image.width - 1, int(x * scale)), min(image.height - 1, int((1136 - y) * scale))))
    outside, hole = [], []
    for x in range(10, 640, 20):
        for y in range(10, 1136, 20):
            d2 = (x - hx) ** 2 + (y - hy) ** 2
            if d2 > 130 ** 2:
                outside.append(at(x, y))
            elif d2 < 40 ** 2:
                hole.append(at(x, y))
    black = sum(1 for p in outside if max(p) <= 3) / len(outside)
    dark = sum(luminance(p) for p in outside) / len(outside)
    bright = sum(luminance(p) for p in hole) / len(hole)
    white = sum(1 for p in hole if min(p) > 235) / len(hole)
    print(f"outside the hole: {black:.0%} black, mean luminance {dark:.1f}; inside: mean {bright:.1f}, {white:.0%} white")
    ok = black < 0.1 and dark > 4 and bright > 2 * dark and white < 0.5
    print("mask shows the screen darkened" if ok else "mask check failed")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
