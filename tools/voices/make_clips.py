#!/usr/bin/python3
"""Make the program's 49 sound clips from phrases.tsv and voices.tsv.

Speech comes from espeak-ng (Danish voice with a variant), effects and the
bounce sound from sox.  Every clip is written as the exact block the sound
lists store: RIFF header whose length counts 10 bytes too many, a 16-byte
"fmt " chunk (PCM, mono, 22050 Hz, 8 bit), a "data" chunk of exactly the
clip's sample count, and a single 0 end byte.  Those bytes are written here,
not by sox, because sox would write a correct RIFF length and no end byte.

Every step is deterministic (sox in repeatable mode, so even its dither
repeats; voicemeter.py's measurements choose whole hertz and gains rounded to
0.01 dB), so running the script twice gives the same files.

    /usr/bin/python3 tools/voices/make_clips.py            # all clips
    /usr/bin/python3 tools/voices/make_clips.py Pru0 Doing # just these
    /usr/bin/python3 tools/voices/make_clips.py --same     # rebuild elsewhere,
                                                           # compare with assets
"""

import argparse
import array
import filecmp
import math
import os
import shutil
import struct
import subprocess
import sys
import tempfile

import voicemeter

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
OUT_DIR = os.path.join(ROOT, "assets", "sounds")
VARIANT_DIR = os.path.join(HERE, "variants")

RATE_HZ = 22050
BOING_PEAK_DB = -3.0
# Speech below this fraction of its own peak counts as silence when the
# spoken part is measured (-30 dB): breath noise and espeak's tails, which
# would otherwise be stretched over the clip as if they were words.
SILENCE_FRACTION = 0.03
# Kept on each side of the spoken part: longer than the fade-in (6 ms) and
# the fade-out (20 ms), which then only touch sound below the threshold.
KEEP_BEFORE = int(0.008 * RATE_HZ)
KEEP_AFTER = int(0.025 * RATE_HZ)
# espeak-ng's usable speaking rates in words per minute.
MIN_WPM, MAX_WPM, START_WPM = 80, 400, 160
# After the rate search, sox "tempo" makes up what is left.  Beyond these
# factors the speech starts to sound smeared, so the search is told.
TEMPO_WARN = (0.80, 1.25)
SOX = ["sox", "-D", "-R", "-V1"]
# Every spoken clip is set to this A-weighted active speech level, so the
# three voices and all their phrases sound equally loud.  A limiter keeps the
# few peaks that would reach higher under PEAK_CEILING_DB.
SPEECH_LEVEL_DB = -16.0
PEAK_CEILING_DB = -1.5
HEADROOM_DB = 12.0
# The pitch search stops once the take's median pitch is this close to the
# voice's, and the rate search once the spoken part is this close to its room.
PITCH_TOLERANCE = 0.03
LENGTH_TOLERANCE = 0.02


def read_table(name):
    rows = []
    with open(os.path.join(HERE, name), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line.strip() or line.startswith("#"):
                continue
            rows.append(line.split("\t"))
    return rows


def load_voices():
    voices = {}
    for row in read_table("voices.tsv"):
        key, variant, median, pitch_range, effects, _description = row
        with open(os.path.join(VARIANT_DIR, variant), encoding="utf-8") as f:
            variant_text = f.read()
        voices[key] = {
            "key": key,
            "variant": variant_text,
            "median": float(median),
            "range": float(pitch_range),
            "effects": effects.split(),
        }
    return voices


def load_clips():
    clips = []
    for row in read_table("phrases.tsv"):
        lst, index, name, n, voice, text = row[:6]
        clips.append({
            "language": row[6] if len(row) > 6 else "da",
            "list": lst,
            "index": int(index),
            "name": name,
            "n": int(n),
            "voice": voice,
            "text": text,
        })
    return clips


def run(cmd, env=None):
    res = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env)
    if res.returncode != 0:
        sys.exit("failed: %s\n%s" % (" ".join(cmd), res.stderr.decode(errors="replace")))
    return res.stdout


def read_f32(path):
    a = array.array("f")
    with open(path, "rb") as f:
        a.frombytes(f.read())
    if sys.byteorder != "little":
        a.byteswap()
    return a


F32 = ["-t", "f32", "-r", str(RATE_HZ), "-c", "1"]


def espeak_data(tmp):
    """espeak-ng's data with the cook's voice variant added, in a scratch folder.

    espeak-ng finds variants only in its data folder, so the folder is mirrored
    with links to Debian's files; the variant itself is written per take, since
    its base pitch is what the pitch search moves.  Returns the environment
    that points espeak-ng there.
    """
    version = run(["espeak-ng", "--version"]).decode(errors="replace")
    system = version.split("Data at:")[-1].strip()
    mirror = os.path.join(tmp, "espeak-ng-data")
    os.makedirs(os.path.join(mirror, "voices", "!v"))
    for name in os.listdir(system):
        if name != "voices":
            os.symlink(os.path.join(system, name), os.path.join(mirror, name))
    env = dict(os.environ)
    env["ESPEAK_DATA_PATH"] = tmp
    return env


def write_variant(tmp, voice, base_hz):
    """The cook's variant for one take: the voice's file, pitch from base_hz
    up by the voice's range in semitones (espeak-ng's "pitch" line takes base
    and top in Hz).  A range in semitones keeps every phrase as lively
    whatever base its search ends at."""
    with open(os.path.join(tmp, "espeak-ng-data", "voices", "!v", "cook"), "w",
              encoding="utf-8") as f:
        f.write(voice["variant"])
        f.write("\npitch %d %d\n" % (base_hz, round(base_hz * 2 ** (voice["range"] / 12))))


def speak(tmp, clip, voice, wpm, base_hz):
    """Speak the clip's text and run the voice's effects; returns float samples."""
    raw = os.path.join(tmp, "espeak.wav")
    write_variant(tmp, voice, base_hz)
    run(["espeak-ng", "-v", "%s+cook" % clip["language"], "-s", str(wpm), "-w", raw,
         clip["text"]], env=voice["env"])
    fx = os.path.join(tmp, "fx.f32")
    # Level first so the overdrive of the hoarse voice bites the same on every
    # phrase, then the voice's colour; float output so nothing clips yet.
    run(SOX + [raw, "-e", "floating-point", "-b", "32", "-t", "f32", fx,
               "norm", "-6"] + voice["effects"])
    return read_f32(fx)


def spoken_span(samples):
    """The spoken part: from a little before the first sample louder than the
    silence threshold to a little after the last one.

    The extra bits are quiet, and they are what the fades at both ends eat,
    so an initial "p" or a final "t" keeps its full burst.
    """
    peak = max((abs(s) for s in samples), default=0.0)
    if peak <= 0.0:
        return 0, 0
    limit = peak * SILENCE_FRACTION
    start = 0
    while start < len(samples) and abs(samples[start]) < limit:
        start += 1
    end = len(samples)
    while end > start and abs(samples[end - 1]) < limit:
        end -= 1
    start = max(0, start - KEEP_BEFORE)
    end = min(len(samples), end + KEEP_AFTER)
    return start, end


def margins(n):
    """Silence before and after the spoken part, in samples.

    Small, since the spoken part already carries its quiet edges (KEEP_*):
    the clip is meant to be filled with speech.
    """
    lead = n // 100
    tail = n // 40
    return lead, tail


def take_pitch(samples, voice):
    """Median pitch in Hz of a take, measured as the voice meter does."""
    median = voicemeter.measure(voicemeter.np.asarray(samples, dtype=float), voice["key"])["median"]
    return None if math.isnan(median) else median


def fit_speech(tmp, clip, voice):
    """Find the speaking rate and base pitch that make the take fill the clip
    at the voice's median pitch.

    The spoken length falls roughly in inverse proportion to the rate, and the
    median pitch follows the base pitch, so a few proportional steps land
    close on both; the last few percent of length go to sox tempo, which keeps
    the pitch.  An exclamation sits higher than a statement at the same base,
    which is why the base is found per phrase.
    """
    lead, tail = margins(clip["n"])
    target = clip["n"] - lead - tail
    wpm = START_WPM
    base = int(round(voice["median"] / 2 ** (voice["range"] / 24)))
    best = None
    tried = set()
    for _ in range(12):
        samples = speak(tmp, clip, voice, wpm, base)
        start, end = spoken_span(samples)
        length = end - start
        pitch = take_pitch(samples, voice) or voice["median"]
        length_err = abs(length - target) / target
        pitch_err = abs(pitch / voice["median"] - 1)
        score = max(length_err / LENGTH_TOLERANCE, pitch_err / PITCH_TOLERANCE)
        if best is None or score < best[0]:
            best = (score, wpm, base, start, end)
        tried.add((wpm, base))
        if score <= 1:
            break
        nxt_wpm = max(MIN_WPM, min(MAX_WPM, int(round(wpm * length / target))))
        nxt_base = max(20, int(round(base * voice["median"] / pitch)))
        if (nxt_wpm, nxt_base) in tried:
            break
        wpm, base = nxt_wpm, nxt_base
    _, wpm, base, start, end = best
    # Speak once more with the chosen settings so fx.f32 holds that take.
    speak(tmp, clip, voice, wpm, base)
    tempo = (end - start) / target
    if not TEMPO_WARN[0] <= tempo <= TEMPO_WARN[1]:
        print("  note: %s needs tempo %.2f at %d wpm" % (clip["name"], tempo, wpm))
    return wpm, base, start, end, tempo, lead


def sox_f32(tmp, src, name, effects):
    """Run sox from float samples to float samples; returns the new file."""
    out = os.path.join(tmp, name)
    run(SOX + F32 + [src, "-e", "floating-point", "-b", "32", "-t", "f32", out] + effects)
    return out


def to_u8(tmp, src_args, effects):
    """Run sox from float input to unsigned 8-bit raw."""
    out = os.path.join(tmp, "out.u8")
    run(SOX + src_args + ["-t", "raw", "-e", "unsigned-integer", "-b", "8",
                          "-r", str(RATE_HZ), "-c", "1", out] + effects)
    with open(out, "rb") as f:
        return f.read()


def peak_db(path):
    peak = max(abs(v) for v in read_f32(path))
    return 20 * math.log10(peak) if peak > 0 else -math.inf


def gain_to_level(path):
    """The gain in dB that brings a float take to the speech level, rounded
    to 0.01 dB so that the last bits of the measurement never reach sox."""
    level = voicemeter.active_level(voicemeter.np.asarray(read_f32(path), dtype=float))
    return round(SPEECH_LEVEL_DB - level, 2)


def make_speech(tmp, clip, voice):
    wpm, base, start, end, tempo, lead = fit_speech(tmp, clip, voice)
    shaped = sox_f32(tmp, os.path.join(tmp, "fx.f32"), "shaped.f32", [
        "trim", "%ds" % start, "%ds" % (end - start),
        "tempo", "-s", "%.5f" % tempo,
        # Above -20 dB a gentle 2:1 compression, so that one loud syllable
        # does not set the level of the whole phrase: 8 bits need the speech
        # well above their noise.
        "compand", "0.002,0.060", "6:-70,-70,-20,-20,0,-10", "0", "-90", "0",
        # The glottal pulses are lopsided, which leaves the deep voice off
        # centre; nothing a small speaker plays lies this low.
        "highpass", "50",
        # Short ramps so the clip neither starts nor stops with a click.
        "fade", "t", "0.006", "-0", "0.020",
    ])
    # Set to the speech level; a limiter with a 1 ms look-ahead holds the few
    # sharp peaks under the ceiling.  sox's compander works below full scale
    # only, so it gets the take HEADROOM_DB lower and the last gain lifts it
    # again.  What the limiter takes off the level goes back into the gain in
    # front of it, so that last gain stays HEADROOM_DB; where a sharp edge
    # still slips past the limiter, its threshold comes down by as much.
    top = PEAK_CEILING_DB - HEADROOM_DB
    gain = gain_to_level(shaped) - HEADROOM_DB
    for _ in range(8):
        limited = sox_f32(tmp, shaped, "limited.f32", [
            "gain", "%.2f" % gain,
            "compand", "0.0001,0.050", "1:-90,-90,%.2f,%.2f,0,%.2f" % (top - 1, top - 1, top),
            "0", "-90", "0.001",
        ])
        lift = gain_to_level(limited)
        over = peak_db(limited) + lift - PEAK_CEILING_DB
        if abs(lift - HEADROOM_DB) <= 0.05 and over <= 0.05:
            break
        gain += lift - HEADROOM_DB
        top -= max(0.0, over)
    # The compander's look-ahead delays the sound by 1 ms; the silence it
    # leaves in front goes, so the clip keeps its length.
    body = to_u8(tmp, F32 + [limited], [
        "trim", "0.001",
        "gain", "%.2f" % lift,
        # Triangular dither: quiet sounds keep their shape instead of
        # breaking up into steps and stretches of exact silence.
        "dither",
    ])
    n = clip["n"]
    room = n - lead
    if len(body) > room:
        # tempo's rounding can give a few samples more than asked; they are
        # taken out of the lead-in silence, never out of the speech.
        lead = max(0, n - len(body))
        if len(body) > n:
            sys.exit("%s: speech is %d samples, clip holds %d" % (clip["name"], len(body), n))
    samples = b"\x80" * lead + body
    samples += b"\x80" * (n - len(samples))
    info = "%3d wpm, tempo %.3f, base %d Hz" % (wpm, tempo, base)
    return samples, info


def boing_cents(t):
    """Pitch of the bounce at time t, in cents from its starting note.

    The spring is squashed (down 5 semitones in 60 ms), then snaps back and
    overshoots (up to 4.5 semitones above the start by 0.3 s), with a 9 Hz
    wobble that grows in over the first 50 ms.
    """
    if t < 0.06:
        c = -500 * (t / 0.06) ** 0.7
    elif t < 0.30:
        c = -500 + 950 * ((t - 0.06) / 0.24) ** 0.8
    else:
        c = 450
    return c + 40 * math.sin(2 * math.pi * 9 * t) * min(1.0, t / 0.05)


BOING_NOTE_HZ = 300
BOING_STEP_S = 0.0125  # bend's finest frame (80 per second)


def make_boing(tmp, clip):
    """The logo's bounce: a short "boing" from sox synth.

    A sine with a triangle an octave up for a little twang, bent along
    boing_cents, with a 3 ms attack and a half-sine decay over the clip.
    """
    n = clip["n"]
    length = n / RATE_HZ
    bends = []
    t, prev = 0.0, boing_cents(0.0)
    while t + BOING_STEP_S <= length:
        cur = boing_cents(t + BOING_STEP_S)
        bends.append("0,%.1f,%.4f" % (cur - prev, BOING_STEP_S))
        prev, t = cur, t + BOING_STEP_S
    src = os.path.join(tmp, "boing.f32")
    run(SOX + ["-r", str(RATE_HZ), "-n", "-e", "floating-point", "-b", "32"] + F32 + [src,
               "synth", "%ds" % n, "sine", str(BOING_NOTE_HZ),
               "synth", "%ds" % n, "triangle", "mix", str(2 * BOING_NOTE_HZ),
               "gain", "-n", "-6",
               "bend", "-f", "80", "-o", "32"] + bends + [
               "fade", "h", "0.003", "-0", "%.4f" % (length - 0.01)])
    body = to_u8(tmp, F32 + [src], ["norm", "%.1f" % BOING_PEAK_DB])
    if len(body) != n:
        sys.exit("%s: synth gave %d samples, want %d" % (clip["name"], len(body), n))
    return body, "sox synth"


def stored_block(samples):
    n = len(samples)
    fmt = struct.pack("<HHIIHH", 1, 1, RATE_HZ, RATE_HZ, 1, 8)
    return (b"RIFF" + struct.pack("<I", n + 47) + b"WAVE"
            + b"fmt " + struct.pack("<I", len(fmt)) + fmt
            + b"data" + struct.pack("<I", n) + samples + b"\x00")


def clip_path(out_dir, clip):
    return os.path.join(out_dir, clip["list"], "%02d-%s.wav" % (clip["index"], clip["name"]))


def make_all(clips, voices, out_dir, quiet=False):
    with tempfile.TemporaryDirectory(prefix="bramsvig-voices-") as tmp:
        env = espeak_data(tmp)
        for voice in voices.values():
            voice["env"] = env
        for clip in clips:
            if clip["voice"] == "boing":
                samples, info = make_boing(tmp, clip)
            else:
                samples, info = make_speech(tmp, clip, voices[clip["voice"]])
            assert len(samples) == clip["n"]
            path = clip_path(out_dir, clip)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(stored_block(samples))
            if not quiet:
                print("%-34s %6d samples  %s" % (os.path.relpath(path, ROOT), clip["n"], info))


def main(argv):
    parser = argparse.ArgumentParser(description="Make the sound clips under assets/sounds/.")
    parser.add_argument("names", nargs="*", help="only these clips (e.g. Pru0 Doing)")
    parser.add_argument("--same", action="store_true",
                        help="make the clips in a scratch folder and check that they equal "
                             "the ones in assets/sounds/ byte for byte")
    args = parser.parse_args(argv)
    for tool in ("espeak-ng", "sox"):
        if shutil.which(tool) is None:
            sys.exit("%s is needed (apt-get install %s)" % (tool, tool))
    voices = load_voices()
    clips = [c for c in load_clips() if not args.names or c["name"] in args.names]
    unknown = set(args.names) - {c["name"] for c in clips}
    if unknown:
        sys.exit("no such clip: %s" % ", ".join(sorted(unknown)))
    if not args.same:
        make_all(clips, voices, OUT_DIR)
        return 0
    with tempfile.TemporaryDirectory(prefix="bramsvig-clips-") as out:
        make_all(clips, voices, out, quiet=True)
        differ = [clip["name"] for clip in clips
                  if not os.path.isfile(clip_path(OUT_DIR, clip))
                  or not filecmp.cmp(clip_path(out, clip), clip_path(OUT_DIR, clip), shallow=False)]
    if differ:
        print("made differently from assets/sounds/: %s" % ", ".join(differ))
        return 1
    print("all %d clips made again byte for byte" % len(clips))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
