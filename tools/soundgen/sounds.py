"""Sound names: the ones the client asks for and the ones the sound set makes.

Used by the generator (what to make) and by the coverage test (what is asked
for). res/sound/sounds.json lists the sounds and the design-table fields that
name sound files; the code names its files as whole string literals. Every
function takes the tree's root, so the test can point them at a small tree.
"""

import glob
import json
import os
import re

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MANIFEST = os.path.join("res", "sound", "sounds.json")
MUSIC = os.path.join("res", "music")
CODE = ("src", "engine", "ui", "platform")

SOUND_FILE = re.compile(r"^[\w./-]+\.(mp3|wav|ogg)$")
MENTION = re.compile(r"\.(mp3|wav|ogg)\b")
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def read_json(path):
    with open(path, encoding="utf-8") as f:
        return json.load(f)


def manifest(root=ROOT):
    return read_json(os.path.join(root, MANIFEST))


def table(root, name):
    return read_json(os.path.join(root, "res", "config", name + ".json"))


def rows(data):
    return [r for r in (data.values() if isinstance(data, dict) else data) if isinstance(r, dict)]


def source_values(root, values):
    """{"list": [...]} or {"table", "field"} -> list of (value, row); fields
    holding 0 or nothing name no sound."""
    if "list" in values:
        return [(v, None) for v in values["list"]]
    out, seen = [], set()
    for row in rows(table(root, values["table"])):
        v = row.get(values["field"])
        if v in (0, "0", "", None) or v in seen:
            continue
        seen.add(v)
        out.append((v, row))
    return out


def expand(entry, root=ROOT):
    """A manifest entry -> list of (name, value, row)."""
    if "name" in entry:
        return [(entry["name"], None, None)]
    return [(entry["pattern"] % v, v, row) for v, row in source_values(root, entry["values"])]


def made(root=ROOT):
    """name -> (entry, value, row) of every sound the set makes. A name that
    a table gives twice (two speakers sharing a voice) is made once; a name
    that two entries give is an error."""
    out = {}
    for entry in manifest(root)["sounds"]:
        for name, value, row in expand(entry, root):
            if name in out:
                if out[name][0] is entry:
                    continue
                raise ValueError("sound made twice: " + name)
            out[name] = (entry, value, row)
    return out


def folder(entry):
    """Where a sound is written, relative to the root: res/music, or the
    folder of the generals' voices, res/music/skillm."""
    return os.path.join(MUSIC, entry["folder"]) if entry.get("folder") else MUSIC


def written_folders(root=ROOT):
    return sorted({folder(e) for e in manifest(root)["sounds"]} | {MUSIC})


# ---- names the client asks for -------------------------------------------

def search_folders(root=ROOT):
    """The packaged resource folders of the client's search path."""
    with open(os.path.join(root, "src", "Scene", "StartUp.cpp"), encoding="utf-8") as f:
        text = f.read()
    m = re.search(r"kResourceFolders\[\]\s*=\s*\{([^}]*)\}", text)
    return re.findall(r'"([^"]+)"', m.group(1)) if m else []


def code_names(root=ROOT):
    """(whole names, pieces): string literals of the code that are sound
    files, and literals that mention a sound extension without being one
    (a name built in pieces, which the test cannot follow)."""
    whole, pieces = [], []
    for top in CODE:
        for path in sorted(glob.glob(os.path.join(root, top, "**", "*"), recursive=True)):
            if not path.endswith((".cpp", ".h")):
                continue
            where = os.path.relpath(path, root)
            with open(path, encoding="utf-8") as f:
                for number, line in enumerate(f, 1):
                    for literal in LITERAL.findall(line):
                        if SOUND_FILE.match(literal):
                            whole.append((literal, "%s:%d" % (where, number)))
                        elif MENTION.search(literal):
                            pieces.append((literal, "%s:%d" % (where, number)))
    return whole, pieces


def sound_fields(root=ROOT):
    """(table, field) of every design-table field holding a sound file name."""
    found = set()
    for path in sorted(glob.glob(os.path.join(root, "res", "config", "*.json"))):
        name = os.path.basename(path)[:-5]
        for row in rows(read_json(path)):
            for field, v in row.items():
                if isinstance(v, str) and SOUND_FILE.match(v):
                    found.add((name, field))
    return found


def table_names(root=ROOT):
    """(name, where) of every sound the declared table fields name."""
    out = []
    for t in manifest(root)["tables"]:
        for v, _ in source_values(root, t):
            out.append((str(v), "res/config/%s.json: %s" % (t["table"], t["field"])))
    return out
