#!/usr/bin/env python3
"""The generator makes the same bytes every time, and the committed sounds
are what it makes now: every sound is made again and compared with its file,
and one sound of each kind is synthesized twice and compared with itself."""

import multiprocessing
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tools", "soundgen"))

import soundgen  # noqa: E402
import synth  # noqa: E402


def compare(name):
    entry = soundgen.made()[name][0]
    path = soundgen.path_of(name)
    sig = soundgen.samples(name, soundgen.made())
    try:
        with open(path, "rb") as f:
            committed = f.read()
    except OSError:
        return "%s: %s is missing (run tools/soundgen/soundgen.py)" % (name, os.path.relpath(path, ROOT))
    if soundgen.encode(sig, entry) != committed:
        return "%s: %s is not what the generator makes now (run tools/soundgen/soundgen.py)" % (name, os.path.relpath(path, ROOT))
    return None


def main():
    soundgen.lame()
    made = soundgen.made()
    names = sorted(made, key=lambda n: (made[n][0]["kind"] != "music", n))
    with multiprocessing.Pool(min(4, os.cpu_count() or 1)) as pool:
        stale = [f for f in pool.map(compare, names, chunksize=1) if f]
    firsts = {}
    for name in sorted(made):
        firsts.setdefault(made[name][0]["kind"], name)
    twice = [name for name in firsts.values()
             if synth.pcm16(soundgen.samples(name, made)) != synth.pcm16(soundgen.samples(name, made))]
    for f in stale:
        print("FAIL " + f)
    for name in twice:
        print("FAIL %s: two runs synthesize different samples" % name)
    failures = len(stale) + len(twice)
    print("%d sounds made again, %d synthesized twice, %d failures" % (len(names), len(firsts), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
