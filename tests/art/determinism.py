#!/usr/bin/env python3
"""The generator draws the same bytes every time, and the committed pictures
are what it draws now: one picture of each kind is drawn twice and compared
with itself (bytes) and with its file (pixels)."""

import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "artgen"))

import io  # noqa: E402

from PIL import Image  # noqa: E402

import artgen  # noqa: E402
import names  # noqa: E402


def pixels(data):
    return Image.open(io.BytesIO(data)).convert("RGBA").tobytes()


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
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
