#!/usr/bin/env python3
"""The coverage check on a small tree: clean, it passes; each fault that
the check is for (a sound the code or a table names but the set lacks, a
name built in pieces, an undeclared table field, a stray or broken file, a
folder off the search path) fails it with the place that names it."""

import json
import os
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import coverage  # noqa: E402

FRAME = b"\xff\xf3\x44\xc4" + bytes(100)  # an MPEG-2 layer III frame header

STARTUP = 'const char* const kResourceFolders[] = {"res", "res/music", "res/music/skillm", "res/ui"};\n'
LAYER = '#include "Singleton/ZUVOSound.h"\nvoid tap() { ZUVOPlaySoundEffect("press.mp3"); }\n'
MUSIC = {"1": {"id": 1, "music": "login.mp3", "type": 1}, "2": {"id": 2, "music": "press.mp3", "type": 2}}
PARTNER = {"1": {"partnerid": 1, "gender": 2, "mainp": 3, "skillM1": "skillm_1.mp3"}, "2": {"partnerid": 2, "skillM1": 0}}
MANIFEST = {
    "tables": [{"table": "cfg_music", "field": "music"}, {"table": "cfg_partner", "field": "skillM1"}],
    "sounds": [
        {"name": "login.mp3", "kind": "music", "score": "calm"},
        {"name": "press.mp3", "kind": "effect", "layers": []},
        {"pattern": "%s", "values": {"table": "cfg_partner", "field": "skillM1"}, "kind": "voice", "folder": "skillm"},
    ],
}


def write(root, rel, data):
    """Bytes as they are, text as UTF-8, anything else as JSON."""
    path = os.path.join(root, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    if not isinstance(data, (bytes, str)):
        data = json.dumps(data)
    with open(path, "wb") as f:
        f.write(data if isinstance(data, bytes) else data.encode("utf-8"))


def tree(root, change=None):
    files = {
        "src/Scene/StartUp.cpp": STARTUP,
        "src/Layer/Demo/Demo.cpp": LAYER,
        "res/config/cfg_music.json": MUSIC,
        "res/config/cfg_partner.json": PARTNER,
        "res/sound/sounds.json": MANIFEST,
        "res/music/login.mp3": FRAME,
        "res/music/press.mp3": b"ID3" + FRAME,
        "res/music/skillm/skillm_1.mp3": FRAME,
    }
    if change:
        change(files)
    for rel, data in files.items():
        if data is not None:
            write(root, rel, data)


def add_code(line):
    return lambda files: files.update({"src/Layer/Demo/Demo.cpp": LAYER + line + "\n"})


def with_rows(table, rows):
    def change(files):
        key = "res/config/%s.json" % table
        files[key] = dict(files.get(key) or {}, **rows)
    return change


def drop(rel):
    return lambda files: files.update({rel: None})


def off_path(files):
    files["src/Scene/StartUp.cpp"] = 'const char* const kResourceFolders[] = {"res", "res/music"};\n'


CASES = [
    ("the code plays a sound the set lacks", add_code('void hit() { ZUVOPlayFightSoundEffect("nosuch.mp3"); }'),
     ["src/Layer/Demo/Demo.cpp:3: nosuch.mp3 is not a sound"]),
    ("a sound row names a file the set lacks", with_rows("cfg_music", {"3": {"id": 3, "music": "gone.mp3", "type": 2}}),
     ["res/config/cfg_music.json: music: gone.mp3 is not a sound"]),
    ("a general's voice the set lacks", with_rows("cfg_partner", {"3": {"partnerid": 3, "skillM1": "skillm_3.mp3"}}),
     ["skillm_3.mp3: in the manifest but not made"]),
    ("a name built in pieces", add_code('std::string v(int id) { return "skillm_" + std::to_string(id) + ".mp3"; }'),
     ['Demo.cpp:3: ".mp3" names sounds in pieces']),
    ("an undeclared field naming sounds", with_rows("cfg_boss", {"1": {"id": 1, "roar": "boss_roar.mp3"}}),
     ["res/config/cfg_boss.json: field roar names sound files"]),
    ("a made sound is missing", drop("res/music/login.mp3"), ["login.mp3: in the manifest but not made"]),
    ("a stray file in a sound folder", lambda files: files.update({"res/music/old.mp3": FRAME}),
     ["res/music/old.mp3: a sound folder holds it"]),
    ("a file that is no MP3", lambda files: files.update({"res/music/press.mp3": b"RIFF....WAVE"}),
     ["res/music/press.mp3: not an MP3 stream"]),
    ("a sound nothing asks for", lambda files: files["res/sound/sounds.json"]["sounds"].append(
        {"name": "unused.mp3", "kind": "effect", "layers": []}) or files.update({"res/music/unused.mp3": FRAME}),
     ["unused.mp3: made, but neither the code nor a table names it"]),
    ("the voices' folder off the search path", off_path, ["res/music/skillm is not on the client's search path"]),
]


def main():
    failed = 0
    with tempfile.TemporaryDirectory() as tmp:
        clean = os.path.join(tmp, "clean")
        tree(clean)
        failures, asked, made = coverage.check(clean)
        if failures or (asked, made) != (3, 3):
            print("FAIL the clean tree: %s (%d asked, %d made)" % (failures, asked, made))
            failed += 1
        for title, change, expected in CASES:
            root = os.path.join(tmp, "case")
            shutil.rmtree(root, ignore_errors=True)
            manifest = json.loads(json.dumps(MANIFEST))

            def changed(files, change=change, manifest=manifest):
                files["res/sound/sounds.json"] = manifest
                change(files)

            tree(root, changed)
            failures, _, _ = coverage.check(root)
            text = "\n".join(failures)
            if not failures or any(e not in text for e in expected):
                print("FAIL %s: expected %s, got %s" % (title, expected, failures))
                failed += 1
    print("%d fixture trees checked, %d failures" % (len(CASES) + 1, failed))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
