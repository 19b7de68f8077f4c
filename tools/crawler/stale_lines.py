#!/usr/bin/env python3
"""The lines of a list of faults (res/check/to_mend.txt by default) that no
fault judged in the given runs matches any more, so that they can go:

    stale_lines.py [--list FILE] [--remove] SOURCE...

A SOURCE is a fault log (SCREEN_CHECK_FAULT_LOG of a test or client run:
rule, screen, node and detail parted by tabs) or a folder searched for the
crawler's faults.tsv files (build/crawl). A line matches a fault as the
check's excuse does: the same rule, its screen a piece of the fault's screen
(or empty), its node a piece of the fault's node path or detail. With
--remove the list is written back without the stale lines, and without a
comment whose whole paragraph went with them.
"""
import argparse
import pathlib
import sys

ROOT = pathlib.Path(__file__).resolve().parents[2]


def read_faults(sources):
    faults = set()
    for source in sources:
        path = pathlib.Path(source)
        files = sorted(path.rglob("faults.tsv")) if path.is_dir() else [path]
        for log in files:
            for line in log.read_text(encoding="utf-8", errors="replace").splitlines():
                parts = line.split("\t")
                if len(parts) == 4:
                    faults.add(tuple(parts))
    return faults


def entry(line):
    """The rule, screen and node of a list's line; None for a comment."""
    if not line or line.startswith("#"):
        return None
    parts = line.split(" | ")
    return tuple(parts[:3]) if len(parts) == 4 else None


def matches(e, fault):
    rule, screen, node = e
    f_rule, f_screen, f_node, f_detail = fault
    return rule == f_rule and (not screen or screen in f_screen) and (node in f_node or node in f_detail)


def stale(lines, faults):
    by_rule = {}
    for f in faults:
        by_rule.setdefault(f[0], []).append(f)
    out = set()
    for i, line in enumerate(lines):
        e = entry(line)
        if e and not any(matches(e, f) for f in by_rule.get(e[0], ())):
            out.add(i)
    return out


def without(lines, gone):
    """The list without the stale lines, nor a paragraph's comments when every
    line of that paragraph went."""
    kept, paragraph = [], []

    def flush():
        entries = [i for i in paragraph if entry(lines[i])]
        if entries and all(i in gone for i in entries):
            return
        kept.extend(lines[i] for i in paragraph if i not in gone)

    for i, line in enumerate(lines):
        if not line.strip():
            flush()
            paragraph = []
            kept.append(line)
        else:
            paragraph.append(i)
    flush()
    # No blank lines left doubled by a paragraph that went.
    out = []
    for line in kept:
        if line.strip() or (out and out[-1].strip()):
            out.append(line)
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--list", default=str(ROOT / "res/check/to_mend.txt"))
    parser.add_argument("--remove", action="store_true")
    parser.add_argument("sources", nargs="+")
    args = parser.parse_args()
    faults = read_faults(args.sources)
    if not faults:
        print("stale_lines: no faults in the sources: nothing to judge by", file=sys.stderr)
        return 2
    path = pathlib.Path(args.list)
    lines = path.read_text(encoding="utf-8").splitlines()
    gone = stale(lines, faults)
    for i in sorted(gone):
        print(lines[i])
    total = sum(1 for line in lines if entry(line))
    print(f"stale_lines: {len(gone)} of {total} lines match no fault of {len(faults)}", file=sys.stderr)
    if args.remove and gone:
        path.write_text("\n".join(without(lines, gone)) + "\n", encoding="utf-8")
    return 0


if __name__ == "__main__":
    sys.exit(main())
