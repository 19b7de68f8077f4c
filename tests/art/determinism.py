#!/usr/bin/env python3
"""The generator draws the same bytes every time, and the committed pictures
are what it draws now: one picture of each kind is drawn twice and compared
with itself (bytes), and every picture, font and sheet is drawn once and
compared with its files (pixels, and the text of .fnt and .plist files)."""

import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "artgen"))

import io  # noqa: E402
import multiprocessing  # noqa: E402

from PIL import Image  # noqa: E402

import artgen  # noqa: E402
import kinds  # noqa: E402
import names  # noqa: E402


def pixels(data):
    return Image.open(io.BytesIO(data)).convert("RGBA").tobytes()


def stale(name):
    """The files of one manifest name that differ from what the generator
    draws now."""
    drawn = names.drawn()
    entry = drawn[name][0]
    folder = os.path.join(artgen.IMAGE, artgen.folder_of(entry))
    if entry["kind"] == "font":
        page, text = kinds.font(entry, name, drawn[name][1], drawn[name][2])
        files = [(name[:-4] + ".png", page), (name, text)]
    elif entry["kind"] == "sheet":
        page, text = kinds.sheet(entry, name, drawn)
        files = [(name, page), (name[:-4] + ".plist", text)]
    else:
        files = [(name, artgen.draw(name, drawn))]
    out = []
    for file, made in files:
        path = os.path.join(folder, file)
        if not os.path.exists(path):
            out.append(os.path.relpath(path, ROOT) + " is missing")
            continue
        if isinstance(made, str):
            with open(path, encoding="utf-8") as f:
                same = f.read() == made
        else:
            with open(path, "rb") as f:
                same = pixels(f.read()) == pixels(artgen.encode(made, file))
        if not same:
            out.append(os.path.relpath(path, ROOT) + " is not what the generator draws now (run tools/artgen/artgen.py)")
    return out


def main():
    drawn = names.drawn()
    firsts = {}
    for name in sorted(drawn):
        entry = drawn[name][0]
        key = (entry["kind"], entry.get("effect"), entry.get("style"), entry.get("who"))
        if entry["kind"] not in ("font", "sheet"):
            firsts.setdefault(key, name)
    failures = 0
    for name in sorted(firsts.values()):
        entry = drawn[name][0]
        one = artgen.encode(artgen.draw(name, drawn), name)
        two = artgen.encode(artgen.draw(name, drawn), name)
        path = os.path.join(artgen.IMAGE, artgen.folder_of(entry), name)
        with open(path, "rb") as f:
            committed = f.read()
        if one != two:
            print("FAIL %s: two drawings differ" % name)
            failures += 1
        elif pixels(one) != pixels(committed):
            print("FAIL %s: %s is not what the generator draws now (run tools/artgen/artgen.py)" % (name, os.path.relpath(path, ROOT)))
            failures += 1
    print("%d pictures drawn twice, %d failures" % (len(firsts), failures))
    with multiprocessing.Pool(min(4, os.cpu_count() or 1)) as pool:
        for lines in pool.imap_unordered(stale, sorted(drawn), chunksize=16):
            for line in lines:
                print("FAIL " + line)
                failures += 1
    print("%d manifest names drawn and compared with their files, %d failures in all" % (len(drawn), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
