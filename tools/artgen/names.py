"""Picture names: the ones the client asks for and the ones the art set draws.

Used by the generator (what to draw) and by the coverage test (what is asked
for). Both read res/art: pictures.json lists the drawn pictures, names.json
how the code and the design tables form picture names.
"""

import glob
import json
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
ART = os.path.join(ROOT, "res", "art")

# Layout keys whose values are picture or font files (docs/layout-format.md).
LAYOUT_KEYS = ("image", "normal", "pressed", "disabled", "backgroundImage", "background", "backgroundSelected",
               "cross", "backgroundDisabled", "crossDisabled", "charMap", "fnt")
PICTURE = re.compile(r"\.(png|jpg)$")


def read_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


_tables = {}


def table(name):
    if name not in _tables:
        _tables[name] = read_json(os.path.join(ROOT, "res", "config", name + ".json"))
    return _tables[name]


def empty(value):
    return value in (0, "0", "", None)


def source_values(values):
    """A value source -> list of (value, row). Sources: [first, last] (whole
    numbers, both included), {"list": [...]}, or {"table", "field"} with the
    optional steps "minus", "mod", "last" (last characters), "replace"
    ([old, new]), "tensAbove" (numbers above it lose their last digit) and
    "number"; fields holding 0 name nothing."""
    if isinstance(values, list):
        return [(v, None) for v in range(values[0], values[1] + 1)]
    if "list" in values:
        return [(v, None) for v in values["list"]]
    out, seen = [], set()
    for row in table(values["table"]).values():
        if not isinstance(row, dict) or empty(row.get(values["field"])):
            continue
        v = row[values["field"]]
        if "minus" in values:
            v = int(v) - values["minus"]
        if "mod" in values:
            v = int(v) % values["mod"]
        if "last" in values:
            v = str(v)[-values["last"]:]
        if "replace" in values:
            v = str(v).replace(*values["replace"])
        if "tensAbove" in values and int(v) > values["tensAbove"]:
            v = int(v) - int(v) % 10
        if "number" in values:
            v = int(v)
        if v not in seen:
            seen.add(v)
            out.append((v, row))
    return out


def expand(entry):
    """A manifest or names entry -> list of (name, value, row)."""
    if "name" in entry:
        return [(entry["name"], None, None)]
    patterns = entry["pattern"] if isinstance(entry["pattern"], list) else [entry["pattern"]]
    return [(p % v, v, row) for p in patterns for v, row in source_values(entry["values"])]


def expand_empty(entry):
    """The name a pattern gives for an empty value ("%s.png" -> ".png")."""
    pattern = entry["pattern"] if isinstance(entry["pattern"], str) else entry["pattern"][0]
    return pattern.replace("%s", "").replace("%d", "").replace("%02d", "").replace("%03d", "")


def manifest():
    return read_json(os.path.join(ART, "pictures.json"))


def from_table(entry):
    return isinstance(entry.get("values"), dict) and "table" in entry["values"]


def drawn():
    """name -> (entry, value, row) for every picture the manifest draws. A
    name that a table set shares with another entry is drawn by the other
    (currencies are items too); any other name drawn twice is an error."""
    out = {}
    for entry in sorted(manifest()["pictures"], key=from_table):
        for name, value, row in expand(entry):
            if name in out:
                if from_table(entry):
                    continue
                raise ValueError("picture drawn twice: " + name)
            out[name] = (entry, value, row)
    return out


# ---- names the client asks for -------------------------------------------

def layout_names():
    found = []

    def walk(widget, where):
        for key in LAYOUT_KEYS:
            v = widget.get(key)
            if isinstance(v, str) and v:
                found.append((v, where))
        for child in widget.get("children", []):
            walk(child, where)

    for path in sorted(glob.glob(os.path.join(ROOT, "res", "ui", "*.json"))):
        walk(read_json(path).get("root", {}), os.path.relpath(path, ROOT))
    return found


def layout_insets():
    """(picture, [x, y, w, h], where) of every nine-slice picture with cap insets in the layouts."""
    found = []

    def walk(widget, where):
        insets = widget.get("capInsets")
        if widget.get("scale9") and isinstance(insets, list) and len(insets) == 4:
            for key in ("image", "normal", "pressed", "disabled", "backgroundImage", "background"):
                if isinstance(widget.get(key), str) and widget[key]:
                    found.append((widget[key], insets, where))
        elif widget.get("class") == "EditBox" and isinstance(insets, list) and isinstance(widget.get("background"), str):
            found.append((widget["background"], insets, where))
        for child in widget.get("children", []):
            walk(child, where)

    for path in sorted(glob.glob(os.path.join(ROOT, "res", "ui", "*.json"))):
        walk(read_json(path).get("root", {}), os.path.relpath(path, ROOT))
    return found


def armature_names():
    found = []
    for path in sorted(glob.glob(os.path.join(ROOT, "res", "armature", "*.armature.json"))):
        for movement in read_json(path).get("movements", []):
            for frame in movement.get("frames", []):
                found.append((frame, os.path.relpath(path, ROOT)))
    return found


def names_file():
    return read_json(os.path.join(ART, "names.json"))


def table_names():
    found = []
    for decl in names_file()["tables"]:
        for name, _, _ in expand(decl) if decl.get("pattern") else []:
            found.append((name, "res/config/%s.json: %s" % (decl["values"]["table"], decl["values"]["field"])))
    return found


def code_names():
    found = []
    for decl in names_file()["code"]:
        for name, _, _ in expand(decl):
            found.append((name, "code: " + ", ".join(decl["code"])))
    return found


# ---- the code's own picture names ----------------------------------------

LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
FILE_LITERAL = re.compile(r"^[A-Za-z0-9_%]*\.(png|jpg|fnt)$")
ANIMATION = re.compile(r'ZUVOCreateAnimationByNumAndStr(?:Cache)?\(\s*(\d+)\s*,\s*"([^"]+)"\s*,[^,)]*(?:,\s*(\d+))?\)')


def strip_comments(text):
    out, i, n = [], 0, len(text)
    while i < n:
        c = text[i]
        if c == '"' or c == "'":
            j = i + 1
            while j < n and text[j] != c:
                j += 2 if text[j] == "\\" else 1
            out.append(text[i:j + 1])
            i = j + 1
        elif text.startswith("//", i):
            while i < n and text[i] != "\n":
                i += 1
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            i = n if end < 0 else end + 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def code_files():
    for pattern in ("src/**/*.cpp", "src/**/*.h", "ui/**/*.cpp", "engine/**/*.cpp"):
        yield from sorted(glob.glob(os.path.join(ROOT, pattern), recursive=True))


def scan_code():
    """-> (whole, formats, fragments, counts): whole picture names written as
    one literal, printf formats of picture names, literal pieces joined to
    others with '+', and {format: (first, last)} from animation calls."""
    whole, formats, fragments, counts = [], [], [], {}
    for path in code_files():
        where = os.path.relpath(path, ROOT)
        with open(path, encoding="utf-8") as f:
            text = strip_comments(f.read())
        for m in ANIMATION.finditer(text):
            first = int(m.group(3)) if m.group(3) else 1
            counts.setdefault(m.group(2), set()).add((first, int(m.group(1))))
        for line_no, line in enumerate(text.split("\n"), 1):
            literals = list(LITERAL.finditer(line))
            joined = "+" in LITERAL.sub('""', line) and any(PICTURE.search(m.group(1)) for m in literals)
            for m in literals:
                s = m.group(1)
                at = "%s:%d" % (where, line_no)
                before, after = line[:m.start()].rstrip(), line[m.end():].lstrip()
                piece = before.endswith("+") or after.startswith("+") or (before.endswith("(") and joined
                                                                          and before[:-1].rstrip().endswith("string"))
                if piece and joined:
                    if s not in (".png", ".jpg"):
                        fragments.append((s, at))
                elif FILE_LITERAL.match(s) and not s.startswith("."):
                    (formats if "%" in s else whole).append((s, at))
    return whole, formats, fragments, counts


PICTURE_PREFIXES = ("icon_", "bg_", "boss_", "btn_", "table_", "text_", "role_", "effect_", "skill_", "monster_",
                    "num_")
SOUNDS = (".mp3", ".wav", ".ogg")


def picture_fields():
    """(table, field) of every design-table field that looks like it names
    pictures: 'pic' or 'icon' in its name, or texts with a picture prefix
    (sound files aside)."""
    found = set()
    for path in sorted(glob.glob(os.path.join(ROOT, "res", "config", "*.json"))):
        name = os.path.basename(path)[:-5]
        for row in table(name).values():
            if not isinstance(row, dict):
                continue
            for field, v in row.items():
                lower = field.lower()
                if "pic" in lower or "icon" in lower or (isinstance(v, str) and v.startswith(PICTURE_PREFIXES)
                                                           and not v.endswith(SOUNDS)):
                    found.add((name, field))
    return found
