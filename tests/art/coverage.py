#!/usr/bin/env python3
"""Every picture the client names is a file or a picture of the art set.

Collects the names of the layout files, the armature descriptions, the
design-table fields that name pictures and the code (whole names, printf
formats, and the pieces of names joined with '+', as res/art/names.json
declares them), and fails on any name that neither a file on the resource
search path nor res/art/pictures.json covers. Also fails when a drawn
picture is missing or stale (not of its manifest size), when a nine-slice
picture is smaller than its cap insets, when a frame covers its middle, when
a picture named for a thing is one flat colour or looks like another it must
be told apart from, and when the code or the tables name pictures in a way
names.json does not declare.
"""

import hashlib
import os
import re
import struct
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "artgen"))

import names  # noqa: E402

GENERATED = {"bg", "btn", "effect", "equip", "font", "icon", "num", "role", "skill", "table", "text"}
# Kinds whose pictures stand for one thing each: an item, a general, a slot, a rank, a word.
NAMING = {"icon", "item", "equip", "skill", "function", "head", "figure", "title", "general_name", "text", "glyph", "badge",
          "skill_name", "rune", "beast", "banner"}


def same_pictures(pictures):
    """pictures: (name, entry, pixels) of the naming kinds -> failures for
    pictures that draw the same pixels, unless the entries of all of them
    say they are shared (the same "shared" word)."""
    groups = {}
    for name, entry, pixels in pictures:
        if entry["kind"] in NAMING:
            groups.setdefault(hashlib.sha1(pixels).digest(), []).append((name, entry))
    failures = []
    for group in groups.values():
        if len(group) < 2:
            continue
        shared = {e.get("shared") for _, e in group}
        if len(shared) == 1 and None not in shared:
            continue
        listed = sorted(n for n, _ in group)
        failures.append("%s draw the same pixels; give each its own look or mark the entries \"shared\""
                        % (", ".join(listed[:6]) + (" and %d more" % (len(listed) - 6) if len(listed) > 6 else "")))
    return sorted(failures)


def is_frame(entry):
    """Frames and quality borders: rings, item and head frames, wooden rims."""
    return entry["kind"] in ("ring", "slot") or (entry["kind"] == "panel" and entry.get("style") == "rim")


def closed_frames(pictures):
    """pictures: (name, entry, rgba pixels, width, height) -> failures for
    frames whose middle half is not see-through: what they frame (a general's
    head, an item, a portrait, the wheel) must show through."""
    failures = []
    for name, entry, pixels, w, h in pictures:
        if not is_frame(entry):
            continue
        # a nine-slice frame's middle is its stretched centre, any other's the middle half
        x0, y0, x1, y1 = w // 4, h // 4, w - w // 4, h - h // 4
        if "insets" in entry:
            ix, iy, iw, ih = entry["insets"]
            x0, y0, x1, y1 = ix, iy, ix + iw, iy + ih
        covered = sum(1 for y in range(y0, y1) for x in range(x0, x1) if pixels[(y * w + x) * 4 + 3] > 16)
        if covered:
            failures.append("%s: a frame that covers %d pixels of its middle; what it frames must show through" % (name, covered))
    return failures


def flat_pictures(pictures, share=0.85):
    """pictures: (name, entry, rgba pixels) -> failures for pictures of the
    naming kinds that are one flat colour: nearly all their opaque pixels
    (share) of one colour (in steps of 24), a blank tile, a black banner or a
    bare disc where a thing belongs."""
    failures = []
    for name, entry, pixels in pictures:
        if entry["kind"] not in NAMING:
            continue
        counts, opaque = {}, 0
        for i in range(0, len(pixels), 4):
            if pixels[i + 3] > 128:
                key = (pixels[i] // 24, pixels[i + 1] // 24, pixels[i + 2] // 24)
                counts[key] = counts.get(key, 0) + 1
                opaque += 1
        if not opaque:
            failures.append("%s: shows nothing (no opaque pixel)" % name)
        elif max(counts.values()) >= share * opaque:
            failures.append("%s: %d%% of it is one flat colour; draw the thing it is named for"
                            % (name, 100 * max(counts.values()) // opaque))
    return failures


def look(pixels, w, h, cells=24):
    """A picture's shape at a glance: its lightness over a mid grey, reduced to
    cells x cells and scaled to mean 0 and spread 1, so that a tint or a
    brighter copy of the same drawing gives the same look."""
    from PIL import Image
    img = Image.frombytes("RGBA", (w, h), pixels)
    back = Image.new("RGBA", (w, h), (128, 128, 128, 255))
    back.alpha_composite(img)
    grey = list(back.convert("L").resize((cells, cells), Image.BOX).tobytes())
    mean = sum(grey) / len(grey)
    spread = (sum((g - mean) ** 2 for g in grey) / len(grey)) ** 0.5 or 1
    return [(g - mean) / spread for g in grey]


def likeness(a, b):
    """How alike two looks are: 1 the same shape, 0 unrelated."""
    return sum(x * y for x, y in zip(a, b)) / len(a)


def look_alikes(pictures, most=0.9):
    """pictures: (name, entry, rgba pixels, width, height) -> failures for
    pictures whose entries carry the same "apart" word (the runes of the
    exchange, the beasts, the hub's tabs) and whose looks are more alike than
    most: balls of four colours, or one symbol under rims of four tints, do not
    tell one thing from another."""
    groups = {}
    for name, entry, pixels, w, h in pictures:
        if entry.get("apart"):
            groups.setdefault(entry["apart"], []).append((name, look(pixels, w, h)))
    failures = []
    for word, members in sorted(groups.items()):
        for i, (a, la) in enumerate(members):
            for b, lb in members[i + 1:]:
                r = likeness(la, lb)
                if r > most:
                    failures.append('%s and %s ("%s") look alike (%.2f, more than %.2f): give each a look of its own'
                                    % (a, b, word, r, most))
    return failures


def empty_names(declarations, table):
    """Table fields that name pictures: a row whose field is empty would have
    a screen ask for the empty name (".png"), unless the declaration says
    what the client shows for such rows ("empty")."""
    failures = []
    for decl in declarations:
        if not decl.get("pattern") or decl.get("empty"):
            continue
        values = decl["values"]
        rows = [k for k, r in sorted(table(values["table"]).items()) if isinstance(r, dict) and names.empty(r.get(values["field"]))]
        if rows:
            failures.append('res/config/%s.json: %s is empty in row%s %s, so a screen asks for "%s"; show something else '
                            'there and say what in res/art/names.json ("empty")'
                            % (values["table"], values["field"], "s" if len(rows) > 1 else "", ", ".join(rows[:5]) +
                               (" and %d more" % (len(rows) - 5) if len(rows) > 5 else ""), names.expand_empty(decl)))
    return failures


def unknown_names(used, known):
    """(name, where) pairs a screen asks for -> failures for the empty names
    (nothing before the extension) and for names neither a file nor the
    manifest covers."""
    failures, seen = [], set()
    for name, where in used:
        if name in seen:
            continue
        seen.add(name)
        if not os.path.splitext(name)[0].strip():
            failures.append('%s: asks for the empty picture name "%s"' % (where, name))
        elif name not in known:
            failures.append("%s: %s is neither a file nor in res/art/pictures.json" % (where, name))
    return failures, seen


def pixels_of(path):
    from PIL import Image
    with Image.open(path) as img:
        return img.convert("RGBA").tobytes()


def search_folders():
    """The resource folders of the client's search path (src/Scene/StartUp.cpp)."""
    with open(os.path.join(ROOT, "src", "Scene", "StartUp.cpp"), encoding="utf-8") as f:
        text = f.read()

    def listed(var):
        m = re.search(r"%s\[\]\s*=\s*\{([^}]*)\}" % var, text)
        return re.findall(r'"([^"]+)"', m.group(1)) if m else []

    folders = listed("kResourceFolders") + ["res/ui/image/" + f for f in listed("kImageFolders")] + ["res/armature"]
    return [os.path.join(ROOT, f) for f in folders]


def picture_size(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] == b"\x89PNG\r\n\x1a\n":
        return struct.unpack(">II", data[16:24])
    if data[:2] == b"\xff\xd8":
        i = 2
        while i + 9 < len(data):
            if data[i] != 0xFF:
                i += 1
                continue
            marker = data[i + 1]
            length = struct.unpack(">H", data[i + 2:i + 4])[0]
            if marker in (0xC0, 0xC1, 0xC2):
                h, w = struct.unpack(">HH", data[i + 5:i + 9])
                return w, h
            i += 2 + length
    return None


def main():
    failures = []
    folders = search_folders()
    files = {}
    for folder in folders:
        if os.path.isdir(folder):
            for n in os.listdir(folder):
                files.setdefault(n, os.path.join(folder, n))

    drawn = names.drawn()
    image = os.path.join(ROOT, "res", "ui", "image")

    # 1. Drawn pictures are there, in a searched folder, at their manifest size.
    for folder in GENERATED:
        if os.path.join(image, folder) not in folders:
            failures.append("res/ui/image/%s is not on the client's search path" % folder)
    for name, (entry, _, _) in sorted(drawn.items()):
        path = files.get(name)
        if not path:
            failures.append("%s: in the manifest but not drawn (run tools/artgen/artgen.py)" % name)
            continue
        if entry["kind"] in ("font", "sheet"):
            continue
        size = picture_size(path)
        if size != tuple(entry["size"]):
            failures.append("%s: %s is %s, the manifest says %s (run tools/artgen/artgen.py)" % (name, os.path.relpath(path, ROOT), size, entry["size"]))

    # Nine-slice pictures hold their cap insets (layouts' capInsets, the manifest's insets for the code's).
    slices = [(n, i, w) for n, i, w in names.layout_insets()]
    slices += [(n, e["insets"], "res/art/pictures.json") for n, (e, _, _) in drawn.items() if "insets" in e]
    for name, (x, y, w, h), where in slices:
        path = files.get(name)
        size = picture_size(path) if path else None
        if size and (x + w > size[0] or y + h > size[1]):
            failures.append("%s: %s is %s, too small for the cap insets %s" % (where, name, size, [x, y, w, h]))

    # Pictures of the naming kinds differ unless the manifest says they are shared.
    committed = [(n, e, pixels_of(files[n])) for n, (e, _, _) in sorted(drawn.items())
                 if e["kind"] in NAMING and n in files]
    failures += same_pictures(committed)
    failures += flat_pictures(committed)
    failures += closed_frames([(n, e, pixels_of(files[n])) + tuple(picture_size(files[n]))
                               for n, (e, _, _) in sorted(drawn.items()) if is_frame(e) and n in files])
    failures += look_alikes([(n, e, pixels_of(files[n])) + tuple(picture_size(files[n]))
                             for n, (e, _, _) in sorted(drawn.items()) if e.get("apart") and n in files])

    # 2. Generated folders hold nothing the manifest does not name.
    extra = set()
    own = set(drawn)
    for name, (entry, _, _) in drawn.items():
        if entry["kind"] == "font":
            own.add(name[:-4] + ".png")
        if entry["kind"] == "sheet":
            own.add(name[:-4] + ".plist")
    for folder in sorted(GENERATED):
        d = os.path.join(image, folder)
        for n in sorted(os.listdir(d)) if os.path.isdir(d) else []:
            if n not in own:
                extra.add(n)
    for n in sorted(extra):
        failures.append("%s: a generated folder holds it but the manifest does not name it" % n)

    # 3. Names the code writes in pieces or as formats are declared.
    decl = names.names_file()
    declared = set()
    for group in ("code", "frames"):
        for e in decl.get(group, []):
            declared |= set(e.get("code", []))
            if group == "code":
                for p in e["pattern"] if isinstance(e["pattern"], list) else [e["pattern"]]:
                    declared.add(p)
    whole, formats, fragments, counts = names.scan_code()
    for piece, where in fragments:
        if piece not in declared:
            failures.append('%s: the picture name piece "%s" is not declared in res/art/names.json' % (where, piece))
    for fmt, where in formats:
        if fmt not in declared:
            failures.append('%s: the picture name format "%s" is not declared in res/art/names.json' % (where, fmt))
    spans = {}
    for e in decl["code"]:
        values = e["values"]
        for p in e["pattern"] if isinstance(e["pattern"], list) else [e["pattern"]]:
            if isinstance(values, list):
                spans.setdefault(p, set()).update(range(values[0], values[1] + 1))
    for fmt, calls in sorted(counts.items()):
        for first, last in calls:
            missing = [v for v in range(first, last + 1) if v not in spans.get(fmt, set())]
            if fmt in spans and missing:
                failures.append('"%s": the code plays frames %d to %d, names.json declares %s' % (fmt, first, last, sorted(spans[fmt])))

    # 4. Table fields that look like picture names are declared.
    tables = {(t["values"]["table"], t["values"]["field"]) for t in decl["tables"]}
    for table, field in sorted(names.picture_fields() - tables):
        failures.append("res/config/%s.json: field %s looks like it names pictures; declare it in res/art/names.json" % (table, field))

    # 5. Every name the client uses is a file or drawn, and none is empty.
    used = names.layout_names() + names.armature_names() + names.table_names() + names.code_names() + whole
    unknown, seen = unknown_names(used, set(files) | set(drawn))
    failures += unknown
    failures += empty_names(decl["tables"], names.table)

    for f in failures:
        print("FAIL " + f)
    print("%d picture names checked, %d drawn, %d failures" % (len(seen), len(drawn), len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
