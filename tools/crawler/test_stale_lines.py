#!/usr/bin/env python3
"""stale_lines.py: which lines of a list match no logged fault, and what the
list keeps when they go."""
import pathlib
import subprocess
import sys
import tempfile
import unittest

TOOL = pathlib.Path(__file__).with_name("stale_lines.py")

LIST = """# Head comment of the list.

# The notice strip on every screen.
contrast 3:1 |  | 9999/1001/ClippingRectangleNode | reads 1.7 : 1
label in frame | 0 IndexLayer | Button_rank/Label | past the edge

# Only stale lines here: the comment goes with them.
contrast 3:1 | 9999/SociatyContributeLayer | Panel_main/text1 | leaves no mark
button in frame | 9999/SociatyContributeLayer | Button_up | lies at (700, 10)

# A line that matches by the fault's detail, and one of another rule.
text not covered | GeneralsLayer | 9999/TipLayer | hidden under 9999/TipLayer
labels apart | GeneralsLayer | Label_name | over the name
"""

FAULTS = [
    # Any screen's notice: an empty screen matches every screen.
    ("contrast 3:1", "12 FightLayer", "9999/1001/ClippingRectangleNode/Label", "in 255,0,0 on 80,90,100: 1.70 : 1"),
    ("label in frame", "0 IndexLayer", "9999/0/IndexUI_1/Button_rank/Label", "lies at (600, 5)"),
    # Same node and screen as a stale line, another rule: no match.
    ("label in frame", "9999/SociatyContributeLayer", "9999/X/Panel_main/text1/Label", "lies at (-4, 0)"),
    ("text not covered", "9999/GeneralsLayer 3", "9999/GeneralsLayer/Label_name", "hidden under 9999/TipLayer/bg"),
]


class StaleLines(unittest.TestCase):
    def run_tool(self, *extra):
        with tempfile.TemporaryDirectory() as tmp:
            listed = pathlib.Path(tmp, "to_mend.txt")
            listed.write_text(LIST, encoding="utf-8")
            crawl = pathlib.Path(tmp, "crawl", "account-1")
            crawl.mkdir(parents=True)
            # Two sources: a crawl folder and a test run's log.
            crawl.joinpath("faults.tsv").write_text("\t".join(FAULTS[0]) + "\n" + "\t".join(FAULTS[1]) + "\n")
            log = pathlib.Path(tmp, "tests.log")
            log.write_text("".join("\t".join(f) + "\n" for f in FAULTS[2:]))
            run = subprocess.run([sys.executable, str(TOOL), "--list", str(listed), *extra, str(crawl.parent), str(log)],
                                 capture_output=True, text=True)
            return run, listed.read_text(encoding="utf-8")

    def test_lists_the_lines_no_fault_matches(self):
        run, after = self.run_tool()
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(run.stdout.splitlines(), [
            "contrast 3:1 | 9999/SociatyContributeLayer | Panel_main/text1 | leaves no mark",
            "button in frame | 9999/SociatyContributeLayer | Button_up | lies at (700, 10)",
            "labels apart | GeneralsLayer | Label_name | over the name",
        ])
        self.assertIn("3 of 6 lines", run.stderr)
        self.assertEqual(after, LIST, "without --remove the list stays as it is")

    def test_remove_keeps_the_rest_and_drops_an_emptied_paragraph(self):
        run, after = self.run_tool("--remove")
        self.assertEqual(run.returncode, 0, run.stderr)
        self.assertEqual(after, """# Head comment of the list.

# The notice strip on every screen.
contrast 3:1 |  | 9999/1001/ClippingRectangleNode | reads 1.7 : 1
label in frame | 0 IndexLayer | Button_rank/Label | past the edge

# A line that matches by the fault's detail, and one of another rule.
text not covered | GeneralsLayer | 9999/TipLayer | hidden under 9999/TipLayer
""")

    def test_no_faults_judges_nothing(self):
        with tempfile.TemporaryDirectory() as tmp:
            listed = pathlib.Path(tmp, "to_mend.txt")
            listed.write_text(LIST, encoding="utf-8")
            run = subprocess.run([sys.executable, str(TOOL), "--list", str(listed), "--remove", tmp],
                                 capture_output=True, text=True)
            self.assertEqual(run.returncode, 2)
            self.assertEqual(listed.read_text(encoding="utf-8"), LIST)


if __name__ == "__main__":
    unittest.main()
