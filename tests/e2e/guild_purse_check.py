"""Checks the log of the guild leader's two runs (client_runs.sh with the
guild purse scripts): the sign-in's 5000 coins and the donation's 20000 moved
the top bar's coins, and the next login shows the coins the first run left
with what the idle fights paid since."""
import re
import sys


def coins(run):
    return [int(v) for v in re.findall(r'Text "Label_coin" tag \d+ "(\d+)"', run)]


def main(path):
    text = open(path, encoding="utf-8", errors="replace").read()
    runs = re.split(r"client run \d+ exit status 0\n", text)
    if len(runs) < 3:
        return "both runs did not end well"
    first, second = coins(runs[0]), coins(runs[1])
    if len(first) < 2 or not second:
        return "the top bar's coins were not shown: %s %s" % (first, second)
    if not 0 <= first[-1] - (first[0] + 5000 - 20000) < 5000:
        return "the sign-in and the donation moved the coins from %d to %d" % (first[0], first[-1])
    # The idle fights between the two dumps pay a little; the sign-in and the
    # donation lost would show as 15000 more.
    if not 0 <= second[0] - first[-1] < 5000:
        return "the coins were %d at quitting and %d at the next login" % (first[-1], second[0])
    return None


if __name__ == "__main__":
    fault = main(sys.argv[1])
    if fault:
        print("guild purse: " + fault)
        sys.exit(1)
    print("guild purse checked")
