#!/usr/bin/env python3
"""Makes the client's sound set from res/sound/sounds.json.

Every sound is synthesized by the rule of its kind (kinds.py: effects and
voices; music.py: the background loops) as 16-bit mono samples, encoded to
MP3 by lame and written to res/music/ (the generals' voices to
res/music/skillm/), folders on the client's search path. The output is
committed; run again after changing the manifest or a rule:

    python3 tools/soundgen/soundgen.py               (lame: Debian's lame)
    python3 tools/soundgen/soundgen.py crit skillm_  (only names with these prefixes)
    python3 tools/soundgen/soundgen.py --wav DIR     (also the samples as WAV files)

The same manifest always gives the same files. Files in the sound folders
that the manifest no longer names are removed (on a whole run).
"""

import io
import multiprocessing
import os
import shutil
import subprocess
import sys
import tempfile
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import kinds  # noqa: E402
import music  # noqa: E402
import sounds  # noqa: E402
import synth  # noqa: E402

KINDS = {"effect": kinds.effect, "voice": kinds.voice, "music": music.render}
BITRATE = {"effect": 32, "voice": 32, "music": 48}
EXTENSIONS = (".mp3", ".wav", ".ogg")


def samples(name, made=None):
    made = made or sounds.made()
    entry, _, row = made[name]
    return KINDS[entry["kind"]](entry, name, row)


def wav(sig):
    out = io.BytesIO()
    with wave.open(out, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(synth.RATE)
        w.writeframes(synth.pcm16(sig))
    return out.getvalue()


def lame():
    path = shutil.which("lame")
    if not path:
        sys.exit("soundgen: lame is missing (Debian's lame; scripts/deps.sh installs it)")
    return path


def encode(sig, entry):
    """MP3 bytes of the samples: constant bit rate, mono, at the samples' rate."""
    with tempfile.TemporaryDirectory() as tmp:
        src, out = os.path.join(tmp, "in.wav"), os.path.join(tmp, "out.mp3")
        with open(src, "wb") as f:
            f.write(wav(sig))
        bitrate = str(entry.get("bitrate", BITRATE[entry["kind"]]))
        subprocess.run([lame(), "--quiet", "-m", "m", "-b", bitrate, src, out], check=True)
        with open(out, "rb") as f:
            return f.read()


_made = None


def made():
    """The manifest's sounds, read once per process."""
    global _made
    _made = _made or sounds.made()
    return _made


def path_of(name):
    return os.path.join(sounds.ROOT, sounds.folder(made()[name][0]), name)


def make_one(job):
    name, wav_dir = job
    entry = made()[name][0]
    sig = samples(name, made())
    path = path_of(name)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(encode(sig, entry))
    if wav_dir:
        with open(os.path.join(wav_dir, name + ".wav"), "wb") as f:
            f.write(wav(sig))
    return path


def main(argv):
    wav_dir = None
    if "--wav" in argv:
        i = argv.index("--wav")
        wav_dir = argv[i + 1]
        del argv[i:i + 2]
        os.makedirs(wav_dir, exist_ok=True)
    names = sorted(n for n in made() if not argv or n.startswith(tuple(argv)))
    lame()
    # Music first: the loops take longest.
    names.sort(key=lambda n: made()[n][0]["kind"] != "music")
    with multiprocessing.Pool(min(4, os.cpu_count() or 1)) as pool:
        written = pool.map(make_one, [(n, wav_dir) for n in names], chunksize=1)
    if not argv:
        keep = set(written)
        for folder in sounds.written_folders():
            d = os.path.join(sounds.ROOT, folder)
            for n in sorted(os.listdir(d)):
                p = os.path.join(d, n)
                if n.endswith(EXTENSIONS) and p not in keep:
                    os.remove(p)
                    print("removed " + os.path.relpath(p, sounds.ROOT))
    total = sum(os.path.getsize(p) for p in written)
    print("%d sounds written, %d bytes" % (len(written), total))


if __name__ == "__main__":
    main(sys.argv[1:])
