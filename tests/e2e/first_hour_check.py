"""Checks the log of the new player's first hour (client_runs.sh with the
first-hour scripts): the coins and diamonds the top bar showed when the
player quit are what it shows after each restart, the items of the bag came
back, the power shown is the same, the stage-3, stage-4 and stage-5 bosses
were beaten, the main tasks 2 to 7 were done and rewarded (task 7's smelting
at the forge), the level rose, and after the last restart the bag holds the
piece and the items the claims paid."""
import re
import sys
from urllib.parse import unquote


def main(path):
    text = open(path, encoding="utf-8", errors="replace").read()
    runs = re.split(r"client run \d+ exit status 0\n", text)
    if len(runs) < 4:
        return "the three runs did not end well"
    first, second, third = runs[0], runs[1], runs[2]

    def shown(run, name, last):
        values = re.findall(r'name="%s" pos=\(510,\d+\)[^\n]*\n\s*Label "(\d+)"' % name, run)
        if not values:
            values = re.findall(r'Text "%s" tag \d+ "(\d+)"' % name, run)
        return (values[-1] if last else values[0]) if values else None

    for name in ("Label_coin", "Label_diamond"):
        for quit, back in ((first, second), (second, third)):
            before, after = shown(quit, name, True), shown(back, name, False)
            if before is None or before != after:
                return "%s was %s before a restart and %s after it" % (name, before, after)
    powers = [re.findall(r'Sprite "(\d)\.png"', m.group(1))
              for m in re.finditer(r'Text "Label_atk"[^\n]*\n((?:\s+Sprite "\d\.png"[^\n]*\n)+)', text)]
    split = len(re.findall(r'Text "Label_atk"[^\n]*\n(?:\s+Sprite "\d\.png"[^\n]*\n)+', first))
    if split == 0 or len(powers) <= split or powers[split - 1] != powers[split]:
        return "the power shown was not the same after the restart"
    if not re.search(r'=getBag/responseData=:\[1,\[1,\[.*"count":"100","itemid":"80005"', second.split("=pve")[0]):
        return "the chapter reward's 100 of item 80005 did not come back with the bag"
    for stage in (3, 4, 5):
        if not re.search(r'func=pvb&param=%%5B%d%%5D.*\n=pvb/responseData=:\[1,\[1,\{' % stage, second):
            return "the stage-%d boss was not beaten" % stage
    tasks = re.findall(r'"getMainTaskGiftInfo":\[1,"([\d,]+)"\]', second)
    if "5,3,4" not in tasks:
        return "the main tasks 2 to 4 were not all rewarded: %s" % (tasks[-1] if tasks else None)
    if not any(t.startswith("7,") for t in tasks):
        return "the stage-4 and stage-5 bosses did not finish main task 5: %s" % tasks
    # current task, its progress, the last task rewarded
    current, _, rewarded = (int(v) for v in tasks[-1].split(","))
    if current != 8 or rewarded != 7:
        return "tasks 5 to 7 were not all done and rewarded: %s" % tasks[-1]
    if not re.search(r'func=delEquipnew&.*\n=delEquipnew/responseData=:\[1,\[1,', second):
        return "task 7's smelting was not done at the forge"
    back = re.search(r'=login/responseData=:.*"maintask":"([\d,]+)"', third)
    if not back or back.group(1) != tasks[-1]:
        return "the last restart's main task is %s, not %s" % (back.group(1) if back else None, tasks[-1])

    def bags(run):
        return re.findall(r'=getBag/responseData=:(\[.*)', run)

    piece = re.search(r'=getMainTaskGift/responseData=:\[1,\[1,\[\[5,10\],\[6,1209\]\],\[\[6,\{[^}]*"eid":"(\d+)"', second)
    if not piece:
        return "task 5's claim paid no piece"
    # The forge may have picked the piece for task 7's smelting.
    smelted = re.findall(r'func=delEquipnew&param=([^&]*)', second)
    smelted = ",".join(unquote(p) for p in smelted)
    if piece.group(1) not in smelted and (not bags(third) or '"eid":"%s"' % piece.group(1) not in bags(third)[-1]):
        return "task 5's piece %s is not in the bag after the last restart" % piece.group(1)

    def books(bag):
        found = re.search(r'"count":"(\d+)","itemid":"513"', bag)
        return int(found.group(1)) if found else 0

    if not bags(second) or books(bags(third)[-1]) != books(bags(second)[0]) + 2:
        return "task 6's two experience books are not in the bag after the last restart"
    levels = [int(v) for v in re.findall(r'Text "Label_lv" tag 7004 "LV (\d+)"', second)]
    if not levels or levels[-1] <= levels[0]:
        return "the level did not rise: %s" % levels
    print("first hour checked: coins %s, diamonds %s kept; level %d to %d; tasks %s"
          % (shown(first, "Label_coin", True), shown(first, "Label_diamond", True), levels[0], levels[-1], tasks[-1]))
    return None


if __name__ == "__main__":
    failure = main(sys.argv[1])
    if failure:
        print("first hour: " + failure)
        sys.exit(1)
