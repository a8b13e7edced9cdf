#!/usr/bin/python3
"""Check the committed sound clips under assets/sounds/.

Each clip must be the exact block the sound lists store (RIFF length 10 too
many, 16-byte "fmt " of 8-bit mono PCM at 22050 Hz, "data" of the clip's
sample count, one 0 end byte), loud enough but not clipping, free of clicks
at its ends, filled with sound rather than silence, and the three voice
variants of every phrase must sound different.

    /usr/bin/python3 tests/assets/check_sounds.py [sounds-dir]

Exits 0 when every clip passes, else 1 after listing every failure.
"""

import math
import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_DIR = os.path.join(HERE, "..", "..", "assets", "sounds")

# Sample counts of the chatter phrases, variants 0, 1, 2 (item 3 * p + v).
PHRASES = [
    ("Citroner", (30874, 26203, 23091)),
    ("Meeeen", (25650, 21371, 17748)),
    ("OsseGodt", (13075, 21488, 17428)),
    ("Basilikum", (33825, 23278, 17218)),
    ("Bruger", (28607, 18027, 17448)),
    ("Floede", (33414, 18576, 15136)),
    ("HyggerSig", (22808, 14470, 13654)),
    ("LilleHist", (38164, 38977, 28407)),
    ("Masser", (23507, 18378, 18633)),
    ("Pru", (6460, 8075, 9109)),
    ("SirNogen", (34021, 28388, 18351)),
    ("Smager", (32294, 19900, 25320)),
    ("SmagerDejl", (38587, 29458, 22135)),
    ("Suuuuuure", (26465, 20876, 14849)),
    ("Udenlandsk", (27885, 24224, 22104)),
]
WELCOME = [("Velkommen0", 75201), ("Velkommen1", 64525), ("Velkommen2", 130032), ("Doing", 8456)]

RATE = 22050
PEAK_RANGE_DB = (-6.0, -1.0)
EDGE_SAMPLES = 20          # the first and last ~1 ms
EDGE_TOLERANCE = 3         # steps of 1/128 away from silence
LOUD_BELOW_PEAK_DB = 30    # quieter than this under the clip's peak is silence
MIN_SOUND_SPAN = {"speech": 0.80, "boing": 0.50}
MIN_PITCH_RATIO = 1.25     # about four semitones between any two variants


def expected_clips():
    """(list, index, name, sample count) of all 49 clips in stored order."""
    clips = []
    for p, (stem, counts) in enumerate(PHRASES):
        for v, n in enumerate(counts):
            clips.append(("DXWaveList", 3 * p + v, "%s%d" % (stem, v), n))
    for i, (name, n) in enumerate(WELCOME):
        clips.append(("DXWaveListVelkommen", i, name, n))
    return clips


def layout_errors(data, n):
    """Differences between a file and the stored block of a clip of n samples."""
    errors = []
    if len(data) != n + 45:
        errors.append("file is %d bytes, want %d (N + 45)" % (len(data), n + 45))
    if len(data) < 44:
        return errors
    riff, riff_len, wave_id, fmt_id, fmt_len = struct.unpack_from("<4sI4s4sI", data, 0)
    tag, channels, rate, byte_rate, align, bits = struct.unpack_from("<HHIIHH", data, 20)
    data_id, data_len = struct.unpack_from("<4sI", data, 36)
    want = [
        ("chunk id", riff, b"RIFF"),
        ("RIFF length", riff_len, n + 47),
        ("form type", wave_id, b"WAVE"),
        ("fmt chunk id", fmt_id, b"fmt "),
        ("fmt chunk length", fmt_len, 16),
        ("format tag", tag, 1),
        ("channels", channels, 1),
        ("samples per second", rate, RATE),
        ("bytes per second", byte_rate, RATE),
        ("block align", align, 1),
        ("bits per sample", bits, 8),
        ("data chunk id", data_id, b"data"),
        ("data length", data_len, n),
    ]
    for field, got, exp in want:
        if got != exp:
            errors.append("%s is %r, want %r" % (field, got, exp))
    if len(data) == n + 45 and data[-1] != 0:
        errors.append("end byte is %d, want 0" % data[-1])
    return errors


def peak_db(samples):
    peak = max(abs(s - 128) for s in samples)
    return -math.inf if peak == 0 else 20 * math.log10(peak / 128)


def edge_errors(samples):
    errors = []
    for where, part in (("first", samples[:EDGE_SAMPLES]), ("last", samples[-EDGE_SAMPLES:])):
        worst = max(abs(s - 128) for s in part)
        if worst > EDGE_TOLERANCE:
            errors.append("%s %d samples reach %d away from silence (click)"
                          % (where, EDGE_SAMPLES, worst))
    return errors


def sound_span(samples):
    """Share of the clip between its first and its last audible sample."""
    peak = max(abs(s - 128) for s in samples)
    limit = max(2, peak * 10 ** (-LOUD_BELOW_PEAK_DB / 20))
    loud = [i for i, s in enumerate(samples) if abs(s - 128) >= limit]
    if not loud:
        return 0.0
    return (loud[-1] - loud[0] + 1) / len(samples)


def yin_lag(seg, frame, lo, hi):
    """Period in samples of one frame, or None when it is not voiced.

    The cumulative-mean-normalised difference of the YIN method: the first dip
    under the threshold is the period, which keeps both the octave above
    (a strong harmonic) and the octave below (a repeat two periods on) out.
    """
    base = seg[:frame]
    diffs = [0.0] * hi
    running = 0.0
    norm = [1.0] * hi
    for lag in range(1, hi):
        shifted = seg[lag:lag + frame]
        d = sum((a - b) * (a - b) for a, b in zip(base, shifted))
        diffs[lag] = d
        running += d
        norm[lag] = d * lag / running if running > 0 else 1.0
    lag = lo
    while lag < hi:
        if norm[lag] < 0.2:
            while lag + 1 < hi and norm[lag + 1] < norm[lag]:
                lag += 1
            return lag
        lag += 1
    best = min(range(lo, hi), key=lambda t: norm[t])
    return best if norm[best] < 0.4 else None


def median_pitch(samples):
    """Median fundamental of the voiced parts in Hz (YIN, see yin_lag).

    Works at half rate on the loudest 30 ms frames; enough to tell a deep voice
    from a falsetto without numpy.
    """
    x = [(samples[i] + samples[i + 1] - 256) / 2.0 for i in range(0, len(samples) - 1, 2)]
    rate = RATE / 2
    frame, hop = int(0.030 * rate), int(0.015 * rate)
    lo, hi = int(rate / 450), int(rate / 55)
    frames = []
    for start in range(0, len(x) - frame - hi, hop):
        seg = x[start:start + frame + hi]
        energy = sum(v * v for v in seg[:frame])
        frames.append((energy, seg))
    if not frames:
        return None
    top = max(e for e, _ in frames)
    voiced = [seg for e, seg in frames if e > 0.25 * top]
    step = max(1, len(voiced) // 16)
    pitches = []
    for seg in voiced[::step]:
        lag = yin_lag(seg, frame, lo, hi)
        if lag is not None:
            pitches.append(rate / lag)
    if not pitches:
        return None
    pitches.sort()
    return pitches[len(pitches) // 2]


def main(argv):
    folder = argv[1] if len(argv) > 1 else DEFAULT_DIR
    failures = []
    expected = expected_clips()
    wanted_paths = set()
    pitch = {}
    for lst, index, name, n in expected:
        rel = os.path.join(lst, "%02d-%s.wav" % (index, name))
        wanted_paths.add(rel)
        path = os.path.join(folder, rel)
        if not os.path.isfile(path):
            failures.append("%s: missing" % rel)
            continue
        with open(path, "rb") as f:
            data = f.read()
        errors = layout_errors(data, n)
        if not errors:
            samples = data[44:44 + n]
            level = peak_db(samples)
            if not PEAK_RANGE_DB[0] <= level <= PEAK_RANGE_DB[1]:
                errors.append("peak %.1f dBFS, want %.0f to %.0f"
                              % (level, PEAK_RANGE_DB[0], PEAK_RANGE_DB[1]))
            errors += edge_errors(samples)
            kind = "boing" if name == "Doing" else "speech"
            span = sound_span(samples)
            if span < MIN_SOUND_SPAN[kind]:
                errors.append("sound covers only %.0f%% of the clip, want %.0f%%"
                              % (100 * span, 100 * MIN_SOUND_SPAN[kind]))
            if lst == "DXWaveList":
                pitch[name] = median_pitch(samples)
        failures += ["%s: %s" % (rel, e) for e in errors]

    for root, _dirs, files in os.walk(folder):
        for f in files:
            rel = os.path.relpath(os.path.join(root, f), folder)
            if rel not in wanted_paths:
                failures.append("%s: not one of the program's clips" % rel)

    for stem, _counts in PHRASES:
        names = ["%s%d" % (stem, v) for v in range(3)]
        if any(name not in pitch for name in names):
            continue
        found = [pitch[name] for name in names]
        if None in found:
            failures.append("%s: no voiced sound found in variant %d" % (stem, found.index(None)))
            continue
        for a in range(3):
            for b in range(a + 1, 3):
                ratio = max(found[a], found[b]) / min(found[a], found[b])
                if ratio < MIN_PITCH_RATIO:
                    failures.append("%s: variants %d and %d sound alike (median pitch %.0f and %.0f Hz)"
                                    % (stem, a, b, found[a], found[b]))

    if failures:
        print("sound clips: %d problem(s)" % len(failures))
        for f in failures:
            print("  " + f)
        return 1
    print("sound clips: all %d pass" % len(expected))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
