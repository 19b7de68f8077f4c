#!/usr/bin/env python3
"""Writes the battle figures' armature descriptions and their placeholder
pictures to res/armature/, and the shadow and tombstone to res/ui/image/.

The pictures are flat shapes in one colour per figure, enough to tell the
figures and their movements apart on screen. The output is committed; run
again after changing this file:

    python3 tools/figureart/figureart.py
"""

import json
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ARMATURE = os.path.join(ROOT, "res", "armature")
IMAGE = os.path.join(ROOT, "res", "ui", "image")


def png(path, width, height, pixel):
    """pixel(x, y) -> (r, g, b, a); y counts from the top."""
    rows = b"".join(b"\0" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    data = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(data)


def box(colour, border=3):
    dark = tuple(c // 2 for c in colour)

    def pixel(x, y, w, h):
        edge = x < border or y < border or x >= w - border or y >= h - border
        return (*(dark if edge else colour), 255)

    return pixel


def disc(colour):
    def pixel(x, y, w, h):
        dx, dy = (x + 0.5) / w - 0.5, (y + 0.5) / h - 0.5
        inside = dx * dx + dy * dy <= 0.25
        return (*colour, 200 if inside else 0)

    return pixel


def picture(folder, name, width, height, shape):
    png(os.path.join(folder, name), width, height, lambda x, y: shape(x, y, width, height))
    return name


def write(name, movements, size, anchor):
    desc = {"version": 1, "armature": name, "frameRate": 24, "size": size, "anchor": anchor, "movements": movements}
    with open(os.path.join(ARMATURE, name + ".armature.json"), "w", encoding="utf-8") as f:
        json.dump(desc, f, indent=2)
        f.write("\n")


def body(name, colour):
    """A role's or general's body: standing, walking, attacking, falling."""
    stand = picture(ARMATURE, name + "_stand.png", 60, 100, box(colour))
    step = picture(ARMATURE, name + "_step.png", 64, 96, box(colour))
    strike = picture(ARMATURE, name + "_attack.png", 84, 100, box(colour))
    fallen = picture(ARMATURE, name + "_death.png", 100, 40, box(colour))
    write(name, [
        {"name": "loading", "loop": True, "duration": 24, "frames": [stand]},
        {"name": "run", "loop": True, "duration": 12, "frameDuration": 6, "frames": [stand, step]},
        {"name": "attack", "loop": False, "duration": 12, "frameDuration": 6, "frames": [step, strike]},
        {"name": "death", "loop": False, "duration": 12, "frameDuration": 6, "frames": [strike, fallen]},
    ], [90, 120], [0.5, 0])


def effect(name, movement, colour, frames):
    flash = picture(ARMATURE, name + ".png", 64, 64, disc(colour))
    write(name, [{"name": movement, "loop": False, "duration": frames, "frames": [flash]}], [64, 64], [0.5, 0.5])


JOB_COLOURS = {1: (200, 60, 50), 2: (60, 170, 70), 3: (70, 90, 210)}

for job in (1, 2, 3):
    for sex in (1, 2):
        lighter = tuple(min(255, c + 40 * (sex - 1)) for c in JOB_COLOURS[job])
        body(f"role_{job}_{sex}", lighter)

GENERALS = {
    "general_10001": (170, 110, 60), "general_10001_1": (190, 120, 70), "general_10001_2": (210, 140, 90),
    "general_10002": (90, 160, 120), "general_10002_2": (110, 180, 140),
    "general_10003": (110, 110, 180), "general_10003_2": (130, 130, 200),
}
for name, colour in GENERALS.items():
    body(name, colour)

# Effects: short, so that each one has gone before the next fight's line-up.
effect("effect_same_for_all_smitten", "smitten", (255, 255, 255), 8)
effect("effect_same_for_all_attack", "attack", (255, 200, 80), 8)
effect("effect_crit_common", "effect", (255, 120, 0), 10)
effect("effect_same_for_all_buff", "buff", (120, 255, 120), 12)
effect("effect_resurrection_cloud", "revive", (230, 230, 255), 10)
for job, colour in JOB_COLOURS.items():
    effect(f"effect_skill_role_{job}", "skill", colour, 12)
    effect(f"effect_crit_role_{job}", "effect", tuple(min(255, c + 60) for c in colour), 12)

picture(IMAGE, "icon_shadow.png", 80, 24, disc((20, 20, 20)))
picture(IMAGE, "icon_mubei.png", 44, 56, box((130, 130, 130)))
