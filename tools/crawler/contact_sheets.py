#!/usr/bin/python3
"""Contact sheets of a crawl: the states' pictures in a grid, 24 to a sheet,
each with its number, its name and its fault count (red where a fault is
neither a meant exception nor listed to mend).

    contact_sheets.py CRAWL_DIR [--per-sheet N] [--columns C]

CRAWL_DIR holds one folder per account (account-N, each with states.tsv and
states/); the sheets are written to CRAWL_DIR/sheets/account-N-K.png and
their list to CRAWL_DIR/sheets/index.txt.
"""
import argparse
import csv
import pathlib
import sys

from PIL import Image, ImageDraw, ImageFont

FONT = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
THUMB_W, THUMB_H = 200, 355
CAPTION_H = 46
GAP = 8


def font(size):
    try:
        return ImageFont.truetype(FONT, size)
    except OSError:
        return ImageFont.load_default()


def fit(draw, text, face, width):
    """The text cut to fit the width, with an ellipsis where it was cut."""
    if draw.textlength(text, font=face) <= width:
        return text
    while text and draw.textlength(text + "…", font=face) > width:
        text = text[:-1]
    return text + "…"


def read_states(account_dir):
    with open(account_dir / "states.tsv", encoding="utf-8") as f:
        rows = csv.DictReader(f, delimiter="\t", quoting=csv.QUOTE_NONE)
        return [row for row in rows if row.get("picture")]


def sheet(account, part, states, account_dir, columns):
    rows = (len(states) + columns - 1) // columns
    cell_w, cell_h = THUMB_W + GAP, THUMB_H + CAPTION_H + GAP
    title_h = 30
    image = Image.new("RGB", (columns * cell_w + GAP, title_h + rows * cell_h + GAP), (40, 40, 44))
    draw = ImageDraw.Draw(image)
    small, tiny = font(14), font(12)
    first, last = states[0]["id"], states[-1]["id"]
    draw.text((GAP, 6), f"{account}  states {first}-{last}", fill=(240, 240, 240), font=font(16))
    for i, state in enumerate(states):
        x = GAP + (i % columns) * cell_w
        y = title_h + (i // columns) * cell_h
        picture = account_dir / state["picture"]
        try:
            thumb = Image.open(picture).convert("RGB")
            thumb.thumbnail((THUMB_W, THUMB_H))
        except OSError:
            thumb = Image.new("RGB", (THUMB_W, THUMB_H), (90, 0, 0))
        image.paste(thumb, (x, y))
        faults, left = int(state["faults"]), int(state["not_excused"])
        colour = (255, 90, 90) if left else (150, 220, 150) if faults == 0 else (230, 200, 120)
        count = f"{faults} faults" + (f", {left} new" if left else "")
        draw.text((x, y + THUMB_H + 2), fit(draw, f"{state['id']} {count}", small, THUMB_W), fill=colour, font=small)
        draw.text((x, y + THUMB_H + 20), fit(draw, state["name"], tiny, THUMB_W), fill=(230, 230, 230), font=tiny)
        draw.text((x, y + THUMB_H + 33), fit(draw, state["screen"], tiny, THUMB_W), fill=(160, 160, 170), font=tiny)
    return image


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("crawl_dir", type=pathlib.Path)
    parser.add_argument("--per-sheet", type=int, default=24)
    parser.add_argument("--columns", type=int, default=6)
    args = parser.parse_args()
    accounts = sorted((d for d in args.crawl_dir.iterdir() if (d / "states.tsv").exists()),
                      key=lambda d: (len(d.name), d.name))
    if not accounts:
        print(f"contact_sheets: no crawl under {args.crawl_dir}", file=sys.stderr)
        return 1
    out = args.crawl_dir / "sheets"
    out.mkdir(exist_ok=True)
    index = []
    for account_dir in accounts:
        states = read_states(account_dir)
        for part, start in enumerate(range(0, len(states), args.per_sheet), 1):
            chunk = states[start:start + args.per_sheet]
            name = out / f"{account_dir.name}-{part}.png"
            sheet(account_dir.name, part, chunk, account_dir, args.columns).save(name)
            index.append(f"{name.name}\t{chunk[0]['id']}-{chunk[-1]['id']}")
    (out / "index.txt").write_text("\n".join(index) + "\n", encoding="utf-8")
    print(f"contact_sheets: {len(index)} sheets in {out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
