"""People and creatures of the art set: heroes by class, generals, monsters
and bosses, as whole figures (for the battle field and the portraits) and as
heads (for cards and icons). One drawing rule each, varied by a seed."""

import math

from PIL import Image, ImageDraw

import look
from look import Canvas, mix, rgba, shade

SKIN = [(250, 214, 178), (236, 190, 150), (214, 166, 126)]
HAIR = [(40, 30, 26), (70, 44, 28), (24, 24, 30), (120, 70, 40), (200, 200, 210)]


def person_colours(job, seed, sex=1, features=None):
    if features:
        body = features["body"]
        return {"body": body, "dark": shade(body, 0.55), "skin": features["skin"], "hair": features["hair"], "trim": features["trim"],
                "metal": (196, 204, 214), "sex": sex, "gear": features["gear"], "beard": features["beard"], "weapon": features["weapon"]}
    r = look.rng(seed)
    body = look.JOB.get(job, (150, 120, 90))
    if sex == 2:
        body = shade(body, 1.25)
    return {
        "body": body,
        "dark": shade(body, 0.55),
        "skin": SKIN[r.randrange(len(SKIN))],
        "hair": HAIR[r.randrange(len(HAIR))] if sex == 1 else HAIR[r.randrange(2)],
        "trim": look.GOLD,
        "metal": (196, 204, 214),
        "sex": sex,
    }


# What sets one general apart: headgear, beard, face, hair, robe, weapon.
HEADGEAR = {1: ["helmet", "plume", "band", "knot", "crown"], 2: ["band", "knot", "plume", "hood", "helmet"],
            3: ["hat", "knot", "crown", "hood", "band"]}
HEADGEAR_FEMALE = ["bun", "long", "pins", "band", "hood"]
BEARDS = [None, "short", "long", "goatee", "full"]
WEAPONS = {1: ["sword", "spear", "halberd", "axe", "glaive"], 2: ["bow", "crossbow", "bow", "crossbow", "bow"],
           3: ["fan", "staff", "book", "fan", "staff"]}
FACES = [(250, 214, 178), (236, 190, 150), (214, 166, 126), (196, 120, 96), (150, 110, 90)]
ROBES = [(200, 64, 48), (62, 160, 74), (70, 96, 210), (150, 80, 190), (220, 150, 40), (60, 150, 160), (170, 60, 110),
         (110, 110, 120), (230, 220, 200), (40, 44, 60)]
TRIMS = [look.GOLD, (220, 220, 230), (230, 80, 60), (90, 200, 230)]


def general_features(number, job, sex):
    """The look of the general whose design id is number. Every general of
    the tables gets a combination of its own: the id, scrambled by a
    multiplier prime to the number of combinations (so still one to one), is
    spelled out in mixed radix over the features; neighbouring ids differ in
    most of them."""
    n = int(number)
    gear = HEADGEAR_FEMALE if sex == 2 else HEADGEAR[job]
    parts = (("robe", len(ROBES)), ("gear", len(gear)), ("face", len(FACES)), ("trim", len(TRIMS)), ("hair", len(HAIR)))
    combinations = math.prod(count for _, count in parts)
    k, i = n * 7919 % combinations, {}
    for key, count in parts:
        i[key], k = k % count, k // count
    r = look.rng("general%d" % n)
    weapon = WEAPONS[job][(n // 3 + r.randrange(5)) % 5]
    beard = None if sex == 2 else BEARDS[(n * 7 + r.randrange(5)) % 5]
    face = FACES[i["face"]] if sex == 1 else FACES[i["face"] % 2]
    return {"gear": gear[i["gear"]], "beard": beard, "skin": face, "hair": HAIR[i["hair"]] if sex == 1 else HAIR[i["hair"] % 4],
            "body": mix(ROBES[i["robe"]], look.JOB[job], 0.3), "trim": TRIMS[i["trim"]], "weapon": weapon}


def _limb(cv, a, b, width, colour):
    look.line(cv, [a, b], look.INK, width + 2)
    look.line(cv, [a, b], colour, width)


def weapon(cv, job, hand, angle, length, c):
    """Sword (1), bow (2) or fan staff (3) held at hand, pointing at angle (degrees, 0 = up)."""
    x, y = hand
    a = math.radians(angle)
    tip = (x + length * math.sin(a), y - length * math.cos(a))
    kind = c.get("weapon")
    if kind in ("spear", "halberd", "glaive", "axe", "crossbow", "book", "staff") or (kind == "fan" and job == 3):
        long_weapon(cv, kind, hand, angle, length, c)
        return
    if job == 1:
        _limb(cv, hand, tip, max(2, length * 0.09), c["metal"])
        guard = math.radians(angle + 90)
        g = length * 0.16
        look.line(cv, [(x - g * math.sin(guard), y + g * math.cos(guard)), (x + g * math.sin(guard), y - g * math.cos(guard))],
                  look.GOLD_DARK, max(2, length * 0.07))
    elif job == 2:
        look.line(cv, [(x, y - length * 0.55), (x + length * 0.22, y), (x, y + length * 0.55)], look.WOOD_LIGHT, max(2, length * 0.07))
        look.line(cv, [(x, y - length * 0.55), (x, y + length * 0.55)], (230, 230, 230), 1)
    else:
        _limb(cv, hand, tip, max(2, length * 0.06), look.WOOD_LIGHT)
        look.ellipse(cv, (tip[0] - length * 0.12, tip[1] - length * 0.12, tip[0] + length * 0.12, tip[1] + length * 0.12),
                     fill=(120, 200, 255), outline=look.INK, width=1)


def long_weapon(cv, kind, hand, angle, length, c):
    """The generals' own weapons: pole arms reach past the head."""
    x, y = hand
    a = math.radians(angle)
    if kind in ("spear", "halberd", "glaive", "axe"):
        L = length * (1.6 if kind != "axe" else 1.25)
        butt = (x - L * 0.3 * math.sin(a), y + L * 0.3 * math.cos(a))
        tip = (x + L * 0.7 * math.sin(a), y - L * 0.7 * math.cos(a))
        _limb(cv, butt, tip, max(2, length * 0.07), look.WOOD_LIGHT)
        n = (math.cos(a), math.sin(a))  # across the shaft
        d = (math.sin(a), -math.cos(a))  # along it
        def at(t, u):
            return (tip[0] + d[0] * t * length + n[0] * u * length, tip[1] + d[1] * t * length + n[1] * u * length)
        if kind == "spear":
            look.polygon(cv, [at(-0.12, -0.07), at(0.2, 0), at(-0.12, 0.07)], c["metal"], look.INK, 1)
            look.line(cv, [at(-0.14, -0.08), at(-0.14, 0.08)], (220, 50, 40), max(2, length * 0.08))
        elif kind == "halberd":
            look.polygon(cv, [at(-0.05, -0.05), at(0.22, 0), at(-0.05, 0.05)], c["metal"], look.INK, 1)
            look.polygon(cv, [at(-0.08, 0.04), at(-0.2, 0.26), at(0.04, 0.24), at(0.0, 0.04)], c["metal"], look.INK, 1)
            look.polygon(cv, [at(-0.08, -0.04), at(-0.16, -0.2), at(0.0, -0.18), at(0.0, -0.04)], c["metal"], look.INK, 1)
        elif kind == "glaive":
            look.polygon(cv, [at(-0.1, -0.05), at(0.08, -0.12), at(0.3, -0.02), at(0.0, 0.06)], c["metal"], look.INK, 1)
            look.line(cv, [at(-0.1, -0.06), at(-0.1, 0.06)], look.GOLD, max(2, length * 0.06))
        else:
            look.polygon(cv, [at(-0.2, 0.03), at(-0.3, 0.3), at(0.06, 0.3), at(0.0, 0.03)], c["metal"], look.INK, 1)
        return
    if kind == "crossbow":
        look.line(cv, [(x - length * 0.2, y), (x + length * 0.55, y)], look.WOOD_LIGHT, max(2, length * 0.1))
        look.line(cv, [(x + length * 0.4, y - length * 0.35), (x + length * 0.5, y), (x + length * 0.4, y + length * 0.35)], look.INK,
                  max(2, length * 0.09))
        look.line(cv, [(x + length * 0.4, y - length * 0.35), (x + length * 0.5, y), (x + length * 0.4, y + length * 0.35)], look.GOLD_DARK,
                  max(1, length * 0.05))
        return
    if kind == "book":
        look.fill_rounded(cv, (x - length * 0.1, y - length * 0.45, x + length * 0.35, y + length * 0.1), 2, (150, 40, 40), (100, 24, 24))
        look.stroke_rounded(cv, (x - length * 0.1, y - length * 0.45, x + length * 0.35, y + length * 0.1), 2, look.INK, 1)
        look.line(cv, [(x + length * 0.02, y - length * 0.42), (x + length * 0.02, y + length * 0.07)], look.GOLD, max(1, length * 0.04))
        return
    if kind == "fan":
        pts = [(x, y)]
        for i in range(9):
            t = math.radians(angle - 60 + i * 15)
            pts.append((x + length * 0.6 * math.sin(t), y - length * 0.6 * math.cos(t)))
        look.polygon(cv, pts, (245, 242, 230), look.INK, 1)
        return
    tip = (x + length * 1.3 * math.sin(a), y - length * 1.3 * math.cos(a))
    _limb(cv, (x - length * 0.3 * math.sin(a), y + length * 0.3 * math.cos(a)), tip, max(2, length * 0.07), look.WOOD_LIGHT)
    look.ellipse(cv, (tip[0] - length * 0.14, tip[1] - length * 0.14, tip[0] + length * 0.14, tip[1] + length * 0.14),
                 fill=c["trim"], outline=look.INK, width=1)


def headgear(cv, cx, cy, r, c, gear):
    """A general's hair and what sits on it, drawn over the top of the head."""
    s = cv.ss
    layer = Image.new("RGBA", cv.img.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    top = [v * s for v in (cx - r - 1, cy - r - 1, cx + r + 1, cy + r * 0.2)]
    hair, metal, trim, body = rgba(c["hair"]), rgba(c["metal"]), rgba(c["trim"]), rgba(c["body"])
    ink = rgba(look.INK)

    def P(*pts):
        return [(x * s, y * s) for x, y in pts]

    if gear in ("long", "bun", "pins"):
        d.chord(top, 170, 370, fill=hair)
        if gear == "long":
            d.rectangle([(cx - r * 1.05) * s, (cy - r * 0.3) * s, (cx - r * 0.7) * s, (cy + r * 1.4) * s], fill=hair)
            d.rectangle([(cx + r * 0.7) * s, (cy - r * 0.3) * s, (cx + r * 1.05) * s, (cy + r * 1.4) * s], fill=hair)
        else:
            d.ellipse([(cx - r * 0.5) * s, (cy - r * 1.75) * s, (cx + r * 0.5) * s, (cy - r * 0.8) * s], fill=hair, outline=ink, width=s)
            if gear == "pins":
                d.line(P((cx - r * 0.9, cy - r * 1.5), (cx + r * 0.9, cy - r * 1.1)), fill=trim, width=max(1, int(r * 0.14 * s)))
                d.ellipse([(cx + r * 0.75) * s, (cy - r * 1.25) * s, (cx + r * 1.05) * s, (cy - r * 0.95) * s], fill=rgba((230, 60, 60)))
            else:
                d.rectangle([(cx - r * 0.55) * s, (cy - r * 1.05) * s, (cx + r * 0.55) * s, (cy - r * 0.9) * s], fill=trim)
    elif gear in ("helmet", "plume"):
        d.chord(top, 180, 360, fill=metal, outline=ink, width=s)
        d.rectangle([(cx - r * 1.05) * s, (cy - r * 0.42) * s, (cx + r * 1.05) * s, (cy - r * 0.22) * s], fill=trim)
        if gear == "plume":
            d.polygon(P((cx - r * 0.1, cy - r), (cx - r * 0.6, cy - r * 2.0), (cx + r * 0.3, cy - r * 1.7), (cx + r * 0.2, cy - r)), fill=rgba((220, 40, 36)),
                      outline=ink)
        else:
            d.polygon(P((cx - r * 0.15, cy - r), (cx + r * 0.15, cy - r), (cx, cy - r * 1.6)), fill=body)
            for sx in (-1, 1):
                d.polygon(P((cx + sx * r * 0.5, cy - r * 0.8), (cx + sx * r * 1.2, cy - r * 1.6), (cx + sx * r * 0.8, cy - r * 0.6)), fill=trim,
                          outline=ink)
    elif gear == "hat":
        d.chord(top, 180, 360, fill=hair)
        d.rectangle([(cx - r * 0.7) * s, (cy - r * 1.6) * s, (cx + r * 0.7) * s, (cy - r * 0.75) * s], fill=ink)
        d.rectangle([(cx - r * 1.3) * s, (cy - r * 0.95) * s, (cx + r * 1.3) * s, (cy - r * 0.75) * s], fill=ink)
        d.rectangle([(cx - r * 0.7) * s, (cy - r * 1.0) * s, (cx + r * 0.7) * s, (cy - r * 0.88) * s], fill=trim)
    elif gear == "crown":
        d.chord(top, 175, 365, fill=hair)
        d.polygon(P((cx - r * 0.8, cy - r * 0.7), (cx - r * 0.8, cy - r * 1.35), (cx - r * 0.4, cy - r * 1.05), (cx, cy - r * 1.6),
                    (cx + r * 0.4, cy - r * 1.05), (cx + r * 0.8, cy - r * 1.35), (cx + r * 0.8, cy - r * 0.7)), fill=rgba(look.GOLD), outline=ink)
        d.ellipse([(cx - r * 0.14) * s, (cy - r * 1.1) * s, (cx + r * 0.14) * s, (cy - r * 0.82) * s], fill=rgba((220, 40, 40)))
    elif gear == "hood":
        d.chord([v * s for v in (cx - r * 1.3, cy - r * 1.4, cx + r * 1.3, cy + r * 0.6)], 180, 360, fill=body, outline=ink, width=s)
        d.rectangle([(cx - r * 1.3) * s, (cy - r * 0.45) * s, (cx - r * 0.85) * s, (cy + r * 1.0) * s], fill=body)
        d.rectangle([(cx + r * 0.85) * s, (cy - r * 0.45) * s, (cx + r * 1.3) * s, (cy + r * 1.0) * s], fill=body)
    else:  # band, knot
        d.chord(top, 170, 370, fill=hair)
        if gear == "knot":
            d.ellipse([(cx - r * 0.4) * s, (cy - r * 1.6) * s, (cx + r * 0.4) * s, (cy - r * 0.85) * s], fill=hair, outline=ink, width=s)
            d.rectangle([(cx - r * 0.2) * s, (cy - r * 1.0) * s, (cx + r * 0.2) * s, (cy - r * 0.85) * s], fill=trim)
        else:
            d.rectangle([(cx - r) * s, (cy - r * 0.6) * s, (cx + r) * s, (cy - r * 0.36) * s], fill=trim)
            d.polygon(P((cx - r * 1.0, cy - r * 0.5), (cx - r * 1.6, cy - r * 0.1), (cx - r * 1.4, cy + r * 0.2), (cx - r * 0.9, cy - r * 0.4)),
                      fill=trim)
    cv.paste(layer)


def beard(cv, cx, cy, r, c):
    kind = c.get("beard")
    if not kind:
        return
    hair = c["hair"]
    if kind == "short":
        look.polygon(cv, [(cx - r * 0.7, cy + r * 0.3), (cx + r * 0.7, cy + r * 0.3), (cx + r * 0.4, cy + r * 0.95), (cx - r * 0.4, cy + r * 0.95)],
                     hair, None)
    elif kind == "long":
        look.polygon(cv, [(cx - r * 0.6, cy + r * 0.35), (cx + r * 0.6, cy + r * 0.35), (cx + r * 0.2, cy + r * 2.1), (cx, cy + r * 2.4),
                          (cx - r * 0.2, cy + r * 2.1)], hair, look.INK, max(1, r * 0.05))
    elif kind == "goatee":
        look.polygon(cv, [(cx - r * 0.22, cy + r * 0.6), (cx + r * 0.22, cy + r * 0.6), (cx, cy + r * 1.3)], hair, None)
    else:  # full: whiskers round the jaw
        look.polygon(cv, [(cx - r * 1.0, cy), (cx - r * 0.8, cy + r * 0.3), (cx + r * 0.8, cy + r * 0.3), (cx + r * 1.0, cy), (cx + r * 0.9, cy + r * 0.9),
                          (cx, cy + r * 1.45), (cx - r * 0.9, cy + r * 0.9)], hair, look.INK, max(1, r * 0.05))
    look.line(cv, [(cx - r * 0.45, cy + r * 0.38), (cx - r * 0.05, cy + r * 0.3)], hair, max(1, r * 0.14))
    look.line(cv, [(cx + r * 0.45, cy + r * 0.38), (cx + r * 0.05, cy + r * 0.3)], hair, max(1, r * 0.14))


def head(cv, cx, cy, r, c, job, helmet=True):
    look.ellipse(cv, (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1), fill=look.INK)
    look.ellipse(cv, (cx - r, cy - r, cx + r, cy + r), fill=c["skin"])
    # hair or helmet over the top half
    top = (cx - r - 1, cy - r - 1, cx + r + 1, cy + r * 0.2)
    layer = Image.new("RGBA", cv.img.size, (0, 0, 0, 0))
    d = ImageDraw.Draw(layer)
    s = cv.ss
    if c.get("gear"):
        pass
    elif job == 1 and helmet:
        d.chord([v * s for v in top], 180, 360, fill=rgba(c["metal"]), outline=rgba(look.INK), width=s)
        d.polygon([((cx - r * 0.15) * s, (cy - r * 1.0) * s), ((cx + r * 0.15) * s, (cy - r * 1.0) * s), (cx * s, (cy - r * 1.6) * s)],
                  fill=rgba(c["body"]))
    elif job == 3:
        d.chord([v * s for v in top], 180, 360, fill=rgba(c["hair"]))
        d.rectangle([(cx - r * 0.5) * s, (cy - r * 1.5) * s, (cx + r * 0.5) * s, (cy - r * 0.8) * s], fill=rgba(look.INK))
        d.rectangle([(cx - r * 0.8) * s, (cy - r * 0.95) * s, (cx + r * 0.8) * s, (cy - r * 0.75) * s], fill=rgba(look.INK))
    else:
        d.chord([v * s for v in top], 170, 370, fill=rgba(c["hair"]))
        if c["sex"] == 2:
            d.ellipse([(cx + r * 0.4) * s, (cy - r * 0.6) * s, (cx + r * 1.3) * s, (cy + r * 0.9) * s], fill=rgba(c["hair"]))
        d.rectangle([(cx - r) * s, (cy - r * 0.55) * s, (cx + r) * s, (cy - r * 0.35) * s], fill=rgba(c["body"]))
    cv.paste(layer)
    if c.get("gear"):
        headgear(cv, cx, cy, r, c, c["gear"])
    # eyes
    for ex in (cx - r * 0.35, cx + r * 0.35):
        look.ellipse(cv, (ex - r * 0.11, cy - r * 0.05, ex + r * 0.11, cy + r * 0.25), fill=look.INK)
    if c.get("gear"):
        for sx in (-1, 1):
            look.line(cv, [(cx + sx * r * 0.55, cy - r * 0.2), (cx + sx * r * 0.15, cy - r * 0.12)], shade(c["hair"], 0.8), max(1, r * 0.1))
    look.line(cv, [(cx - r * 0.2, cy + r * 0.5), (cx + r * 0.2, cy + r * 0.5)], shade(c["skin"], 0.6), max(1, r * 0.08))
    beard(cv, cx, cy, r, c)


def person(w, h, job, pose="stand", sex=1, seed="", scale=1.0, ss=look.SS, features=None):
    """A hero or general standing on the bottom edge, facing right; features
    (general_features) give a general its own look."""
    cv = Canvas(w, h, ss)
    c = person_colours(job, seed or "job%d" % job, sex, features)
    u = min(w / 60, h / 100) * scale  # units: the figure is 60 x 100 at scale 1
    cx = w / 2
    ground = h - 2
    if pose == "death":
        # lying along the ground
        y = ground - 10 * u
        look.fill_rounded(cv, (cx - 32 * u, y - 9 * u, cx + 18 * u, y + 9 * u), 8 * u, look.INK)
        look.fill_rounded(cv, (cx - 31 * u, y - 8 * u, cx + 17 * u, y + 8 * u), 7 * u, c["body"], c["dark"])
        head(cv, cx + 28 * u, y - 2 * u, 10 * u, c, job)
        weapon(cv, job, (cx - 10 * u, y + 8 * u), 100, 30 * u, c)
        return cv.result()
    lift = {"step": 3, "run": 4, "attack": 0, "cheer": 0}.get(pose, 0) * u
    hip = (cx, ground - 34 * u - lift)
    spread = {"step": 10, "run": 14, "attack": 12}.get(pose, 6) * u
    # legs
    _limb(cv, (hip[0] - 4 * u, hip[1]), (hip[0] - spread, ground - 2 * u), 7 * u, c["dark"])
    _limb(cv, (hip[0] + 4 * u, hip[1]), (hip[0] + spread, ground - 2 * u - (4 * u if pose == "run" else 0)), 7 * u, c["dark"])
    # body (a tunic widening to the hips)
    top = hip[1] - 32 * u
    look.polygon(cv, [(cx - 11 * u, top), (cx + 11 * u, top), (cx + 15 * u, hip[1] + 4 * u), (cx - 15 * u, hip[1] + 4 * u)],
                 c["body"], look.INK, 1.2 * u)
    look.line(cv, [(cx - 14 * u, hip[1] - 2 * u), (cx + 14 * u, hip[1] - 2 * u)], c["trim"], 3 * u)
    look.line(cv, [(cx, top + 2 * u), (cx, hip[1] - 4 * u)], shade(c["body"], 0.75), 1.5 * u)
    if job == 1 or c.get("gear") in ("helmet", "plume"):
        look.ellipse(cv, (cx - 16 * u, top - 3 * u, cx - 4 * u, top + 7 * u), fill=c["metal"], outline=look.INK, width=u)
        look.ellipse(cv, (cx + 4 * u, top - 3 * u, cx + 16 * u, top + 7 * u), fill=c["metal"], outline=look.INK, width=u)
    # arms and weapon
    shoulder_b = (cx - 10 * u, top + 4 * u)
    shoulder_f = (cx + 10 * u, top + 4 * u)
    if pose == "attack":
        hand = (cx + 24 * u, top + 2 * u)
        angle = 75
    elif pose == "cheer":
        hand = (cx + 14 * u, top - 14 * u)
        angle = 10
    else:
        hand = (cx + 16 * u, top + 20 * u)
        angle = 25 if job != 2 else 0
    _limb(cv, shoulder_b, (cx - 16 * u, top + 20 * u), 6 * u, c["body"])
    weapon(cv, job, hand, angle, 34 * u, c)
    _limb(cv, shoulder_f, hand, 6 * u, c["body"])
    look.ellipse(cv, (hand[0] - 3 * u, hand[1] - 3 * u, hand[0] + 3 * u, hand[1] + 3 * u), fill=c["skin"], outline=look.INK, width=0.8 * u)
    head(cv, cx + 1 * u, top - 12 * u, 12 * u, c, job)
    return cv.result()


EYES = [(255, 240, 120), (255, 90, 60), (120, 230, 255), (180, 255, 120)]


def creature(w, h, seed, boss=False, ss=look.SS, with_face=False):
    """A monster (or, larger and horned, a boss) facing left, its kind and
    colour taken from its number. with_face: also the point between its eyes."""
    r = look.rng(seed)
    cv = Canvas(w, h, ss)
    hues = [(120, 170, 60), (150, 90, 200), (200, 80, 60), (80, 140, 200), (170, 140, 90), (110, 110, 120), (220, 150, 50),
            (60, 160, 150)]
    forms = 4 if not boss else 2
    digits = "".join(ch for ch in seed if ch.isdigit())
    if digits:
        # the creature's number spelled in mixed radix: no two numbers below 8 x 4 x forms look alike
        n = int(digits)
        if boss:  # the boss's head shows hue and eyes, its body the form
            hue, eye, form = hues[n % 8], EYES[(n // 8) % len(EYES)], (n // (8 * len(EYES))) % forms
        else:
            hue, form, eye = hues[n % 8], (n // 8) % forms, EYES[(n // (8 * forms)) % len(EYES)]
        crowned = n >= 1000
    else:
        hue, form, eye, crowned = hues[r.randrange(8)], r.randrange(forms), EYES[0], False
    dark = shade(hue, 0.5)
    form += 0 if not boss else 4
    u = min(w, h) / (100 if not boss else 118)
    cx, ground = w / 2, h - 3
    if form == 0:  # slime
        look.ellipse(cv, (cx - 36 * u, ground - 60 * u, cx + 36 * u, ground), fill=hue, outline=look.INK, width=2 * u)
        look.ellipse(cv, (cx - 22 * u, ground - 52 * u, cx - 4 * u, ground - 40 * u), fill=(255, 255, 255, 120))
    elif form == 1:  # beast on four legs
        for lx in (-26, -12, 12, 26):
            _limb(cv, (cx + lx * u, ground - 28 * u), (cx + lx * u, ground - 2 * u), 7 * u, dark)
        look.ellipse(cv, (cx - 36 * u, ground - 52 * u, cx + 30 * u, ground - 20 * u), fill=hue, outline=look.INK, width=2 * u)
        look.ellipse(cv, (cx - 48 * u, ground - 66 * u, cx - 16 * u, ground - 36 * u), fill=hue, outline=look.INK, width=2 * u)
        look.polygon(cv, [(cx - 44 * u, ground - 62 * u), (cx - 40 * u, ground - 78 * u), (cx - 32 * u, ground - 64 * u)], dark, look.INK, u)
        look.line(cv, [(cx + 28 * u, ground - 44 * u), (cx + 44 * u, ground - 58 * u)], dark, 5 * u)
    elif form == 2:  # goblin with a club
        _limb(cv, (cx - 8 * u, ground - 30 * u), (cx - 14 * u, ground - 2 * u), 8 * u, dark)
        _limb(cv, (cx + 8 * u, ground - 30 * u), (cx + 12 * u, ground - 2 * u), 8 * u, dark)
        look.ellipse(cv, (cx - 22 * u, ground - 66 * u, cx + 22 * u, ground - 24 * u), fill=hue, outline=look.INK, width=2 * u)
        look.ellipse(cv, (cx - 20 * u, ground - 96 * u, cx + 16 * u, ground - 60 * u), fill=hue, outline=look.INK, width=2 * u)
        look.polygon(cv, [(cx + 12 * u, ground - 84 * u), (cx + 30 * u, ground - 92 * u), (cx + 14 * u, ground - 74 * u)], hue, look.INK, u)
        _limb(cv, (cx - 18 * u, ground - 52 * u), (cx - 40 * u, ground - 80 * u), 8 * u, look.WOOD_LIGHT)
    else:  # skeleton-like ghost
        look.polygon(cv, [(cx - 26 * u, ground - 70 * u), (cx + 26 * u, ground - 70 * u), (cx + 34 * u, ground - 4 * u),
                          (cx + 12 * u, ground - 14 * u), (cx, ground - 2 * u), (cx - 12 * u, ground - 14 * u), (cx - 34 * u, ground - 4 * u)],
                     rgba(hue, 230), look.INK, 2 * u)
        look.ellipse(cv, (cx - 24 * u, ground - 98 * u, cx + 24 * u, ground - 56 * u), fill=(230, 230, 220), outline=look.INK, width=2 * u)
    if form in (4, 5):  # boss: armoured demon with horns and a glowing weapon
        glow = look.radial(cv.img.size, (cx * cv.ss, (ground - 50 * u) * cv.ss), 50 * u * cv.ss, rgba(hue, 120), rgba(hue, 0))
        cv.paste(glow)
        if form == 5:  # wings
            for sgn in (-1, 1):
                look.polygon(cv, [(cx + sgn * 14 * u, ground - 76 * u), (cx + sgn * 52 * u, ground - 104 * u), (cx + sgn * 46 * u, ground - 74 * u),
                                  (cx + sgn * 54 * u, ground - 60 * u), (cx + sgn * 36 * u, ground - 58 * u), (cx + sgn * 18 * u, ground - 44 * u)],
                             shade(hue, 0.45), look.INK, 1.5 * u)
        _limb(cv, (cx - 12 * u, ground - 36 * u), (cx - 20 * u, ground - 2 * u), 12 * u, dark)
        _limb(cv, (cx + 12 * u, ground - 36 * u), (cx + 20 * u, ground - 2 * u), 12 * u, dark)
        look.polygon(cv, [(cx - 26 * u, ground - 80 * u), (cx + 26 * u, ground - 80 * u), (cx + 20 * u, ground - 30 * u), (cx - 20 * u, ground - 30 * u)],
                     hue, look.INK, 2 * u)
        look.polygon(cv, [(cx - 34 * u, ground - 84 * u), (cx - 18 * u, ground - 74 * u), (cx - 26 * u, ground - 64 * u)], look.GOLD, look.INK, u)
        look.polygon(cv, [(cx + 34 * u, ground - 84 * u), (cx + 18 * u, ground - 74 * u), (cx + 26 * u, ground - 64 * u)], look.GOLD, look.INK, u)
        look.line(cv, [(cx - 20 * u, ground - 56 * u), (cx + 20 * u, ground - 56 * u)], look.GOLD, 3 * u)
        look.ellipse(cv, (cx - 16 * u, ground - 100 * u, cx + 16 * u, ground - 74 * u), fill=dark, outline=look.INK, width=2 * u)
        look.polygon(cv, [(cx - 14 * u, ground - 94 * u), (cx - 26 * u, ground - 114 * u), (cx - 6 * u, ground - 98 * u)], (240, 230, 210), look.INK, u)
        look.polygon(cv, [(cx + 14 * u, ground - 94 * u), (cx + 26 * u, ground - 114 * u), (cx + 6 * u, ground - 98 * u)], (240, 230, 210), look.INK, u)
        _limb(cv, (cx - 26 * u, ground - 70 * u), (cx - 44 * u, ground - 40 * u), 9 * u, hue)
        _limb(cv, (cx - 46 * u, ground - 20 * u), (cx - 40 * u, ground - 104 * u), 5 * u, shade(hue, 1.5))
        if form == 5:  # an axe head on the shaft
            look.polygon(cv, [(cx - 41 * u, ground - 100 * u), (cx - 62 * u, ground - 110 * u), (cx - 60 * u, ground - 82 * u), (cx - 42 * u, ground - 88 * u)],
                         (210, 214, 224), look.INK, 1.5 * u)
        else:  # a spear point
            look.polygon(cv, [(cx - 44 * u, ground - 102 * u), (cx - 39 * u, ground - 120 * u), (cx - 35 * u, ground - 102 * u)],
                         (230, 234, 240), look.INK, u)
        eye_y = ground - 88 * u
    else:
        eye_y = {0: ground - 36 * u, 1: ground - 54 * u, 2: ground - 80 * u, 3: ground - 80 * u}[form]
    ex = cx - (32 if form == 1 else 0) * u
    for dx in (-7, 7):
        look.ellipse(cv, (ex + dx * u - 4 * u, eye_y - 4 * u, ex + dx * u + 4 * u, eye_y + 4 * u), fill=eye if boss or eye != EYES[0] else look.INK)
    if crowned:
        look.polygon(cv, [(ex - 12 * u, eye_y - 12 * u), (ex - 12 * u, eye_y - 24 * u), (ex - 6 * u, eye_y - 17 * u), (ex, eye_y - 27 * u),
                          (ex + 6 * u, eye_y - 17 * u), (ex + 12 * u, eye_y - 24 * u), (ex + 12 * u, eye_y - 12 * u)], look.GOLD, look.INK, u)
    if with_face:
        return cv.result(), (ex, eye_y)
    return cv.result()


def portrait_head(w, h, job, seed, sex=1, rim=look.GOLD, creature_seed=None, boss=False, background=None, features=None):
    """A round head portrait inside a rim: heroes by class, creatures by seed."""
    cv = Canvas(w, h)
    m = 1.5
    bg = background or shade(look.JOB.get(job, (110, 100, 130)), 0.45)
    look.ellipse(cv, (m, m, w - m, h - m), fill=look.INK)
    look.ellipse(cv, (m + 1, m + 1, w - m - 1, h - m - 1), fill=rim)
    inner = (m + 4, m + 4, w - m - 4, h - m - 4)
    grad = look.gradient(cv.img.size, shade(bg, 1.3), shade(bg, 0.7))
    mask = Image.new("L", cv.img.size, 0)
    ImageDraw.Draw(mask).ellipse([v * cv.ss for v in inner], fill=255)
    layer = cv.layer()
    layer.paste(grad, (0, 0), mask)
    cv.paste(layer)
    if creature_seed is not None:
        fig, (fx, fy) = creature(int(w * 1.8), int(h * 1.8), creature_seed, boss, ss=2, with_face=True)
        x0, y0 = int(fx - w / 2), int(fy - h * 0.42)
    else:
        # the head fills the upper half, shoulders below
        H = int(h * 2.4)
        scale = 1.3
        fig = person(w, H, job, "stand", sex, seed, scale=scale, ss=2, features=features)
        u = min(w / 60, H / 100) * scale
        fx, fy = w / 2 + u, (H - 2) - 78 * u
        x0, y0 = int(fx - w / 2), int(fy - h * 0.45)
    body = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    body.paste(fig.crop((max(0, x0), max(0, y0), x0 + w, y0 + h)), (max(0, -x0), max(0, -y0)))
    body = body.resize((w * cv.ss, h * cv.ss), Image.LANCZOS)
    clipped = Image.new("RGBA", body.size, (0, 0, 0, 0))
    clipped.paste(body, (0, 0), Image.composite(body.getchannel("A"), Image.new("L", body.size, 0), mask))
    cv.paste(clipped)
    look.ellipse(cv, inner, outline=look.INK, width=1)
    return cv.result()
