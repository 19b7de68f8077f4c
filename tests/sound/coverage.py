#!/usr/bin/env python3
"""Every sound the client plays is a file of the sound set.

Collects the sound files the code names (whole string literals) and the
design-table fields that res/sound/sounds.json declares as naming sounds, and
fails on any name the set does not make, or makes but has not written to a
folder on the client's search path, and on a sound nothing asks for. Also
fails when a sound folder holds a file the manifest does not name, when a file is not an MP3 stream, when the
code names sounds in pieces or a table field naming sounds is not declared,
and when the set outgrows its budget.

    coverage.py [ROOT]     (default: this checkout)
"""

import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "soundgen"))

import sounds  # noqa: E402

BUDGET = 3 * 1024 * 1024


def is_mp3(data):
    """An ID3 tag or an MPEG audio frame header at the start."""
    return data[:3] == b"ID3" or (len(data) > 1 and data[0] == 0xFF and data[1] & 0xE0 == 0xE0)


def check(root):
    failures = []
    made = sounds.made(root)
    searched = sounds.search_folders(root)

    # 1. The set's folders are searched; each made sound is there, as an MP3.
    for folder in sounds.written_folders(root):
        if folder.replace(os.sep, "/") not in searched:
            failures.append("%s is not on the client's search path" % folder)
    total = 0
    for name, (entry, _, _) in sorted(made.items()):
        path = os.path.join(root, sounds.folder(entry), name)
        if not os.path.isfile(path):
            failures.append("%s: in the manifest but not made (run tools/soundgen/soundgen.py)" % name)
            continue
        with open(path, "rb") as f:
            data = f.read()
        total += len(data)
        if not is_mp3(data):
            failures.append("%s: not an MP3 stream" % os.path.relpath(path, root))
    if total > BUDGET:
        failures.append("the sound set holds %d bytes, more than its budget of %d" % (total, BUDGET))

    # 2. The sound folders hold nothing the manifest does not name.
    for folder in sounds.written_folders(root):
        d = os.path.join(root, folder)
        for n in sorted(os.listdir(d)) if os.path.isdir(d) else []:
            if os.path.isfile(os.path.join(d, n)) and n not in made:
                failures.append("%s: a sound folder holds it but the manifest does not name it" % os.path.join(folder, n))

    # 3. Names the code builds in pieces, and table fields naming sounds, are seen.
    whole, pieces = sounds.code_names(root)
    for literal, where in pieces:
        failures.append('%s: "%s" names sounds in pieces; name each file whole' % (where, literal))
    declared = {(t["table"], t["field"]) for t in sounds.manifest(root)["tables"]}
    for table, field in sorted(sounds.sound_fields(root) - declared):
        failures.append("res/config/%s.json: field %s names sound files; declare it in %s" % (table, field, sounds.MANIFEST))

    # 4. Every sound the client plays is made.
    seen = set()
    for name, where in whole + sounds.table_names(root):
        if name in seen:
            continue
        seen.add(name)
        if name not in made:
            failures.append("%s: %s is not a sound of %s" % (where, name, sounds.MANIFEST))
    for name in sorted(set(made) - seen):
        failures.append("%s: made, but neither the code nor a table names it" % name)
    return failures, len(seen), len(made)


def main(argv):
    failures, asked, made = check(argv[0] if argv else ROOT)
    for f in failures:
        print("FAIL " + f)
    print("%d sound names checked, %d made, %d failures" % (asked, made, len(failures)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
