#!/usr/bin/env python3
"""Writes the battle figures' armature descriptions and their pictures to
res/armature/: the heroes by class and sex (role_<job>_<sex>), the generals
who fight beside them (general_*), the hit and skill effects and the loot
chest. They are drawn by the art set's own rules (tools/artgen: figures.py,
kinds.py) in its palette; tools/artgen/artgen.py runs this too.

    /usr/bin/python3 tools/figureart/figureart.py
"""

import json
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "artgen"))

import figures  # noqa: E402
import kinds  # noqa: E402
import look  # noqa: E402

ARMATURE = os.path.join(look.ROOT, "res", "armature")


WRITTEN = set()


def save(img, name):
    img.save(os.path.join(ARMATURE, name), "PNG", optimize=True)
    WRITTEN.add(name)
    return name


def write(name, movements, size, anchor):
    desc = {"version": 1, "armature": name, "frameRate": 24, "size": size, "anchor": anchor, "movements": movements}
    with open(os.path.join(ARMATURE, name + ".armature.json"), "w", encoding="utf-8") as f:
        json.dump(desc, f, indent=2)
        f.write("\n")


def body(name, job, sex, seed=None):
    """A hero's or general's body: standing, walking, attacking, falling."""
    seed = seed or name
    stand = save(figures.person(60, 100, job, "stand", sex, seed), name + "_stand.png")
    step = save(figures.person(64, 96, job, "step", sex, seed), name + "_step.png")
    strike = save(figures.person(84, 100, job, "attack", sex, seed), name + "_attack.png")
    fallen = save(figures.person(100, 40, job, "death", sex, seed), name + "_death.png")
    write(name, [
        {"name": "loading", "loop": True, "duration": 24, "frames": [stand]},
        {"name": "run", "loop": True, "duration": 12, "frameDuration": 6, "frames": [stand, step]},
        {"name": "attack", "loop": False, "duration": 12, "frameDuration": 6, "frames": [step, strike]},
        {"name": "death", "loop": False, "duration": 12, "frameDuration": 6, "frames": [strike, fallen]},
    ], [90, 120], [0.5, 0])


def effect(name, movement, kind, colour, frames):
    entry = {"kind": "effect", "effect": kind, "colour": colour, "size": [64, 64], "values": [1, 4]}
    pictures = [save(kinds.effect(entry, name, i, None), "%s_%02d.png" % (name, i) if i > 1 else name + ".png") for i in range(1, 5)]
    write(name, [{"name": movement, "loop": False, "duration": frames, "frameDuration": max(1, frames // 4),
                  "frames": pictures}], [64, 64], [0.5, 0.5])


def chest():
    entry = {"kind": "effect", "effect": "box_open", "size": [120, 100], "values": [1, 3]}
    pictures = [save(kinds.effect(entry, "effect_box", i, None), "effect_box_%02d.png" % i) for i in range(1, 4)]
    write("effect_box", [{"name": "box", "loop": False, "duration": 36, "frameDuration": 12, "frames": pictures}], [120, 100], [0.5, 0])


# A general's armature takes its class from the general it shows.
GENERALS = {"general_10001": (1, 1), "general_10001_1": (1, 1), "general_10001_2": (1, 2), "general_10002": (2, 2),
            "general_10002_2": (2, 1), "general_10003": (3, 1), "general_10003_2": (3, 2)}


def main():
    for job in (1, 2, 3):
        for sex in (1, 2):
            body("role_%d_%d" % (job, sex), job, sex, "player%d" % job)
    for name, (job, sex) in GENERALS.items():
        body(name, job, sex)
    # Effects: short, so that each one has gone before the next fight's line-up.
    effect("effect_same_for_all_smitten", "smitten", "burst", "white", 8)
    effect("effect_same_for_all_attack", "attack", "slash", "gold", 8)
    effect("effect_crit_common", "effect", "burst", "orange", 10)
    effect("effect_same_for_all_buff", "buff", "gather", "green", 12)
    effect("effect_resurrection_cloud", "revive", "glow", "white", 10)
    for job, colour in ((1, "red"), (2, "green"), (3, "blue")):
        effect("effect_skill_role_%d" % job, "skill", "ring", colour, 12)
        effect("effect_crit_role_%d" % job, "effect", "burst", colour, 12)
    chest()
    # Pictures of figures and effects this no longer draws.
    for n in os.listdir(ARMATURE):
        if n.endswith(".png") and n.startswith(("role_", "general_", "effect_")) and n not in WRITTEN:
            os.remove(os.path.join(ARMATURE, n))


if __name__ == "__main__":
    main()
