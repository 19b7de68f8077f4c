#!/usr/bin/env python3
"""Draws the client's art set from res/art/pictures.json.

Every picture is drawn by the rule of its kind (kinds.py) in the one look of
look.py and written to res/ui/image/<folder>/, where the client's search path
finds it; the battle figures' armatures come from tools/figureart. The output
is committed; run again after changing the manifest or a rule:

    /usr/bin/python3 tools/artgen/artgen.py          (Pillow: Debian's python3-pil)

The same manifest always gives the same files. Files in the generated
folders that the manifest no longer names are removed.
"""

import io
import multiprocessing
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "figureart"))

import kinds  # noqa: E402
import names  # noqa: E402

IMAGE = os.path.join(names.ROOT, "res", "ui", "image")
FOLDERS = {
    "background": "bg", "ground": "bg", "scenery": "bg", "logo": "bg",
    "panel": "table", "card": "table", "slot": "table", "ring": "table", "mask": "table", "bar": "table",
    "bubble": "table", "shadow": "table",
    "button": "btn", "tab": "btn", "orb": "btn", "check": "btn",
    "icon": "icon", "badge": "icon", "item": "icon", "function": "icon",
    "equip": "equip", "skill": "skill", "head": "role", "figure": "role", "aura": "role",
    "digits": "num", "digit": "num", "font": "font",
    "glyph": "text", "title": "text", "general_name": "text", "general_card": "icon", "text": "text", "skill_name": "text", "loading_word": "text",
    "effect": "effect", "sheet": "effect", "rune": "icon", "beast": "btn", "banner": "text",
}


def folder_of(entry):
    return entry.get("folder") or FOLDERS[entry["kind"]]


def encode(img, name):
    out = io.BytesIO()
    if name.endswith(".jpg"):
        img.convert("RGB").save(out, "JPEG", quality=88, optimize=True)
    else:
        # 256 colours with alpha: a third of the bytes.
        img.quantize(256, method=2).save(out, "PNG", optimize=True)
    return out.getvalue()


def save(img, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(encode(img, path))


def draw(name, drawn=None):
    """The picture of one manifest name, as the generator writes it (fonts
    and sheets aside)."""
    drawn = drawn or names.drawn()
    entry, value, row = drawn[name]
    img = kinds.KINDS[entry["kind"]](entry, name, value, row)
    if img.size != tuple(entry["size"]):
        raise ValueError("%s: drawn %s, manifest says %s" % (name, img.size, tuple(entry["size"])))
    return img


_drawn = None


def draw_one(job):
    global _drawn
    name, index = job
    _drawn = _drawn or names.drawn()
    drawn = _drawn
    entry, value, row = drawn[name]
    folder = os.path.join(IMAGE, folder_of(entry))
    written = []
    if entry["kind"] == "font":
        page, fnt = kinds.font(entry, name, value, row)
        stem = name[:-4]
        save(page, os.path.join(folder, stem + ".png"))
        with open(os.path.join(folder, name), "w", encoding="utf-8") as f:
            f.write(fnt)
        written += [os.path.join(folder, stem + ".png"), os.path.join(folder, name)]
    elif entry["kind"] == "sheet":
        page, plist = kinds.sheet(entry, name, drawn)
        save(page, os.path.join(folder, name))
        with open(os.path.join(folder, name[:-4] + ".plist"), "w", encoding="utf-8") as f:
            f.write(plist)
        written += [os.path.join(folder, name), os.path.join(folder, name[:-4] + ".plist")]
    else:
        save(draw(name, drawn), os.path.join(folder, name))
        written.append(os.path.join(folder, name))
    return written


def main():
    only = sys.argv[1:]
    drawn = names.drawn()
    todo = [(n, i) for i, n in enumerate(sorted(drawn)) if not only or any(n.startswith(p) for p in only)]
    with multiprocessing.Pool(min(8, os.cpu_count() or 1)) as pool:
        written = set(p for ws in pool.imap_unordered(draw_one, todo, chunksize=8) for p in ws)
    if not only:
        for f in sorted(set(FOLDERS.values())):
            d = os.path.join(IMAGE, f)
            for n in sorted(os.listdir(d)) if os.path.isdir(d) else []:
                p = os.path.join(d, n)
                if p not in written:
                    os.remove(p)
        import figureart
        figureart.main()
    print("artgen: %d pictures" % len(todo))


if __name__ == "__main__":
    main()
