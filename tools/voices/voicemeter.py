#!/usr/bin/python3
"""Measure the cook's voices: what a listener hears as pitch, loudness and colour.

Prints one row per voice (and with --clips one per clip) over the chatter and
welcome clips under assets/sounds/ (or the folder given):

    median pitch       of the voiced frames, Hz (YIN pitch tracker)
    range              pitch range within each phrase in semitones (5th to
                       95th percentile of its voiced frames), lowest and
                       median over the voice's phrases
    level              A-weighted active speech level, dBFS (A-weighting
                       filter, then the power over the active frames only,
                       gated like ITU-T P.56: the threshold sits 15.9 dB
                       under the level it yields), lowest and highest clip
    DC                 mean of the spoken part, in 8-bit steps (1/128)
    zeros              share of samples at exact silence (128) inside the
                       spoken part, worst clip; dither leaves many single 128s
    silent             share of the spoken part in stretches of exact silence
                       of 1 ms or more, worst clip: without dither the quiet
                       ends of sounds drop to such stretches, with it hardly
                       ever
    centroid           spectral centroid of the speech frames (at or above
                       the activity threshold), Hz

    /usr/bin/python3 tools/voices/voicemeter.py [--clips] [sounds-dir]

make_clips.py uses active_level() to set every clip to one loudness, and
tests/assets/check_voices.py checks the committed clips with this module.
Needs numpy (Debian's python3-numpy).
"""

import argparse
import math
import os
import sys

import numpy as np

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
SOUNDS_DIR = os.path.join(ROOT, "assets", "sounds")
RATE_HZ = 22050
VOICES = ("deep", "bright", "hoarse")

# Active level: 10 ms frames; P.56 puts the activity threshold 15.9 dB under
# the active level and holds activity 200 ms after the envelope falls.
FRAME_S = 0.010
MARGIN_DB = 15.9
HANGOVER_FRAMES = 20
# Pitch: 40 ms windows every 5 ms, 60 to 500 Hz; YIN's thresholds on the
PITCH_WINDOW_S = 0.040
PITCH_HOP_S = 0.005
# Each voice is tracked within its own pitch floor and ceiling, as a
# phonetician sets them per speaker: the rasp of the hoarse voice otherwise
# reads as its third harmonic.
PITCH_LIMITS_HZ = {"deep": (40.0, 250.0), "bright": (150.0, 600.0), "hoarse": (70.0, 280.0)}
# cumulative-mean-normalised difference: the first dip under YIN_THRESHOLD
# is the period; a hoarse voice seldom dips that low, so a window whose
# deepest dip stays under YIN_ROUGH still counts as voiced there.
YIN_THRESHOLD = 0.2
YIN_ROUGH = 0.45
# The spoken part: from the first to the last sample this far under the peak.
SPAN_BELOW_PEAK_DB = 30.0
# A stretch of exact silence this long inside speech is a gap, not dither
# landing on 128 (three chances in four per sample, so 22 in a row happen
# once in some 500 stretches).
SILENT_STRETCH = int(0.001 * RATE_HZ)


def read_clip(path):
    """The 8-bit samples of one stored clip as floats in -1..1."""
    with open(path, "rb") as f:
        data = f.read()
    n = int.from_bytes(data[40:44], "little")
    return (np.frombuffer(data, np.uint8, n, 44).astype(np.float64) - 128.0) / 128.0


def a_weighting(freqs):
    """The A-weighting curve's amplitude (IEC 61672), 1 at 1 kHz."""
    f2 = np.asarray(freqs, dtype=np.float64) ** 2
    num = (12194.217 ** 2) * f2 * f2
    den = ((f2 + 20.598997 ** 2) * np.sqrt((f2 + 107.65265 ** 2) * (f2 + 737.86223 ** 2))
           * (f2 + 12194.217 ** 2))
    return num / den * 10 ** (2.0 / 20)


def a_weighted(x, rate=RATE_HZ):
    """x through the A-weighting filter (zero phase: applied to the spectrum)."""
    n = len(x)
    size = 1 << max(1, (2 * n - 1).bit_length())
    spectrum = np.fft.rfft(x, size)
    spectrum *= a_weighting(np.fft.rfftfreq(size, 1.0 / rate))
    return np.fft.irfft(spectrum, size)[:n]


def frame_powers(x, rate=RATE_HZ):
    step = int(FRAME_S * rate)
    count = len(x) // step
    return np.mean(x[:count * step].reshape(count, step) ** 2, axis=1)


def active_frames(powers):
    """Mask of the active frames, the active level (power) they give and the
    activity threshold (power).

    Like P.56: for each candidate threshold the frames whose power (held for
    the hangover) reaches it are active; the threshold wanted is the one that
    lies MARGIN_DB under the mean power of the frames it marks active.
    """
    if not np.any(powers > 0):
        return np.zeros(len(powers), bool), 0.0, 0.0
    held = powers.copy()
    for k in range(1, HANGOVER_FRAMES + 1):
        held[k:] = np.maximum(held[k:], powers[:-k])
    top = 10 * math.log10(held.max())
    best = None
    for step in range(1, 801):
        threshold_db = top - 0.1 * step
        mask = held >= 10 ** (threshold_db / 10)
        level_db = 10 * math.log10(np.mean(powers[mask]))
        gap = level_db - threshold_db
        if best is None or abs(gap - MARGIN_DB) < abs(best[0] - MARGIN_DB):
            best = (gap, mask, 10 ** (threshold_db / 10))
        if gap >= MARGIN_DB:
            break
    _gap, mask, threshold = best
    return mask, float(np.mean(powers[mask])), threshold


def active_level(x, rate=RATE_HZ):
    """A-weighted active speech level of x in dBFS (full-scale sine = 0 dB)."""
    _mask, power, _threshold = active_frames(frame_powers(a_weighted(x, rate), rate))
    return 10 * math.log10(2 * power) if power > 0 else -math.inf


def spoken_span(x):
    peak = np.max(np.abs(x))
    if peak == 0:
        return 0, 0
    loud = np.nonzero(np.abs(x) >= peak * 10 ** (-SPAN_BELOW_PEAK_DB / 20))[0]
    return int(loud[0]), int(loud[-1]) + 1


def pitch_track(x, limits, rate=RATE_HZ, voiced_mask=None):
    """Fundamental in Hz of every voiced window (YIN) within limits (Hz)."""
    window = int(PITCH_WINDOW_S * rate)
    hop = int(PITCH_HOP_S * rate)
    lo, hi = int(rate / limits[1]), int(rate / limits[0]) + 1
    starts = np.arange(0, len(x) - window - hi, hop)
    if len(starts) == 0:
        return np.zeros(0)
    if voiced_mask is not None:
        step = int(FRAME_S * rate)
        centre = (starts + window // 2) // step
        keep = voiced_mask[np.minimum(centre, len(voiced_mask) - 1)]
        starts = starts[keep]
        if len(starts) == 0:
            return np.zeros(0)
    segs = x[starts[:, None] + np.arange(window + hi)[None, :]]
    size = 1 << (2 * (window + hi)).bit_length()
    # d(tau) = sum over the window of (x[j] - x[j + tau])^2, from the energies
    # of both windows and their cross-correlation.
    cross = np.fft.irfft(np.fft.rfft(segs, size) * np.conj(np.fft.rfft(segs[:, :window], size)),
                         size)[:, :hi]
    sq = np.concatenate([np.zeros((len(segs), 1)), np.cumsum(segs ** 2, axis=1)], axis=1)
    e0 = sq[:, window][:, None]
    lags = np.arange(hi)
    shifted = sq[:, lags + window] - sq[:, lags]
    d = np.maximum(e0 + shifted - 2 * cross, 0.0)
    d[:, 0] = 0.0
    running = np.cumsum(d[:, 1:], axis=1)
    cmnd = np.ones_like(d)
    cmnd[:, 1:] = np.where(running > 0, d[:, 1:] * lags[1:] / np.maximum(running, 1e-300), 1.0)
    pitches = []
    for row in cmnd:
        below = np.nonzero(row[lo:hi] < YIN_THRESHOLD)[0]
        if len(below):
            lag = lo + int(below[0])
        else:
            lag = lo + int(np.argmin(row[lo:hi]))
            if row[lag] >= YIN_ROUGH:
                continue
        while lag + 1 < hi and row[lag + 1] < row[lag]:
            lag += 1
        if lag <= lo or lag >= hi - 1:
            continue
        a, b, c = row[lag - 1], row[lag], row[lag + 1]
        bend = a - 2 * b + c
        shift = 0.5 * (a - c) / bend if bend > 0 else 0.0
        pitches.append(rate / (lag + shift))
    return np.array(pitches)


def semitones(hi, lo):
    return 12 * math.log2(hi / lo)


def spectral_centroid(x, mask, rate=RATE_HZ):
    step = int(FRAME_S * rate)
    frames = x[:len(mask) * step].reshape(len(mask), step)[mask]
    if len(frames) == 0:
        return 0.0
    power = np.sum(np.abs(np.fft.rfft(frames * np.hanning(step), 512)) ** 2, axis=0)
    freqs = np.fft.rfftfreq(512, 1.0 / rate)
    return float(np.sum(freqs * power) / np.sum(power))


def silent_share(x):
    """Share of x in stretches of at least SILENT_STRETCH exact zeros."""
    edges = np.diff(np.concatenate([[0], (x == 0.0).astype(np.int8), [0]]))
    lengths = np.nonzero(edges == -1)[0] - np.nonzero(edges == 1)[0]
    return float(lengths[lengths >= SILENT_STRETCH].sum() / len(x)) if len(x) else 1.0


def measure(x, voice):
    """The figures of one clip spoken in voice, as a dict."""
    powers = frame_powers(a_weighted(x))
    mask, power, threshold = active_frames(powers)
    # Speech proper: the frames at or above the activity threshold, without
    # the hangover's pauses.
    speech = powers >= threshold
    start, end = spoken_span(x)
    spoken = x[start:end]
    pitches = pitch_track(x, PITCH_LIMITS_HZ[voice], voiced_mask=mask)
    row = {
        "level": 10 * math.log10(2 * power) if power > 0 else -math.inf,
        "dc": float(np.mean(spoken) * 128) if len(spoken) else 0.0,
        "zeros": float(np.mean(spoken == 0.0)) if len(spoken) else 1.0,
        "silent": silent_share(spoken),
        "centroid": spectral_centroid(x, speech),
        "pitches": pitches,
        "median": float(np.median(pitches)) if len(pitches) else float("nan"),
        "range": (semitones(*np.percentile(pitches, [95, 5])) if len(pitches) >= 5
                  else float("nan")),
        "peak": float(20 * math.log10(max(np.max(np.abs(x)), 1e-9))),
    }
    return row


def voice_clips(folder):
    """(voice, name, path) of every spoken clip, from the clip maker's table."""
    sys.path.insert(0, HERE)
    import make_clips  # noqa: E402  (the clip list lives there)
    clips = []
    for clip in make_clips.load_clips():
        if clip["voice"] in VOICES:
            clips.append((clip["voice"], clip["name"], make_clips.clip_path(folder, clip)))
    return clips


def measure_folder(folder):
    """{voice: [(name, figures), ...]} over every spoken clip in the folder."""
    result = {v: [] for v in VOICES}
    for voice, name, path in voice_clips(folder):
        result[voice].append((name, measure(read_clip(path), voice)))
    return result


def summary(rows):
    """One voice's figures over its clips."""
    pitches = np.concatenate([r["pitches"] for _, r in rows])
    levels = [r["level"] for _, r in rows]
    ranges = [r["range"] for _, r in rows if not math.isnan(r["range"])]
    medians = [r["median"] for _, r in rows if not math.isnan(r["median"])]
    return {
        "median": float(np.median(pitches)),
        "clip_medians": (min(medians), max(medians)),
        "range": (min(ranges), float(np.median(ranges))),
        "level": (min(levels), max(levels), float(np.mean(levels))),
        "dc": max((r["dc"] for _, r in rows), key=abs),
        "zeros": max(r["zeros"] for _, r in rows),
        "silent": max(r["silent"] for _, r in rows),
        "centroid": float(np.mean([r["centroid"] for _, r in rows])),
    }


def print_table(result, per_clip=False):
    print("%-7s %8s %13s %12s %18s %7s %6s %6s %9s" % (
        "voice", "pitch Hz", "clip medians", "range st", "level dBFS(A)", "DC", "zeros",
        "silent", "centroid"))
    print("%-7s %8s %13s %12s %18s %7s %6s %6s %9s" % (
        "", "median", "lowest-top", "min / med", "min .. max (mean)", "worst", "worst", "worst",
        "Hz"))
    all_levels = []
    for voice in VOICES:
        s = summary(result[voice])
        all_levels += [r["level"] for _, r in result[voice]]
        print("%-7s %8.0f %6.0f-%-6.0f %5.1f / %-4.1f %6.1f .. %5.1f (%5.1f) %+7.2f %5.1f%% %5.1f%% %9.0f" % (
            voice, s["median"], s["clip_medians"][0], s["clip_medians"][1], s["range"][0],
            s["range"][1], s["level"][0], s["level"][1], s["level"][2], s["dc"],
            100 * s["zeros"], 100 * s["silent"], s["centroid"]))
    print("level spread over all clips: %.2f dB" % (max(all_levels) - min(all_levels)))
    if per_clip:
        print()
        print("%-13s %7s %8s %7s %7s %6s %6s %9s %7s" % (
            "clip", "pitch", "range st", "level", "DC", "zeros", "silent", "centroid", "peak"))
        for voice in VOICES:
            for name, r in result[voice]:
                print("%-13s %7.0f %8.1f %7.2f %+7.2f %5.1f%% %5.1f%% %9.0f %7.1f" % (
                    name, r["median"], r["range"], r["level"], r["dc"], 100 * r["zeros"],
                    100 * r["silent"], r["centroid"], r["peak"]))


def main(argv):
    parser = argparse.ArgumentParser(description="Measure the voices of the sound clips.")
    parser.add_argument("folder", nargs="?", default=SOUNDS_DIR, help="sounds folder")
    parser.add_argument("--clips", action="store_true", help="also one row per clip")
    args = parser.parse_args(argv)
    print_table(measure_folder(args.folder), args.clips)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
