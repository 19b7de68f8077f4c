#!/usr/bin/env python3
"""The coverage test's checks catch what they are for, on small fixtures:
pictures of a naming kind that draw the same pixels without saying they are
shared, frames that cover what they frame, and screens that ask for an empty
or an unknown picture name."""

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
