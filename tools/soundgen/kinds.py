"""The rules of the sound set.

An effect is a list of layers, each a block (below) with its settings, put
at `at` seconds, scaled by `level`, and repeated at each pitch of `notes`
every `step` seconds when given. A voice is a wordless shout shaped by the
speaker.
"""

import math
import random
import zlib

import synth as s

NOTE = {"C": -9, "D": -7, "E": -5, "F": -4, "G": -2, "A": 0, "B": 2}


def hz(pitch):
    """440, "A4", "F#5", "Bb3" -> Hz."""
    if isinstance(pitch, (int, float)):
        return float(pitch)
    name, rest = pitch[0], pitch[1:]
    shift = 0
    while rest and rest[0] in "#b":
        shift += 1 if rest[0] == "#" else -1
        rest = rest[1:]
    semis = NOTE[name] + shift + 12 * (int(rest) - 4)
    return 440.0 * 2 ** (semis / 12)


def seed(name):
    return zlib.crc32(name.encode("utf-8"))


# ---- blocks ----------------------------------------------------------------

def tap(rng, pitch=1500, to=None, length=0.05, body="wood"):
    """A short knock: wood (buttons), metal (latches), soft (panels)."""
    f0 = hz(pitch)
    f1 = hz(to) if to is not None else f0
    ring = s.tone(f0, length, to=f1)
    if body == "metal":
        ring = s.mix(ring, s.tone(f0 * 2.7, length, to=f1 * 2.7), level=0.4)
    decay = {"wood": length / 4, "metal": length / 2.5, "soft": length / 3}[body]
    out = s.envelope(ring, attack=0.001, decay=decay)
    click = s.bandpass(s.noise(0.012, rng), f0 * 1.5, q=1.5)
    return s.mix(out, s.envelope(click, attack=0.0005, decay=0.003), level=0.8 if body != "soft" else 0.3)


def beep(rng, pitch=880, to=None, length=0.1, shape="triangle"):
    sig = s.tone(hz(pitch), length, shape=shape, to=hz(to) if to is not None else None)
    if shape in ("square", "saw"):
        sig = s.lowpass(sig, hz(pitch) * 3)
    return s.envelope(sig, attack=0.004, decay=length / 2.5, release=0.015)


def bell(rng, pitch="E6", length=0.8, decay=0.35, metal=False):
    partials = ((1, 1), (2.4, 0.6), (3.9, 0.4), (6.1, 0.25)) if metal else ((1, 1), (2.76, 0.5), (5.4, 0.25), (8.93, 0.12))
    return s.envelope(s.bell(hz(pitch), length, decay=decay, partials=partials), attack=0.002)


def gong(rng, pitch=110, length=3.0, decay=1.4):
    partials = ((1, 1), (1.52, 0.6), (2.31, 0.5), (3.1, 0.3), (4.05, 0.2), (5.2, 0.1))
    body = s.bell(hz(pitch), length, decay=decay, partials=partials)
    # The shimmer of a gong swells after the strike.
    wash = s.lowpass(s.lowpass(s.noise(length, rng), 1200), 1200)
    wash = [v * min(1.0, i / (0.3 * s.RATE)) * math.exp(-i / (0.8 * s.RATE)) for i, v in enumerate(wash)]
    return s.envelope(s.mix(body, wash, level=0.12), attack=0.003)


def brass(rng, pitch="D4", length=0.4, to=None):
    f = hz(pitch)
    sig = s.tone(f, length, shape="saw", to=hz(to) if to is not None else None, vibrato=(5.5, 0.006))
    sig = s.mix(sig, s.tone(f * 1.003, length, shape="saw"), level=0.6)
    sig = s.lowpass(s.lowpass(sig, f * 4), f * 6)
    return s.saturate(s.envelope(sig, attack=0.03, hold=length * 0.5, decay=length * 0.4, release=0.04), 1.5)


def flute(rng, pitch="A5", length=0.5):
    f = hz(pitch)
    sig = s.tone(f, length, vibrato=(5.0, 0.008))
    breath = s.bandpass(s.noise(length, rng), f, q=8)
    sig = s.mix(sig, breath, level=0.5)
    return s.envelope(sig, attack=0.05, hold=length * 0.4, decay=length * 0.5, release=0.05)


def pluck(rng, pitch="D5", length=0.8, brightness=0.6):
    return s.envelope(s.pluck(hz(pitch), length, rng, brightness=brightness), attack=0.001, release=0.05)


def twang(rng, pitch="A2", length=0.35):
    """A bow loosing: a low string dropping in pitch and a thump."""
    f = hz(pitch)
    string = s.pluck(f, length, rng, brightness=0.9, damping=0.99)
    snap = s.envelope(s.tone(f * 2, length * 0.6, to=f * 0.7), attack=0.001, decay=length / 6)
    return s.envelope(s.mix(string, snap, level=0.6), attack=0.001, decay=length / 3)


def whoosh(rng, low=300, high=2500, length=0.3, q=1.8, down=False, peak=0.5):
    """Air pushed aside: noise through a band swept up (or down)."""
    f0, f1 = (high, low) if down else (low, high)
    sig = s.bandpass(s.noise(length, rng), f0, q=q, to=f1)
    n = len(sig)
    top = max(1, int(n * peak))
    return [v * (i / top if i < top else (n - i) / (n - top)) for i, v in enumerate(sig)]


def whistle(rng, pitch=2200, to=1400, length=0.4):
    """An arrow in flight."""
    sig = s.mix(s.tone(hz(pitch), length, to=hz(to)), s.bandpass(s.noise(length, rng), hz(pitch), q=6, to=hz(to)), level=0.8)
    n = len(sig)
    return [v * math.sin(math.pi * i / n) for i, v in enumerate(sig)]


def thunk(rng, pitch=180, length=0.12):
    """Something striking wood or a target."""
    body = s.envelope(s.tone(hz(pitch), length, to=hz(pitch) * 0.6), attack=0.001, decay=length / 5)
    hit = s.envelope(s.lowpass(s.noise(0.03, rng), 2000), attack=0.0005, decay=0.006)
    return s.mix(body, hit, level=0.7)


def drum(rng, high=150, low=50, length=0.4, decay=0.15):
    return s.drum(length, high, low, rng=rng, decay=decay)


def boom(rng, size=1.0, length=1.2):
    """An explosion or a heavy fall: a deep drum and a rolling rumble."""
    body = s.drum(length, 120 / size, 35 / size, rng=rng, click=0.5, decay=0.25 * size)
    roll = s.envelope(s.lowpass(s.lowpass(s.noise(length, rng), 600 / size), 900 / size), attack=0.005, decay=0.35 * size)
    return s.saturate(s.mix(body, roll, level=1.6), 1.8)


def punch(rng, pitch=220, length=0.2):
    """A blow landing on a body."""
    body = s.envelope(s.tone(hz(pitch), length, to=hz(pitch) * 0.35), attack=0.001, decay=length / 4)
    slap = s.envelope(s.bandpass(s.noise(0.06, rng), 1800, q=0.8), attack=0.0005, decay=0.012)
    return s.saturate(s.mix(body, slap, level=0.9), 2.0)


def crack(rng, length=0.15, bright=3000):
    """A sharp split: the crit, lightning, ice breaking."""
    sig = s.highpass(s.noise(length, rng), bright)
    return s.envelope(sig, attack=0.0003, decay=length / 6)


def clang(rng, pitch=620, length=0.9):
    """Metal on metal: shields, armour, the forge's hammer."""
    ring = s.bell(hz(pitch), length, decay=length / 3, partials=((1, 1), (2.32, 0.7), (4.25, 0.5), (6.63, 0.3), (9.1, 0.15)))
    hit = s.envelope(s.highpass(s.noise(0.04, rng), 1500), attack=0.0003, decay=0.008)
    return s.mix(s.envelope(ring, attack=0.0005), hit, level=1.2)


def rumble(rng, length=1.5, cutoff=180):
    sig = s.lowpass(s.lowpass(s.noise(length, rng), cutoff), cutoff)
    n = len(sig)
    return [v * math.sin(math.pi * i / n) ** 0.7 * 4 for i, v in enumerate(sig)]


def roar(rng, length=1.0, cutoff=500, to=1800):
    """Flame: noise opening up, with crackles."""
    sig = s.lowpass(s.lowpass(s.noise(length, rng), cutoff, to=to), to)
    n = len(sig)
    sig = [v * math.sin(math.pi * i / n) * 3 for i, v in enumerate(sig)]
    return s.mix(sig, crackle(rng, length, density=40), level=0.5)


def crackle(rng, length=0.8, density=30):
    out = s.silence(length)
    for _ in range(int(density * length)):
        at = rng.randrange(len(out))
        for k in range(rng.randint(10, 40)):
            if at + k < len(out):
                out[at + k] += rng.uniform(-1, 1) * math.exp(-k / 8)
    return s.highpass(out, 1200)


def shimmer(rng, pitch=2000, length=1.0, count=12, rise=True):
    """Many small high bells: sparkle, magic, reward."""
    out = s.silence(length)
    base = hz(pitch)
    for k in range(count):
        at = (k / count if rise else rng.random()) * length * 0.7
        f = base * 2 ** (rng.uniform(0, 1.2) + (k / count if rise else 0) * 0.5)
        out = s.mix(out, s.bell(f, min(0.5, length - at), decay=0.12, partials=((1, 1), (2.76, 0.3))), at=at, level=0.3)
    return out[:s.count(length)]


def zap(rng, pitch=900, to=200, length=0.3, index=4):
    """A spark of magic: a frequency-modulated sweep."""
    sig = s.fm(hz(pitch), 1.41, index, length, to=hz(to), index_to=0.5)
    return s.envelope(sig, attack=0.003, decay=length / 2.5)


def drone(rng, pitch="D2", length=2.0, bright=3.0):
    f = hz(pitch)
    sig = s.mix(s.tone(f, length, shape="saw"), s.tone(f * 1.5, length, shape="saw"), level=0.5)
    sig = s.mix(sig, s.tone(f * 1.004, length, shape="saw"), level=0.7)
    sig = s.lowpass(s.lowpass(sig, f * bright), f * bright)
    n = len(sig)
    return [v * math.sin(math.pi * i / n) for i, v in enumerate(sig)]


def growl(rng, pitch=90, length=0.6):
    """A warrior's roar without words: a rough low buzz through the mouth."""
    f = hz(pitch)
    sig = s.tone(f, length, shape="saw", to=f * 0.8, vibrato=(28, 0.06))
    sig = s.mix(s.bandpass(sig, 600, q=2.5), s.bandpass(sig, 1100, q=3), level=0.7)
    sig = s.mix(sig, s.bandpass(s.noise(length, rng), 800, q=1.5), level=0.3)
    return s.envelope(sig, attack=0.04, hold=length * 0.4, decay=length * 0.3, release=0.05)


def bubble(rng, length=0.8, count=10):
    """Poison welling up: small blips rising in pitch."""
    out = s.silence(length)
    for k in range(count):
        at = rng.uniform(0, length * 0.8)
        f = rng.uniform(300, 700)
        blip = s.envelope(s.tone(f, 0.06, to=f * 2.2), attack=0.003, decay=0.02)
        out = s.mix(out, blip, at=at, level=0.5)
    return out[:s.count(length)]


def rustle(rng, length=0.3):
    """Cloth and leather moved."""
    sig = s.bandpass(s.noise(length, rng), 3000, q=0.9)
    n = len(sig)
    flutter = [abs(math.sin(i / s.RATE * 40 + rng.uniform(-0.2, 0.2))) for i in range(n)]
    return [v * f * math.sin(math.pi * i / n) for i, (v, f) in enumerate(zip(sig, flutter))]


BLOCKS = {f.__name__: f for f in (tap, beep, bell, gong, brass, flute, pluck, twang, whoosh, whistle, thunk, drum,
                                   boom, punch, crack, clang, rumble, roar, crackle, shimmer, zap, drone, growl,
                                   bubble, rustle)}

LAYER_KEYS = {"block", "at", "level", "notes", "step"}


def effect(entry, name, row):
    rng = random.Random(seed(name))
    out = []
    for layer in entry["layers"]:
        block = BLOCKS[layer["block"]]
        args = {k: v for k, v in layer.items() if k not in LAYER_KEYS}
        notes = layer.get("notes")
        starts = [(layer.get("at", 0.0), args)]
        if notes:
            starts = [(layer.get("at", 0.0) + i * layer.get("step", 0.1), dict(args, pitch=p)) for i, p in enumerate(notes)]
        for at, a in starts:
            out = s.mix(out, block(rng, **a), at=at, level=layer.get("level", 1.0))
    return s.normalize(out, entry.get("peak", 0.85))


# ---- voices ------------------------------------------------------------------

# Formants (Hz) of the open vowels a shout is made of.
VOWELS = {"a": (800, 1200, 2600), "o": (500, 850, 2500), "e": (480, 1750, 2550), "ai": (750, 1500, 2600),
          "u": (350, 700, 2400)}
SHOUTS = (("h", "a"), ("h", "e", "a"), ("y", "a"), ("h", "ai"), ("sh", "a"), ("h", "o"), ("h", "a", "a"))


def voice(entry, name, row):
    """A wordless battle cry. Pitch follows the speaker (a row of cfg_partner:
    gender 2 is a woman, job 1 a warrior, 2 an archer, 3 a strategist; or the
    entry's own "gender" and "job"); the syllables and their turns come from
    the name."""
    rng = random.Random(seed(name))
    row = row or {}
    gender = entry.get("gender", row.get("gender", 1))
    job = entry.get("job", row.get("mainp", 1))
    base = (215 if gender == 2 else 118) * {1: 0.9, 2: 1.05, 3: 1.0}.get(job, 1.0) * rng.uniform(0.92, 1.1)
    shout = entry.get("shout") or SHOUTS[rng.randrange(len(SHOUTS))]
    syllables = [v for v in shout if v in VOWELS]
    length = entry.get("length", {1: 0.75, 2: 0.6, 3: 0.85}.get(job, 0.7)) * rng.uniform(0.9, 1.15)
    per = length / len(syllables)
    out = []
    for k, v in enumerate(syllables):
        last = k == len(syllables) - 1
        seg = per * (1.4 if last else 0.8)
        # A shout rises into its last syllable and falls away at the end.
        f0 = base * (1.0 + 0.15 * k)
        f1 = f0 * (0.78 if last else 1.12)
        src = s.tone(f0, seg, shape="saw", to=f1, vibrato=(6.0, 0.015 if job == 3 else 0.03))
        src = s.mix(src, s.noise(seg, rng), level=0.08 if job != 1 else 0.2)
        # The throat's tilt: the higher harmonics weaker, as in a real voice.
        src = s.lowpass(src, 1200)
        f1_, f2_, f3_ = VOWELS[v]
        scale = 1.12 if gender == 2 else 1.0
        sig = s.bandpass(src, f1_ * scale, q=5)
        sig = s.mix(sig, s.bandpass(src, f2_ * scale, q=7), level=0.6)
        sig = s.mix(sig, s.bandpass(src, f3_ * scale, q=9), level=0.3)
        sig = s.envelope(sig, attack=0.02, hold=seg * 0.5, decay=seg * 0.3, release=0.04)
        out = s.mix(out, sig, at=k * per * 0.76)
    onset = shout[0]
    if onset in ("h", "sh"):
        breath = s.bandpass(s.noise(0.09, rng), 2800 if onset == "sh" else 1500, q=1.2)
        out = s.mix(s.envelope(breath, attack=0.01, release=0.03), out, at=0.05, level=1.0)
    if job == 1:
        out = s.saturate(out, 2.5)
    return s.normalize(out, entry.get("peak", 0.85))

