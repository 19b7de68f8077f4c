"""The art set's one look: its palette and the shapes every picture is made of.

Pictures are drawn four times larger and scaled down, which smooths their
edges. Nothing here is random unless seeded from the picture's name, so the
same manifest always gives the same pixels.
"""

import hashlib
import math
import os
import random

from PIL import Image, ImageChops, ImageDraw, ImageFilter, ImageFont

SS = 4  # supersampling factor

# One palette for the whole game: dark lacquered wood and bronze-gold for
# frames, warm parchment for content, saturated lacquer colours for buttons.
INK = (34, 22, 14)
WOOD = (74, 44, 24)
WOOD_LIGHT = (120, 76, 40)
GOLD = (222, 174, 78)
GOLD_LIGHT = (255, 228, 150)
GOLD_DARK = (140, 94, 36)
PARCHMENT = (238, 222, 184)
PARCHMENT_DARK = (206, 180, 132)
NIGHT = (24, 28, 44)
NIGHT_LIGHT = (52, 60, 92)
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
SHADOW = (0, 0, 0, 110)

LACQUER = {
    "blue": ((84, 150, 230), (30, 76, 160)),
    "red": ((232, 92, 70), (150, 30, 24)),
    "yellow": ((255, 212, 90), (200, 130, 20)),
    "green": ((120, 200, 90), (40, 120, 40)),
    "purple": ((180, 110, 230), (96, 40, 150)),
    "orange": ((255, 170, 70), (200, 90, 20)),
    "grey": ((170, 170, 170), (96, 96, 96)),
    "wood": ((150, 96, 52), (80, 46, 22)),
    "dark": ((70, 66, 86), (30, 28, 40)),
    "gold": ((255, 222, 130), (190, 128, 40)),
}

# Buttons carry white captions, and a few dark ones: their yellow and orange
# are deep enough for white to read at 3:1 and light enough for dark text.
BUTTON_LACQUER = dict(LACQUER, yellow=((230, 162, 34), (140, 84, 4)), orange=((240, 136, 56), (176, 66, 14)))

# Item quality colours: white, green, blue, purple, orange (and red past them).
QUALITY = {0: (200, 200, 200), 1: (235, 235, 235), 2: (70, 190, 80), 3: (60, 130, 230), 4: (170, 80, 220),
           5: (250, 150, 40), 6: (230, 60, 50)}

# Classes of the figures and generals: 1 warrior, 2 archer, 3 mage.
JOB = {1: (200, 64, 48), 2: (62, 160, 74), 3: (70, 96, 210)}

FONT_FALLBACK = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


def text_font_path(name="STXINWEI.TTF"):
    """The client's text font as engine/text FontLibrary resolves it: the file
    under res/ when the art set carries one, else the fallback CJK font."""
    for folder in ("res", "res/fonts", "res/ui", "res/ui/image/font"):
        path = os.path.join(ROOT, folder, name)
        if os.path.isfile(path):
            return path
    return FONT_FALLBACK


_fonts = {}


def font(size):
    key = int(size)
    if key not in _fonts:
        _fonts[key] = ImageFont.truetype(text_font_path(), key)
    return _fonts[key]


def rng(name):
    seed = int.from_bytes(hashlib.sha256(name.encode("utf-8")).digest()[:8], "big")
    return random.Random(seed)


def mix(a, b, t):
    return tuple(int(round(a[i] + (b[i] - a[i]) * t)) for i in range(len(a)))


def shade(c, f):
    """f < 1 darkens, f > 1 lightens towards white."""
    if f <= 1:
        return tuple(int(v * f) for v in c[:3]) + tuple(c[3:])
    return mix(c[:3], WHITE, min(1, f - 1)) + tuple(c[3:])


def rgba(c, a=255):
    return tuple(c[:3]) + (a,)


class Canvas:
    """A picture of w x h drawn at SS times its size."""

    def __init__(self, w, h, ss=SS, background=(0, 0, 0, 0)):
        self.w, self.h, self.ss = w, h, ss
        self.img = Image.new("RGBA", (w * ss, h * ss), background)
        self.draw = ImageDraw.Draw(self.img)

    def s(self, v):
        return v * self.ss

    def box(self, x0, y0, x1, y1):
        return [x0 * self.ss, y0 * self.ss, x1 * self.ss - 1, y1 * self.ss - 1]

    def paste(self, layer):
        self.img = Image.alpha_composite(self.img, layer)
        self.draw = ImageDraw.Draw(self.img)

    def layer(self):
        return Image.new("RGBA", self.img.size, (0, 0, 0, 0))

    def result(self):
        if self.ss == 1:
            return self.img
        return self.img.resize((self.w, self.h), Image.LANCZOS)


def gradient(size, top, bottom, horizontal=False):
    w, h = size
    n = w if horizontal else h
    line = Image.new("RGBA", (n, 1) if horizontal else (1, n))
    for i in range(n):
        c = rgba(mix(top, bottom, i / max(1, n - 1)), 255 if len(top) < 4 else mix(top, bottom, i / max(1, n - 1))[3])
        line.putpixel((i, 0) if horizontal else (0, i), c)
    return line.resize((w, h), Image.BILINEAR)


def rounded_mask(size, radius):
    mask = Image.new("L", size, 0)
    ImageDraw.Draw(mask).rounded_rectangle([0, 0, size[0] - 1, size[1] - 1], radius=radius, fill=255)
    return mask


def fill_rounded(cv, box, radius, top, bottom=None, alpha=255):
    """A rounded rectangle filled with a vertical gradient (box in picture units)."""
    x0, y0, x1, y1 = [int(round(v * cv.ss)) for v in box]
    size = (max(1, x1 - x0), max(1, y1 - y0))
    grad = gradient(size, top, bottom or top)
    mask = rounded_mask(size, int(radius * cv.ss))
    if alpha < 255:
        mask = mask.point(lambda v: v * alpha // 255)
    layer = cv.layer()
    layer.paste(grad, (x0, y0), mask)
    cv.paste(layer)


def stroke_rounded(cv, box, radius, colour, width, alpha=255):
    x0, y0, x1, y1 = [int(round(v * cv.ss)) for v in box]
    layer = cv.layer()
    ImageDraw.Draw(layer).rounded_rectangle([x0, y0, x1 - 1, y1 - 1], radius=int(radius * cv.ss),
                                            outline=rgba(colour, alpha), width=max(1, int(round(width * cv.ss))))
    cv.paste(layer)


def framed(cv, box, radius, fill_top, fill_bottom, border=GOLD, border_dark=GOLD_DARK, outline=INK, width=3,
           gloss=True, alpha=255):
    """The common framed shape: dark outline, bronze-gold rim, gradient inside
    and a soft highlight along the top."""
    x0, y0, x1, y1 = box
    fill_rounded(cv, box, radius, outline, outline, alpha)
    fill_rounded(cv, (x0 + 1, y0 + 1, x1 - 1, y1 - 1), max(1, radius - 1), border, border_dark, alpha)
    inset = 1 + width
    inner = (x0 + inset, y0 + inset, x1 - inset, y1 - inset)
    fill_rounded(cv, inner, max(1, radius - inset), fill_top, fill_bottom, alpha)
    stroke_rounded(cv, inner, max(1, radius - inset), shade(outline, 1.0), 1, min(alpha, 160))
    if gloss and inner[3] - inner[1] > 8:
        h = (inner[3] - inner[1]) * 0.42
        fill_rounded(cv, (inner[0] + 2, inner[1] + 1.5, inner[2] - 2, inner[1] + h), max(1, radius - inset - 1),
                     (255, 255, 255, 70), (255, 255, 255, 0))


def polygon(cv, points, fill, outline=None, width=1):
    pts = [(x * cv.ss, y * cv.ss) for x, y in points]
    layer = cv.layer()
    d = ImageDraw.Draw(layer)
    d.polygon(pts, fill=rgba(fill, fill[3] if len(fill) > 3 else 255))
    if outline:
        d.line(pts + [pts[0]], fill=rgba(outline), width=max(1, int(width * cv.ss)), joint="curve")
    cv.paste(layer)


def ellipse(cv, box, fill=None, outline=None, width=1):
    x0, y0, x1, y1 = [v * cv.ss for v in box]
    layer = cv.layer()
    ImageDraw.Draw(layer).ellipse([x0, y0, x1, y1], fill=None if fill is None else rgba(fill, fill[3] if len(fill) > 3 else 255),
                                  outline=None if outline is None else rgba(outline, outline[3] if len(outline) > 3 else 255),
                                  width=max(1, int(width * cv.ss)))
    cv.paste(layer)


def line(cv, points, colour, width=1):
    layer = cv.layer()
    ImageDraw.Draw(layer).line([(x * cv.ss, y * cv.ss) for x, y in points],
                               fill=rgba(colour, colour[3] if len(colour) > 3 else 255),
                               width=max(1, int(width * cv.ss)), joint="curve")
    cv.paste(layer)


def radial(size, centre, radius, inner, outer):
    """A round glow: inner colour at the centre easing into outer at radius."""
    small = Image.new("RGBA", (64, 64))
    for y in range(64):
        for x in range(64):
            f = (1 - min(1.0, math.hypot(x - 31.5, y - 31.5) / 32)) ** 2
            small.putpixel((x, y), rgba(mix(outer, inner, f), int(round(outer[3] + (inner[3] - outer[3]) * f))))
    glow = small.resize((max(1, int(radius * 2)), max(1, int(radius * 2))), Image.BILINEAR)
    layer = Image.new("RGBA", size, (0, 0, 0, 0))
    layer.paste(glow, (int(centre[0] - radius), int(centre[1] - radius)))
    return layer


def star_points(cx, cy, r_out, r_in, n=5, turn=-90):
    pts = []
    for i in range(n * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(turn + i * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def text_layer(text, size, fill_top, fill_bottom=None, outline=INK, outline_width=None, shadow=True, spacing=0):
    """Words as a picture: a vertical gradient fill inside a dark outline,
    with a soft drop shadow. Returns an RGBA image sized to the text."""
    f = font(size)
    ow = outline_width if outline_width is not None else max(2, size // 12)
    chars = list(text)
    widths = [f.getbbox(c)[2] - f.getbbox(c)[0] if c.strip() else size // 3 for c in chars]
    asc, desc = f.getmetrics()
    tw = sum(widths) + spacing * max(0, len(chars) - 1)
    pad = ow + 3
    w, h = tw + pad * 2, asc + desc + pad * 2
    mask = Image.new("L", (w, h), 0)
    md = ImageDraw.Draw(mask)
    edge = Image.new("L", (w, h), 0)
    ed = ImageDraw.Draw(edge)
    x = pad
    for c, cw in zip(chars, widths):
        bx = f.getbbox(c)[0] if c.strip() else 0
        md.text((x - bx, pad), c, font=f, fill=255)
        ed.text((x - bx, pad), c, font=f, fill=255, stroke_width=ow, stroke_fill=255)
        x += cw + spacing
    out = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    if shadow:
        sh = Image.new("RGBA", (w, h), (0, 0, 0, 0))
        sh.paste((0, 0, 0, 140), (0, 0), edge.filter(ImageFilter.GaussianBlur(max(1, size // 16))))
        out.alpha_composite(sh, (1, max(1, size // 14)))
        out = out.crop((0, 0, w, h))
    out.paste(rgba(outline), (0, 0), edge)
    grad = gradient((w, h), fill_top, fill_bottom or fill_top)
    out.paste(grad, (0, 0), mask)
    return out


def fit(img, w, h):
    """Scales img down (never up) to fit w x h, keeping its shape."""
    iw, ih = img.size
    k = min(w / iw, h / ih, 1.0)
    if k < 1:
        img = img.resize((max(1, int(iw * k)), max(1, int(ih * k))), Image.LANCZOS)
    return img


def place(base, img, x, y):
    """Composites img onto base with its top-left at (x, y), clipped."""
    layer = Image.new("RGBA", base.size, (0, 0, 0, 0))
    layer.paste(img, (int(round(x)), int(round(y))))
    base.alpha_composite(layer)
    return base


def centre_on(base, img, cx=None, cy=None):
    bw, bh = base.size
    iw, ih = img.size
    return place(base, img, (bw / 2 if cx is None else cx) - iw / 2, (bh / 2 if cy is None else cy) - ih / 2)


def grain(img, name, amount=10):
    """A fixed fine noise over the picture, so flat fills read as material."""
    r = rng(name + "/grain")
    w, h = img.size
    small = Image.new("L", (max(1, w // 2), max(1, h // 2)))
    small.putdata([128 + r.randint(-amount, amount) for _ in range(small.size[0] * small.size[1])])
    noise = small.resize((w, h), Image.BILINEAR)
    rgb = img.convert("RGB")
    grey = Image.merge("RGB", (noise, noise, noise))
    mixed = ImageChops.overlay(rgb, grey)
    out = mixed.convert("RGBA")
    out.putalpha(img.getchannel("A"))
    return out
