"""One drawing rule per kind of picture named in res/art/pictures.json.

Each rule takes the manifest entry, the picture's name, its pattern value and
its design-table row (for table sets) and returns an RGBA image of the
entry's size.
"""

import math

from PIL import Image, ImageChops, ImageDraw, ImageFilter

import figures
import look
from look import BUTTON_LACQUER, Canvas, GOLD, GOLD_DARK, GOLD_LIGHT, INK, LACQUER, mix, rgba, shade

TEXT_STYLES = {
    "gold": ((255, 246, 190), (236, 170, 50), INK),
    "orange": ((255, 230, 120), (240, 110, 20), (70, 20, 0)),
    "red": ((255, 210, 170), (220, 40, 30), (50, 0, 0)),
    "white": ((255, 255, 255), (200, 214, 230), (20, 30, 50)),
    "caption": ((255, 255, 255), (236, 240, 246), (0, 0, 0)),
    "blue": ((220, 240, 255), (70, 140, 240), (10, 20, 60)),
    "green": ((230, 255, 200), (80, 200, 60), (0, 40, 0)),
    "purple": ((250, 220, 255), (170, 80, 230), (30, 0, 50)),
    "grey": ((240, 240, 240), (130, 130, 140), (30, 30, 36)),
    "plain": ((240, 228, 200), (240, 228, 200), (40, 28, 16)),
}
COLOURS = {"gold": GOLD, "green": (90, 210, 70), "red": (230, 60, 40), "blue": (70, 150, 250), "purple": (180, 90, 240),
           "orange": (255, 150, 40), "white": (255, 255, 255), "yellow": (255, 220, 80), "back": (40, 30, 26)}


def words(text, size, style="gold", w=None, h=None, spacing=0):
    top, bottom, outline = TEXT_STYLES.get(style, TEXT_STYLES["gold"])
    img = look.text_layer(text, size, top, bottom, outline, spacing=spacing)
    if w and h:
        img = look.fit(img, w, h)
    return img


def per_value(entry, key, value, default=None):
    """The element of entry[key] (a list, one element per value of the
    entry's pattern, in the order of its values) that belongs to value."""
    items = entry.get(key)
    if items is None:
        return default
    from names import source_values
    values = [v for v, _ in source_values(entry["values"])] if "values" in entry else [None]
    if value not in values or len(items) != len(values):
        raise ValueError("%s: %d %s for %d values" % (entry.get("pattern", entry.get("name")), len(items), key, len(values)))
    return items[values.index(value)]


def label_of(entry, value, default=None):
    """The words a picture writes: its value's "labels" entry, else "text"."""
    return per_value(entry, "labels", value, entry.get("text", default))


def blank(entry):
    w, h = entry["size"]
    return Image.new("RGBA", (w, h), (0, 0, 0, 0))


# ---- backgrounds and scenery ----------------------------------------------

def sky_and_hills(w, h, name, sky_top, sky_bottom, hills, horizon=0.55, stars=False, sun=None):
    img = look.gradient((w, h), sky_top, sky_bottom)
    r = look.rng(name)
    if sun:
        img.alpha_composite(look.radial((w, h), (sun[0] * w, sun[1] * h), sun[2], rgba(sun[3], 255), rgba(sun[3], 0)))
    if stars:
        d = ImageDraw.Draw(img)
        for _ in range(w * h // 1800):
            x, y = r.randrange(w), r.randrange(int(h * horizon))
            a = r.randrange(90, 255)
            d.point((x, y), fill=(255, 255, 230, a))
    d = ImageDraw.Draw(img)
    for i, colour in enumerate(hills):
        base = h * (horizon + i * (1 - horizon) / (len(hills) + 0.5))
        amp = h * 0.08 / (i + 1)
        pts = [(0, h)]
        phase = r.random() * 6.28
        for x in range(0, w + 8, 8):
            y = base - amp * (0.6 * math.sin(x / w * 6.28 * (1.2 + i * 0.7) + phase) + 0.4 * math.sin(x / w * 6.28 * 3.1 + phase * 2))
            pts.append((x, y))
        pts.append((w, h))
        d.polygon(pts, fill=rgba(colour))
    return img


def background(entry, name, value, row):
    w, h = entry["size"]
    scene = entry["scene"]
    if scene == "login":
        img = sky_and_hills(w, h, name, (30, 24, 60), (220, 120, 80), [(70, 50, 80), (50, 36, 58), (32, 24, 36)],
                            horizon=0.5, stars=True, sun=(0.5, 0.5, 260, (255, 190, 110)))
        d = ImageDraw.Draw(img)
        # a fortress on the far ridge
        fx, fy = w * 0.5, h * 0.58
        d.rectangle([fx - 80, fy - 46, fx + 80, fy], fill=(44, 30, 44))
        for tx in (-80, -27, 27, 80):
            d.rectangle([fx + tx - 14, fy - 86, fx + tx + 14, fy], fill=(44, 30, 44))
            d.polygon([(fx + tx - 19, fy - 86), (fx + tx, fy - 116), (fx + tx + 19, fy - 86)], fill=(70, 34, 44))
            d.rectangle([fx + tx - 3, fy - 72, fx + tx + 3, fy - 62], fill=(255, 200, 120))
        shadeband = look.gradient((w, h // 2), (0, 0, 0, 0), (10, 6, 10, 220))
        img.alpha_composite(shadeband, (0, h - h // 2))
        return img
    if scene == "camp":
        img = sky_and_hills(w, h, name, (120, 180, 230), (210, 230, 220), [(110, 160, 100), (90, 140, 70), (70, 120, 60)],
                            horizon=0.3)
        d = ImageDraw.Draw(img)
        r = look.rng(name + "tents")
        # a dirt road winding down through the camp
        road = [(w * 0.5 + math.sin(y / h * 7) * w * 0.12, y) for y in range(int(h * 0.36), h + 10, 10)]
        for (x, y) in road:
            half = 18 + (y - h * 0.36) / h * 90
            d.ellipse([x - half, y - 10, x + half, y + 10], fill=(176, 146, 100))
        # a palisade along the far field
        py = h * 0.37
        for x in range(-10, w + 20, 16):
            top = py - 34 - (x * 7 % 9)
            d.polygon([(x, py), (x, top + 6), (x + 6, top), (x + 12, top + 6), (x + 12, py)], fill=(120, 80, 46), outline=rgba(INK))
        d.rectangle([0, py - 20, w, py - 15], fill=(90, 58, 32))
        for i in range(9):
            tx = 60 + (i % 3) * 230 + r.randrange(-30, 30)
            ty = int(h * 0.48 + (i // 3) * h * 0.16 + r.randrange(-20, 20))
            s_ = 54 + (i // 3) * 20
            if abs(tx - w * 0.5) < s_ * 0.8:
                tx += s_ * (1 if tx > w * 0.5 else -1)
            colour = [(200, 60, 50), (230, 210, 170), (70, 110, 180)][i % 3]
            d.ellipse([tx - s_ * 1.1, ty - 8, tx + s_ * 1.1, ty + 10], fill=(50, 90, 40, 150))
            d.polygon([(tx - s_, ty), (tx, ty - s_ * 0.9), (tx + s_, ty)], fill=rgba(colour), outline=rgba(INK))
            d.polygon([(tx - s_ * 0.2, ty), (tx, ty - s_ * 0.5), (tx + s_ * 0.2, ty)], fill=rgba(shade(colour, 0.4)))
            d.line([(tx, ty - s_ * 0.9), (tx, ty - s_ * 1.3)], fill=rgba(INK), width=3)
            d.polygon([(tx, ty - s_ * 1.3), (tx + s_ * 0.45, ty - s_ * 1.18), (tx, ty - s_ * 1.06)], fill=rgba(GOLD))
        for _ in range(260):
            x, y = r.randrange(w), r.randrange(int(h * 0.38), h)
            d.line([(x, y), (x + r.randrange(-2, 3), y - r.randrange(4, 9))], fill=(60, 110, 50, 200), width=2)
        return look.grain(img, name, 6)
    if scene.startswith("battle") or scene in ("world", "tower", "elite"):
        look_ = {
            "battle_day": ((120, 180, 240), (240, 220, 190), [(130, 150, 170), (100, 140, 90), (80, 120, 70)], False, (0.8, 0.25, 120, (255, 250, 210))),
            "battle_noon": ((70, 150, 240), (200, 230, 250), [(120, 150, 180), (90, 150, 80), (70, 130, 60)], False, (0.5, 0.12, 140, (255, 255, 230))),
            "battle_night": ((14, 18, 44), (60, 60, 110), [(40, 44, 76), (30, 40, 50), (22, 30, 36)], True, (0.78, 0.2, 60, (230, 230, 255))),
            # the guild war's night: no moon, whose light would sit behind the guilds' names
            "battle_war": ((14, 18, 44), (60, 60, 110), [(40, 44, 76), (30, 40, 50), (22, 30, 36)], True, None),
            "world": ((40, 10, 14), (190, 70, 40), [(70, 30, 30), (50, 24, 24), (36, 18, 18)], False, (0.5, 0.45, 200, (255, 120, 60))),
            "tower": ((90, 140, 220), (250, 240, 230), [(240, 240, 250), (225, 230, 245)], False, (0.3, 0.2, 130, (255, 250, 220))),
            "elite": ((20, 16, 26), (60, 50, 70), [(50, 42, 58), (40, 32, 46), (30, 24, 34)], False, None),
        }[scene]
        return sky_and_hills(w, h, name, look_[0], look_[1], look_[2], horizon=0.42, stars=look_[3], sun=look_[4])
    if scene == "create_role":
        # a lit hall: warm plaster walls between red pillars, a round dais
        img = look.gradient((w, h), (226, 200, 156), (170, 124, 84))
        img.alpha_composite(look.radial((w, h), (w / 2, h * 0.5), 420, (255, 240, 200, 200), (255, 240, 200, 0)))
        d = ImageDraw.Draw(img)
        for x in (70, w - 70):
            d.rectangle([x - 34, 0, x + 34, h], fill=(150, 44, 32))
            d.rectangle([x - 34, 0, x - 26, h], fill=(180, 70, 50))
            d.rectangle([x - 40, h * 0.8, x + 40, h * 0.8 + 20], fill=rgba(GOLD_DARK))
            d.rectangle([x - 40, 60, x + 40, 80], fill=rgba(GOLD_DARK))
        for y in (h * 0.16, h * 0.17):
            d.line([(104, y), (w - 104, y)], fill=rgba(GOLD_DARK), width=3)
        # the dais lies under the chosen figure's feet (450 points up), clear
        # of the job's description below it
        d.ellipse([w / 2 - 210, h * 0.58, w / 2 + 210, h * 0.635], fill=(140, 96, 64, 255), outline=rgba(GOLD_DARK), width=4)
        d.ellipse([w / 2 - 180, h * 0.588, w / 2 + 180, h * 0.627], outline=rgba(GOLD), width=2)
        img = look.grain(img, name, 6)
        # a pale strip under the job's description (305 to 418 points up), so
        # its red tagline reads
        cv = Canvas(w, h)
        look.fill_rounded(cv, (60, h - 418, 452, h - 302), 12, (250, 244, 230, 235), (240, 230, 210, 235))
        img.alpha_composite(cv.result())
        return img
    if scene == "rune_altar":
        # a dusky shrine: a stone altar under a ring of runes of the three jobs
        img = look.gradient((w, h), (40, 30, 56), (90, 60, 50))
        img.alpha_composite(look.radial((w, h), (w / 2, h * 0.45), h * 0.5, (255, 220, 150, 170), (255, 220, 150, 0)))
        cv = Canvas(w, h)
        cx, cy, R = w / 2, h * 0.38, min(w, h) * 0.28
        look.ellipse(cv, (cx - R, cy - R, cx + R, cy + R), outline=GOLD, width=4)
        look.ellipse(cv, (cx - R * 0.8, cy - R * 0.8, cx + R * 0.8, cy + R * 0.8), outline=GOLD_DARK, width=2)
        look.polygon(cv, look.star_points(cx, cy, R * 0.78, R * 0.3, 6), (255, 230, 170, 90), GOLD_DARK, 1.5)
        for i in range(6):
            a = math.radians(-90 + i * 60)
            rx, ry = cx + math.cos(a) * R, cy + math.sin(a) * R
            job = i % 3 + 1
            look.ellipse(cv, (rx - 24, ry - 24, rx + 24, ry + 24), fill=shade(look.JOB[job], 0.8), outline=INK, width=2)
            look.ellipse(cv, (rx - 18, ry - 18, rx + 18, ry + 18), outline=shade(look.JOB[job], 1.5), width=2)
        base = h * 0.9
        look.polygon(cv, [(cx - 150, base), (cx - 110, base - 60), (cx + 110, base - 60), (cx + 150, base)], (130, 120, 130), INK, 2)
        look.fill_rounded(cv, (cx - 120, base - 78, cx + 120, base - 58), 4, (160, 150, 160), (120, 110, 120))
        look.stroke_rounded(cv, (cx - 120, base - 78, cx + 120, base - 58), 4, INK, 1.5)
        img.alpha_composite(cv.result())
        for i, ch in enumerate("战弓策战弓策"):
            a = math.radians(-90 + i * 60)
            g = words(ch, 26, "white")
            look.centre_on(img, g, cx + math.cos(a) * R, cy + math.sin(a) * R)
        return look.grain(img, name, 5)
    if scene == "side":
        img = look.gradient((w, h), (40, 26, 20), (20, 12, 10))
        return look.grain(img, name, 8)
    if scene == "yard":
        return camp_yard(w, h, name, entry.get("season", "xia"))
    return look.gradient((w, h), look.NIGHT_LIGHT, look.NIGHT)


def ground(entry, name, value, row):
    """The road strip the fighters stand on. Frame n is the same road moved
    on by n/frames of its pattern, so the frames loop."""
    w, h = entry["size"]
    frames = entry.get("frames", 8)
    first = entry["values"][0] if isinstance(entry.get("values"), list) else 1
    k = ((value or first) - first) / frames
    scene = entry["scene"]
    verge, verge_dark, road = {"grass": ((88, 140, 64), (64, 108, 48), (176, 146, 100)), "ash": ((90, 60, 50), (60, 40, 36), (124, 84, 64)),
                               "cave": ((70, 64, 80), (46, 42, 54), (100, 92, 108)),
                               "stone": ((150, 150, 164), (120, 120, 134), (196, 196, 204))}[scene]
    img = look.gradient((w, h), verge, verge_dark)
    d = ImageDraw.Draw(img)
    top, bottom = h * 0.22, h * 0.84
    img.alpha_composite(look.gradient((w, int(bottom - top)), shade(road, 1.05), shade(road, 0.85)), (0, int(top)))
    d = ImageDraw.Draw(img)
    d.line([(0, top), (w, top)], fill=rgba(shade(road, 0.65)), width=2)
    d.line([(0, bottom), (w, bottom)], fill=rgba(shade(road, 0.65)), width=2)
    r = look.rng(scene)
    period = 160
    shift = -k * period
    marks = [(r.random() * period, r.random(), r.randrange(3, 8)) for _ in range(26)]
    for rep in range(-1, w // period + 2):
        for tx, ty, s in marks:
            x = rep * period + tx + shift
            if ty < 0.2:
                y = h * (0.04 + ty)
                c = shade(verge, 0.75)
                d.line([(x, y + s), (x - s * 0.4, y)], fill=rgba(c), width=2)
                d.line([(x, y + s), (x + s * 0.4, y)], fill=rgba(c), width=2)
            elif ty > 0.85:
                y = h * (0.86 + (ty - 0.85) * 0.8)
                c = shade(verge_dark, 0.7)
                d.line([(x, y + s), (x - s * 0.4, y)], fill=rgba(c), width=2)
                d.line([(x, y + s), (x + s * 0.4, y)], fill=rgba(c), width=2)
            else:
                y = top + (bottom - top) * (ty - 0.2) / 0.65
                d.ellipse([x - s, y - s * 0.4, x + s, y + s * 0.4], fill=rgba(shade(road, 0.8)))
                d.ellipse([x - s * 0.6, y - s * 0.5, x + s * 0.4, y], fill=rgba(shade(road, 1.15)))
    return look.grain(img, scene, 5)


def scenery(entry, name, value, row):
    w, h = entry["size"]
    thing = entry["thing"]
    cv = Canvas(w, h, 2)
    tint = {"day": 1.0, "noon": 1.12, "night": 0.45, "world": 0.6}.get(entry.get("colour", "day"), 1.0)
    r = look.rng(name)
    if thing in ("tree", "pine", "deadtree"):
        trunk = shade((110, 70, 40), tint)
        look.polygon(cv, [(w * 0.45, h), (w * 0.55, h), (w * 0.53, h * 0.45), (w * 0.47, h * 0.45)], trunk, INK, 1)
        if thing == "deadtree":
            for a, l in ((-50, 0.35), (40, 0.3), (-20, 0.4), (60, 0.25)):
                x0, y0 = w * 0.5, h * (0.5 + r.random() * 0.2)
                look.line(cv, [(x0, y0), (x0 + math.sin(math.radians(a)) * w * l, y0 - math.cos(math.radians(a)) * h * l)], shade((50, 30, 30), tint), 4)
            return cv.result()
        green = shade((70, 140, 60) if thing == "tree" else (40, 110, 70), tint)
        if thing == "tree":
            for i in range(7):
                cx = w * (0.3 + r.random() * 0.4)
                cy = h * (0.2 + r.random() * 0.35)
                rr = w * (0.18 + r.random() * 0.12)
                look.ellipse(cv, (cx - rr, cy - rr, cx + rr, cy + rr), fill=shade(green, 0.8 + i * 0.05), outline=INK, width=1)
        else:
            for i in range(4):
                top = h * (0.02 + i * 0.16)
                look.polygon(cv, [(w * 0.5, top), (w * (0.12 + i * 0.02), top + h * 0.32), (w * (0.88 - i * 0.02), top + h * 0.32)],
                             shade(green, 0.85 + i * 0.06), INK, 1)
        return cv.result()
    if thing == "cloud" and entry.get("style") == "curl":
        # a row's ornament: an outlined auspicious cloud that its tint colours
        icon_symbol(cv, "cloud", (0, 0, w, h))
        return cv.result()
    if thing == "cloud":
        for i in range(6):
            cx = w * (0.2 + i * 0.12)
            cy = h * (0.55 - 0.2 * math.sin(i / 5 * math.pi))
            rr = h * (0.28 + 0.12 * math.sin(i / 5 * math.pi))
            look.ellipse(cv, (cx - rr, cy - rr, cx + rr, cy + rr), fill=(255, 255, 255, 235))
        look.fill_rounded(cv, (w * 0.1, h * 0.55, w * 0.9, h * 0.85), h * 0.15, (245, 248, 255, 235))
        return cv.result()
    if thing == "barracks":
        return barracks(cv, w, h, entry, value)
    if thing == "grass":
        top, blade = YARD_GRASS[entry.get("season", "xia")]
        look.fill_rounded(cv, (0, h * 0.45, w, h), 2, top)
        for x in range(0, w, 5):
            tip = h * (0.05 + 0.3 * r.random())
            look.line(cv, [(x, h), (x + r.randrange(-3, 4), tip)], blade, 2)
        return cv.result()
    if thing == "tower":
        for i in range(6):
            y1 = h - i * h * 0.15
            y0 = y1 - h * 0.15
            inset = i * w * 0.05
            look.fill_rounded(cv, (inset + 10, y0, w - inset - 10, y1), 4, (150, 120, 160), (100, 80, 110))
            look.stroke_rounded(cv, (inset + 10, y0, w - inset - 10, y1), 4, INK, 1)
            look.polygon(cv, [(inset, y0 + 6), (w / 2, y0 - h * 0.05), (w - inset, y0 + 6)], (150, 40, 40), INK, 1)
            look.fill_rounded(cv, (w / 2 - 8, y0 + h * 0.05, w / 2 + 8, y1 - 6), 4, (255, 220, 140))
        return cv.result()
    return cv.result()


def logo(entry, name, value, row):
    w, h = entry["size"]
    cv = Canvas(w, h, 2)
    cx, cy = w / 2, h * 0.42
    cv.paste(look.radial(cv.img.size, (cx * 2, cy * 2), cy * 2 * 0.95, (255, 200, 120, 160), (255, 200, 120, 0)))
    # crossed swords behind a shield
    for sgn in (-1, 1):
        look.line(cv, [(cx - sgn * w * 0.26, cy + h * 0.28), (cx + sgn * w * 0.22, cy - h * 0.36)], INK, 12)
        look.line(cv, [(cx - sgn * w * 0.26, cy + h * 0.28), (cx + sgn * w * 0.22, cy - h * 0.36)], (220, 225, 235), 8)
        look.line(cv, [(cx - sgn * w * 0.2, cy + h * 0.14), (cx - sgn * w * 0.13, cy + h * 0.26)], GOLD_DARK, 10)
    pts = [(cx - 70, cy - 80), (cx + 70, cy - 80), (cx + 70, cy + 10), (cx, cy + 90), (cx - 70, cy + 10)]
    look.polygon(cv, pts, GOLD_DARK, INK, 3)
    inner = [(cx - 58, cy - 68), (cx + 58, cy - 68), (cx + 58, cy + 6), (cx, cy + 74), (cx - 58, cy + 6)]
    look.polygon(cv, inner, (160, 30, 30), None)
    look.polygon(cv, look.star_points(cx, cy - 4, 36, 15), GOLD_LIGHT, INK, 2)
    img = cv.result()
    title = words(entry["text"], 96, "gold", w - 10, h * 0.42, spacing=6)
    look.centre_on(img, title, w / 2, h - title.size[1] / 2 - 4)
    return img


# ---- panels, buttons, bars -------------------------------------------------

# Deep plates: (top, bottom) of the gradient.
DEEP = {"blue": ((44, 62, 104), (20, 30, 60)), "wood": ((74, 50, 32), (40, 26, 16)),
        "night": ((34, 28, 40), (14, 11, 16)), "black": ((20, 16, 18), (8, 6, 8))}
# Backdrops behind a figure, by the rarity's colour: (top, bottom).
BACKDROP = {"grey": ((44, 42, 48), (14, 13, 16)), "green": ((30, 58, 38), (10, 20, 12)),
            "blue": ((30, 44, 78), (10, 14, 28)), "purple": ((56, 32, 70), (18, 10, 24)),
            "orange": ((78, 50, 26), (26, 16, 8))}


def recruit_scene(img, scene, box, name):
    """What a recruit card offers, on its parchment: for the divine draw a
    general of each job in gold light under a rarity star."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    light = (255, 214, 90)
    img.alpha_composite(look.radial(img.size, ((x0 + x1) / 2, (y0 + y1) / 2), max(w, h) * 0.6, rgba(light, 150), rgba(light, 0)))
    for i, job in enumerate((3, 1, 2)):
        fh = int(h * (0.86 if i == 1 else 0.72))
        fig = figures.person(int(fh * 0.62), fh, job, "stand", 1, "%s%d" % (name, job))
        look.place(img, fig, x0 + w * (0.5 + (i - 1) * 0.3) - fig.size[0] / 2, y1 - fig.size[1])
    cv = Canvas(*img.size)
    look.polygon(cv, look.star_points((x0 + x1) / 2, y0 + h * 0.1, h * 0.1, h * 0.045), (255, 226, 90), INK, 1.5)
    img.alpha_composite(cv.result())


def panel(entry, name, value, row):
    img = panel_shape(entry, name, value)
    if entry.get("scene"):
        recruit_scene(img, entry["scene"], entry["sceneBox"], name)
    # words the layout leaves to the picture: [right end x, centre y from the bottom, text]
    for x, y, caption in entry.get("captions", []):
        t = words(caption, 24, "gold")
        look.place(img, t, x - t.size[0], img.size[1] - y - t.size[1] / 2)
    return img


def panel_shape(entry, name, value=None):
    w, h = entry["size"]
    style = entry.get("style", "frame")
    cv = Canvas(w, h)
    r = min(18, w / 6, h / 4)
    if style == "frame":
        look.framed(cv, (0, 0, w, h), r, look.WOOD_LIGHT, look.WOOD, width=4, gloss=False)
        inset = 14
        look.fill_rounded(cv, (inset, inset, w - inset, h - inset), max(2, r - 8), look.PARCHMENT, look.PARCHMENT_DARK)
        look.stroke_rounded(cv, (inset, inset, w - inset, h - inset), max(2, r - 8), GOLD_DARK, 2)
        for x, y in ((8, 8), (w - 8, 8), (8, h - 8), (w - 8, h - 8)):
            look.ellipse(cv, (x - 4, y - 4, x + 4, y + 4), fill=GOLD_LIGHT, outline=INK)
        img = cv.result()
        return look.grain(img, name, 6)
    if style == "rim":
        # the wooden border of a frame alone: what it frames shows through
        look.framed(cv, (0, 0, w, h), r, look.WOOD_LIGHT, look.WOOD, width=4, gloss=False)
        img = cv.result()
        hole = Image.new("L", (w, h), 0)
        ImageDraw.Draw(hole).rounded_rectangle([9, 9, w - 10, h - 10], radius=max(2, int(r - 8)), fill=255)
        img.putalpha(ImageChops.subtract(img.getchannel("A"), hole))
        cv = Canvas(w, h)
        look.stroke_rounded(cv, (8, 8, w - 8, h - 8), max(2, r - 7), GOLD_DARK, 1.5)
        img.alpha_composite(cv.result())
        return look.grain(img, name, 6)
    if style == "inset":
        look.fill_rounded(cv, (0, 0, w, h), min(12, r), shade(look.PARCHMENT_DARK, 0.85), look.PARCHMENT_DARK)
        look.stroke_rounded(cv, (0, 0, w, h), min(12, r), shade(look.PARCHMENT_DARK, 0.6), 2)
        return look.grain(cv.result(), name, 5)
    if style == "deep":
        # an opaque dark plate for light and bright letters, tinted by its colour
        top, bottom = DEEP[entry.get("colour", "wood")]
        rr = min(12, r)
        look.fill_rounded(cv, (0, 0, w, h), rr, top, bottom)
        look.stroke_rounded(cv, (1, 1, w - 1, h - 1), max(2, rr - 1), GOLD_DARK, 2)
        return look.grain(cv.result(), name, 4)
    if style == "backdrop":
        # borderless and even across its width, so tiles laid side by side read as one
        top, bottom = BACKDROP[per_value(entry, "colours", value, entry.get("colour", "grey"))]
        return look.gradient((w, h), top, bottom)
    if style == "clear":
        look.fill_rounded(cv, (0, 0, w, h), 10, (255, 250, 235, 60))
        return cv.result()
    if style == "title":
        look.framed(cv, (0, 0, w, h), h / 2.2, (196, 60, 40), (120, 24, 18), width=2.5)
        return cv.result()
    if style == "title_light":
        # the title plate's shape in parchment, for dark and red words
        look.framed(cv, (0, 0, w, h), h / 2.2, (252, 242, 214), (232, 212, 168), width=2.5)
        return cv.result()
    if style in ("dark", "shade"):
        a = (215 if w * h > 40000 else 170) if style == "dark" else 200
        look.fill_rounded(cv, (0, 0, w, h), min(r, 10) if style == "dark" else 0, (20, 16, 24, a), (10, 8, 12, a))
        if style == "dark" and h >= 20:
            look.stroke_rounded(cv, (0, 0, w, h), min(r, 10), GOLD_DARK, 1.5, 200)
        return cv.result()
    if style == "paper":
        look.fill_rounded(cv, (0, 0, w, h), min(12, h / 3), (250, 240, 214), (232, 214, 176))
        look.stroke_rounded(cv, (0, 0, w, h), min(12, h / 3), GOLD_DARK, 2.5)
        return cv.result()
    if style == "label":
        # a light tan strip for dark names and titles, set off from the parchment by its rim
        r = min(6, h / 4)
        look.fill_rounded(cv, (0, 0, w, h), r, look.WOOD_LIGHT)
        look.fill_rounded(cv, (2, 2, w - 2, h - 2), max(1, r - 1.5), (234, 212, 164), (216, 190, 140))
        look.stroke_rounded(cv, (3, 3, w - 3, h - 3), max(1, r - 2.5), (250, 236, 200), 1, 180)
        return look.grain(cv.result(), name, 4)
    if style == "field":
        look.fill_rounded(cv, (0, 0, w, h), min(10, h / 3), (40, 30, 24), (60, 46, 36))
        look.stroke_rounded(cv, (0, 0, w, h), min(10, h / 3), GOLD_DARK, 2)
        look.stroke_rounded(cv, (2, 2, w - 2, h - 2), min(8, h / 3), INK, 1)
        return cv.result()
    if style == "bar":
        img = look.gradient((w, h), (92, 56, 30), (46, 28, 16))
        d = ImageDraw.Draw(img)
        d.line([(0, 3), (w, 3)], fill=rgba(GOLD), width=3)
        d.line([(0, h - 3), (w, h - 3)], fill=rgba(GOLD), width=4)
        d.line([(0, h - 7), (w, h - 7)], fill=rgba(GOLD_DARK), width=2)
        return look.grain(img, name, 8)
    if style in ("strip", "edge", "rail"):
        # A strip that text scrolls over may be drawn near opaque, so that
        # any colour of the text reads on it whatever lies beneath.
        a = entry.get("alpha", 150 if style == "strip" else 230)
        img = look.gradient((w, h), (30, 20, 14, a), (60, 40, 24, a))
        d = ImageDraw.Draw(img)
        d.line([(0, 0), (w, 0)], fill=rgba(GOLD), width=2 if style != "rail" else 4)
        d.line([(0, h - 1), (w, h - 1)], fill=rgba(GOLD), width=2 if style != "rail" else 4)
        if style == "rail":
            for x in range(20, w, 80):
                d.ellipse([x - 5, h / 2 - 5, x + 5, h / 2 + 5], fill=rgba(GOLD_LIGHT), outline=rgba(INK))
        return img
    if style == "plate":
        top, bottom = LACQUER[entry.get("colour", "red")]
        look.framed(cv, (2, 2, w - 2, h - 2), 14, top, bottom, width=3)
        return cv.result()
    if style in ("banner_left", "banner_right"):
        # a red ribbon whose inner end is cut on the slant and whose outer end fades
        img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        ribbon = look.gradient((w, h), (200, 40, 30), (110, 14, 10))
        d = ImageDraw.Draw(ribbon)
        d.rectangle([0, 4, w, 8], fill=rgba(GOLD))
        d.rectangle([0, h - 9, w, h - 5], fill=rgba(GOLD))
        shape = Image.new("L", (w, h), 0)
        sd = ImageDraw.Draw(shape)
        cut = h * 0.8
        if style == "banner_left":
            sd.polygon([(0, 0), (w, 0), (w - cut, h), (0, h)], fill=255)
            fade = look.gradient((w, h), (0, 0, 0), (255, 255, 255), horizontal=True).getchannel("R")
        else:
            sd.polygon([(cut, 0), (w, 0), (w, h), (0, h)], fill=255)
            fade = look.gradient((w, h), (255, 255, 255), (0, 0, 0), horizontal=True).getchannel("R")
        fade = fade.point(lambda v: min(255, v * 3))
        img.paste(ribbon, (0, 0), ImageChops.multiply(shape, fade))
        return img
    if style == "band":
        img = look.gradient((w, h), (20, 14, 10, 0), (20, 14, 10, 0))
        band = look.gradient((w, h - 20), (60, 24, 20, 220), (30, 10, 10, 220))
        img.alpha_composite(band, (0, 10))
        d = ImageDraw.Draw(img)
        d.line([(0, 10), (w, 10)], fill=rgba(GOLD), width=3)
        d.line([(0, h - 11), (w, h - 11)], fill=rgba(GOLD), width=3)
        return img
    look.framed(cv, (0, 0, w, h), r, look.WOOD_LIGHT, look.WOOD)
    return cv.result()


SYMBOLS = {}


def symbol(name):
    def register(fn):
        SYMBOLS[name] = fn
        return fn
    return register


def draw_symbol(cv, sym, box, colour=None):
    fn = SYMBOLS.get(sym)
    if fn:
        fn(cv, box, colour)
        return True
    return False


@symbol("cross")
def _cross(cv, box, colour):
    x0, y0, x1, y1 = box
    for a, b in (((x0, y0), (x1, y1)), ((x1, y0), (x0, y1))):
        look.line(cv, [a, b], INK, (x1 - x0) * 0.3)
        look.line(cv, [a, b], colour or (255, 245, 230), (x1 - x0) * 0.18)


@symbol("question")
def _question(cv, box, colour):
    x0, y0, x1, y1 = box
    img = words("?", int((y1 - y0) * 1.1 * cv.ss), "white")
    layer = cv.layer()
    look.centre_on(layer, img, (x0 + x1) / 2 * cv.ss, (y0 + y1) / 2 * cv.ss)
    cv.paste(layer)


@symbol("left")
def _left(cv, box, colour):
    x0, y0, x1, y1 = box
    look.polygon(cv, [(x1, y0), (x0, (y0 + y1) / 2), (x1, y1)], colour or GOLD_LIGHT, INK, 2)


@symbol("right")
def _right(cv, box, colour):
    x0, y0, x1, y1 = box
    look.polygon(cv, [(x0, y0), (x1, (y0 + y1) / 2), (x0, y1)], colour or GOLD_LIGHT, INK, 2)


@symbol("back")
def _back(cv, box, colour):
    x0, y0, x1, y1 = box
    my = (y0 + y1) / 2
    look.polygon(cv, [(x0, my), (x0 + (x1 - x0) * 0.45, y0), (x0 + (x1 - x0) * 0.45, y1)], GOLD_LIGHT, INK, 2)
    look.fill_rounded(cv, (x0 + (x1 - x0) * 0.4, my - (y1 - y0) * 0.18, x1, my + (y1 - y0) * 0.18), 3, GOLD_LIGHT)


@symbol("up")
def _up(cv, box, colour):
    x0, y0, x1, y1 = box
    mx = (x0 + x1) / 2
    look.polygon(cv, [(mx, y0), (x1, y0 + (y1 - y0) * 0.5), (mx + (x1 - x0) * 0.18, y0 + (y1 - y0) * 0.5),
                      (mx + (x1 - x0) * 0.18, y1), (mx - (x1 - x0) * 0.18, y1), (mx - (x1 - x0) * 0.18, y0 + (y1 - y0) * 0.5),
                      (x0, y0 + (y1 - y0) * 0.5)], (120, 230, 90), INK, 2)


@symbol("star")
def _star(cv, box, colour):
    x0, y0, x1, y1 = box
    cx, cy, r = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2
    look.polygon(cv, look.star_points(cx, cy + r * 0.06, r, r * 0.45), colour or (255, 214, 60), INK, 2)


@symbol("plus")
def _plus(cv, box, colour):
    x0, y0, x1, y1 = box
    mx, my, k = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) * 0.38
    bars = (((mx - k, my), (mx + k, my)), ((mx, my - k), (mx, my + k)))
    # Both outlines first, so neither cuts through the other bar.
    for a, b in bars:
        look.line(cv, [a, b], INK, (x1 - x0) * 0.3)
    for a, b in bars:
        look.line(cv, [a, b], colour or (255, 245, 230), (x1 - x0) * 0.18)


@symbol("shield")
def _shield(cv, box, colour):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    c = colour or (90, 150, 230)
    pts = [(x0 + w * 0.12, y0 + h * 0.1), (x1 - w * 0.12, y0 + h * 0.1), (x1 - w * 0.12, y0 + h * 0.5), ((x0 + x1) / 2, y1),
           (x0 + w * 0.12, y0 + h * 0.5)]
    look.polygon(cv, pts, c, INK, max(1.5, w * 0.05))
    look.polygon(cv, look.star_points((x0 + x1) / 2, y0 + h * 0.42, w * 0.2, w * 0.09), GOLD_LIGHT, INK, 1)


@symbol("dot")
def _dot(cv, box, colour):
    look.ellipse(cv, box, fill=colour or (255, 240, 200), outline=INK, width=1)


@symbol("bow")
def _bow(cv, box, colour):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    layer = cv.layer()
    S = cv.ss
    ImageDraw.Draw(layer).arc([(x0 - w * 0.3) * S, y0 * S, (x1 - w * 0.1) * S, y1 * S], -70, 70, fill=(150, 100, 56, 255), width=int(w * 0.12 * S))
    cv.paste(layer)
    look.line(cv, [(x0 + w * 0.45, y0 + h * 0.08), (x0 + w * 0.45, y1 - h * 0.08)], (240, 240, 230), w * 0.04)
    look.line(cv, [(x0 + w * 0.1, (y0 + y1) / 2), (x1, (y0 + y1) / 2)], INK, w * 0.06)


@symbol("fan")
def _fan(cv, box, colour):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    pts = [((x0 + x1) / 2, y1 - h * 0.05)]
    for i in range(9):
        a = math.radians(-150 + i * 15)
        pts.append(((x0 + x1) / 2 + math.cos(a) * w * 0.48, y1 - h * 0.05 + math.sin(a) * h * 0.85))
    look.polygon(cv, pts, colour or (240, 236, 220), INK, max(1.2, w * 0.04))
    # the feathers' quills and the handle
    for p in pts[2:-1]:
        look.line(cv, [pts[0], p], (150, 130, 100), max(1, w * 0.025))
    cx = (x0 + x1) / 2
    look.line(cv, [(cx, y1 - h * 0.05), (cx, y1 + h * 0.02)], (150, 96, 52), max(1.5, w * 0.08))


@symbol("bird")
def _bird(cv, box, colour):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    wings = [(x0, y0 + h * 0.3), ((x0 + x1) / 2, y0 + h * 0.6), (x1, y0 + h * 0.3)]
    look.line(cv, wings, colour or (60, 50, 60), h * 0.12)
    look.line(cv, wings, shade(colour or (60, 50, 60), 1.8), h * 0.04)


@symbol("marker")
def _marker(cv, box, colour):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    c = colour or (220, 60, 50)
    look.ellipse(cv, (x0 + w * 0.1, y1 - h * 0.18, x1 - w * 0.1, y1), fill=(0, 0, 0, 90))
    look.polygon(cv, [(x0 + w * 0.12, y1 - h * 0.1), ((x0 + x1) / 2, y0 + h * 0.22), (x1 - w * 0.12, y1 - h * 0.1)], c, INK, 2)
    look.polygon(cv, [(x0 + w * 0.4, y1 - h * 0.1), ((x0 + x1) / 2, y0 + h * 0.55), (x1 - w * 0.4, y1 - h * 0.1)], shade(c, 0.45))
    look.line(cv, [((x0 + x1) / 2, y0 + h * 0.22), ((x0 + x1) / 2, y0)], INK, 3)
    look.polygon(cv, [((x0 + x1) / 2, y0), (x1 - w * 0.1, y0 + h * 0.08), ((x0 + x1) / 2, y0 + h * 0.16)], GOLD)


@symbol("dice")
def _dice(cv, box, colour):
    x0, y0, x1, y1 = box
    look.fill_rounded(cv, box, (x1 - x0) * 0.2, (255, 255, 255), (220, 220, 230))
    look.stroke_rounded(cv, box, (x1 - x0) * 0.2, INK, 1.5)
    s = (x1 - x0)
    for fx, fy in ((0.28, 0.28), (0.72, 0.72), (0.5, 0.5), (0.72, 0.28), (0.28, 0.72)):
        cx, cy = x0 + s * fx, y0 + s * fy
        look.ellipse(cv, (cx - s * 0.08, cy - s * 0.08, cx + s * 0.08, cy + s * 0.08), fill=INK)


def button(entry, name, value, row):
    w, h = entry["size"]
    colour = entry.get("colour", "blue")
    state = entry.get("state", "normal")
    shape = entry.get("shape", "pill")
    top, bottom = BUTTON_LACQUER[colour]
    if state == "pressed":
        top, bottom = shade(top, 0.8), shade(bottom, 0.8)
    if state == "disabled":
        top, bottom = LACQUER["grey"]
    cv = Canvas(w, h)
    dy = 1.5 if state == "pressed" else 0
    if shape == "round":
        m = 2
        look.ellipse(cv, (m, m + 2, w - m, h - m + 1), fill=(0, 0, 0, 90))
        look.ellipse(cv, (m, m + dy, w - m, h - m - 2 + dy), fill=INK)
        look.ellipse(cv, (m + 1.5, m + 1.5 + dy, w - m - 1.5, h - m - 3.5 + dy), fill=GOLD if state != "disabled" else (150, 150, 150))
        inner = (m + 5, m + 5 + dy, w - m - 5, h - m - 6 + dy)
        size = (int((inner[2] - inner[0]) * cv.ss), int((inner[3] - inner[1]) * cv.ss))
        grad = look.gradient(size, top, bottom)
        mask = Image.new("L", size, 0)
        ImageDraw.Draw(mask).ellipse([0, 0, size[0] - 1, size[1] - 1], fill=255)
        layer = cv.layer()
        layer.paste(grad, (int(inner[0] * cv.ss), int(inner[1] * cv.ss)), mask)
        cv.paste(layer)
        look.ellipse(cv, (inner[0] + 4, inner[1] + 2, inner[2] - 4, inner[1] + (inner[3] - inner[1]) * 0.45), fill=(255, 255, 255, 60))
        body = inner
    elif shape == "arrow":
        sym = entry.get("symbol", "right")
        if sym == "left":
            pts = [(w - 4, 4), (6, h / 2), (w - 4, h - 4)]
        else:
            pts = [(4, 4), (w - 6, h / 2), (4, h - 4)]
        look.polygon(cv, [(x, y + 2) for x, y in pts], (0, 0, 0, 90))
        look.polygon(cv, pts, top, INK, 2.5)
        return cv.result()
    else:
        r = min(h / 2.4, 16)
        look.fill_rounded(cv, (1, 3, w - 1, h), r, (0, 0, 0, 90))
        look.framed(cv, (1, 1 + dy, w - 1, h - 2 + dy), r, top, bottom,
                    border=GOLD if state != "disabled" else (170, 170, 170),
                    border_dark=GOLD_DARK if state != "disabled" else (110, 110, 110), width=2.5)
        body = (8, 6 + dy, w - 8, h - 8 + dy)
    sym = entry.get("symbol")
    if sym:
        bx0, by0, bx1, by1 = body
        s = min(bx1 - bx0, by1 - by0) * 0.55
        cx, cy = (bx0 + bx1) / 2, (by0 + by1) / 2
        box = (cx - s / 2, cy - s / 2, cx + s / 2, cy + s / 2)
        # A shape of the icons where the buttons' own set has none.
        if not draw_symbol(cv, sym, box):
            icon_symbol(cv, sym, box)
    img = cv.result()
    if entry.get("label"):
        style = "white" if state != "disabled" else "grey"
        if "caption" in entry:
            # A place of its own, leaving the rest of the face to what the
            # screen sets on it.
            x0, y0, x1, y1 = entry["caption"]
            label = words(entry["label"], int((y1 - y0) * 0.8), style, x1 - x0, y1 - y0)
            look.centre_on(img, label, (x0 + x1) / 2, (y0 + y1) / 2 + dy)
        elif entry.get("vertical"):
            # A tall narrow handle writes its characters one under another.
            chars = [words(c, int(w * 0.62), style) for c in entry["label"]]
            column = Image.new("RGBA", (max(c.size[0] for c in chars), sum(c.size[1] for c in chars)), (0, 0, 0, 0))
            y = 0
            for c in chars:
                look.place(column, c, (column.size[0] - c.size[0]) / 2, y)
                y += c.size[1]
            look.centre_on(img, look.fit(column, w - 6, h - 12), w / 2, h / 2 - 1 + dy)
        else:
            label = words(entry["label"], int(h * 0.42), style, w - 16, h - 14)
            look.centre_on(img, label, w / 2, h / 2 - 1 + dy)
    return img


TAB_SYMBOLS = {"zhucheng": "castle", "zhandou": "swords", "zhujiang": "helmet", "beibao": "bag", "zhengtu": "map",
               "jiuguan": "cup_wine"}


def tab(entry, name, value, row):
    w, h = entry["size"]
    pressed = entry.get("state") == "pressed"
    cv = Canvas(w, h)
    top, bottom = ((120, 78, 44), (64, 38, 20)) if not pressed else ((170, 110, 50), (100, 60, 26))
    look.framed(cv, (2, 4, w - 2, h - 2), 14, top, bottom, width=3)
    cx, cy = w / 2, h * 0.46
    s = w * 0.5
    if pressed:
        cv.paste(look.radial(cv.img.size, (cx * cv.ss, cy * cv.ss), s * cv.ss, (255, 220, 120, 170), (255, 220, 120, 0)))
    icon_symbol(cv, TAB_SYMBOLS.get(value, "star"), (cx - s / 2, cy - s / 2, cx + s / 2, cy + s / 2), 1.1 if pressed else 1.0)
    return cv.result()


def glyph(entry, name, value, row):
    w, h = entry["size"]
    img = blank(entry)
    look.centre_on(img, words(label_of(entry, value), int(h * 0.78), per_value(entry, "styles", value, "gold"), w, h))
    return img


def title(entry, name, value, row):
    w, h = entry["size"]
    img = blank(entry)
    if entry.get("glow"):
        # words that stay on a soft light of their own
        img.alpha_composite(look.radial((w, w), (w / 2, w / 2), w / 2, rgba(COLOURS[entry["glow"]], 200), rgba(COLOURS[entry["glow"]], 0))
                            .resize((w, h)))
    size = entry.get("fontSize", int(h * 0.7))
    t = words(label_of(entry, value), size, per_value(entry, "styles", value, entry.get("style", "gold")), w, h, spacing=max(1, size // 12))
    look.centre_on(img, t)
    return img


RARITY_STYLES = {1: "green", 2: "blue", 3: "purple", 4: "orange"}


def general_card(entry, name, value, row):
    """A framed card of one general: its figure over a gold plate, and a
    caption with its name (the entry's "caption" format, e.g. "%s试炼").
    The general is the value's element of "generals" (design ids)."""
    w, h = entry["size"]
    number = per_value(entry, "generals", value)
    p = partner_row(number)
    if not p:
        raise ValueError("%s: no general %s in cfg_partner" % (name, number))
    img = panel_shape({"size": [w, h], "style": "frame"}, name)
    job, sex = int(p.get("mainp", 1) or 1), int(p.get("gender", 1) or 1)
    glow = look.radial((w, h), (w / 2, h * 0.45), min(w, h) * 0.45, rgba(look.JOB[job], 150), rgba(look.JOB[job], 0))
    img.alpha_composite(glow)
    band = int(h * 0.2)
    fig = figures.person(int(h * 0.62), h - band - 16, job, "stand", sex, name, features=general_features(p))
    look.place(img, fig, w / 2 - fig.size[0] / 2, 10)
    plate = Canvas(w - 24, band)
    look.framed(plate, (0, 0, w - 24, band), band / 2.4, (196, 60, 40), (120, 24, 18), width=2)
    img.alpha_composite(plate.result(), (12, h - band - 8))
    caption = entry.get("caption", "%s") % p["name"]
    look.centre_on(img, words(caption, int(band * 0.62), "gold", w - 40, band - 4), w / 2, h - band / 2 - 8)
    return img


def general_name(entry, name, value, row):
    """A general's name as a picture, in the colour of its rarity; written
    top to bottom in a tall picture. The pattern value is the design id (or
    10000 + it)."""
    w, h = entry["size"]
    p = partner_row(int(value))
    label = p.get("name")
    if not label:
        raise ValueError("%s: no general %s in cfg_partner" % (name, value))
    style = RARITY_STYLES.get(int(p.get("rare", 1) or 1), "gold")
    img = blank(entry)
    if h > w * 1.5:
        size = int(min(w * 0.8, h / max(1, len(label)) * 0.9))
        column = [words(c, size, style) for c in label]
        step = min(h / len(column), size * 1.1)
        y = h / 2 - step * (len(column) - 1) / 2
        for g in column:
            look.centre_on(img, look.fit(g, w, step * 1.2), w / 2, y)
            y += step
        return img
    size = entry.get("fontSize", int(h * 0.72))
    look.centre_on(img, words(label, size, style, w, h, spacing=max(1, size // 10)))
    return img


def text(entry, name, value, row):
    w, h = entry["size"]
    img = blank(entry)
    t = words(label_of(entry, value), entry.get("fontSize", int(h * 0.7)), per_value(entry, "styles", value, entry.get("style", "gold")), w, h)
    look.centre_on(img, t)
    return img


def skill_name(entry, name, value, row):
    w, h = entry["size"]
    from names import table
    skills = table("cfg_skill")
    r = skills.get(str(value)) or next((x for k, x in skills.items() if k.isdigit() and int(k) // 10 * 10 == value), None)
    label = (r or {}).get("sname") or "技能"
    img = blank(entry)
    look.centre_on(img, words(label, int(h * 0.72), "orange", w, h, spacing=2))
    return img


def loading_word(entry, name, value, row):
    entry = dict(entry, text=entry["text"][value - 1])
    return glyph(entry, name, value, row)


def badge(entry, name, value, row):
    w, h = entry["size"]
    top, bottom = LACQUER[per_value(entry, "colours", value, entry.get("colour", "red"))]
    cv = Canvas(w, h)
    if w == h:
        look.ellipse(cv, (1, 1, w - 1, h - 1), fill=INK)
        look.ellipse(cv, (2.5, 2.5, w - 2.5, h - 2.5), fill=top)
        look.ellipse(cv, (w * 0.25, h * 0.15, w * 0.6, h * 0.45), fill=(255, 255, 255, 140))
    else:
        look.framed(cv, (1, 1, w - 1, h - 1), h / 2.2, top, bottom, border=(255, 240, 200), border_dark=(220, 200, 160), width=1.5)
    img = cv.result()
    label = label_of(entry, value)
    if label:
        look.centre_on(img, words(label, int(h * 0.72 if len(label) < 3 else h * 0.5), "white", w - 4, h - 2))
    return img


def bar(entry, name, value, row):
    w, h = entry["size"]
    colour = entry.get("colour", "green")
    cv = Canvas(w, h)
    if colour == "back":
        look.fill_rounded(cv, (0, 0, w, h), h / 2, INK)
        look.fill_rounded(cv, (1.5, 1.5, w - 1.5, h - 1.5), h / 2 - 1.5, (50, 40, 34))
        return cv.result()
    base = COLOURS.get(colour, (90, 210, 70))
    look.fill_rounded(cv, (0, 0, w, h), h / 2, shade(base, 1.35), shade(base, 0.6))
    look.fill_rounded(cv, (2, 1, w - 2, h * 0.45), h / 4, (255, 255, 255, 90), (255, 255, 255, 20))
    look.stroke_rounded(cv, (0, 0, w, h), h / 2, shade(base, 0.4), 1)
    return cv.result()


def check(entry, name, value, row):
    w, h = entry["size"]
    cv = Canvas(w, h)
    if entry.get("mark"):
        pts = [(w * 0.18, h * 0.52), (w * 0.42, h * 0.78), (w * 0.86, h * 0.2)]
        look.line(cv, pts, INK, w * 0.2)
        look.line(cv, pts, (110, 230, 80), w * 0.12)
        return cv.result()
    look.framed(cv, (3, 3, w - 3, h - 3), 8, (60, 46, 36), (36, 26, 20), width=3, gloss=False)
    return cv.result()


def ball(cv, w, h, base, margin, light=1.5):
    """A glossy ball of base colour in a dark rim margin units in from the edges."""
    look.ellipse(cv, (margin, margin, w - margin, h - margin), fill=INK)
    size = (int((w - 3 * margin) * cv.ss), int((h - 3 * margin) * cv.ss))
    layer = cv.layer()
    layer.paste(look.radial(size, (size[0] * 0.4, size[1] * 0.35), size[0] * 0.75, rgba(shade(base, light)), rgba(shade(base, 0.45))),
                (int(1.5 * margin * cv.ss), int(1.5 * margin * cv.ss)), rounded_ellipse_mask(size))
    cv.paste(layer)


def orb(entry, name, value, row):
    w, h = entry["size"]
    cv = Canvas(w, h)
    ball(cv, w, h, COLOURS.get(entry.get("colour", "red")), 4)
    look.ellipse(cv, (w * 0.28, h * 0.16, w * 0.55, h * 0.36), fill=(255, 255, 255, 130))
    return cv.result()


def rounded_ellipse_mask(size):
    mask = Image.new("L", size, 0)
    ImageDraw.Draw(mask).ellipse([0, 0, size[0] - 1, size[1] - 1], fill=255)
    return mask


RIMS = {"green": 2, "blue": 3, "purple": 4, "orange": 5, "red": 6}


def ring(entry, name, value, row):
    w, h = entry["size"]
    cv = Canvas(w, h)
    t = max(4, min(w, h) * 0.07)
    rim = look.QUALITY.get(RIMS.get(entry.get("colour")), GOLD_LIGHT)
    if entry.get("square"):
        # an open frame: what it frames shows through the middle
        look.stroke_rounded(cv, (2, 2, w - 2, h - 2), 14, INK, t + 2)
        look.stroke_rounded(cv, (3, 3, w - 3, h - 3), 13, rim, t)
        look.stroke_rounded(cv, (3 + t, 3 + t, w - 3 - t, h - 3 - t), max(2, 13 - t), INK, 1.2)
        if entry.get("text"):
            # the rarity's word on a plate over the bottom edge, clear of the middle
            look.framed(cv, (w * 0.24, h * 0.8, w * 0.76, h - 1), 5, shade(rim, 0.9), shade(rim, 0.5), border=rim, width=1.5, gloss=False)
            img = cv.result()
            look.centre_on(img, words(entry["text"], int(h * 0.13), "white", w * 0.5, h * 0.18), w / 2, h * 0.9 - 0.5)
            return img
        return cv.result()
    look.ellipse(cv, (2, 2, w - 2, h - 2), outline=INK, width=t + 2)
    look.ellipse(cv, (3, 3, w - 3, h - 3), outline=GOLD, width=t)
    look.ellipse(cv, (3 + t * 0.3, 3 + t * 0.3, w - 3 - t * 0.3, h - 3 - t * 0.3), outline=GOLD_LIGHT, width=t * 0.3)
    for i in range(8):
        a = math.radians(i * 45)
        x, y = w / 2 + (w / 2 - 3 - t / 2) * math.cos(a), h / 2 + (h / 2 - 3 - t / 2) * math.sin(a)
        look.ellipse(cv, (x - t * 0.35, y - t * 0.35, x + t * 0.35, y + t * 0.35), fill=(255, 250, 220), outline=INK)
    return cv.result()


def mask(entry, name, value, row):
    w, h = entry["size"]
    cv = Canvas(w, h)
    if entry.get("style") == "hole":
        # Cut as a stencil (every pixel above a low alpha) and drawn over the
        # target too: a faint inside that leaves the target readable, and a rim.
        look.ellipse(cv, (0, 0, w, h), fill=(255, 255, 255, 28))
        look.ellipse(cv, (3, 3, w - 3, h - 3), outline=(255, 236, 170, 230), width=4)
        return cv.result()
    if entry.get("style") == "veil":
        # shown over a portrait: dims it and leaves it readable
        look.fill_rounded(cv, (0, 0, w, h), w * 0.12, (16, 14, 20), alpha=150)
        return cv.result()
    look.ellipse(cv, (0, 0, w, h), fill=(255, 255, 255))
    return cv.result()


def shadow(entry, name, value, row):
    w, h = entry["size"]
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    img.alpha_composite(look.radial((w, w), (w / 2, w / 2), w / 2, (0, 0, 0, 150), (0, 0, 0, 0)).resize((w, h)))
    return img


def aura(entry, name, value, row):
    """The light a figure drawn over the picture stands in: a glow of its
    job's colour around "centre" and a shadow under its feet at "feet"
    (both from the bottom left), and nothing else."""
    w, h = entry["size"]
    cx, cy = entry["centre"]
    r = entry.get("radius", min(w, h) / 3)
    colour = look.JOB[entry.get("job", 1)]
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    img.alpha_composite(look.radial((w, h), (cx, h - cy), r, rgba(colour, 130), rgba(colour, 0)))
    fw = r * 0.8
    feet = look.radial((int(fw * 2), int(fw * 2)), (fw, fw), fw, (0, 0, 0, 150), (0, 0, 0, 0)).resize((int(fw * 2), int(fw * 0.4)))
    look.place(img, feet, cx - fw, h - entry["feet"] - fw * 0.2)
    return img


def card(entry, name, value, row):
    w, h = entry["size"]
    px, py, pr = entry["portrait"]
    cv = Canvas(w, h)
    if w > 60:
        look.framed(cv, (py * 0.6, h * 0.12, w - 2, h - h * 0.12), h * 0.3, (56, 44, 40), (26, 20, 18), width=2, gloss=False)
    look.ellipse(cv, (px - pr - 2, h - py - pr - 2, px + pr + 2, h - py + pr + 2), fill=INK)
    look.ellipse(cv, (px - pr, h - py - pr, px + pr, h - py + pr), outline=GOLD, width=3)
    return cv.result()


def bubble(entry, name, value, row):
    w, h = entry["size"]
    cv = Canvas(w, h)
    tail_left = (value or 1) % 2 == 1
    tx = w * (0.3 if tail_left else 0.7)
    look.polygon(cv, [(tx - 12, h - 26), (tx + 12, h - 26), (tx + (-18 if tail_left else 18), h - 2)], (255, 250, 236), INK, 2)
    look.fill_rounded(cv, (2, 2, w - 2, h - 22), 20, INK)
    look.fill_rounded(cv, (4, 4, w - 4, h - 24), 18, (255, 252, 240), (240, 232, 210))
    return cv.result()


# ---- icons -------------------------------------------------------------------

def icon_symbol(cv, sym, box, k=1.0, colour=None):
    """Draws one of the icon shapes into box (picture units)."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    c = colour
    ol = max(1, w * 0.04)
    if sym == "coin":
        for i, dy in enumerate((0.18, 0.06, -0.06)):
            yy = cy + dy * h
            look.ellipse(cv, (x0 + w * 0.08, yy - h * 0.34, x1 - w * 0.08, yy + h * 0.34), fill=(250, 200, 70) if i == 2 else (210, 150, 40),
                         outline=INK, width=ol)
        look.fill_rounded(cv, (cx - w * 0.1, cy - h * 0.17, cx + w * 0.1, cy + h * 0.03), 1, (150, 100, 20))
        look.ellipse(cv, (x0 + w * 0.22, cy - h * 0.36, cx, cy - h * 0.22), fill=(255, 250, 210, 170))
    elif sym == "gem":
        look.polygon(cv, [(x0 + w * 0.1, cy + h * 0.05), (x0 + w * 0.22, cy - h * 0.2), (x1 - w * 0.22, cy - h * 0.2), (x1 - w * 0.1, cy + h * 0.05),
                          (x1 - w * 0.2, cy + h * 0.3), (x0 + w * 0.2, cy + h * 0.3)], c or (250, 200, 60), INK, ol)
        look.ellipse(cv, (cx - w * 0.22, cy - h * 0.42, cx + w * 0.22, cy - h * 0.02), fill=shade(c, 1.25) if c else (255, 226, 110), outline=INK, width=ol)
        look.ellipse(cv, (cx - w * 0.1, cy - h * 0.36, cx + w * 0.02, cy - h * 0.24), fill=(255, 255, 230, 200))
    elif sym == "exp":
        look.polygon(cv, look.star_points(cx, cy, w * 0.44, w * 0.2), (120, 220, 90), INK, ol)
        t = words("EXP", int(h * 0.26 * cv.ss), "white")
        layer = cv.layer()
        look.centre_on(layer, t, cx * cv.ss, cy * cv.ss)
        cv.paste(layer)
    elif sym in ("honour", "prestige", "cup"):
        col = c or ((250, 200, 70) if sym != "prestige" else (200, 120, 240))
        look.polygon(cv, [(x0 + w * 0.2, y0 + h * 0.12), (x1 - w * 0.2, y0 + h * 0.12), (x1 - w * 0.28, cy + h * 0.05), (cx + w * 0.06, cy + h * 0.16),
                          (cx + w * 0.06, y1 - h * 0.22), (cx + w * 0.2, y1 - h * 0.12), (cx - w * 0.2, y1 - h * 0.12), (cx - w * 0.06, y1 - h * 0.22),
                          (cx - w * 0.06, cy + h * 0.16), (x0 + w * 0.28, cy + h * 0.05)], col, INK, ol)
        look.ellipse(cv, (x0 + w * 0.06, y0 + h * 0.18, x0 + w * 0.3, cy), outline=INK, width=ol * 1.5)
        look.ellipse(cv, (x1 - w * 0.3, y0 + h * 0.18, x1 - w * 0.06, cy), outline=INK, width=ol * 1.5)
    elif sym == "smelt":
        look.polygon(cv, [(x0 + w * 0.15, y0 + h * 0.3), (x1 - w * 0.15, y0 + h * 0.3), (x1 - w * 0.25, y1 - h * 0.15), (x0 + w * 0.25, y1 - h * 0.15)],
                     (90, 90, 100), INK, ol)
        draw_flame(cv, (cx, y0 + h * 0.35), w * 0.3, h * 0.35, (255, 150, 40), 0)
    elif sym == "food":
        look.ellipse(cv, (x0 + w * 0.12, y0 + h * 0.3, x1 - w * 0.12, y1 - h * 0.08), fill=c or (200, 160, 90), outline=INK, width=ol)
        look.polygon(cv, [(cx - w * 0.2, y0 + h * 0.32), (cx, y0 + h * 0.08), (cx + w * 0.2, y0 + h * 0.32)], (230, 200, 120), INK, ol)
        look.line(cv, [(x0 + w * 0.2, cy + h * 0.1), (x1 - w * 0.2, cy + h * 0.1)], (140, 100, 50), ol * 2)
    elif sym in ("horn", "horn_grey"):
        col = (230, 180, 70) if sym == "horn" else (160, 160, 160)
        look.polygon(cv, [(x0 + w * 0.1, cy - h * 0.12), (x0 + w * 0.45, cy - h * 0.12), (x1 - w * 0.1, y0 + h * 0.1), (x1 - w * 0.1, y1 - h * 0.1),
                          (x0 + w * 0.45, cy + h * 0.12), (x0 + w * 0.1, cy + h * 0.12)], col, INK, ol)
        for i in range(2):
            look.line(cv, [(x1 - w * 0.02 + i * w * 0.06, cy - h * 0.2), (x1 + w * 0.04 + i * w * 0.06, cy), (x1 - w * 0.02 + i * w * 0.06, cy + h * 0.2)], col, ol)
    elif sym == "lock_open":
        look.ellipse(cv, (x0 + w * 0.22, y0 - h * 0.08, x1 - w * 0.22, cy - h * 0.04), outline=INK, width=w * 0.14)
        look.ellipse(cv, (x0 + w * 0.25, y0 - h * 0.05, x1 - w * 0.25, cy - h * 0.07), outline=(190, 190, 200), width=w * 0.08)
        look.framed(cv, (x0 + w * 0.1, cy - h * 0.06, x1 - w * 0.1, y1 - h * 0.04), w * 0.1, (150, 220, 120), (70, 150, 60), width=1.5)
        look.ellipse(cv, (cx - w * 0.07, cy + h * 0.08, cx + w * 0.07, cy + h * 0.22), fill=INK)
    elif sym == "lock":
        look.ellipse(cv, (x0 + w * 0.22, y0 + h * 0.05, x1 - w * 0.22, cy + h * 0.1), outline=INK, width=w * 0.14)
        look.ellipse(cv, (x0 + w * 0.25, y0 + h * 0.08, x1 - w * 0.25, cy + h * 0.07), outline=(190, 190, 200), width=w * 0.08)
        look.framed(cv, (x0 + w * 0.1, cy - h * 0.06, x1 - w * 0.1, y1 - h * 0.04), w * 0.1, (250, 200, 70), (190, 130, 30), width=1.5)
        look.ellipse(cv, (cx - w * 0.07, cy + h * 0.08, cx + w * 0.07, cy + h * 0.22), fill=INK)
    elif sym == "tomb":
        look.fill_rounded(cv, (x0 + w * 0.12, y0 + h * 0.05, x1 - w * 0.12, y1), w * 0.36, (150, 150, 160), (100, 100, 110))
        look.stroke_rounded(cv, (x0 + w * 0.12, y0 + h * 0.05, x1 - w * 0.12, y1), w * 0.36, INK, ol * 1.5)
        look.line(cv, [(cx, y0 + h * 0.25), (cx, y0 + h * 0.6)], (70, 70, 80), ol * 2.5)
        look.line(cv, [(cx - w * 0.15, y0 + h * 0.36), (cx + w * 0.15, y0 + h * 0.36)], (70, 70, 80), ol * 2.5)
        look.fill_rounded(cv, (x0, y1 - h * 0.1, x1, y1), 2, (90, 70, 50))
    elif sym == "skull":
        look.ellipse(cv, (x0 + w * 0.15, y0 + h * 0.08, x1 - w * 0.15, cy + h * 0.25), fill=(240, 236, 220), outline=INK, width=ol)
        look.fill_rounded(cv, (cx - w * 0.2, cy + h * 0.1, cx + w * 0.2, y1 - h * 0.1), 3, (240, 236, 220))
        for ex in (cx - w * 0.14, cx + w * 0.14):
            look.ellipse(cv, (ex - w * 0.1, cy - h * 0.12, ex + w * 0.1, cy + h * 0.06), fill=INK)
    elif sym == "star":
        look.polygon(cv, look.star_points(cx, cy + h * 0.03, w * 0.48, w * 0.22), c or (255, 214, 60), INK, ol * 1.3)
        look.polygon(cv, look.star_points(cx, cy + h * 0.03, w * 0.3, w * 0.12), (255, 244, 160), None)
    elif sym == "flag":
        look.line(cv, [(x0 + w * 0.2, y0 + h * 0.05), (x0 + w * 0.2, y1)], INK, ol * 2)
        look.polygon(cv, [(x0 + w * 0.22, y0 + h * 0.08), (x1 - w * 0.05, y0 + h * 0.25), (x0 + w * 0.22, y0 + h * 0.45)], c or (220, 50, 40), INK, ol)
    elif sym == "swords":
        for sgn in (-1, 1):
            a, b = (cx - sgn * w * 0.38, y1 - h * 0.1), (cx + sgn * w * 0.34, y0 + h * 0.1)
            look.line(cv, [a, b], INK, w * 0.12)
            look.line(cv, [a, b], (225, 230, 240), w * 0.07)
            gx, gy = cx - sgn * w * 0.22, y1 - h * 0.28
            look.line(cv, [(gx - w * 0.1, gy - h * 0.06 * sgn * 0 - h * 0.08), (gx + w * 0.1, gy + h * 0.08)], GOLD_DARK, w * 0.08)
    elif sym == "castle":
        look.fill_rounded(cv, (x0 + w * 0.12, cy - h * 0.05, x1 - w * 0.12, y1 - h * 0.05), 2, (200, 190, 170), (150, 140, 120))
        for tx in (x0 + w * 0.12, cx - w * 0.1, x1 - w * 0.32):
            look.fill_rounded(cv, (tx, y0 + h * 0.18, tx + w * 0.2, cy), 1, (210, 200, 180), (170, 160, 140))
            look.polygon(cv, [(tx - w * 0.03, y0 + h * 0.2), (tx + w * 0.1, y0), (tx + w * 0.23, y0 + h * 0.2)], (190, 50, 40), INK, ol)
        look.stroke_rounded(cv, (x0 + w * 0.12, cy - h * 0.05, x1 - w * 0.12, y1 - h * 0.05), 2, INK, ol)
        look.fill_rounded(cv, (cx - w * 0.1, cy + h * 0.12, cx + w * 0.1, y1 - h * 0.05), w * 0.1, (70, 44, 24))
    elif sym == "helmet":
        look.polygon(cv, [(x0 + w * 0.15, cy + h * 0.2), (x0 + w * 0.15, cy - h * 0.05), (cx, y0 + h * 0.08), (x1 - w * 0.15, cy - h * 0.05),
                          (x1 - w * 0.15, cy + h * 0.2), (x1 - w * 0.28, y1 - h * 0.08), (x0 + w * 0.28, y1 - h * 0.08)], (200, 206, 220), INK, ol * 1.3)
        look.fill_rounded(cv, (x0 + w * 0.25, cy, x1 - w * 0.25, cy + h * 0.12), 2, INK)
        look.polygon(cv, [(cx - w * 0.05, y0 + h * 0.1), (cx, y0 - h * 0.06), (cx + w * 0.05, y0 + h * 0.1)], (220, 50, 40), INK, ol)
    elif sym == "bag":
        look.ellipse(cv, (x0 + w * 0.1, y0 + h * 0.25, x1 - w * 0.1, y1 - h * 0.02), fill=c or (170, 110, 60), outline=INK, width=ol * 1.3)
        look.polygon(cv, [(cx - w * 0.18, y0 + h * 0.3), (cx - w * 0.24, y0 + h * 0.08), (cx + w * 0.24, y0 + h * 0.08), (cx + w * 0.18, y0 + h * 0.3)],
                     shade(c, 0.85) if c else (150, 96, 50), INK, ol)
        look.line(cv, [(cx - w * 0.2, y0 + h * 0.3), (cx + w * 0.2, y0 + h * 0.3)], GOLD, ol * 2)
    elif sym == "map":
        look.polygon(cv, [(x0 + w * 0.05, y0 + h * 0.15), (cx - w * 0.15, y0 + h * 0.05), (cx + w * 0.15, y0 + h * 0.15), (x1 - w * 0.05, y0 + h * 0.05),
                          (x1 - w * 0.05, y1 - h * 0.15), (cx + w * 0.15, y1 - h * 0.05), (cx - w * 0.15, y1 - h * 0.15), (x0 + w * 0.05, y1 - h * 0.05)],
                     (236, 214, 160), INK, ol)
        look.line(cv, [(x0 + w * 0.2, y1 - h * 0.3), (cx - w * 0.05, cy), (cx + w * 0.1, cy + h * 0.1), (x1 - w * 0.2, y0 + h * 0.3)], (200, 40, 30), ol * 1.5)
        look.line(cv, [(x1 - w * 0.28, y0 + h * 0.22), (x1 - w * 0.14, y0 + h * 0.38)], (200, 40, 30), ol * 2)
        look.line(cv, [(x1 - w * 0.14, y0 + h * 0.22), (x1 - w * 0.28, y0 + h * 0.38)], (200, 40, 30), ol * 2)
    elif sym == "cup_wine":
        look.polygon(cv, [(x0 + w * 0.15, y0 + h * 0.12), (x1 - w * 0.15, y0 + h * 0.12), (x1 - w * 0.25, cy + h * 0.15), (x0 + w * 0.25, cy + h * 0.15)],
                     (200, 140, 60), INK, ol * 1.3)
        look.ellipse(cv, (x0 + w * 0.15, y0 + h * 0.06, x1 - w * 0.15, y0 + h * 0.2), fill=(150, 40, 40), outline=INK, width=ol)
        look.fill_rounded(cv, (cx - w * 0.05, cy + h * 0.15, cx + w * 0.05, y1 - h * 0.15), 1, (200, 140, 60))
        look.fill_rounded(cv, (cx - w * 0.22, y1 - h * 0.16, cx + w * 0.22, y1 - h * 0.06), 2, (200, 140, 60))
    elif sym == "mail":
        look.fill_rounded(cv, (x0 + w * 0.08, y0 + h * 0.22, x1 - w * 0.08, y1 - h * 0.2), 3, (245, 236, 210), (220, 206, 170))
        look.stroke_rounded(cv, (x0 + w * 0.08, y0 + h * 0.22, x1 - w * 0.08, y1 - h * 0.2), 3, INK, ol)
        look.line(cv, [(x0 + w * 0.1, y0 + h * 0.25), (cx, cy + h * 0.05), (x1 - w * 0.1, y0 + h * 0.25)], INK, ol)
        look.ellipse(cv, (cx - w * 0.08, cy - h * 0.02, cx + w * 0.08, cy + h * 0.14), fill=c or (200, 40, 30))
    elif sym == "troops":
        for dx in (-0.2, 0.2, 0):
            hx = cx + dx * w
            look.ellipse(cv, (hx - w * 0.12, y0 + h * 0.2 + abs(dx) * h * 0.3, hx + w * 0.12, y0 + h * 0.44 + abs(dx) * h * 0.3), fill=(220, 200, 170), outline=INK)
            look.fill_rounded(cv, (hx - w * 0.16, y0 + h * 0.46 + abs(dx) * h * 0.3, hx + w * 0.16, y1), 4, (190, 60, 50))
    elif sym == "shop":
        look.fill_rounded(cv, (x0 + w * 0.1, cy - h * 0.05, x1 - w * 0.1, y1 - h * 0.08), 3, (200, 160, 110))
        look.polygon(cv, [(x0 + w * 0.05, cy), (x0 + w * 0.15, y0 + h * 0.15), (x1 - w * 0.15, y0 + h * 0.15), (x1 - w * 0.05, cy)], (200, 50, 40), INK, ol)
    elif sym == "logs":
        for i, (a, b) in enumerate((((0.1, 0.8), (0.9, 0.55)), ((0.1, 0.55), (0.9, 0.8)), ((0.2, 0.4), (0.8, 0.4)))):
            p0 = (x0 + w * a[0], y0 + h * a[1])
            p1 = (x0 + w * b[0], y0 + h * b[1])
            look.line(cv, [p0, p1], INK, h * 0.2)
            look.line(cv, [p0, p1], (150, 100, 56), h * 0.15)
    elif sym == "cloud":
        # an auspicious cloud: three curls on a flat base, white so that a tint colours it
        white = c or (250, 248, 240)
        for fx, fy, fr in ((0.3, 0.55, 0.22), (0.52, 0.42, 0.28), (0.74, 0.56, 0.2)):
            rr = fr * min(w, h * 2.2)
            look.ellipse(cv, (x0 + w * fx - rr, y0 + h * fy - rr * 0.8, x0 + w * fx + rr, y0 + h * fy + rr * 0.8), fill=white, outline=INK, width=ol)
        look.fill_rounded(cv, (x0 + w * 0.08, y0 + h * 0.58, x1 - w * 0.08, y1 - h * 0.1), h * 0.15, white)
        look.line(cv, [(x0 + w * 0.1, y1 - h * 0.12), (x1 - w * 0.1, y1 - h * 0.12)], INK, ol)
        for fx in (0.3, 0.52, 0.74):
            look.ellipse(cv, (x0 + w * (fx - 0.05), y0 + h * 0.45, x0 + w * (fx + 0.05), y0 + h * 0.62), outline=shade(white, 0.7), width=ol)
    elif sym == "chest":
        item_shape(cv, "box", box, c or (170, 110, 60))
    elif not draw_symbol(cv, sym, box, c):
        look.polygon(cv, look.star_points(cx, cy, w * 0.45, w * 0.2), c or GOLD, INK, ol)


def icon_back(cv, w, h, quality=None, colour=None, rim=None):
    """The square plate under an item-sized icon; rim in the quality colour (or rim)."""
    rim = rim or (look.QUALITY.get(quality, GOLD) if quality is not None else GOLD)
    bg = colour or (60, 48, 40)
    look.framed(cv, (1, 1, w - 1, h - 1), w * 0.14, shade(bg, 1.3), shade(bg, 0.6), border=rim, border_dark=shade(rim, 0.6), width=2.5,
                gloss=False)


VARY = [(220, 60, 50), (70, 130, 230), (90, 190, 80), (240, 200, 60), (160, 80, 210), (60, 180, 180), (240, 150, 40), (210, 90, 160)]


def icon(entry, name, value, row):
    w, h = entry["size"]
    cv = Canvas(w, h)
    sym = per_value(entry, "symbols", value, entry.get("symbol", "star"))
    if entry.get("frame"):
        m = w * 0.16
        box = (m, m, w - m, h - m)
    else:
        box = (w * 0.04, h * 0.04, w * 0.96, h * 0.96)
    colour = None
    if sym == "cup":
        colour = [(170, 120, 80), (200, 200, 210), (250, 200, 70), (120, 220, 240), (200, 120, 240), (255, 140, 40), (255, 80, 60)][value or 0]
    if sym == "flag":
        colour = [(220, 50, 40), (60, 130, 230), (250, 200, 60)][((value if isinstance(value, int) else 1) - 1) % 3]
    if "tint" in entry:
        colour = tuple(entry["tint"])
    if "tints" in entry:
        colour = tuple(per_value(entry, "tints", value))
    if entry.get("vary"):
        # one colour of the palette per value, in the order of the values
        from names import source_values
        values = [v for v, _ in source_values(entry["values"])]
        colour = VARY[values.index(value) % len(VARY)]
    elif entry.get("colour") in COLOURS and colour is None:
        colour = COLOURS[entry["colour"]]
    if sym == "camp":
        # the camp's things: a cup, firewood, a bag, a helmet, weapons, a map
        sym = {2: "cup_wine", 3: "logs", 4: "bag", 5: "helmet", 6: "swords", 7: "map"}.get(value, "bag")
    if entry.get("frame"):
        # a framed icon carries its colour on the rim, the symbol keeps its own
        icon_back(cv, w, h, rim=colour)
        if sym in ("swords", "right", "star", "castle", "gem", "mail"):
            colour = colour if sym in ("gem", "mail", "star") else None
    label = per_value(entry, "labels", value)
    if label:
        box = (box[0], box[1], box[2], box[3] - (box[3] - box[1]) * 0.22)
    icon_symbol(cv, sym, box, colour=colour)
    img = cv.result()
    if entry.get("grey"):
        img = greyed(img)
    if label:
        t = words(label, max(10, int(h * 0.24)), "white", w - 4, h * 0.3)
        look.centre_on(img, t, w / 2, h - t.size[1] / 2 - 1)
    return img


def greyed(img):
    """The same picture without its colours (a thing not yet reached)."""
    grey = img.convert("LA").convert("RGBA")
    grey.putalpha(img.getchannel("A"))
    return grey


ITEM_SHAPES = {1: "coin", 3: "gem_stone", 4: "book", 5: "gem_stone", 6: "bag", 7: "rune", 10: "box", 70: "bag", 0: "bag"}
COLOUR_WORDS = {"红": (220, 50, 40), "蓝": (50, 110, 230), "绿": (60, 180, 70), "黄": (240, 200, 40), "紫": (160, 70, 210),
                "白": (235, 235, 235), "橙": (250, 140, 30), "金": (250, 200, 60), "银": (200, 206, 216), "铜": (190, 120, 60)}


def item_look(row, name):
    """Shape and colour of an item from its design row: type first, then
    the words of its name (keys, chests, bags, charms, colours)."""
    kind = int(row.get("type", 2) or 2)
    label = str(row.get("name", ""))
    colour = next((c for w, c in COLOUR_WORDS.items() if w in label), None)
    shape = ITEM_SHAPES.get(kind)
    if kind in (2, 6, 10):
        shape = ("key" if "钥匙" in label else "bag" if "袋" in label else "fragment" if "碎片" in label else
                 "potion" if "药" in label else "book" if "书" in label else "gem_stone" if "石" in label else
                 "hammer" if "锤" in label else "card" if ("卡" in label or "券" in label) else
                 "scroll" if ("符" in label or "令" in label or "卷" in label) else "box")
    if kind == 8:
        shape = "general_fragment"
    return shape or "box", colour


def item_shape(cv, shape, box, colour):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    ol = max(1, w * 0.05)
    if shape == "box":
        look.framed(cv, (x0 + w * 0.08, cy - h * 0.1, x1 - w * 0.08, y1 - h * 0.06), 3, shade(colour, 1.1), shade(colour, 0.6), width=2, gloss=False)
        look.framed(cv, (x0 + w * 0.02, y0 + h * 0.18, x1 - w * 0.02, cy + h * 0.02), 4, shade(colour, 1.3), shade(colour, 0.8), width=2)
        look.fill_rounded(cv, (cx - w * 0.09, cy - h * 0.14, cx + w * 0.09, cy + h * 0.1), 2, GOLD_LIGHT)
    elif shape == "scroll":
        look.fill_rounded(cv, (x0 + w * 0.18, y0 + h * 0.12, x1 - w * 0.18, y1 - h * 0.12), 3, (245, 232, 200), (220, 200, 160))
        for yy in (y0 + h * 0.08, y1 - h * 0.16):
            look.fill_rounded(cv, (x0 + w * 0.1, yy, x1 - w * 0.1, yy + h * 0.1), h * 0.05, shade(colour, 1.0), shade(colour, 0.6))
        for i in range(3):
            yy = y0 + h * (0.32 + i * 0.14)
            look.line(cv, [(x0 + w * 0.3, yy), (x1 - w * 0.3, yy)], shade(colour, 0.6), ol)
    elif shape == "potion":
        look.ellipse(cv, (x0 + w * 0.15, cy - h * 0.1, x1 - w * 0.15, y1 - h * 0.04), fill=colour, outline=INK, width=ol)
        look.fill_rounded(cv, (cx - w * 0.1, y0 + h * 0.12, cx + w * 0.1, cy), 2, (200, 220, 240))
        look.fill_rounded(cv, (cx - w * 0.13, y0 + h * 0.04, cx + w * 0.13, y0 + h * 0.16), 2, (150, 100, 60))
        look.ellipse(cv, (x0 + w * 0.28, cy, x0 + w * 0.45, cy + h * 0.16), fill=(255, 255, 255, 150))
    elif shape == "book":
        look.framed(cv, (x0 + w * 0.15, y0 + h * 0.06, x1 - w * 0.12, y1 - h * 0.06), 3, colour, shade(colour, 0.6), width=2, gloss=False)
        look.line(cv, [(x0 + w * 0.24, y0 + h * 0.1), (x0 + w * 0.24, y1 - h * 0.1)], GOLD, ol * 1.5)
        look.polygon(cv, look.star_points(cx + w * 0.04, cy, w * 0.16, w * 0.07), GOLD_LIGHT, None)
    elif shape == "gem_stone":
        pts = [(cx, y0 + h * 0.05), (x1 - w * 0.1, cy - h * 0.1), (x1 - w * 0.2, y1 - h * 0.1), (x0 + w * 0.2, y1 - h * 0.1), (x0 + w * 0.1, cy - h * 0.1)]
        look.polygon(cv, pts, colour, INK, ol)
        look.polygon(cv, [(cx, y0 + h * 0.05), (x1 - w * 0.1, cy - h * 0.1), (cx, cy)], shade(colour, 1.35), None)
        look.polygon(cv, [(x0 + w * 0.2, y1 - h * 0.1), (x1 - w * 0.2, y1 - h * 0.1), (cx, cy)], shade(colour, 0.7), None)
    elif shape == "fragment":
        look.polygon(cv, [(x0 + w * 0.2, y0 + h * 0.15), (x1 - w * 0.1, y0 + h * 0.3), (x1 - w * 0.25, y1 - h * 0.1), (x0 + w * 0.1, y1 - h * 0.25)],
                     colour, INK, ol)
        look.line(cv, [(x0 + w * 0.3, y0 + h * 0.3), (cx, cy), (x1 - w * 0.3, y1 - h * 0.3)], shade(colour, 0.5), ol)
    elif shape == "key":
        look.ellipse(cv, (x0 + w * 0.08, y0 + h * 0.08, x0 + w * 0.48, y0 + h * 0.48), outline=INK, width=w * 0.14)
        look.ellipse(cv, (x0 + w * 0.1, y0 + h * 0.1, x0 + w * 0.46, y0 + h * 0.46), outline=colour, width=w * 0.09)
        look.line(cv, [(x0 + w * 0.4, y0 + h * 0.4), (x1 - w * 0.1, y1 - h * 0.1)], colour, w * 0.1)
        look.line(cv, [(x1 - w * 0.25, y1 - h * 0.25), (x1 - w * 0.1, y1 - h * 0.38)], colour, w * 0.08)
    elif shape == "hammer":
        look.line(cv, [(x0 + w * 0.15, y1 - h * 0.1), (cx + w * 0.1, cy - h * 0.1)], INK, w * 0.14)
        look.line(cv, [(x0 + w * 0.15, y1 - h * 0.1), (cx + w * 0.1, cy - h * 0.1)], (150, 100, 56), w * 0.09)
        look.polygon(cv, [(cx - w * 0.1, y0 + h * 0.2), (x1 - w * 0.1, y0 + h * 0.45), (x1 - w * 0.24, y0 + h * 0.62), (cx - w * 0.22, y0 + h * 0.36)],
                     colour, INK, ol)
    elif shape == "card":
        look.framed(cv, (x0 + w * 0.05, y0 + h * 0.18, x1 - w * 0.05, y1 - h * 0.18), 4, shade(colour, 1.2), shade(colour, 0.7), width=2)
        look.polygon(cv, look.star_points(cx, cy, w * 0.16, w * 0.07), GOLD_LIGHT, INK, 1)
    elif shape == "coin":
        icon_symbol(cv, "coin", box)
    elif shape == "bag":
        look.ellipse(cv, (x0 + w * 0.1, y0 + h * 0.28, x1 - w * 0.1, y1), fill=colour, outline=INK, width=ol)
        look.polygon(cv, [(cx - w * 0.16, y0 + h * 0.32), (cx - w * 0.24, y0 + h * 0.04), (cx + w * 0.24, y0 + h * 0.04), (cx + w * 0.16, y0 + h * 0.32)],
                     shade(colour, 0.8), INK, ol)
        look.line(cv, [(cx - w * 0.2, y0 + h * 0.3), (cx + w * 0.2, y0 + h * 0.3)], GOLD, ol * 1.6)
        look.polygon(cv, look.star_points(cx, cy + h * 0.18, w * 0.14, w * 0.06), GOLD_LIGHT, None)
    else:
        icon_symbol(cv, "bag", box)


def item(entry, name, value, row):
    w, h = entry["size"]
    row = row or {}
    quality = int(row.get("quality", 1) or 1)
    cv = Canvas(w, h)
    icon_back(cv, w, h, quality)
    r = look.rng(name)
    hues = [(200, 70, 60), (70, 140, 220), (90, 190, 90), (200, 150, 60), (170, 90, 210), (60, 180, 180), (230, 120, 170),
            (150, 110, 70), (120, 120, 230), (190, 200, 80), (240, 160, 90), (110, 170, 140)]
    shape, colour = item_look(row, name)
    number = int(row.get("itemid", 0) or 0)
    colour = colour or mix(look.QUALITY[quality], hues[(number * 7 + r.randrange(3)) % len(hues)], 0.45)
    label = str(row.get("name", ""))
    if shape == "general_fragment" or 90001 <= int(row.get("itemid", 0) or 0) <= 99999:
        p = next((x for x in partner_rows() if x.get("name") and x["name"] in label), {})
        inner = figures.portrait_head(int(w * 0.72), int(h * 0.72), int(p.get("mainp", 1 + r.randrange(3)) or 1),
                                      "role_head_%03d.png" % (int(p.get("picuse", 0) or 0) % 1000), int(p.get("gender", 1) or 1),
                                      rim=look.QUALITY[quality], features=general_features(p))
        img = cv.result()
        look.centre_on(img, inner)
        if shape == "general_fragment":
            # a torn corner marks the fragment
            d = ImageDraw.Draw(img)
            d.polygon([(w * 0.62, h * 0.9), (w * 0.92, h * 0.6), (w * 0.92, h * 0.9)], fill=rgba(shade(look.QUALITY[quality], 0.8)))
            d.line([(w * 0.62, h * 0.9), (w * 0.92, h * 0.6)], fill=rgba(INK), width=2)
        return img
    m = w * 0.17
    beast_kind = next((b for word, b in BEAST_WORDS.items() if word in label), None)
    if beast_kind and shape == "fragment":
        beast_shard(cv, beast_kind, (m * 0.7, m * 0.7, w - m * 0.7, h - m * 0.7))
        return cv.result()
    if shape == "rune":
        look.ellipse(cv, (m, m, w - m, h - m), fill=shade(colour, 0.8), outline=INK, width=2)
        look.ellipse(cv, (m + 4, m + 4, w - m - 4, h - m - 4), outline=shade(colour, 1.4), width=1.5)
        img = cv.result()
        look.centre_on(img, words(label[:1] or "符", int(h * 0.34), "white"))
        return img
    item_shape(cv, shape, (m, m, w - m, h - m), colour)
    img = cv.result()
    mark = item_mark(label)
    if mark:
        t = words(mark, max(10, int(h * 0.26)), "gold")
        look.place(img, t, 1, 0)
    level = item_level(label)
    if level:
        t = words(str(level), max(10, int(h * 0.3)), "white")
        look.place(img, t, w - t.size[0] - 1, h - t.size[1])
    return img


def item_mark(label):
    """The character that tells an item from its look-alikes: the first of
    its name that is no colour, numeral, grade or kind word."""
    skip = set(COLOUR_WORDS) | set(NUMERALS) | set("级色质·高中低初宝石袋箱书药剂卡券碎片之的")
    return next((ch for ch in label if ch not in skip), "")


NUMERALS = {"一": 1, "二": 2, "三": 3, "四": 4, "五": 5, "六": 6, "七": 7, "八": 8, "九": 9, "十": 10}


def item_level(label):
    """The level an item's name tells: "三级绿宝石" 3, "打孔锤·二" 2, "十一级" 11; None when it tells none."""
    import re
    m = re.search(r"([一二三四五六七八九十]+)级", label) or re.search(r"·([一二三四五六七八九十]+)$", label)
    if m:
        text = m.group(1)
        if len(text) == 1:
            return NUMERALS[text]
        if text[0] == "十":
            return 10 + NUMERALS.get(text[1], 0)
        return NUMERALS[text[0]] * 10 + (NUMERALS.get(text[2], 0) if len(text) > 2 else 0)
    m = re.search(r"(\d+)", label)
    return int(m.group(1)) if m else None


# Slots of the equipment record (etype): the weapon slots take their shape
# from the job the piece is made for.
EQUIP_SLOTS = {1: "main_weapon", 2: "secondary_weapon", 3: "helmet", 5: "breastplate", 6: "belt", 7: "leggings", 8: "shoes",
               10: "gloves", 12: "necklace", 14: "ring"}
WEAPONS = {("main_weapon", 1): "sword", ("main_weapon", 2): "bow", ("main_weapon", 3): "staff",
           ("secondary_weapon", 1): "shield", ("secondary_weapon", 2): "quiver", ("secondary_weapon", 3): "fan"}
EQUIP_FAMILIES = {3: 30, 5: 50, 6: 60, 7: 70, 8: 80, 10: 100, 12: 120, 14: 130}
# Eight metals for the eight designs of one slot within a quality.
EQUIP_METALS = [(186, 192, 204), (200, 150, 90), (150, 200, 190), (214, 214, 226), (120, 124, 140), (232, 196, 96),
                (190, 110, 100), (150, 140, 210)]


def equip_shape(etype, job):
    """The shape an equipment icon draws for a slot and a job."""
    slot = EQUIP_SLOTS.get(etype)
    if slot is None:
        raise ValueError("no equipment slot %s" % etype)
    return WEAPONS.get((slot, job), WEAPONS.get((slot, 1), slot))


def equip(entry, name, value, row):
    """Shape by slot (and job for the weapon slots), rim by quality (star),
    metal and ornament by the design's tier within its quality."""
    w, h = entry["size"]
    row = row or {}
    etype, job, stage = int(row.get("etype", 1) or 1), int(row.get("ejob", 0) or 0), int(row.get("stage", 1) or 1)
    quality = min(5, 1 + int(row.get("star", 0) or 0))
    tier = (stage - 1) % len(EQUIP_METALS)
    # a design outside its slot's family (floor(id / 100): 30 helmets ... 130 rings) takes the next metal
    family = int(row.get("eid", 0) or 0) // 100
    shift = 0 if etype <= 2 or family == EQUIP_FAMILIES.get(etype) else 1
    cv = Canvas(w, h)
    icon_back(cv, w, h, quality, colour=shade(look.JOB.get(job, (90, 80, 70)), 0.35))
    metal = mix(EQUIP_METALS[(tier + shift) % len(EQUIP_METALS)], look.QUALITY[quality], 0.25)
    gem = look.QUALITY[quality] if quality > 1 else (120, 200, 240)
    m = w * 0.15
    draw_equipment(cv, equip_shape(etype, job), (m, m, w - m, h - m), metal, gem, tier)
    return cv.result()


def draw_equipment(cv, shape, box, metal, gem, tier):
    x0, y0, x1, y1 = box
    s = x1 - x0
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    ol = max(1, s * 0.045)
    dark = shade(metal, 0.6)
    wood = (140, 90, 50)
    if shape == "sword":
        a, b = (x0 + s * 0.14, y1 - s * 0.14), (x1 - s * 0.04, y0 + s * 0.04)
        look.polygon(cv, [(a[0] + s * 0.07, a[1] - s * 0.13), (b[0], b[1]), (a[0] + s * 0.13, a[1] - s * 0.07)], metal, INK, ol)
        look.line(cv, [(a[0] + s * 0.1, a[1] - s * 0.1), (b[0] - s * 0.06, b[1] + s * 0.06)], shade(metal, 1.3), ol * 0.7)
        look.line(cv, [(x0 + s * 0.04, y1 - s * 0.38), (x0 + s * 0.38, y1 - s * 0.04)], INK, s * 0.13)
        look.line(cv, [(x0 + s * 0.05, y1 - s * 0.37), (x0 + s * 0.37, y1 - s * 0.05)], GOLD, s * 0.08)
        look.line(cv, [a, (x0 + s * 0.02, y1 - s * 0.02)], wood, s * 0.09)
        look.ellipse(cv, (x0 - s * 0.04, y1 - s * 0.08, x0 + s * 0.08, y1 + s * 0.04), fill=gem, outline=INK, width=ol * 0.7)
    elif shape == "bow":
        layer = cv.layer()
        S = cv.ss
        ImageDraw.Draw(layer).arc([(x0 - s * 0.45) * S, y0 * S, (x1 - s * 0.05) * S, y1 * S], -72, 72, fill=rgba(INK), width=int(s * 0.14 * S))
        ImageDraw.Draw(layer).arc([(x0 - s * 0.45) * S, y0 * S, (x1 - s * 0.05) * S, y1 * S], -70, 70, fill=rgba(shade(wood, 1.2)), width=int(s * 0.08 * S))
        cv.paste(layer)
        look.line(cv, [(x0 + s * 0.47, y0 + s * 0.05), (x0 + s * 0.47, y1 - s * 0.05)], (240, 240, 230), ol * 0.7)
        look.fill_rounded(cv, (x1 - s * 0.2, cy - s * 0.1, x1 - s * 0.04, cy + s * 0.1), 2, metal)
        look.line(cv, [(x0, cy), (x1 - s * 0.1, cy)], INK, ol * 1.2)
        look.polygon(cv, [(x0 - s * 0.04, cy - s * 0.08), (x0 + s * 0.1, cy), (x0 - s * 0.04, cy + s * 0.08)], gem, INK, ol * 0.5)
    elif shape == "staff":
        look.line(cv, [(x0 + s * 0.05, y1 - s * 0.02), (x1 - s * 0.25, y0 + s * 0.25)], INK, s * 0.12)
        look.line(cv, [(x0 + s * 0.05, y1 - s * 0.02), (x1 - s * 0.25, y0 + s * 0.25)], wood, s * 0.07)
        look.ellipse(cv, (x1 - s * 0.42, y0, x1 - s * 0.02, y0 + s * 0.4), outline=INK, width=s * 0.1)
        look.ellipse(cv, (x1 - s * 0.41, y0 + s * 0.01, x1 - s * 0.03, y0 + s * 0.39), outline=metal, width=s * 0.06)
        look.ellipse(cv, (x1 - s * 0.32, y0 + s * 0.1, x1 - s * 0.12, y0 + s * 0.3), fill=gem, outline=INK, width=ol * 0.7)
    elif shape == "shield":
        pts = [(x0 + s * 0.08, y0 + s * 0.06), (cx, y0), (x1 - s * 0.08, y0 + s * 0.06), (x1 - s * 0.06, cy), (cx, y1), (x0 + s * 0.06, cy)]
        look.polygon(cv, pts, metal, INK, ol * 1.2)
        inner = [(x0 + s * 0.2, y0 + s * 0.15), (cx, y0 + s * 0.1), (x1 - s * 0.2, y0 + s * 0.15), (x1 - s * 0.18, cy), (cx, y1 - s * 0.14),
                 (x0 + s * 0.18, cy)]
        look.polygon(cv, inner, shade(metal, 0.75), None)
        look.line(cv, [(cx, y0 + s * 0.1), (cx, y1 - s * 0.14)], GOLD, ol)
        look.line(cv, [(x0 + s * 0.2, cy - s * 0.08), (x1 - s * 0.2, cy - s * 0.08)], GOLD, ol)
        look.ellipse(cv, (cx - s * 0.11, cy - s * 0.19, cx + s * 0.11, cy + s * 0.03), fill=gem, outline=INK, width=ol * 0.8)
    elif shape == "quiver":
        for i, dx in enumerate((-0.12, 0.0, 0.12)):
            ax = cx + dx * s + s * 0.08
            look.line(cv, [(ax, y0 + s * 0.3), (ax + s * 0.08, y0 + s * 0.06)], wood, ol)
            look.polygon(cv, [(ax + s * 0.04, y0 + s * 0.12), (ax + s * 0.15, y0 - s * 0.02), (ax + s * 0.13, y0 + s * 0.1)],
                         (240, 236, 220) if i != 1 else gem, INK, ol * 0.5)
        look.polygon(cv, [(cx - s * 0.22, y0 + s * 0.26), (cx + s * 0.2, y0 + s * 0.3), (cx + s * 0.08, y1), (cx - s * 0.3, y1 - s * 0.06)],
                     (150, 96, 56), INK, ol)
        look.line(cv, [(cx - s * 0.24, y0 + s * 0.4), (cx + s * 0.17, y0 + s * 0.44)], metal, ol * 1.6)
        look.line(cv, [(cx - s * 0.28, y1 - s * 0.2), (cx + s * 0.11, y1 - s * 0.14)], metal, ol * 1.6)
        look.line(cv, [(x0, y0 + s * 0.2), (x1 - s * 0.05, y1 - s * 0.1)], INK, ol)
    elif shape == "fan":
        base = (cx, y1 - s * 0.14)
        pts = [base]
        for i in range(11):
            a = math.radians(-155 + i * 13)
            pts.append((cx + math.cos(a) * s * 0.5, base[1] + math.sin(a) * s * 0.8))
        look.polygon(cv, pts, (245, 242, 230), INK, ol)
        for i in range(1, 10, 2):
            a = math.radians(-155 + i * 13)
            look.line(cv, [base, (cx + math.cos(a) * s * 0.46, base[1] + math.sin(a) * s * 0.74)], shade(metal, 0.8), ol * 0.6)
        look.line(cv, [base, (cx, y1)], wood, s * 0.08)
        look.ellipse(cv, (cx - s * 0.07, base[1] - s * 0.07, cx + s * 0.07, base[1] + s * 0.07), fill=gem, outline=INK, width=ol * 0.6)
    elif shape == "helmet":
        look.polygon(cv, [(x0 + s * 0.1, cy + s * 0.22), (x0 + s * 0.1, cy - s * 0.05), (cx, y0 + s * 0.08), (x1 - s * 0.1, cy - s * 0.05),
                          (x1 - s * 0.1, cy + s * 0.22), (x1 - s * 0.26, y1 - s * 0.06), (x0 + s * 0.26, y1 - s * 0.06)], metal, INK, ol * 1.2)
        look.fill_rounded(cv, (x0 + s * 0.22, cy + s * 0.02, x1 - s * 0.22, cy + s * 0.13), 2, INK)
        look.line(cv, [(cx, y0 + s * 0.1), (cx, cy)], shade(metal, 0.7), ol)
        look.polygon(cv, [(cx - s * 0.06, y0 + s * 0.1), (cx, y0 - s * 0.06), (cx + s * 0.06, y0 + s * 0.1)], gem, INK, ol * 0.8)
    elif shape == "breastplate":
        look.polygon(cv, [(x0 + s * 0.22, y0), (cx - s * 0.1, y0 + s * 0.1), (cx + s * 0.1, y0 + s * 0.1), (x1 - s * 0.22, y0), (x1, y0 + s * 0.18),
                          (x1 - s * 0.1, y0 + s * 0.42), (x1 - s * 0.14, y1), (x0 + s * 0.14, y1), (x0 + s * 0.1, y0 + s * 0.42),
                          (x0, y0 + s * 0.18)], metal, INK, ol)
        look.line(cv, [(cx, y0 + s * 0.12), (cx, y1 - s * 0.04)], dark, ol)
        for k in range(2):
            yy = y0 + s * (0.56 + k * 0.18)
            look.line(cv, [(x0 + s * 0.16, yy), (x1 - s * 0.16, yy)], GOLD if k == 0 else dark, ol * 1.4)
        look.ellipse(cv, (cx - s * 0.08, y0 + s * 0.26, cx + s * 0.08, y0 + s * 0.42), fill=gem, outline=INK, width=ol * 0.6)
    elif shape == "belt":
        # a buckled strap seen from the front, its far side showing above
        leather = (150, 96, 56)
        look.ellipse(cv, (x0, y0 + s * 0.16, x1, y1 - s * 0.08), outline=INK, width=s * 0.2)
        look.ellipse(cv, (x0 + s * 0.015, y0 + s * 0.175, x1 - s * 0.015, y1 - s * 0.095), outline=leather, width=s * 0.16)
        look.ellipse(cv, (x0 + s * 0.09, y0 + s * 0.25, x1 - s * 0.09, y1 - s * 0.17), outline=shade(leather, 0.7), width=ol * 0.6)
        for k in (-2, -1, 1, 2):
            hx = cx + k * s * 0.2
            look.ellipse(cv, (hx - s * 0.025, y1 - s * 0.2, hx + s * 0.025, y1 - s * 0.15), fill=INK)
        bx0, by0, bx1, by1 = cx - s * 0.17, y1 - s * 0.34, cx + s * 0.17, y1
        look.fill_rounded(cv, (bx0, by0, bx1, by1), s * 0.05, metal, dark)
        look.stroke_rounded(cv, (bx0, by0, bx1, by1), s * 0.05, INK, ol)
        look.ellipse(cv, (cx - s * 0.08, by0 + s * 0.09, cx + s * 0.08, by1 - s * 0.09), fill=gem, outline=INK, width=ol * 0.7)
    elif shape == "leggings":
        look.polygon(cv, [(x0 + s * 0.08, y0), (x1 - s * 0.08, y0), (x1, y1), (cx + s * 0.08, y1), (cx, y0 + s * 0.34), (cx - s * 0.08, y1),
                          (x0, y1)], metal, INK, ol)
        look.fill_rounded(cv, (x0 + s * 0.08, y0, x1 - s * 0.08, y0 + s * 0.14), 2, GOLD_DARK)
        for kx in (x0 + s * 0.08, cx + s * 0.14):
            look.ellipse(cv, (kx, y0 + s * 0.5, kx + s * 0.26, y0 + s * 0.7), fill=shade(metal, 1.2), outline=INK, width=ol * 0.8)
    elif shape == "shoes":
        look.polygon(cv, [(x0 + s * 0.16, y0), (cx + s * 0.08, y0), (cx + s * 0.08, y0 + s * 0.56), (x1, y0 + s * 0.7), (x1, y1),
                          (x0 + s * 0.16, y1)], metal, INK, ol)
        look.fill_rounded(cv, (x0 + s * 0.1, y0, cx + s * 0.14, y0 + s * 0.16), 2, GOLD_DARK)
        look.fill_rounded(cv, (x0 + s * 0.16, y1 - s * 0.1, x1, y1), 2, dark)
        look.ellipse(cv, (x0 + s * 0.24, y0 + s * 0.28, x0 + s * 0.4, y0 + s * 0.44), fill=gem, outline=INK, width=ol * 0.6)
    elif shape == "gloves":
        look.fill_rounded(cv, (x0 + s * 0.14, y0 + s * 0.22, x1 - s * 0.14, y1 - s * 0.1), s * 0.16, metal, dark)
        look.stroke_rounded(cv, (x0 + s * 0.14, y0 + s * 0.22, x1 - s * 0.14, y1 - s * 0.1), s * 0.16, INK, ol)
        for i in range(4):
            fx = x0 + s * (0.17 + i * 0.16)
            look.fill_rounded(cv, (fx, y0 + s * 0.02 + abs(i - 1.5) * s * 0.05, fx + s * 0.13, y0 + s * 0.42), s * 0.06, metal)
            look.stroke_rounded(cv, (fx, y0 + s * 0.02 + abs(i - 1.5) * s * 0.05, fx + s * 0.13, y0 + s * 0.42), s * 0.06, INK, ol * 0.6)
        look.polygon(cv, [(x0 + s * 0.14, y0 + s * 0.5), (x0 - s * 0.02, y0 + s * 0.3), (x0 + s * 0.06, y0 + s * 0.24), (x0 + s * 0.22, y0 + s * 0.4)],
                     metal, INK, ol * 0.6)
        look.fill_rounded(cv, (x0 + s * 0.1, y1 - s * 0.22, x1 - s * 0.1, y1), 2, GOLD_DARK)
        look.ellipse(cv, (cx - s * 0.07, y0 + s * 0.52, cx + s * 0.07, y0 + s * 0.66), fill=gem, outline=INK, width=ol * 0.6)
    elif shape == "necklace":
        look.ellipse(cv, (x0 + s * 0.1, y0, x1 - s * 0.1, y1 - s * 0.25), outline=INK, width=ol * 2.4)
        look.ellipse(cv, (x0 + s * 0.1, y0, x1 - s * 0.1, y1 - s * 0.25), outline=metal, width=ol * 1.4)
        for k in range(5):
            a = math.radians(30 + k * 30)
            bx, by = cx + math.cos(a) * s * 0.4, y0 + (y1 - s * 0.25 - y0) / 2 + math.sin(a) * (y1 - s * 0.25 - y0) / 2
            look.ellipse(cv, (bx - s * 0.04, by - s * 0.04, bx + s * 0.04, by + s * 0.04), fill=GOLD_LIGHT, outline=INK, width=ol * 0.4)
        item_shape(cv, "gem_stone", (cx - s * 0.2, y1 - s * 0.4, cx + s * 0.2, y1), gem)
    elif shape == "ring":
        look.ellipse(cv, (x0 + s * 0.15, y0 + s * 0.28, x1 - s * 0.15, y1), outline=INK, width=s * 0.16)
        look.ellipse(cv, (x0 + s * 0.17, y0 + s * 0.3, x1 - s * 0.17, y1 - s * 0.02), outline=metal, width=s * 0.1)
        look.polygon(cv, [(cx - s * 0.16, y0 + s * 0.32), (cx + s * 0.16, y0 + s * 0.32), (cx + s * 0.1, y0 + s * 0.4), (cx - s * 0.1, y0 + s * 0.4)],
                     GOLD, INK, ol * 0.6)
        item_shape(cv, "gem_stone", (cx - s * 0.2, y0, cx + s * 0.2, y0 + s * 0.36), gem)
    # the tier within the quality: that many small studs along the bottom edge
    for k in range(tier):
        sx = x0 + s * 0.05 + k * s * 0.085
        look.ellipse(cv, (sx, y1 + s * 0.06, sx + s * 0.06, y1 + s * 0.12), fill=GOLD_LIGHT, outline=INK, width=0.6)


SKILL_LEVELS = ("初级", "中级", "高级", "精良", "史诗", "传说", "完美", "大师")


def skill(entry, name, value, row):
    """A skill or bond: a sign by the name, in the class colour, with the
    name's first character over it and its grade (the bracketed word of
    "英勇打击（中级）") in the corner."""
    w, h = entry["size"]
    row = row or {}
    job = int(row.get("sjob", 0) or 0)
    label = str(row.get("sname") or row.get("name") or "")
    base_name, grade = label, ""
    for open_, close in (("（", "）"), ("(", ")")):
        if open_ in label:
            base_name, grade = label.split(open_, 1)[0], label.split(open_, 1)[1].rstrip(close)
    cv = Canvas(w, h)
    # a bond's picture is its icon number's: bonds of one name with other numbers look apart
    if "jiban" in name:
        # bonds: the icon number spelled out over sign (5) and colour (8)
        n = int(value)
        seed = n % 5 * 8 + (n // 5) % 8 * 40 + (n // 40) % 8
    else:
        seed = int.from_bytes(look.rng(base_name or name).randbytes(4), "big")
    base = look.JOB.get(job, VARY[seed % len(VARY)])
    icon_back(cv, w, h, None, colour=shade(base, 0.6))
    m = w * 0.18
    kind = (seed // 8) % 5
    cx, cy = w / 2, h / 2
    glow = shade(VARY[(seed // 40) % len(VARY)], 1.3)
    if kind == 0:
        draw_flame(cv, (cx, h - m), w * 0.6, h * 0.62, glow, seed % 8)
    elif kind == 1:
        look.polygon(cv, [(cx + w * 0.08, m), (m, cy + h * 0.05), (cx, cy + h * 0.05), (cx - w * 0.08, h - m), (w - m, cy - h * 0.05), (cx, cy - h * 0.05)],
                     glow, INK, 1.5)
    elif kind == 2:
        look.ellipse(cv, (m * 0.8, m * 0.8, w - m * 0.8, h - m * 0.8), fill=rgba(glow, 110))
        icon_symbol(cv, "swords", (m, m, w - m, h - m))
    elif kind == 3:
        look.ellipse(cv, (m, m, w - m, h - m), outline=glow, width=w * 0.08)
        look.polygon(cv, look.star_points(cx, cy, w * 0.2, w * 0.08, 4), (255, 255, 220), None)
    else:
        icon_symbol(cv, "shield", (m, m, w - m, h - m), colour=glow)
    img = cv.result()
    if base_name:
        look.centre_on(img, words(base_name[:1], int(h * 0.42), "white"), w / 2, h * 0.5)
    if grade:
        t = words(grade[:1], int(h * 0.26), "gold")
        look.place(img, t, w - t.size[0] - 2, h - t.size[1] - 1)
    return img


FUNCTION_WORDS = {}


def function(entry, name, value, row):
    """A round function button: a symbol seeded from the name, with the
    function's name under it when the table row gives one."""
    w, h = entry["size"]
    cv = Canvas(w, h)
    r = look.rng(name)
    colours = list(LACQUER.values())[:6]
    digits = "".join(ch for ch in name if ch.isdigit())
    n = int(digits) if digits else r.randrange(1 << 16)
    top, bottom = colours[n % len(colours)]
    look.ellipse(cv, (3, 3, w - 3, h - 3), fill=INK)
    look.ellipse(cv, (4.5, 4.5, w - 4.5, h - 4.5), fill=GOLD)
    size = (int((w - 16) * cv.ss), int((h - 16) * cv.ss))
    layer = cv.layer()
    layer.paste(look.gradient(size, top, bottom), (int(8 * cv.ss), int(8 * cv.ss)), rounded_ellipse_mask(size))
    cv.paste(layer)
    syms = ["castle", "swords", "helmet", "bag", "map", "cup_wine", "mail", "star", "shop", "coin", "gem", "flag", "honour"]
    m = w * 0.26
    icon_symbol(cv, per_value(entry, "symbols", value) or syms[(n // len(colours)) % len(syms)], (m, m * 0.9, w - m, h - m * 1.1))
    img = cv.result()
    label = per_value(entry, "labels", value) or (row or {}).get("name") or (row or {}).get("title") or (row or {}).get("fname")
    if isinstance(label, str) and label and len(label) <= 5:
        t = words(label, int(h * 0.2), "white", w - 6, h * 0.26)
        look.centre_on(img, t, w / 2, h - t.size[1] / 2 - 2)
    return img


def slot(entry, name, value, row):
    """Item and head frames: a quality rim open in the middle, so the icon or
    head it frames shows through."""
    w, h = entry["size"]
    cv = Canvas(w, h)
    if entry.get("soul"):
        quality = {"lv": 2, "lan": 3, "zi": 4, "cheng": 5}[value]
    elif "quality" in entry:
        quality = entry["quality"]
    else:
        quality = (value or 1) - 1
    rim = look.QUALITY.get(quality, (150, 130, 100)) if quality else (150, 130, 100)
    r = w * 0.14 if not entry.get("soul") else w * 0.5
    t = max(4, min(w, h) * 0.09)
    look.stroke_rounded(cv, (0, 0, w, h), r, INK, t + 2)
    look.stroke_rounded(cv, (1.5, 1.5, w - 1.5, h - 1.5), r, shade(rim, 0.75), t)
    look.stroke_rounded(cv, (1.5, 1.5, w - 1.5, h - 1.5), r, shade(rim, 1.25), t * 0.45)
    look.stroke_rounded(cv, (1 + t, 1 + t, w - 1 - t, h - 1 - t), max(1, r - t), INK, 1.2)
    if quality >= 4 and w > 60:
        for x, y in ((9, 9), (w - 9, 9), (9, h - 9), (w - 9, h - 9)):
            look.polygon(cv, look.star_points(x, y, 5, 2, 4), shade(rim, 1.5), None)
    return cv.result()


# ---- things of their own: runes, divine beasts, banners -------------------

RUNE_LEVEL = {1: (150, 150, 150), 2: (90, 190, 80), 3: (70, 130, 230), 4: (160, 80, 210), 5: (240, 150, 40)}


def rune_stone(cv, level, box):
    """The stone of a rune: its outline tells the level (2 round, 3 a lozenge,
    4 a hexagon, 5 an eight-pointed star), its colour too."""
    x0, y0, x1, y1 = box
    cx, cy, r = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2
    colour = RUNE_LEVEL.get(level, RUNE_LEVEL[1])
    if level <= 2:
        pts = None
    elif level == 3:
        pts = [(cx, cy - r), (cx + r * 0.86, cy), (cx, cy + r), (cx - r * 0.86, cy)]
    elif level == 4:
        pts = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in range(-90, 270, 60)]
    else:
        pts = look.star_points(cx, cy, r, r * 0.72, 8, -90)
    if pts is None:
        look.ellipse(cv, (cx - r, cy - r, cx + r, cy + r), fill=shade(colour, 0.7), outline=INK, width=max(1.5, r * 0.06))
        look.ellipse(cv, (cx - r * 0.8, cy - r * 0.8, cx + r * 0.8, cy + r * 0.8), fill=colour)
    else:
        look.polygon(cv, pts, shade(colour, 0.7), INK, max(1.5, r * 0.06))
        inner = [(cx + (x - cx) * 0.8, cy + (y - cy) * 0.8) for x, y in pts]
        look.polygon(cv, inner, colour, None)
    look.ellipse(cv, (cx - r * 0.45, cy - r * 0.62, cx - r * 0.05, cy - r * 0.38), fill=(255, 255, 255, 110))
    return colour


def rune(entry, name, value, row):
    """A rune of the exchange: its kind's sign (sword, bow, fan) cut into a
    stone whose outline and colour tell its level, and a pip per level."""
    w, h = entry["size"]
    level = value if isinstance(value, int) else entry.get("level", 1)
    cv = Canvas(w, h)
    icon_back(cv, w, h, rim=RUNE_LEVEL.get(level))
    m = w * 0.12
    colour = rune_stone(cv, level, (m, m * 0.8, w - m, h - m * 1.4))
    # the sign sits in a dark hollow cut into the stone, large enough to be told at a glance
    s = w * 0.27
    cy = h * 0.45
    look.ellipse(cv, (w / 2 - s * 0.8, cy - s * 0.8, w / 2 + s * 0.8, cy + s * 0.8), fill=shade(colour, 0.45))
    icon_symbol(cv, entry["sign"], (w / 2 - s * 0.9, cy - s * 0.9, w / 2 + s * 0.9, cy + s * 0.9))
    pip = w * 0.045
    for i in range(level):
        x = w / 2 + (i - (level - 1) / 2) * pip * 2.6
        look.ellipse(cv, (x - pip, h - m * 1.15 - pip, x + pip, h - m * 1.15 + pip), fill=GOLD_LIGHT, outline=INK, width=1)
    return cv.result()


BEAST_ORB = {"bird": (210, 50, 40), "tortoise": (70, 80, 96), "tiger": (200, 200, 210), "dragon": (50, 150, 110)}


def draw_beast(cv, beast, box, colour, ink=INK):
    """The four divine beasts as emblems: the vermilion bird with spread
    wings and a long tail, the black tortoise with its shell and snake, the
    white tiger's striped face, the azure dragon coiling round a pearl."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    ol = max(1.2, w * 0.03)
    if beast == "bird":
        for sgn in (-1, 1):
            wing = [(cx, cy - h * 0.02), (cx + sgn * w * 0.48, cy - h * 0.38), (cx + sgn * w * 0.4, cy - h * 0.18),
                    (cx + sgn * w * 0.46, cy - h * 0.12), (cx + sgn * w * 0.34, cy), (cx + sgn * w * 0.38, cy + h * 0.06),
                    (cx + sgn * w * 0.12, cy + h * 0.1)]
            look.polygon(cv, wing, colour, ink, ol)
        for dx in (-0.16, 0, 0.16):
            look.line(cv, [(cx, cy + h * 0.1), (cx + dx * w * 0.6, cy + h * 0.3), (cx + dx * w * 1.6, y1 - h * 0.02)], ink, ol * 3)
            look.line(cv, [(cx, cy + h * 0.1), (cx + dx * w * 0.6, cy + h * 0.3), (cx + dx * w * 1.6, y1 - h * 0.02)], colour, ol * 1.6)
        look.ellipse(cv, (cx - w * 0.1, cy - h * 0.16, cx + w * 0.1, cy + h * 0.16), fill=colour, outline=ink, width=ol)
        look.ellipse(cv, (cx - w * 0.08, cy - h * 0.34, cx + w * 0.08, cy - h * 0.18), fill=colour, outline=ink, width=ol)
        look.polygon(cv, [(cx - w * 0.02, cy - h * 0.26), (cx + w * 0.14, cy - h * 0.24), (cx - w * 0.02, cy - h * 0.21)], (250, 190, 60), ink, ol * 0.6)
        look.polygon(cv, [(cx - w * 0.04, cy - h * 0.33), (cx - w * 0.1, cy - h * 0.46), (cx + w * 0.02, cy - h * 0.35)], colour, ink, ol * 0.8)
        look.ellipse(cv, (cx + w * 0.0, cy - h * 0.29, cx + w * 0.04, cy - h * 0.25), fill=ink)
    elif beast == "tortoise":
        for fx, fy in ((-0.3, -0.2), (0.3, -0.2), (-0.3, 0.22), (0.3, 0.22)):
            look.ellipse(cv, (cx + fx * w - w * 0.09, cy + fy * h - h * 0.07, cx + fx * w + w * 0.09, cy + fy * h + h * 0.07), fill=colour, outline=ink, width=ol)
        look.ellipse(cv, (cx - w * 0.09, y0 + h * 0.04, cx + w * 0.09, y0 + h * 0.24), fill=colour, outline=ink, width=ol)
        look.ellipse(cv, (cx - w * 0.34, cy - h * 0.26, cx + w * 0.34, cy + h * 0.3), fill=shade(colour, 0.8), outline=ink, width=ol * 1.3)
        hexes = [(0, -0.1), (-0.17, 0.02), (0.17, 0.02), (0, 0.14), (-0.17, -0.14), (0.17, -0.14)]
        for hx, hy in hexes:
            pts = [(cx + hx * w + w * 0.08 * math.cos(math.radians(a)), cy + hy * h + h * 0.07 * math.sin(math.radians(a)))
                   for a in range(0, 360, 60)]
            look.polygon(cv, pts, colour, ink, ol * 0.7)
        snake = [(cx + w * 0.42 * math.cos(math.radians(a)), cy + h * 0.04 + h * 0.4 * math.sin(math.radians(a))) for a in range(200, 470, 15)]
        look.line(cv, snake, ink, ol * 3.2)
        look.line(cv, snake, shade(colour, 1.25), ol * 1.8)
        hx, hy = snake[-1]
        look.ellipse(cv, (hx - w * 0.06, hy - h * 0.05, hx + w * 0.06, hy + h * 0.05), fill=shade(colour, 1.25), outline=ink, width=ol)
    elif beast == "tiger":
        for sgn in (-1, 1):
            look.ellipse(cv, (cx + sgn * w * 0.3 - w * 0.12, y0 + h * 0.06, cx + sgn * w * 0.3 + w * 0.12, y0 + h * 0.3), fill=colour, outline=ink, width=ol)
            look.ellipse(cv, (cx + sgn * w * 0.3 - w * 0.06, y0 + h * 0.12, cx + sgn * w * 0.3 + w * 0.06, y0 + h * 0.24), fill=(230, 150, 150))
        look.ellipse(cv, (x0 + w * 0.1, y0 + h * 0.12, x1 - w * 0.1, y1 - h * 0.06), fill=colour, outline=ink, width=ol * 1.3)
        look.ellipse(cv, (cx - w * 0.22, cy + h * 0.02, cx + w * 0.22, y1 - h * 0.1), fill=shade(colour, 1.15))
        # the 王 on its brow and the stripes of its cheeks
        for dy in (0.2, 0.27, 0.34):
            look.line(cv, [(cx - w * 0.09, y0 + h * dy), (cx + w * 0.09, y0 + h * dy)], ink, ol * 1.2)
        look.line(cv, [(cx, y0 + h * 0.2), (cx, y0 + h * 0.34)], ink, ol * 1.2)
        for sgn in (-1, 1):
            for dy in (-0.04, 0.06, 0.16):
                look.line(cv, [(cx + sgn * w * 0.4, cy + h * dy), (cx + sgn * w * 0.26, cy + h * (dy + 0.03))], ink, ol * 1.3)
            look.ellipse(cv, (cx + sgn * w * 0.16 - w * 0.06, cy - h * 0.1, cx + sgn * w * 0.16 + w * 0.06, cy - h * 0.0), fill=(250, 210, 60), outline=ink, width=ol)
        look.polygon(cv, [(cx - w * 0.07, cy + h * 0.06), (cx + w * 0.07, cy + h * 0.06), (cx, cy + h * 0.14)], (200, 90, 90), ink, ol)
        look.line(cv, [(cx - w * 0.1, cy + h * 0.24), (cx, cy + h * 0.18), (cx + w * 0.1, cy + h * 0.24)], ink, ol)
    else:  # dragon
        body = [(cx + w * 0.36 * math.sin(t * 1.6 * math.pi) * (1 - t * 0.35), y0 + h * 0.22 + t * h * 0.7) for t in [i / 16 for i in range(17)]]
        look.line(cv, body, ink, w * 0.17)
        look.line(cv, body, colour, w * 0.12)
        for i in range(2, 16, 2):
            (ax, ay), (bx, by) = body[i], body[i + 1]
            look.polygon(cv, [(ax, ay), (bx, by), ((ax + bx) / 2 - (by - ay) * 0.9, (ay + by) / 2 + (bx - ax) * 0.9)], shade(colour, 1.3), ink, ol * 0.6)
        hx, hy = body[0]
        look.ellipse(cv, (hx - w * 0.15, hy - h * 0.12, hx + w * 0.15, hy + h * 0.1), fill=colour, outline=ink, width=ol)
        for sgn in (-1, 1):
            look.line(cv, [(hx + sgn * w * 0.06, hy - h * 0.1), (hx + sgn * w * 0.12, hy - h * 0.22), (hx + sgn * w * 0.2, hy - h * 0.24)], ink, ol * 1.6)
            look.ellipse(cv, (hx + sgn * w * 0.07 - w * 0.03, hy - h * 0.05, hx + sgn * w * 0.07 + w * 0.03, hy + h * 0.01), fill=(250, 220, 80), outline=ink, width=ol * 0.6)
        look.line(cv, [(hx - w * 0.12, hy + h * 0.06), (hx - w * 0.3, hy + h * 0.12)], ink, ol)
        look.line(cv, [(hx + w * 0.12, hy + h * 0.06), (hx + w * 0.3, hy + h * 0.12)], ink, ol)
        px, py = x1 - w * 0.16, y0 + h * 0.16
        look.ellipse(cv, (px - w * 0.09, py - h * 0.09, px + w * 0.09, py + h * 0.09), fill=(255, 236, 170), outline=ink, width=ol)


BEAST_WORDS = {"朱雀": "bird", "玄武": "tortoise", "白虎": "tiger", "青龙": "dragon"}


def beast_shard(cv, kind, box):
    """A broken shard of a beast's medallion, the beast on it: its soul piece."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    base = BEAST_ORB[kind]
    shard = [(x0 + w * fx, y0 + h * fy) for fx, fy in ((0.5, 0.04), (0.9, 0.28), (0.82, 0.72), (0.56, 0.96), (0.16, 0.8), (0.08, 0.34))]
    look.polygon(cv, shard, shade(base, 0.55), INK, max(1.5, w * 0.04))
    cx, cy = x0 + w / 2, y0 + h / 2
    look.polygon(cv, [(cx + (x - cx) * 0.86, cy + (y - cy) * 0.86) for x, y in shard], base, None)
    draw_beast(cv, kind, (x0 + w * 0.18, y0 + h * 0.16, x1 - w * 0.18, y1 - h * 0.16), GOLD_LIGHT)
    look.line(cv, [(x0 + w * 0.5, y0 + h * 0.04), (x0 + w * 0.44, y0 + h * 0.3), (x0 + w * 0.52, y0 + h * 0.44)], INK, max(1, w * 0.02))


def beast(entry, name, value, row):
    """A divine beast's medallion: the beast drawn on an orb of its colour;
    "chosen" adds a gold ring, "piece" draws a broken shard of it."""
    w, h = entry["size"]
    kind = entry["beast"]
    base = BEAST_ORB[kind]
    cv = Canvas(w, h)
    if entry.get("piece"):
        beast_shard(cv, kind, (0, 0, w, h))
        return cv.result()
    ball(cv, w, h, base, 3, 1.35)
    ring_colour = GOLD_LIGHT if entry.get("chosen") else GOLD_DARK
    look.ellipse(cv, (4, 4, w - 4, h - 4), outline=ring_colour, width=max(2, w * (0.06 if entry.get("chosen") else 0.03)))
    m = w * 0.17
    draw_beast(cv, kind, (m, m, w - m, h - m), GOLD_LIGHT if kind != "tiger" else (250, 250, 245))
    look.ellipse(cv, (w * 0.26, h * 0.12, w * 0.5, h * 0.26), fill=(255, 255, 255, 90))
    return cv.result()


def banner(entry, name, value, row):
    """A page's banner: a lacquer plate in a gold border with clouds at its
    ends, the thing it offers (a symbol) and its words (its value's label,
    else "text")."""
    w, h = entry["size"]
    top, bottom = LACQUER.get(entry.get("colour", "red"))
    cv = Canvas(w, h)
    look.fill_rounded(cv, (0, 0, w, h), 0, shade(top, 0.8), shade(bottom, 0.55))
    look.stroke_rounded(cv, (3, 3, w - 3, h - 3), 8, GOLD, 4)
    look.stroke_rounded(cv, (10, 10, w - 10, h - 10), 6, GOLD_DARK, 2)
    cloud = min(h * 0.3, w * 0.12)
    for cx, cy in ((12 + cloud, 12 + cloud * 0.6), (w - 12 - cloud, h - 12 - cloud * 0.6)):
        icon_symbol(cv, "cloud", (cx - cloud, cy - cloud * 0.6, cx + cloud, cy + cloud * 0.6), colour=shade(top, 1.25))
    tall = h > w
    s = min(h * (0.34 if tall else 0.62), w * 0.3)
    if tall:
        sx, sy = w / 2, h * 0.38
    else:
        sx, sy = w * 0.2, h / 2
    look.ellipse(cv, (sx - s * 0.75, sy - s * 0.75, sx + s * 0.75, sy + s * 0.75), fill=(255, 230, 160, 70))
    icon_symbol(cv, entry.get("symbol", "gem"), (sx - s / 2, sy - s / 2, sx + s / 2, sy + s / 2))
    img = cv.result()
    if tall:
        t = words(label_of(entry, value), entry.get("fontSize", 40), entry.get("style", "gold"), w - 40, h * 0.2)
        look.centre_on(img, t, w / 2, h * 0.72)
    else:
        t = words(label_of(entry, value), entry.get("fontSize", 40), entry.get("style", "gold"), w * 0.6, h - 30)
        look.centre_on(img, t, w * 0.64, h / 2)
    return img


@symbol("packet")
def _packet(cv, box, colour):
    """A red packet: a red envelope with a gold flap, seal and a 福."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cx = (x0 + x1) / 2
    look.framed(cv, (x0 + w * 0.12, y0, x1 - w * 0.12, y1), w * 0.08, (226, 56, 40), (150, 20, 16), border=GOLD, border_dark=GOLD_DARK,
                width=max(2, w * 0.02), gloss=False)
    look.polygon(cv, [(x0 + w * 0.13, y0 + h * 0.02), (x1 - w * 0.13, y0 + h * 0.02), (cx, y0 + h * 0.36)], (200, 40, 30), GOLD, max(1.5, w * 0.015))
    r = w * 0.13
    look.ellipse(cv, (cx - r, y0 + h * 0.36 - r, cx + r, y0 + h * 0.36 + r), fill=GOLD, outline=INK, width=max(1.5, w * 0.012))
    layer = cv.layer()
    look.centre_on(layer, words("福", int(r * 1.3 * cv.ss), "red"), cx * cv.ss, (y0 + h * 0.36) * cv.ss)
    cv.paste(layer)
    for i in range(3):
        yy = y0 + h * (0.6 + i * 0.1)
        look.line(cv, [(x0 + w * 0.26, yy), (x1 - w * 0.26, yy)], (250, 200, 90), max(1, w * 0.012))


@symbol("treasure")
def _treasure(cv, box, colour):
    """An open chest heaped with diamonds."""
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    cx = (x0 + x1) / 2
    look.framed(cv, (x0 + w * 0.1, y0 + h * 0.02, x1 - w * 0.1, y0 + h * 0.34), 4, (150, 96, 52), (90, 54, 26), width=2, gloss=False)
    for gx, gy, gc in ((-0.22, 0.42, (90, 200, 240)), (0.2, 0.4, (200, 110, 240)), (0, 0.34, (120, 230, 250)),
                       (-0.08, 0.46, (250, 120, 140)), (0.1, 0.47, (120, 230, 160))):
        s = w * 0.12
        px, py = cx + gx * w, y0 + gy * h
        look.polygon(cv, [(px - s, py), (px - s * 0.5, py - s * 0.6), (px + s * 0.5, py - s * 0.6), (px + s, py), (px, py + s * 0.9)], gc, INK, 1.2)
        look.line(cv, [(px - s * 0.5, py - s * 0.6), (px, py), (px + s * 0.5, py - s * 0.6)], shade(gc, 1.4), 1)
    look.framed(cv, (x0 + w * 0.06, y0 + h * 0.5, x1 - w * 0.06, y1 - h * 0.04), 4, (176, 112, 60), (110, 66, 30), width=2.5, gloss=False)
    for xx in (x0 + w * 0.2, x1 - w * 0.2):
        look.fill_rounded(cv, (xx - w * 0.04, y0 + h * 0.5, xx + w * 0.04, y1 - h * 0.04), 1, GOLD, GOLD_DARK)
    look.fill_rounded(cv, (cx - w * 0.08, y0 + h * 0.58, cx + w * 0.08, y0 + h * 0.74), 2, GOLD_LIGHT, GOLD)
    look.ellipse(cv, (cx - w * 0.025, y0 + h * 0.63, cx + w * 0.025, y0 + h * 0.69), fill=INK)


# ---- heads and figures -----------------------------------------------------------

RARITY_RIM = {1: (170, 170, 170), 2: (80, 190, 90), 3: (70, 140, 230), 4: (180, 90, 230), 5: (250, 150, 40)}


def partner_rows():
    from names import table
    return [r for r in table("cfg_partner").values() if isinstance(r, dict)]


def partner_row(value):
    """The cfg_partner row of a picture number (picuse mod 1000; 10000 + it also serves)."""
    if value is None:
        return {}
    return next((r for r in partner_rows() if int(r.get("picuse", 0)) % 1000 == value % 1000), {})


def general_features(p):
    """A general's own look from its design row; None for no row."""
    if not p:
        return None
    return figures.general_features(int(p.get("picuse", 0)) % 1000, int(p.get("mainp", 1) or 1), int(p.get("gender", 1) or 1))


def head(entry, name, value, row):
    w, h = entry["size"]
    who = entry["who"]
    if who == "player":
        job = entry.get("job", value or 1)
        return figures.portrait_head(w, h, job, "player%d" % job, 1 if job == 1 else 2)
    if who == "general":
        p = partner_row(value)
        job, sex = int(p.get("mainp", 1) or 1), int(p.get("gender", 1) or 1)
        rim = RARITY_RIM.get(int(p.get("rare", 2) or 2), look.GOLD)
        return figures.portrait_head(w, h, job, name, sex, rim=rim, features=general_features(p))
    boss = who == "boss"
    return figures.portrait_head(w, h, 0, name, rim=(200, 60, 50) if boss else (140, 130, 110), creature_seed=figure_seed(name), boss=boss,
                                 background=(90, 40, 40) if boss else (60, 70, 60))


def figure_seed(name):
    """Heads and figures of one creature share a seed: boss_012 and boss_action_012."""
    return name.replace("_action", "").replace(".png", "")


WALKERS = {"hongwalk": (1, 1), "nvhongwalk": (1, 2), "lvwalk": (2, 1), "nv_walik": (2, 2), "nanyuwalk": (3, 1), "nvyuwalk": (3, 2)}


def figure(entry, name, value, row):
    w, h = entry["size"]
    who = entry["who"]
    if who == "monster":
        return figures.creature(w, h, figure_seed(name))
    if who == "boss":
        return figures.creature(w, h, figure_seed(name), boss=True)
    if who == "general":
        p = partner_row(value)
        return figures.person(w, h, int(p.get("mainp", 1) or 1), "stand", int(p.get("gender", 1) or 1), name, features=general_features(p))
    if who == "general_class":
        return figures.person(w, h, value, "stand", 1, "general%d" % value)
    if who == "walker":
        prefix = name.rsplit("_", 1)[0]
        job, sex = WALKERS[prefix]
        pose = ["stand", "step", "run", "step"][(value or 0) % 4]
        return figures.person(w, h, job, pose, sex, prefix)
    if who == "plunderer":
        # facing left: the right team stands as drawn, the left team is mirrored
        v = value or 0
        if entry.get("pose") == "win":
            pose = "cheer" if v % 2 else "stand"
        elif v >= entry.get("attackFrom", 1 << 30):
            pose = ("stand", "attack", "attack", "stand")[(v - entry["attackFrom"]) % 4]
        else:
            pose = ("stand", "step", "run", "step")[v % 4]
        img = figures.person(w, h, entry["job"], pose, entry.get("sex", 1), "plunder%d%d" % (entry["job"], entry.get("sex", 1)))
        return img.transpose(Image.FLIP_LEFT_RIGHT)
    if who == "camper":
        return figures.person(w, h, {4: 1, 5: 2, 6: 3}[value], "stand", 1, name)
    if who == "role":
        if isinstance(value, str):
            job, sex = (int(v) for v in value.split("_"))
        else:
            job, sex = entry.get("job", value or 1), entry.get("sex", 1)
        pose = entry.get("pose", "stand")
        if pose == "portrait":
            img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
            img.alpha_composite(look.radial((w, h), (w / 2, h * 0.5), w * 0.55, rgba(look.JOB[job], 120), rgba(look.JOB[job], 0)))
            look_ = entry.get("look")
            sex = entry.get("sex", 1 if job == 1 else 2)
            body = figures.person(w, h, job, "cheer" if job == 1 else "stand", sex, "player%d" % job,
                                  features=figures.general_features(look_, job, sex) if look_ else None)
            img.alpha_composite(body)
            return img
        look_ = entry.get("look")
        return figures.person(w, h, job, pose, sex, "player%d" % job,
                              features=figures.general_features(look_, job, sex) if look_ else None)
    return figures.person(w, h, 1, "stand", 1, name)


# ---- digits and fonts -------------------------------------------------------------

DIGIT_COLOURS = {"gold": "gold", "green": "green", "red": "red", "blue": "blue", "orange": "orange", "purple": "purple", "white": "white"}
ATLAS_COLOURS = {"num_plus_HP_2.png": "green", "num_cout_HP_2.png": "red", "num_plus_MP_2.png": "blue", "num_plus_crit_2.png": "orange"}


def filled_glyph(c, w, h, style):
    """A glyph whose ink fills a w x h cell: as tall as the cell and widened
    by the factor that makes a "0" as wide as it, so digits laid at the
    cell's pitch touch instead of standing apart (a font's digits are much
    narrower than they are tall, and their dark outline vanishes on a dark
    plate). Narrow signs such as "1" or "-" keep their proportion."""
    def inked(ch):
        # the faint edge of the drop shadow is no ink
        g = words(ch, int(h * 1.4), style)
        return g.crop(g.getchannel("A").point(lambda a: 255 if a > 160 else 0).getbbox())
    g = inked(c)
    zero = inked("0")
    k = h / zero.size[1]
    widen = max(1.0, w / (zero.size[0] * k))
    gw = min(w, max(1, int(round(g.size[0] * k * widen))))
    gh = min(h, max(1, int(round(g.size[1] * k))))
    return g.resize((gw, gh), Image.LANCZOS)


def leading_x(c, w, glyph):
    """Where a glyph's centre lies in its cell: a sign that leads a number
    ("+", "-") stands against the digits after it, the rest in the middle."""
    return w - glyph.size[0] / 2 - 1 if c in "+-" else w / 2


def digits(entry, name, value, row):
    """A character-map strip: one cell per character, each glyph centred in
    its cell, drawn from the text font with an outline ("fill": the glyph's
    ink fills its cell; "draws": what each cell shows, where the code's
    character stands for another sign)."""
    w, h = entry["size"]
    chars = entry.get("draws", entry["chars"])
    style = ATLAS_COLOURS.get(name, entry.get("colour", "white"))
    cell = w // len(chars)
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    for i, c in enumerate(chars):
        if entry.get("fill"):
            g = filled_glyph(c, cell, h, style)
            look.centre_on(img, g, cell * i + leading_x(c, cell, g), h / 2)
            continue
        g = words(c, int(h * 0.95), style, cell, h)
        look.centre_on(img, g, cell * i + cell / 2, h / 2)
    return img


def digit(entry, name, value, row):
    """One glyph centred in its box; with "fill" the glyph's own ink (not
    the font's line height) fills the box, for digits laid side by side at
    the picture's width."""
    w, h = entry["size"]
    c = entry.get("char", str(value))
    img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    if entry.get("fill"):
        g = filled_glyph(c, w, h, entry.get("colour", "white"))
        look.centre_on(img, g, leading_x(c, w, g))
        return img
    look.centre_on(img, words(c, int(h * 0.95), entry.get("colour", "white"), w, h))
    return img


# ---- effects ----------------------------------------------------------------------

def draw_flame(cv, base, w, h, colour, phase):
    """A flame standing on base (x, y), flickering with phase."""
    bx, by = base
    for layer_i, (k, col) in enumerate(((1.0, shade(colour, 0.8)), (0.7, colour), (0.4, (255, 250, 200)))):
        fw, fh = w * k * 0.5, h * k
        sway = math.sin(phase * 1.7 + layer_i) * fw * 0.25
        pts = []
        for i in range(21):
            t = i / 20
            a = math.pi * t
            x = bx - fw * math.cos(a) * (1 - t * 0.1)
            y = by - fh * 0.35 * math.sin(a)
            pts.append((x, y))
        pts = [(bx - fw, by)] + [(bx - fw * (1 - t) + sway * t * t, by - fh * t) for t in (0.3, 0.6, 0.85)] + [(bx + sway, by - fh)] + \
              [(bx + fw * (1 - t) + sway * t * t, by - fh * t) for t in (0.85, 0.6, 0.3)] + [(bx + fw, by)] + \
              [(bx + fw * 0.7, by + fh * 0.08), (bx, by + fh * 0.12), (bx - fw * 0.7, by + fh * 0.08)]
        look.polygon(cv, pts, rgba(col, 230))


def effect_colour(entry):
    return COLOURS.get(entry.get("colour", "gold"), GOLD)


def frame_phase(entry, value):
    """(t, n): the picture's place in its sequence, 0 at the first frame, 1 at the last."""
    if "frame" in entry:
        return entry["frame"] / 10, 10
    vals = entry.get("values")
    if isinstance(vals, list) and isinstance(value, int):
        first, last = vals
        n = max(1, last - first)
        return (value - first) / n, n + 1
    return 0.5, 1


def effect(entry, name, value, row):
    w, h = entry["size"]
    kind = entry["effect"]
    col = effect_colour(entry)
    t, n = frame_phase(entry, value)
    cv = Canvas(w, h, 2)
    S = cv.ss
    cx, cy = w / 2, h / 2
    r = look.rng(name.rsplit("_", 1)[0])
    if kind == "ring":
        rad = min(w, h) * (0.15 + 0.33 * t)
        a = int(255 * (1 - t * 0.8))
        cv.paste(look.radial(cv.img.size, (cx * S, cy * S), rad * 1.15 * S, rgba(shade(col, 1.3), int(a * 0.35)), rgba(col, 0)))
        look.ellipse(cv, (cx - rad, cy - rad, cx + rad, cy + rad), outline=rgba(shade(col, 1.2), a), width=max(2, min(w, h) * 0.06 * (1 - t * 0.6)))
    elif kind == "glow":
        pulse = 0.75 + 0.25 * math.sin(t * math.pi * 2)
        peak = entry.get("alpha", 210)
        cv.paste(look.radial(cv.img.size, (cx * S, cy * S), min(w, h) / 2 * S * (0.8 + 0.2 * pulse), rgba(shade(col, 1.4), int(peak * pulse)),
                             rgba(col, 0)))
    elif kind == "burst":
        a = 1 - t
        cv.paste(look.radial(cv.img.size, (cx * S, cy * S), min(w, h) / 2 * S * (0.3 + 0.7 * t), rgba(shade(col, 1.6), int(240 * a)), rgba(col, 0)))
        for i in range(12):
            ang = i * math.pi / 6 + r.random() * 0.3
            r0, r1 = min(w, h) * (0.1 + 0.3 * t), min(w, h) * (0.2 + 0.3 * t)
            look.line(cv, [(cx + r0 * math.cos(ang), cy + r0 * math.sin(ang)), (cx + r1 * math.cos(ang), cy + r1 * math.sin(ang))],
                      rgba(shade(col, 1.3), int(255 * a)), max(1.5, min(w, h) * 0.03))
    elif kind == "sparkle" or kind == "gather":
        # "inner": the share of the way out that stays clear, round what the
        # stars are set on.
        inner = entry.get("inner", 0)
        for i in range(10):
            ang = i * 0.63 + r.random()
            reach = (t if kind == "sparkle" else 1 - t) * (0.5 + r.random() * 0.5)
            dist = min(w, h) * 0.45 * (inner + (1 - inner) * reach)
            x, y = cx + dist * math.cos(ang), cy + dist * math.sin(ang)
            s = min(w, h) * 0.07 * (1 - abs(t - 0.5))
            look.polygon(cv, look.star_points(x, y, s * 1.6, s * 0.4, 4), rgba(shade(col, 1.3), int(255 * (1 - t * 0.5))))
    elif kind == "twinkle":
        s = min(w, h) * 0.48 * (0.5 + 0.5 * math.sin(t * math.pi))
        cv.paste(look.radial(cv.img.size, (cx * S, cy * S), s * S, rgba((255, 255, 255), 200), rgba(col, 0)))
        look.polygon(cv, look.star_points(cx, cy, s, s * 0.22, 4), rgba((255, 255, 240), 255))
    elif kind == "flame":
        draw_flame(cv, (cx, h * 0.95), w * 0.9, h * 0.85, col if entry.get("colour") != "blue" else (90, 170, 255), (value or 1) + t * 3)
    elif kind == "flash" and entry.get("soft"):
        # a glow that eases out at its rim and fades over its frames, so what it plays over still reads
        cv.paste(look.radial(cv.img.size, (cx * S, cy * S), min(w, h) / 2 * S, rgba(shade(col, 1.3), int(170 * (1 - t * 0.7))), rgba(col, 0)))
    elif kind == "flash":
        look.ellipse(cv, (2, 2, w - 2, h - 2), fill=rgba(col, 150))
    elif kind == "flash_bar":
        look.fill_rounded(cv, (0, 0, w, h), h / 2, rgba(col, 160), rgba(col, 60))
    elif kind in ("beam", "pillar") and entry.get("soft"):
        # light brightest along its middle line, easing out to both sides; a rising pillar fades as it plays
        peak = 120 if kind == "beam" else int(150 * (1 - t * 0.6))
        across = Image.new("L", (cv.img.size[0], 1))
        for x in range(cv.img.size[0]):
            across.putpixel((x, 0), int(peak * max(0.0, 1 - abs(x / max(1, cv.img.size[0] - 1) * 2 - 1)) ** 1.5))
        alpha = across.resize(cv.img.size)
        if kind == "pillar":
            alpha = ImageChops.multiply(alpha, look.gradient(cv.img.size, (90, 90, 90), (255, 255, 255)).getchannel("R"))
        layer = Image.new("RGBA", cv.img.size, rgba(shade(col, 1.4)))
        layer.putalpha(alpha)
        cv.paste(layer)
    elif kind == "beam":
        cv.paste(look.gradient(cv.img.size, rgba(col, 0), rgba(col, 0)))
        band = look.gradient((cv.img.size[0], cv.img.size[1]), rgba(col, 0), rgba(shade(col, 1.5), 230), horizontal=False)
        mid = look.gradient((cv.img.size[0], cv.img.size[1] // 2), rgba(col, 0), rgba(shade(col, 1.6), 220))
        cv.paste(Image.new("RGBA", cv.img.size, (0, 0, 0, 0)))
        layer = cv.layer()
        layer.paste(mid, (0, 0))
        layer.paste(mid.transpose(Image.FLIP_TOP_BOTTOM), (0, cv.img.size[1] // 2))
        cv.paste(layer)
        del band
    elif kind == "streaks":
        for i in range(14):
            y = h * r.random()
            if entry.get("rim"):
                # Along the top and bottom edges, clear of what is framed.
                y = h * (y / h * 0.08 + (0.92 if i % 2 else 0))
            x0 = (r.random() * 1.4 - 0.4 + t * 0.6) * w
            ln = w * (0.2 + r.random() * 0.3)
            look.line(cv, [(x0, y), (x0 + ln, y)], rgba(shade(col, 1.4), int(200 * (1 - abs(t - 0.5)))), max(1.5, h * 0.02))
    elif kind == "rays":
        spin = t * math.pi / 6
        # "inner": the share of the way out that stays clear, round what the
        # light is set on; such rays have no bright core.
        r0 = min(w, h) / 2 * entry.get("inner", 0)
        for i in range(16):
            a0 = i * math.pi / 8 + spin
            pts = [(cx + r0 * math.cos(a0 + d), cy + r0 * math.sin(a0 + d)) for d in (0.09, -0.09)] if r0 else [(cx, cy)]
            pts += [(cx + w * math.cos(a0 - 0.09), cy + w * math.sin(a0 - 0.09)), (cx + w * math.cos(a0 + 0.09), cy + w * math.sin(a0 + 0.09))]
            look.polygon(cv, pts, rgba(shade(col, 1.3), 70))
        if not r0:
            cv.paste(look.radial(cv.img.size, (cx * S, cy * S), min(w, h) * 0.45 * S, rgba((255, 250, 220), 200), rgba(col, 0)))
    elif kind == "wave":
        layer = cv.layer()
        d = ImageDraw.Draw(layer)
        for k, (level, alpha) in enumerate(((0.45, 200), (0.5, 255))):
            pts = [(0, h * S)]
            for x in range(0, w + 1, 2):
                y = h * level + math.sin((x / w + t + k * 0.3) * math.pi * 2) * h * 0.05
                pts.append((x * S, y * S))
            pts.append((w * S, h * S))
            d.polygon(pts, fill=rgba(shade(col, 1.0 - k * 0.2), alpha))
        cv.paste(layer)
    elif kind == "wobble":
        ang = math.sin(t * math.pi * 2) * 12
        inner = Canvas(w, h)
        icon_symbol(inner, entry.get("symbol", "horn"), (w * 0.05, h * 0.05, w * 0.95, h * 0.95))
        return inner.result().rotate(ang, resample=Image.BICUBIC)
    elif kind == "finger":
        dy = (1 - abs(math.sin(t * math.pi))) * h * 0.12
        hand = [(w * 0.45, h * 0.05 + dy), (w * 0.58, h * 0.05 + dy), (w * 0.58, h * 0.45 + dy), (w * 0.8, h * 0.5 + dy), (w * 0.8, h * 0.9 + dy),
                (w * 0.35, h * 0.9 + dy), (w * 0.3, h * 0.6 + dy), (w * 0.45, h * 0.58 + dy)]
        look.polygon(cv, hand, (255, 236, 210), INK, 2)
    elif kind == "coin_spin":
        squash = abs(math.cos(t * math.pi))
        look.ellipse(cv, (cx - w * 0.4 * max(0.15, squash), cy - h * 0.4, cx + w * 0.4 * max(0.15, squash), cy + h * 0.4), fill=(250, 200, 60),
                     outline=INK, width=2)
        if squash > 0.4:
            look.fill_rounded(cv, (cx - w * 0.08 * squash, cy - h * 0.12, cx + w * 0.08 * squash, cy + h * 0.12), 1, (170, 110, 20))
    elif kind in ("box_bounce", "box_open"):
        lift = (1 - t) * h * 0.25 if kind == "box_bounce" else 0
        open_ = t if kind == "box_open" else 0
        y1 = h * 0.9 - lift
        look.framed(cv, (w * 0.15, y1 - h * 0.4, w * 0.85, y1), 4, (170, 100, 50), (110, 60, 30), width=2, gloss=False)
        lid_y = y1 - h * 0.4 - open_ * h * 0.25
        look.framed(cv, (w * 0.12, lid_y - h * 0.18, w * 0.88, lid_y + 2), 5, (200, 120, 60), (140, 80, 40), width=2)
        look.fill_rounded(cv, (cx - w * 0.06, y1 - h * 0.44, cx + w * 0.06, y1 - h * 0.3), 1, GOLD_LIGHT)
        if open_ > 0:
            cv.paste(look.radial(cv.img.size, (cx * S, (y1 - h * 0.45) * S), w * 0.4 * S * open_, (255, 240, 160, 220), (255, 240, 160, 0)))
    elif kind == "arrow":
        look.line(cv, [(w * 0.05, cy), (w * 0.8, cy)], (170, 120, 60), h * 0.15)
        look.polygon(cv, [(w * 0.75, cy - h * 0.3), (w, cy), (w * 0.75, cy + h * 0.3)], (220, 226, 236), INK, 1)
        look.polygon(cv, [(w * 0.02, cy - h * 0.35), (w * 0.15, cy), (w * 0.02, cy + h * 0.35)], shade(col, 1.2))
        cv.paste(look.radial(cv.img.size, (cx * S, cy * S), w * 0.5 * S, rgba(col, 90), rgba(col, 0)))
    elif kind == "clash":
        # crossed swords over a glow that flares as the frames run; the first frame is the still picture
        flare = math.sin(t * math.pi)
        cv.paste(look.radial(cv.img.size, (cx * S, cy * S), min(w, h) * (0.45 + 0.15 * flare) * S,
                             rgba(shade(col, 1.3), int(150 + 90 * flare)), rgba(col, 0)))
        side = min(w, h) * 0.8
        icon_symbol(cv, "swords", (cx - side / 2, cy - side / 2, cx + side / 2, cy + side / 2))
    elif kind == "slash":
        sweep = t * math.pi * 0.9
        look.ellipse(cv, (w * 0.1, h * 0.1, w * 0.9, h * 0.9), outline=rgba(shade(col, 1.4), int(255 * (1 - t * 0.7))), width=w * 0.06)
        layer = cv.layer()
        ImageDraw.Draw(layer).pieslice([0, 0, w * S, h * S], math.degrees(sweep) - 200, math.degrees(sweep) - 110, fill=(0, 0, 0, 0))
        cv.paste(layer)
    elif kind == "bolt":
        x, y = cx + (r.random() - 0.5) * w * 0.2, 0
        pts = [(x, y)]
        while y < h:
            y += h * 0.12
            x += (r.random() - 0.5) * w * 0.3
            pts.append((x, y))
        a = int(255 * (1 - abs(t - 0.3)))
        look.line(cv, pts, rgba(shade(col, 1.3), a), w * 0.05)
        look.line(cv, pts, rgba((255, 255, 255), a), w * 0.02)
    elif kind == "taiji":
        look.ellipse(cv, (2, 2, w - 2, h - 2), fill=rgba((255, 255, 255), 230), outline=rgba(col), width=3)
        layer = cv.layer()
        d = ImageDraw.Draw(layer)
        d.pieslice([2 * S, 2 * S, (w - 2) * S, (h - 2) * S], 90, 270, fill=rgba(shade(col, 0.5), 230))
        d.ellipse([(cx - w * 0.24) * S, 2 * S, (cx + w * 0.24) * S, cy * S], fill=rgba((255, 255, 255), 230))
        d.ellipse([(cx - w * 0.24) * S, cy * S, (cx + w * 0.24) * S, (h - 2) * S], fill=rgba(shade(col, 0.5), 230))
        cv.paste(layer)
    elif kind == "trigram":
        for i in range(3):
            y = h * (0.2 + i * 0.3)
            if (value or 1) + i & 1:
                look.fill_rounded(cv, (w * 0.1, y - h * 0.08, w * 0.9, y + h * 0.08), 2, rgba(col))
            else:
                look.fill_rounded(cv, (w * 0.1, y - h * 0.08, w * 0.44, y + h * 0.08), 2, rgba(col))
                look.fill_rounded(cv, (w * 0.56, y - h * 0.08, w * 0.9, y + h * 0.08), 2, rgba(col))
    elif kind == "pillar":
        cv.paste(look.gradient(cv.img.size, rgba(col, 0), rgba(col, 200), horizontal=False))
        layer = cv.layer()
        layer.paste(look.gradient((int(w * S * 0.4), h * S), rgba((255, 220, 200), 0), rgba((255, 220, 200), 200)), (int(w * S * 0.3), 0))
        cv.paste(layer)
    elif kind == "stamp":
        k = 1.6 - 0.6 * min(1, t * 2)
        a = int(255 * min(1, t * 3))
        img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        st = Canvas(w, h)
        look.stroke_rounded(st, (w * 0.15, h * 0.08, w * 0.85, h * 0.92), 10, (220, 40, 30), 4, a)
        s_img = st.result()
        t_img = words(entry.get("text", "完成"), int(h * 0.6 * k), "red", int(w * 0.8 * k), int(h * 0.9 * k))
        look.centre_on(s_img, t_img)
        img.alpha_composite(s_img)
        return img.rotate(-12, resample=Image.BICUBIC)
    elif kind == "mark":
        marks = ["!", "?", "…", "♪", "!", "?", "…", "♪", "!"]
        img = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        look.centre_on(img, words(marks[((value or 1) - 1) % len(marks)], int(h * 0.8), "white", w, h))
        return img
    elif kind == "crow":
        flap = math.sin(t * math.pi * 2)
        look.ellipse(cv, (w * 0.3, h * 0.4, w * 0.7, h * 0.7), fill=(30, 26, 34))
        look.ellipse(cv, (w * 0.62, h * 0.35, w * 0.82, h * 0.55), fill=(30, 26, 34))
        look.polygon(cv, [(w * 0.8, h * 0.42), (w * 0.95, h * 0.47), (w * 0.8, h * 0.5)], (220, 180, 60))
        for sgn in (-1, 1):
            look.polygon(cv, [(w * 0.35, h * 0.5), (w * 0.6, h * 0.5), (w * (0.45 + sgn * 0.05), h * (0.5 - 0.45 * flap * sgn))], (40, 34, 44))
    elif kind == "drop":
        y = h * (0.2 + 0.6 * t)
        look.ellipse(cv, (cx - w * 0.15, y - h * 0.15, cx + w * 0.15, y + h * 0.15), fill=(240, 240, 230), outline=INK)
    elif kind == "dots":
        for i in range(3):
            x = w * (0.2 + i * 0.3)
            look.ellipse(cv, (x - h * 0.3, cy - h * 0.3, x + h * 0.3, cy + h * 0.3), fill=(255, 255, 255, 230))
    img = cv.result()
    if kind == "flame" and "alpha" in entry:
        # A flame that burns over words lets them read through it.
        img.putalpha(img.getchannel("A").point(lambda a: a * entry["alpha"] // 255))
    return img


# ---- bitmap fonts and sheets --------------------------------------------------------

def font_chars():
    """Characters the bitmap fonts carry: printable ASCII, and every
    character of the text tables and of the code's own Chinese literals."""
    import glob
    import json
    from names import ROOT, code_files
    chars = set(chr(c) for c in range(32, 127))
    for path in glob.glob(f"{ROOT}/res/language/*.json"):
        with open(path, encoding="utf-8") as f:
            for v in json.load(f).values():
                chars |= set(str(v))
    for path in code_files():
        with open(path, encoding="utf-8") as f:
            chars |= set(c for c in f.read() if ord(c) > 0x2e80)
    return sorted(c for c in chars if c.isprintable() and c not in "\u3000")


def font(entry, name, value, row):
    """-> (page image, .fnt text): a bitmap font of the text font with an
    outline, glyphs packed in rows."""
    size = entry["fontSize"]
    style = entry.get("colour", "white")
    width = entry["size"][0]
    glyphs = []
    for c in font_chars():
        if c == " ":
            glyphs.append((c, None))
            continue
        glyphs.append((c, words(c, size, style, spacing=0)))
    asc, desc = look.font(size).getmetrics()
    pad = max(2, size // 12) + 3
    line_h = asc + desc + pad * 2
    x = y = 0
    rows_h = line_h
    places = []
    for c, g in glyphs:
        gw = g.size[0] if g else size // 3
        if x + gw > width:
            x, y = 0, y + rows_h
        places.append((c, g, x, y, gw))
        x += gw + 1
    height = y + rows_h
    page = Image.new("RGBA", (width, height), (0, 0, 0, 0))
    stem = name[:-4]
    lines = ['info face="%s" size=%d bold=0 italic=0 charset="" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing=1,1' % (stem, size),
             "common lineHeight=%d base=%d scaleW=%d scaleH=%d pages=1 packed=0" % (asc + desc, asc, width, height),
             'page id=0 file="%s.png"' % stem, "chars count=%d" % len(places)]
    for c, g, gx, gy, gw in places:
        if g:
            page.alpha_composite(g, (gx, gy))
            gh = g.size[1]
        else:
            gh = 0
        lines.append("char id=%d x=%d y=%d width=%d height=%d xoffset=%d yoffset=%d xadvance=%d page=0 chnl=15" %
                     (ord(c), gx, gy, gw if g else 0, gh, -pad, -pad, max(1, gw - 2 * pad) if g else gw))
    return page, "\n".join(lines) + "\n"


def sheet(entry, name, drawn):
    """-> (page image, .plist text) holding the frames of the named
    sequences, each drawn by its own entry."""
    from names import expand
    frames = []
    for pattern in entry["frames"]:
        source = next(e for e, _, _ in drawn.values() if e.get("pattern") == pattern)
        for fname, v, r in expand(source):
            frames.append((fname, KINDS[source["kind"]](source, fname, v, r)))
    w = entry["size"][0]
    x = y = row_h = 0
    places = []
    for fname, img in frames:
        if x + img.size[0] > w:
            x, y, row_h = 0, y + row_h, 0
        places.append((fname, img, x, y))
        x += img.size[0]
        row_h = max(row_h, img.size[1])
    page = Image.new("RGBA", (w, y + row_h), (0, 0, 0, 0))
    body = []
    for fname, img, px, py in places:
        page.alpha_composite(img, (px, py))
        fw, fh = img.size
        body.append("<key>%s</key><dict><key>x</key><integer>%d</integer><key>y</key><integer>%d</integer><key>width</key><integer>%d</integer>"
                    "<key>height</key><integer>%d</integer><key>offsetX</key><real>0</real><key>offsetY</key><real>0</real>"
                    "<key>originalWidth</key><integer>%d</integer><key>originalHeight</key><integer>%d</integer></dict>"
                    % (fname, px, py, fw, fh, fw, fh))
    plist = ('<?xml version="1.0" encoding="UTF-8"?>\n<plist version="1.0"><dict><key>frames</key><dict>\n' + "\n".join(body) +
             '\n</dict><key>metadata</key><dict><key>format</key><integer>0</integer><key>textureFileName</key><string>%s</string>'
             '</dict></dict></plist>\n' % name)
    return page, plist


# ---- the camp --------------------------------------------------------------------

YARD_SEASONS = {  # sky top and bottom, the ground from far to near
    "xia": ((110, 180, 235), (214, 236, 226), [(100, 164, 84), (84, 146, 68), (70, 128, 56)]),
    "chun": ((150, 204, 244), (238, 242, 218), [(150, 196, 106), (128, 180, 90), (108, 164, 78)]),
    "dong": ((34, 44, 84), (96, 106, 146), [(204, 212, 226), (184, 194, 212), (164, 176, 196)]),
    "qiu": ((214, 140, 76), (250, 212, 152), [(174, 114, 54), (154, 94, 42), (134, 78, 36)]),
    "night": ((14, 16, 38), (52, 46, 72), [(42, 54, 46), (34, 46, 38), (28, 38, 32)]),
    "map": ((198, 172, 122), (216, 192, 142), [(192, 162, 112), (178, 148, 98)]),
}
YARD_GRASS = {"xia": ((84, 146, 68), (60, 120, 48)), "chun": ((128, 180, 90), (100, 160, 70)),
              "dong": ((190, 200, 216), (150, 162, 186)), "qiu": ((154, 96, 44), (120, 70, 30))}


def camp_yard(w, h, name, season):
    """The camp panel's ground: sky, hills and a trodden yard behind a palisade."""
    top, bottom, ground = YARD_SEASONS[season]
    img = sky_and_hills(w, h, name, top, bottom, ground, horizon=0.26, stars=season in ("night", "dong"))
    d = ImageDraw.Draw(img)
    r = look.rng(name + "yard")
    if season == "map":
        # a chart: hills drawn in ink, a winding road and dotted paths
        for _ in range(14):
            x, y = r.randrange(w), r.randrange(int(h * 0.1), h)
            d.polygon([(x - 26, y), (x, y - 30), (x + 26, y)], outline=(110, 80, 50), fill=(170, 140, 90))
        for x in range(0, w, 14):
            y = h * 0.5 + math.sin(x / w * 9) * h * 0.18
            d.ellipse([x - 2, y - 2, x + 2, y + 2], fill=(120, 60, 40))
        return look.grain(img, name, 8)
    yard = (176, 146, 100) if season != "dong" else (226, 230, 238)
    if season == "night":
        yard = (74, 60, 44)
    d.ellipse([-w * 0.2, h * 0.42, w * 1.2, h * 1.3], fill=yard)
    py = h * 0.3
    wood = (120, 80, 46) if season != "night" else (60, 42, 30)
    for x in range(-10, w + 20, 16):
        peak = py - 30 - (x * 7 % 9)
        d.polygon([(x, py), (x, peak + 6), (x + 6, peak), (x + 12, peak + 6), (x + 12, py)], fill=wood, outline=rgba(INK))
    d.rectangle([0, py - 18, w, py - 13], fill=shade(wood, 0.75))
    if season == "dong":
        for _ in range(180):
            x, y = r.randrange(w), r.randrange(h)
            d.ellipse([x, y, x + 3, y + 3], fill=(255, 255, 255, 220))
    elif season == "qiu":
        for _ in range(90):
            x, y = r.randrange(w), r.randrange(int(h * 0.35), h)
            d.ellipse([x, y, x + 6, y + 4], fill=(220, 100 + r.randrange(80), 30, 230))
    elif season == "night":
        for _ in range(5):
            tx, ty = 60 + r.randrange(w - 120), int(h * (0.36 + r.random() * 0.1))
            d.polygon([(tx - 40, ty), (tx, ty - 36), (tx + 40, ty)], fill=(70, 60, 80), outline=rgba(INK))
    else:
        for _ in range(200):
            x, y = r.randrange(w), r.randrange(int(h * 0.32), h)
            d.line([(x, y), (x + r.randrange(-2, 3), y - r.randrange(4, 9))], fill=rgba(shade(ground[-1], 0.8), 200), width=2)
    return look.grain(img, name, 6)


BARRACK_ROOFS = {1: (190, 60, 46), 2: (60, 110, 190), 3: (70, 150, 80), 4: (140, 80, 170)}


def barracks(cv, w, h, entry, value):
    """A wooden barracks with a flag, grey while not built or upgrading; the
    frames of its animation (the first is the still picture) send a glint
    along the roof."""
    n = entry.get("barrack", 1)
    grey = entry.get("grey", False)
    roof = BARRACK_ROOFS[n]
    wall = (176, 124, 74)
    if grey:
        roof, wall = (130, 130, 134), (150, 150, 152)
    base = h * 0.92
    top = base - h * 0.5
    peak = top - h * 0.3
    look.ellipse(cv, (w * 0.06, base - h * 0.08, w * 0.94, base + h * 0.06), fill=(0, 0, 0, 70))
    look.framed(cv, (w * 0.16, top, w * 0.84, base), 3, shade(wall, 1.1), shade(wall, 0.8), width=1.5, gloss=False)
    look.fill_rounded(cv, (w * 0.43, base - h * 0.22, w * 0.57, base), 2, shade(wall, 0.5))
    for x in (0.25, 0.66):
        look.fill_rounded(cv, (w * x, top + h * 0.1, w * (x + 0.09), top + h * 0.2), 1, shade(wall, 0.45))
    look.polygon(cv, [(w * 0.08, top + 4), (w * 0.5, peak), (w * 0.92, top + 4)], roof, INK, 1.5)
    look.line(cv, [(w * 0.5, peak), (w * 0.5, peak - h * 0.12)], INK, 2)
    look.polygon(cv, [(w * 0.5, peak - h * 0.12), (w * 0.68, peak - h * 0.08), (w * 0.5, peak - h * 0.04)],
                 GOLD if not grey else (190, 190, 190))
    t, frames = frame_phase(entry, value) if entry.get("state") == "anim" else (0, 1)
    if frames > 1 and t > 0:
        gx = w * (0.1 + 0.8 * t)
        gy = top - (top - peak) * max(0, 1 - abs(gx - w * 0.5) / (w * 0.42))
        cv.paste(look.radial(cv.img.size, (gx * cv.ss, gy * cv.ss), w * 0.12 * cv.ss, (255, 250, 210, 230), (255, 250, 210, 0)))
    return cv.result()


KINDS = {
    "background": background, "ground": ground, "scenery": scenery, "logo": logo, "panel": panel, "button": button, "tab": tab,
    "glyph": glyph, "title": title, "general_name": general_name, "general_card": general_card, "text": text, "skill_name": skill_name, "loading_word": loading_word, "badge": badge, "bar": bar,
    "check": check, "orb": orb, "ring": ring, "mask": mask, "shadow": shadow, "aura": aura, "card": card, "bubble": bubble, "icon": icon,
    "item": item, "equip": equip, "skill": skill, "function": function, "slot": slot, "head": head, "figure": figure,
    "digits": digits, "digit": digit, "effect": effect, "rune": rune, "beast": beast, "banner": banner,
}
