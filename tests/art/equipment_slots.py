#!/usr/bin/env python3
"""Equipment icons show their slot. The slots are the equipment record's
etype values: 1 main weapon, 2 secondary weapon, 3 helmet, 5 breastplate,
6 belt, 7 leggings, 8 shoes, 10 gloves, 12 necklace, 14 ring; 4, 9, 11 and 13
are no slots. The icon rule draws each slot's own shape (the weapon slots
by job), and the icons of one tier differ from slot to slot."""

import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "artgen"))

import kinds  # noqa: E402
import names  # noqa: E402

SLOTS = {
    (1, 1): "sword", (1, 2): "bow", (1, 3): "staff",
    (2, 1): "shield", (2, 2): "quiver", (2, 3): "fan",
    (3, 0): "helmet", (5, 0): "breastplate", (6, 0): "belt", (7, 0): "leggings", (8, 0): "shoes",
    (10, 0): "gloves", (12, 0): "necklace", (14, 0): "ring",
}

def main():
    failures = []
    for (etype, job), shape in sorted(SLOTS.items()):
        got = kinds.equip_shape(etype, job)
        if got != shape:
            failures.append("slot %d, job %d: drawn as %s, should be %s" % (etype, job, got, shape))
    for etype in (4, 9, 11, 13):
        try:
            kinds.equip_shape(etype, 1)
            failures.append("value %d is no slot but draws a shape" % etype)
        except ValueError:
            pass

    rows = [r for r in names.table("cfg_equip").values() if isinstance(r, dict)]
    # one tier of every slot: ten (fourteen, with the weapon jobs) different pictures
    drawn = {}
    for r in rows:
        key = (int(r["etype"]), int(r["ejob"]))
        if int(r.get("stage", 0)) == 9 and key not in drawn:
            entry = {"kind": "equip", "size": [80, 80]}
            drawn[key] = kinds.equip(entry, "%s.png" % r["picindex"], r["picindex"], r).tobytes()
    if len(drawn) != len(SLOTS):
        failures.append("stage 9 has %d slot and job pairs, expected %d" % (len(drawn), len(SLOTS)))
    keys = sorted(drawn)
    for i, a in enumerate(keys):
        for b in keys[i + 1:]:
            if drawn[a] == drawn[b]:
                failures.append("slot %s and slot %s draw the same icon" % (a, b))

    for f in failures:
        print("FAIL " + f)
    print("%d slots checked, %d failures" % (len(SLOTS), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
