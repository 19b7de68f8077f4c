#!/usr/bin/env python3
"""The coverage test's checks catch what they are for, on small fixtures:
pictures of a naming kind that draw the same pixels without saying they are
shared, frames and borders that cover what they frame, pictures named for a
thing that are one flat colour, look-alikes among pictures that must be told
apart, and screens that ask for an empty or an unknown picture name."""

import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import coverage  # noqa: E402

RED, BLUE = b"\xff\x00\x00\xff" * 4, b"\x00\x00\xff\xff" * 4


def icon(**keys):
    return dict({"kind": "icon"}, **keys)


def main():
    failures, checked = [], []

    def expect(what, got, count):
        checked.append(what)
        if len(got) != count:
            failures.append("%s: %d failures, expected %d: %s" % (what, len(got), count, got))

    same = coverage.same_pictures
    expect("two icons of one look", same([("a.png", icon(), RED), ("b.png", icon(), RED)]), 1)
    expect("two icons of two looks", same([("a.png", icon(), RED), ("b.png", icon(), BLUE)]), 0)
    expect("two heads of one look, both shared", same([("a.png", icon(kind="head", shared="x"), RED),
                                                       ("b.png", icon(kind="head", shared="x"), RED)]), 0)
    expect("only one of the two says shared", same([("a.png", icon(shared="x"), RED), ("b.png", icon(), RED)]), 1)
    expect("shared for different things", same([("a.png", icon(shared="x"), RED), ("b.png", icon(shared="y"), RED)]), 1)
    expect("three titles of one look: one failure", same([(n, icon(kind="title"), RED) for n in ("a.png", "b.png", "c.png")]), 1)
    expect("panels may look alike", same([("a.png", icon(kind="panel"), RED), ("b.png", icon(kind="panel"), RED)]), 0)

    clear, solid = b"\x00\x00\x00\x00", b"\x10\x20\x30\xff"
    open_ring = [solid if x in (0, 3) or y in (0, 3) else clear for y in range(4) for x in range(4)]
    expect("a frame open in the middle", coverage.closed_frames([("a.png", {"kind": "ring"}, b"".join(open_ring), 4, 4)]), 0)
    expect("a frame filled in the middle", coverage.closed_frames([("a.png", {"kind": "ring"}, solid * 16, 4, 4)]), 1)
    expect("a filled plate is no frame", coverage.closed_frames([("a.png", {"kind": "panel"}, solid * 16, 4, 4)]), 0)
    expect("a quality border filled in the middle", coverage.closed_frames([("a.png", {"kind": "slot"}, solid * 16, 4, 4)]), 1)
    expect("a quality border open in the middle", coverage.closed_frames([("a.png", {"kind": "slot"}, b"".join(open_ring), 4, 4)]), 0)
    expect("a wooden rim filled in the middle",
           coverage.closed_frames([("a.png", {"kind": "panel", "style": "rim"}, solid * 16, 4, 4)]), 1)
    # a nine-slice rim of 5 x 5 whose stretched centre (2, 2) is clear, its border two pixels wide
    rim5 = [clear if (x, y) == (2, 2) else solid for y in range(5) for x in range(5)]
    expect("a nine-slice rim clear at its stretched centre",
           coverage.closed_frames([("a.png", {"kind": "panel", "style": "rim", "insets": [2, 2, 1, 1]}, b"".join(rim5), 5, 5)]), 0)
    expect("a nine-slice rim covering its stretched centre",
           coverage.closed_frames([("a.png", {"kind": "slot", "insets": [2, 2, 1, 1]}, solid * 25, 5, 5)]), 1)

    flat = coverage.flat_pictures
    dark, gold = b"\x10\x10\x10\xff", b"\xf0\xc0\x40\xff"
    banner = dark * 95 + gold * 5          # gold words on a black plate
    emblem = dark * 40 + gold * 40 + b"\x30\x80\xe0\xff" * 20
    expect("a black banner with a few gold letters", flat([("a.jpg", icon(kind="text"), banner)]), 1)
    expect("a one-colour disc named for a thing", flat([("a.png", icon(), solid * 30 + clear * 70)]), 1)
    expect("a picture with nothing opaque", flat([("a.png", icon(), clear * 100)]), 1)
    expect("a picture of several colours", flat([("a.png", icon(), emblem)]), 0)
    expect("a flat plate may be flat", flat([("a.png", icon(kind="panel"), solid * 100)]), 0)

    from PIL import Image, ImageDraw

    def drawn(rim, body, mark=None):
        img = Image.new("RGBA", (40, 40), (0, 0, 0, 0))
        d = ImageDraw.Draw(img)
        d.rectangle([0, 0, 39, 39], outline=rim, width=2)
        d.ellipse([8, 8, 31, 31], fill=body)
        if mark:
            d.rectangle(mark, fill=(255, 255, 255, 255))
        return ("x.png", {"kind": "icon", "apart": "runes"}, img.tobytes(), 40, 40)

    alike = coverage.look_alikes
    green, blue = (90, 190, 80, 255), (70, 130, 230, 255)
    body = (200, 200, 210, 255)
    same_but_rim = [drawn(green, body), drawn(blue, body)]
    expect("two runes that differ by the rim's tint alone", alike(same_but_rim), 1)
    expect("two runes of their own colour and mark",
           alike([drawn(green, (90, 190, 80, 255)), drawn(blue, (160, 80, 210, 255), [4, 30, 14, 36])]), 0)
    apart = [(n, dict(e, apart=w), p, x, y) for (n, e, p, x, y), w in zip(same_but_rim, ("runes", "beasts"))]
    expect("look-alikes that need not be told apart", alike(apart), 0)
    expect("pictures without an apart word", alike([(n, {"kind": "icon"}, p, x, y) for n, _, p, x, y in same_but_rim]), 0)

    unknown = lambda used: coverage.unknown_names(used, {"a.png"})[0]  # noqa: E731
    expect("a known name", unknown([("a.png", "x.json")]), 0)
    expect("the empty name", unknown([(".png", "x.json")]), 1)
    expect("an unknown name", unknown([("b.png", "x.json"), ("b.png", "y.json")]), 1)

    tables = {"cfg_t": {"1": {"pic": "p1"}, "2": {"pic": 0}, "3": {"pic": ""}, "about": "x"}}
    declared = {"values": {"table": "cfg_t", "field": "pic"}, "pattern": "%s.png"}
    expect("rows with an empty picture field", coverage.empty_names([declared], tables.get), 1)
    expect("rows with an empty field, said how they show",
           coverage.empty_names([dict(declared, empty="shows a blank")], tables.get), 0)
    expect("a field that names no picture", coverage.empty_names([{"values": declared["values"], "why": "x"}], tables.get), 0)

    for f in failures:
        print("FAIL " + f)
    print("%d checks, %d failures" % (len(checked), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
