#!/usr/bin/env python3
"""The committed design tables are what tools/tablegen writes: a row edited by
hand in res/config would be undone by the next run of the generator."""
import json
import os
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as out:
        subprocess.run([sys.executable, os.path.join(ROOT, "tools", "tablegen", "tablegen.py"), out],
                       check=True, stdout=subprocess.DEVNULL)
        for name in sorted(os.listdir(out)):
            with open(os.path.join(out, name), encoding="utf-8") as f:
                made = json.load(f)
            path = os.path.join(ROOT, "res", "config", name)
            if not os.path.exists(path):
                print(f"{name}: written by the generator, not committed")
                failures += 1
                continue
            with open(path, encoding="utf-8") as f:
                kept = json.load(f)
            if made != kept:
                rows = sorted(k for k in set(made) | set(kept) if made.get(k) != kept.get(k)) \
                    if isinstance(made, dict) and isinstance(kept, dict) else ["(whole table)"]
                print(f"{name}: rows {', '.join(rows[:10])} differ from the generator's")
                failures += 1
    print(f"{failures} failures")
    return 0


if __name__ == "__main__":
    sys.exit(main())
