#!/usr/bin/env python3
"""The faults of a crawl that nothing excuses, once each by rule, screen and
node, as lines for res/check/to_mend.txt (rule | screen | node | what is
wrong), sorted by screen:

    to_mend_lines.py CRAWL_DIR >> res/check/to_mend.txt
"""
import pathlib
import sys

MARK = "not excused, as lines for the list to mend:"


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    seen = {}
    for report in sorted(pathlib.Path(sys.argv[1]).glob("*/report.txt")):
        text = report.read_text(encoding="utf-8", errors="replace")
        if MARK not in text:
            continue
        for line in text.split(MARK, 1)[1].splitlines():
            parts = line.split(" | ")
            if len(parts) >= 4:
                seen.setdefault(tuple(parts[:3]), " | ".join(parts[3:]).replace("\ufffd", ""))
    for (rule, screen, node), detail in sorted(seen.items(), key=lambda kv: (kv[0][1], kv[0][0], kv[0][2])):
        print(f"{rule} | {screen} | {node} | {detail}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
