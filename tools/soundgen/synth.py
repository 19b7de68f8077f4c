"""Signal pieces for the sound set: mono float samples in [-1, 1] at RATE.

Everything is plain Python lists, so the same recipe gives the same samples
on every run; noise comes from a random.Random seeded by the caller.
"""

import array
import math
import sys

RATE = 22050
TAU = 2 * math.pi


def count(seconds):
    return max(0, int(round(seconds * RATE)))


def silence(seconds):
    return [0.0] * count(seconds)


def glide(f0, f1, n, curve="exp"):
    """n frequencies from f0 to f1, exponential (heard as even) or linear."""
    if n <= 1 or f0 == f1:
        return [float(f0)] * n
    if curve == "exp":
        k = math.log(f1 / f0) / (n - 1)
        return [f0 * math.exp(k * i) for i in range(n)]
    step = (f1 - f0) / (n - 1)
    return [f0 + step * i for i in range(n)]


def tone(freq, seconds, shape="sine", to=None, curve="exp", vibrato=(0.0, 0.0), phase=0.0):
    """An oscillator swept from freq to `to`; vibrato is (rate Hz, depth as a
    fraction of the frequency)."""
    n = count(seconds)
    freqs = glide(freq, to if to is not None else freq, n, curve)
    rate, depth = vibrato
    out = [0.0] * n
    p = phase
    for i in range(n):
        f = freqs[i]
        if depth:
            f *= 1 + depth * math.sin(TAU * rate * i / RATE)
        p += f / RATE
        p -= math.floor(p)
        if shape == "sine":
            v = math.sin(TAU * p)
        elif shape == "square":
            v = 1.0 if p < 0.5 else -1.0
        elif shape == "saw":
            v = 2 * p - 1
        elif shape == "triangle":
            v = 4 * p - 1 if p < 0.5 else 3 - 4 * p
        else:
            raise ValueError("unknown shape " + shape)
        out[i] = v
    return out


def noise(seconds, rng):
    return [rng.uniform(-1, 1) for _ in range(count(seconds))]


def envelope(sig, attack=0.005, hold=0.0, decay=None, release=0.01):
    """Linear attack, a hold at full level, then an exponential fall with time
    constant `decay` (none: stays up), and a short linear release at the end
    so nothing clicks."""
    n = len(sig)
    a, h, r = count(attack), count(hold), min(count(release), n)
    out = list(sig)
    for i in range(n):
        g = 1.0
        if i < a:
            g = i / a
        elif decay and i >= a + h:
            g = math.exp(-(i - a - h) / (decay * RATE))
        if i >= n - r and r:
            g *= (n - i) / r
        out[i] *= g
    return out


def gain(sig, g):
    return [v * g for v in sig]


def lowpass(sig, cutoff, to=None):
    """One-pole low-pass; the cutoff may sweep to `to`."""
    n = len(sig)
    cuts = glide(cutoff, to if to is not None else cutoff, n)
    out = [0.0] * n
    y = 0.0
    for i in range(n):
        a = 1 - math.exp(-TAU * cuts[i] / RATE)
        y += a * (sig[i] - y)
        out[i] = y
    return out


def highpass(sig, cutoff):
    low = lowpass(sig, cutoff)
    return [s - l for s, l in zip(sig, low)]


def bandpass(sig, centre, q=4.0, to=None):
    """A resonant band-pass (constant peak gain), centre swept to `to`;
    the coefficients follow the sweep every 16 samples."""
    n = len(sig)
    centres = glide(centre, to if to is not None else centre, n)
    out = [0.0] * n
    x1 = x2 = y1 = y2 = 0.0
    b0 = a1 = a2 = 0.0
    for i in range(n):
        if i % 16 == 0:
            w = TAU * min(centres[i], RATE * 0.45) / RATE
            alpha = math.sin(w) / (2 * q)
            norm = 1 + alpha
            b0 = alpha / norm
            a1 = -2 * math.cos(w) / norm
            a2 = (1 - alpha) / norm
        x = sig[i]
        y = b0 * x - b0 * x2 - a1 * y1 - a2 * y2
        x2, x1 = x1, x
        y2, y1 = y1, y
        out[i] = y
    return out


def pluck(freq, seconds, rng, brightness=0.5, damping=0.996):
    """A plucked string (a delay line fed with noise and averaged): the
    zither of the music, the bow string of the archer."""
    n = count(seconds)
    period = max(2, int(round(RATE / freq)))
    line = [rng.uniform(-1, 1) for _ in range(period)]
    # Duller plucks start from smoothed noise.
    for _ in range(int((1 - brightness) * 4)):
        line = [(line[i] + line[i - 1]) * 0.5 for i in range(period)]
    out = [0.0] * n
    for i in range(n):
        j = i % period
        v = line[j]
        out[i] = v
        line[j] = damping * 0.5 * (v + line[j - 1])
    return out


def bell(freq, seconds, decay=0.6, partials=((1.0, 1.0), (2.76, 0.5), (5.4, 0.25), (8.93, 0.12))):
    """Inharmonic partials, the higher ones dying faster: bells, chimes,
    coins and gongs (with lower ratios)."""
    n = count(seconds)
    out = [0.0] * n
    for ratio, level in partials:
        f = freq * ratio
        if f >= RATE * 0.45:
            continue
        tau = decay / ratio ** 0.5 * RATE
        step = TAU * f / RATE
        for i in range(n):
            out[i] += level * math.sin(step * i) * math.exp(-i / tau)
    return out


def fm(carrier, ratio, index, seconds, to=None, index_to=None):
    """Frequency modulation: a carrier swept to `to`, the modulator at
    carrier x ratio, the index gliding to index_to: zaps and glass."""
    n = count(seconds)
    freqs = glide(carrier, to if to is not None else carrier, n)
    idx = glide(index + 1e-6, (index_to if index_to is not None else index) + 1e-6, n, "linear")
    out = [0.0] * n
    pc = pm = 0.0
    for i in range(n):
        f = freqs[i]
        pm += f * ratio / RATE
        pc += f / RATE
        out[i] = math.sin(TAU * pc + idx[i] * math.sin(TAU * pm))
    return out


def drum(seconds, high=150.0, low=50.0, rng=None, click=0.3, decay=0.18):
    """A struck skin: a sine falling from high to low, with a noise click."""
    body = envelope(tone(high, seconds, to=low), attack=0.002, decay=decay)
    if rng is not None and click:
        hit = envelope(lowpass(noise(min(seconds, 0.05), rng), 3000), attack=0.0005, decay=0.01)
        body = mix(body, gain(hit, click))
    return body


def mix(a, b, at=0.0, level=1.0):
    """a with b added from `at` seconds on; the result is as long as needed."""
    start = count(at)
    out = list(a)
    if len(out) < start + len(b):
        out.extend([0.0] * (start + len(b) - len(out)))
    for i, v in enumerate(b):
        out[start + i] += v * level
    return out


def mix_wrapped(loop, b, at, level=1.0):
    """Adds b into a loop from `at` seconds on; what runs past the end comes
    round to the start, so the loop joins without a seam."""
    n = len(loop)
    start = count(at)
    for i, v in enumerate(b):
        loop[(start + i) % n] += v * level
    return loop


def concat(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def saturate(sig, drive=2.0):
    """Soft clipping: more weight for hits and brass."""
    k = math.tanh(drive)
    return [math.tanh(drive * v) / k for v in sig]


def normalize(sig, peak=0.89):
    top = max((abs(v) for v in sig), default=0.0)
    if top == 0:
        return list(sig)
    return [v * peak / top for v in sig]


def pcm16(sig):
    """Signed 16-bit little-endian samples."""
    data = array.array("h", (int(round(max(-1.0, min(1.0, v)) * 32767)) for v in sig))
    if data.itemsize != 2:
        raise RuntimeError("16-bit samples expected")
    if sys.byteorder == "big":
        data.byteswap()
    return data.tobytes()
