#!/usr/bin/python3
"""Check that the committed clips' three voices sound like characters.

Measured with tools/voices/voicemeter.py over every spoken clip:

- all clips equally loud: A-weighted active speech levels within 0.5 dB;
- the deep voice in the range small speakers still carry: every phrase's
  median pitch 90 to 110 Hz;
- lively intonation: the deep and hoarse voices' phrases span 8 semitones or
  more (median over the phrases), and none is flat;
- dithered, centred 8 bits: no stretches of exact silence inside speech, no
  DC offset;
- told apart by colour too: the hoarse voice's brightness between the deep
  and the bright one's.

First the meter itself is checked on signals whose answers are known, so a
broken meter cannot pass broken clips.

    /usr/bin/python3 tests/assets/check_voices.py [sounds-dir]

Exits 0 when everything passes, else 1 after listing every failure.
"""

import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "..", "tools", "voices"))

import numpy as np  # noqa: E402
import voicemeter  # noqa: E402

LEVEL_SPREAD_DB = 0.5
DEEP_MEDIAN_HZ = (90.0, 110.0)
LIVELY_VOICES = ("deep", "hoarse")
MIN_TYPICAL_RANGE_ST = 8.0
MIN_PHRASE_RANGE_ST = 5.0
MAX_SILENT_SHARE = 0.02
MAX_DC_STEPS = 0.5


def meter_errors():
    """The meter against signals with known answers."""
    errors = []
    rate = voicemeter.RATE_HZ
    t = np.arange(rate) / rate
    # A 1 kHz tone is where A-weighting is 0 dB: its level is its own.
    tone = 10 ** (-20 / 20) * np.sin(2 * math.pi * 1000 * t)
    level = voicemeter.active_level(tone)
    if abs(level + 20) > 0.2:
        errors.append("meter: 1 kHz tone at -20 dBFS reads %.2f dB" % level)
    # 100 Hz is 19 dB down under A-weighting.
    low = 10 ** (-20 / 20) * np.sin(2 * math.pi * 100 * t)
    level = voicemeter.active_level(low)
    if abs(level + 20 + 19.1) > 0.3:
        errors.append("meter: 100 Hz tone at -20 dBFS reads %.2f dB(A), want -39.1" % level)
    # Twice a pulse train gliding from 90 to 127 Hz in half a second and half
    # a second of silence: six semitones around a median near 107 Hz; longer
    # pauses do not pull the level down.
    freq = 90 * 2 ** t
    pulses = np.sign(np.sin(2 * math.pi * np.cumsum(freq) / rate)) * 0.3
    pulses[rate // 2:] = 0.0
    pulses = np.concatenate([pulses, pulses])
    figures = voicemeter.measure(pulses, "deep")
    if not 100 <= figures["median"] <= 114:
        errors.append("meter: 90-127 Hz glide has median pitch %.0f Hz" % figures["median"])
    if not 4.5 <= figures["range"] <= 6.5:
        errors.append("meter: 90-127 Hz glide spans %.1f semitones, want about 5.5"
                      % figures["range"])
    longer = np.concatenate([pulses, np.zeros(3 * rate), pulses])
    if abs(voicemeter.active_level(pulses) - voicemeter.active_level(longer)) > 0.1:
        errors.append("meter: pauses change the active level")
    return errors


def clip_errors(result):
    errors = []
    levels = [(row["level"], name) for voice in voicemeter.VOICES for name, row in result[voice]]
    low, high = min(levels), max(levels)
    if high[0] - low[0] > LEVEL_SPREAD_DB:
        errors.append("loudness: %s at %.2f dB(A) and %s at %.2f dB(A) differ by more than %.1f dB"
                      % (low[1], low[0], high[1], high[0], LEVEL_SPREAD_DB))
    for name, row in result["deep"]:
        if not DEEP_MEDIAN_HZ[0] <= row["median"] <= DEEP_MEDIAN_HZ[1]:
            errors.append("%s: median pitch %.0f Hz, want %.0f to %.0f"
                          % (name, row["median"], DEEP_MEDIAN_HZ[0], DEEP_MEDIAN_HZ[1]))
    for voice in LIVELY_VOICES:
        ranges = [(row["range"], name) for name, row in result[voice]]
        typical = float(np.median([r for r, _ in ranges]))
        if typical < MIN_TYPICAL_RANGE_ST:
            errors.append("%s voice: its phrases span %.1f semitones (median), want %.0f or more"
                          % (voice, typical, MIN_TYPICAL_RANGE_ST))
        for r, name in ranges:
            if not r >= MIN_PHRASE_RANGE_ST:
                errors.append("%s: flat, its pitch spans %.1f semitones" % (name, r))
    for voice in voicemeter.VOICES:
        for name, row in result[voice]:
            if row["silent"] > MAX_SILENT_SHARE:
                errors.append("%s: %.0f%% of the speech lies in stretches of exact silence "
                              "(no dither?)" % (name, 100 * row["silent"]))
            if abs(row["dc"]) > MAX_DC_STEPS:
                errors.append("%s: off centre by %+.2f steps" % (name, row["dc"]))
    bright = {v: voicemeter.summary(result[v])["centroid"] for v in voicemeter.VOICES}
    if not bright["deep"] < bright["hoarse"] < bright["bright"]:
        errors.append("brightness: deep %.0f, hoarse %.0f, bright %.0f Hz; the hoarse voice "
                      "should lie between" % (bright["deep"], bright["hoarse"], bright["bright"]))
    return errors


def main(argv):
    folder = argv[1] if len(argv) > 1 else voicemeter.SOUNDS_DIR
    failures = meter_errors()
    if not failures:
        failures = clip_errors(voicemeter.measure_folder(folder))
    if failures:
        print("voices: %d problem(s)" % len(failures))
        for f in failures:
            print("  " + f)
        return 1
    print("voices: all checks pass")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
