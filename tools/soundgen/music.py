"""The background music: short loops in the pentatonic scales, written as
scores. Notes that ring past the end of a loop come round to its start, so
the loop plays on without a seam."""

import random

import kinds
import synth as s

# A note: (pitch, start beat, length in beats); None pitch is a rest.

CALM = {
    "tempo": 80, "bars": 8,
    # The flute's tune over the zither.
    "tune": [("A5", 1.5), ("B5", 0.5), ("A5", 1), ("F#5", 1),
             ("E5", 2), ("D5", 1), ("E5", 1),
             ("F#5", 1.5), ("A5", 0.5), ("B5", 1), ("D6", 1),
             ("B5", 3), (None, 1),
             ("D6", 1.5), ("B5", 0.5), ("A5", 1), ("F#5", 1),
             ("E5", 1), ("F#5", 1), ("A5", 2),
             ("B5", 1), ("A5", 0.5), ("F#5", 0.5), ("E5", 1), ("D5", 1),
             ("D5", 3), (None, 1)],
    "scale": ["D", "E", "F#", "A", "B"],
    "roots": ["D3", "A2", "D3", "B2", "D3", "A2", "E3", "D3"],
    # Scale steps above the root, one zither note each eighth.
    "arpeggio": [0, 3, 5, 7, 8, 7, 5, 3],
}

BATTLE = {
    "tempo": 126, "bars": 8,
    "scale": ["A", "C", "D", "E", "G"],
    # The low strings' ostinato, in eighths.
    "ostinato": ["A2", "A2", "C3", "A2", "D3", "A2", "E3", "G2"],
    # Horn chords on the first beat of each bar.
    "stabs": [("A3", "E4"), ("G3", "D4"), ("A3", "E4"), ("G3", "D4"), ("C4", "G4"), ("A3", "E4"), ("D4", "A4"), ("E3", "B3")],
    "tune": [(None, 16),
             ("E5", 1), ("D5", 0.5), ("C5", 0.5), ("D5", 1), ("E5", 1),
             ("G5", 1.5), ("E5", 0.5), ("D5", 2),
             ("E5", 1), ("G5", 1), ("A5", 1), ("G5", 0.5), ("E5", 0.5),
             ("D5", 1), ("C5", 1), ("A4", 2)],
    # Drum hits within a bar (beats) and their size.
    "drums": [(0, 1.0), (1.5, 0.6), (2, 0.9), (3, 0.7), (3.5, 0.5), (3.75, 0.5)],
}


def _scale_notes(scale, low=1, high=7):
    """The scale's pitches from octave `low` up, in order."""
    order = ["C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"]
    notes = []
    for octave in range(low, high):
        for name in sorted(scale, key=order.index):
            notes.append(name + str(octave))
    return notes


def _melody(line, beat):
    t = 0.0
    for pitch, beats in line:
        if pitch is not None:
            yield pitch, t * beat, beats * beat
        t += beats


def calm(rng):
    score = CALM
    beat = 60.0 / score["tempo"]
    length = score["bars"] * 4 * beat
    loop = s.silence(length)
    notes = _scale_notes(score["scale"])
    for bar, root in enumerate(score["roots"]):
        t0 = bar * 4 * beat
        base = notes.index(root)
        s.mix_wrapped(loop, kinds.pluck(rng, root, length=beat * 3, brightness=0.3), t0, 0.55)
        s.mix_wrapped(loop, kinds.pluck(rng, root, length=beat * 2, brightness=0.3), t0 + 2 * beat, 0.4)
        for k, step in enumerate(score["arpeggio"]):
            pitch = notes[base + 7 + step]
            s.mix_wrapped(loop, kinds.pluck(rng, pitch, length=beat * 1.5, brightness=0.55), t0 + k * beat / 2,
                          0.32 if k % 2 == 0 else 0.24)
        s.mix_wrapped(loop, kinds.drum(rng, high=90, low=55, length=0.6, decay=0.2), t0, 0.25)
    for pitch, at, dur in _melody(score["tune"], beat):
        s.mix_wrapped(loop, kinds.flute(rng, pitch, length=dur * 0.95), at, 0.3)
    return loop


def battle(rng):
    score = BATTLE
    beat = 60.0 / score["tempo"]
    length = score["bars"] * 4 * beat
    loop = s.silence(length)
    for bar in range(score["bars"]):
        t0 = bar * 4 * beat
        for at, size in score["drums"]:
            s.mix_wrapped(loop, kinds.drum(rng, high=110, low=42, length=0.5, decay=0.16), t0 + at * beat, 0.7 * size)
        for k in range(8):
            s.mix_wrapped(loop, kinds.tap(rng, pitch=900, length=0.05, body="wood"), t0 + (k + 0.5) * beat / 2, 0.12)
            pitch = score["ostinato"][k]
            s.mix_wrapped(loop, kinds.pluck(rng, pitch, length=beat * 0.6, brightness=0.8), t0 + k * beat / 2, 0.45)
        for pitch in score["stabs"][bar]:
            s.mix_wrapped(loop, kinds.brass(rng, pitch, length=beat * 1.4), t0, 0.22)
    for pitch, at, dur in _melody(score["tune"], beat):
        s.mix_wrapped(loop, kinds.brass(rng, pitch, length=dur * 0.95), at, 0.2)
    # A cymbal swell leading back into the first bar.
    swell = kinds.whoosh(rng, low=3000, high=9000, length=2 * beat, q=0.7, peak=0.95)
    s.mix_wrapped(loop, swell, length - 2 * beat, 0.5)
    return loop


SCORES = {"calm": calm, "battle": battle}


def render(entry, name, row):
    rng = random.Random(kinds.seed(name))
    return s.normalize(SCORES[entry["score"]](rng), entry.get("peak", 0.7))
