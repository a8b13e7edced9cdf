#!/usr/bin/python3
"""Bramsvig's performance figures, each a ratio against its floor measured in
the same run:

  tick cost    one tick on the software back surface / copying one 514x600
               XRGB frame (memcpy)                                  goal <= 2x
  allocations  heap allocations per tick (C++ and SDL)              goal 0

and on an 800x600 and a 1920x1080 screen (each a private Xvfb with openbox),
for both ways the program presents (auto, and --present=renderer), against
bench/minimal_sdl, the least SDL2 does to show the same picture through the
window's framebuffer ("stream" at 800x600, "fit" scaling it to 1920x1080):

  CPU          program + X server CPU over 8 s of the main phase at the default
               speed / the floor's                                  goal <= 1.0x
  CPU Panik    the same with the speed slider at its maximum        goal <= 1.3x
  start-up     exec to the first whole frame / the floor's exec to its first
               update ("once")                                      goal <= 1.5x
  peak RSS     VmHWM / 1.2 x (the floor's VmHWM + the embedded asset bytes +
               the pictures at 32 bits per pixel + the clips at 16 bits per
               sample)                                              goal <= 1.0x

Builds into build-bench (Release). Usage: /usr/bin/python3 bench/run.py [--quick]
"""
import argparse
import json
import os
import signal
import statistics
import struct
import subprocess
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BUILD = ROOT / "build-bench"
HZ = os.sysconf("SC_CLK_TCK")
SCREENS = ("800x600", "1920x1080")
INTRO_S = 10.0   # from exec: the intro lasts about 9.5 s
WINDOW_S = 8.0   # each CPU window
FLOOR_SETTLE_S = 1.0


def log(msg):
    print(msg, flush=True)


def build():
    subprocess.run(["cmake", "-S", ROOT, "-B", BUILD, "-DCMAKE_BUILD_TYPE=Release", "-DBRAMSVIG_TESTS=OFF"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", BUILD, "-j2", "--target", "bramsvig", "bramsvig_bench", "minimal_sdl",
                    "present_probe"], check=True, stdout=subprocess.DEVNULL)


def load_average():
    one, five, fifteen = os.getloadavg()
    return f"{one:.2f} {five:.2f} {fifteen:.2f} (1, 5, 15 min) on {os.cpu_count()} cores"


# ---- figures -------------------------------------------------------------------

FIGURES = []


def figure(name, value, floor, unit, goal, note=""):
    ratio = value / floor if floor else float("inf")
    met = ratio <= goal
    FIGURES.append((name, met))
    fmt = "{:.3g}" if value < 100 else "{:.0f}"
    log(f"  {name:<30} {fmt.format(value)} {unit} / floor {fmt.format(floor)} {unit} = {ratio:.2f}x"
        f"  (goal <= {goal}x: {'met' if met else 'MISSED'}){'  ' + note if note else ''}")


def count_figure(name, value, goal):
    met = value <= goal
    FIGURES.append((name, met))
    log(f"  {name:<30} {value:g} per tick  (goal {goal}: {'met' if met else 'MISSED'})")


def side(name, text):
    log(f"  {'(' + name + ')':<30} {text}")


# ---- tick cost and allocations ---------------------------------------------------


def tick_figures(quick):
    reps = 3 if quick else 7
    out = subprocess.run([BUILD / "bench" / "bramsvig_bench", f"--benchmark_repetitions={reps}",
                          "--benchmark_filter=^BM_(FrameCopyFloor|Tick|BackdropBlit|CounterCheck)",
                          "--benchmark_enable_random_interleaving=true", "--benchmark_format=json",
                          "--benchmark_min_time=0.1" if quick else "--benchmark_min_time=0.3"],
                         check=True, capture_output=True, text=True).stdout
    runs = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") == "iteration":
            runs.setdefault(b["run_name"], []).append(b)
    # CPU time: on a busy machine the wall clock also counts time spent waiting
    # for a core, which is no cost of the tick.
    med = {k: statistics.median(r["cpu_time"] for r in v) for k, v in runs.items()}
    allocs = {k: max(r["allocs_per_tick"] for r in v) for k, v in runs.items()}
    if allocs.get("BM_CounterCheck") != 2 or any(r["sdl_counting"] != 1 for v in runs.values() for r in v):
        log("  the allocation counters do not count: the allocation figures below prove nothing")
    floor = med["BM_FrameCopyFloor"]
    log(f"Tick cost (software back surface; CPU time, median of {reps} interleaved repetitions)")
    figure("main-phase tick", med["BM_TickMain"], floor, "ns", 2,
           "(1 backdrop-sized copy + 5-6 keyed blits)")
    figure("intro tick (hold)", med["BM_TickIntroHold"], floor, "ns", 2, "(1 backdrop + the 500x100 logo)")
    figure("drop tick", med["BM_TickDrop"], floor, "ns", 2,
           f"(2 backdrops + logo, so 2x by its draws alone: {med['BM_TickDrop'] / floor / 2:.2f}x per backdrop)")
    side("backdrop blit alone", f"{med['BM_BackdropBlit']:.3g} ns = {med['BM_BackdropBlit'] / floor:.2f}x"
         " the floor: the SDL blit of one 514x600 picture")
    log("Allocations (after warm-up: every keyed picture blitted once)")
    count_figure("allocs main-phase", allocs["BM_TickMain"], 0)
    count_figure("allocs intro (hold)", allocs["BM_TickIntroHold"], 0)
    count_figure("allocs drop", allocs["BM_TickDrop"], 0)


# ---- the memory budget from the assets ---------------------------------------------


def asset_budget():
    """The embedded bytes (CMakeLists.txt's glob), the 45 pictures at 32 bits
    per pixel and the 49 clips at 16 bits per sample."""
    files = [f for pattern in ("pictures/**/*.bmp", "sounds/**/*.wav", "fonts/**/*.ttf")
             for f in (ROOT / "assets").glob(pattern)]
    embedded = sum(f.stat().st_size for f in files)
    pictures = clips = 0
    n_pictures = n_clips = 0
    for f in files:
        data = f.read_bytes()
        if f.suffix == ".bmp":
            width, height = struct.unpack_from("<ii", data, 18)
            pictures += abs(width) * abs(height) * 4
            n_pictures += 1
        elif f.suffix == ".wav":
            # The chunks after "WAVE"; the RIFF length itself is not trusted.
            at, bits, samples = 12, 8, 0
            while at + 8 <= len(data):
                tag, size = data[at:at + 4], struct.unpack_from("<I", data, at + 4)[0]
                if tag == b"fmt ":
                    bits = struct.unpack_from("<H", data, at + 8 + 14)[0]
                elif tag == b"data":
                    samples = min(size, len(data) - at - 8) // (bits // 8)
                at += 8 + size + (size & 1)
            clips += samples * 2
            n_clips += 1
    return embedded, pictures, clips, n_pictures, n_clips


# ---- processes ---------------------------------------------------------------------


def cpu_seconds(pid):
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / HZ  # utime, stime


def status_kib(pid, field):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith(field + ":"):
            return int(line.split()[1])
    return 0


class Display:
    """A private Xvfb (it picks its own display number) with openbox."""

    def __init__(self, screen, work):
        self.procs = []
        self.work = work
        self.screen = screen
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{screen}x24",
                                      "-nolisten", "tcp"], pass_fds=(write_fd,),
                                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(self.xvfb)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise SystemExit("Xvfb did not start")
        self.name = f":{number}"
        self.env = dict(os.environ, DISPLAY=self.name, SDL_AUDIODRIVER="dummy")
        for key in ("SDL_VIDEODRIVER", "SDL_RENDER_DRIVER", "SDL_FRAMEBUFFER_ACCELERATION", "BRAMSVIG_PRESENT"):
            self.env.pop(key, None)
        for _ in range(100):
            if subprocess.run(["xdpyinfo"], env=self.env, capture_output=True).returncode == 0:
                break
            time.sleep(0.05)
        self.procs.append(subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        # A window mapped while the window manager is still starting may never
        # be shown (SDL then waits for it for ever): wait until openbox
        # announces itself on the root window.
        for _ in range(200):
            check = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                   capture_output=True, text=True).stdout
            if "window id" in check:
                break
            time.sleep(0.05)
        time.sleep(0.2)

    def close(self):
        for p in reversed(self.procs):
            p.terminate()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()


class Run:
    """One started process, with the probe preloaded."""

    def __init__(self, display, argv, extra_env=None):
        self.probe = display.work / "probe"
        self.count = display.work / "count"
        self.err = display.work / "stderr"
        for f in (self.probe, self.count):
            if f.exists():
                f.unlink()
        env = dict(display.env, LD_PRELOAD=str(BUILD / "bench" / "present_probe.so"),
                   PRESENT_PROBE_OUT=str(self.probe), PRESENT_PROBE_COUNT=str(self.count), **(extra_env or {}))
        env["PRESENT_PROBE_T0_NS"] = str(time.monotonic_ns())
        with open(self.err, "w") as err:
            self.proc = subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=err)
        self.argv = argv

    def wait_whole_frame(self, limit=20):
        """(seconds, cpu seconds, path, first seconds, partial updates) at the
        first whole frame."""
        end = time.monotonic() + limit
        while time.monotonic() < end:
            if self.probe.exists() and self.probe.stat().st_size > 0:
                secs, cpu, path, first, partial = self.probe.read_text().split()
                return float(secs), float(cpu), path, float(first), int(partial)
            if self.proc.poll() is not None and not self.probe.exists():
                break
            time.sleep(0.002)
        self.stop()
        raise SystemExit(f"{' '.join(self.argv)} showed no whole frame; stderr: {self.err.read_text()[-500:]}")

    def reported_path(self):
        """What the program says about its way to the screen with --verbose."""
        for line in self.err.read_text(errors="replace").splitlines():
            if "presenting through the " in line:
                return line.split("presenting through the ", 1)[1].strip()
            if "present" in line.lower():
                return line.strip()
        return "unknown"

    def presents(self):
        """Presents and framebuffer updates so far."""
        data = self.count.read_bytes() if self.count.exists() else b""
        return struct.unpack("<Q", data[:8])[0] if len(data) >= 8 else 0

    def alive(self):
        return self.proc.poll() is None

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGTERM)
        try:
            self.proc.wait(10)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            self.proc.wait()


def cpu_window(display, run, seconds):
    """CPU s per s of the process plus the X server's over the same interval,
    the X server's alone, and presents (or updates) per second."""
    pids = (run.proc.pid, display.xvfb.pid)
    c0, t0 = sum(cpu_seconds(p) for p in pids), time.monotonic()
    x0, n0 = cpu_seconds(display.xvfb.pid), run.presents()
    time.sleep(seconds)
    c1, t1 = sum(cpu_seconds(p) for p in pids), time.monotonic()
    x1, n1 = cpu_seconds(display.xvfb.pid), run.presents()
    if not run.alive():
        raise SystemExit(f"{' '.join(run.argv)} ended during the measurement")
    return (c1 - c0) / (t1 - t0), (x1 - x0) / (t1 - t0), (n1 - n0) / (t1 - t0)


# ---- the program -------------------------------------------------------------------

PROGRAM = str(BUILD / "bramsvig")


def program_paths():
    """The two ways the program is run: auto and the forced renderer. A
    program that does not know --present yet has only the renderer; its
    auto run then takes the rough stand-in for the framebuffer path (SDL's
    software renderer over a non-accelerated window framebuffer)."""
    knows = b"--present" in Path(PROGRAM).read_bytes()
    auto_env = None if knows else {"SDL_RENDER_DRIVER": "software", "SDL_FRAMEBUFFER_ACCELERATION": "0"}
    return [("auto" if knows else "auto (stand-in: software renderer)", [PROGRAM, "--verbose"], auto_env),
            ("renderer", [PROGRAM, "--present=renderer", "--verbose"], None)]


def program_window(display):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^Bramsvig$"], env=display.env,
                           capture_output=True, text=True).stdout.split()
    if not found:
        raise SystemExit("no Bramsvig window")
    return found[0]


def focus(display):
    """The program ticks only while its window has the focus, which a window
    manager does not always give a new window at once."""
    subprocess.run(["xdotool", "windowfocus", "--sync", program_window(display)], env=display.env,
                   capture_output=True, timeout=10)


def set_panik(display):
    """The slider to its maximum: Tab moves the focus from the quit button to
    the slider, End takes it to the top."""
    focus(display)
    subprocess.run(["xdotool", "key", "--delay", "50", "Tab", "End"], env=display.env, check=True, timeout=10)


# ---- per screen --------------------------------------------------------------------


def startup_runs(display, floor_once, paths, runs, results):
    for _ in range(runs):
        for key, argv, env in [("floor", floor_once, None)] + paths:
            run = Run(display, argv, env)
            secs, cpu, path, first, partial = run.wait_whole_frame()
            run.stop()
            results.setdefault(key, []).append((secs, cpu, path, first, partial))
            time.sleep(0.2)


def floor_round(display, argv, key, results):
    run = Run(display, argv)
    path = run.wait_whole_frame()[2]
    time.sleep(FLOOR_SETTLE_S)
    cpu, xcpu, _ = cpu_window(display, run, WINDOW_S)
    results.setdefault(key, []).append({"cpu": cpu, "x": xcpu, "rss": status_kib(run.proc.pid, "VmHWM"),
                                        "path": path})
    run.stop()


def running_rounds(display, floor_stream, paths, rounds, results):
    # The renderer floor is a side figure only: one round.
    floor_round(display, [str(BUILD / "bench" / "minimal_sdl"), "renderer", "600"], "renderer floor", results)
    for _ in range(rounds):
        floor_round(display, floor_stream, "floor", results)
        for key, argv, env in paths:
            run = Run(display, argv, env)
            shown = run.wait_whole_frame()[0]
            focus(display)
            time.sleep(max(0.0, INTRO_S - shown))
            cpu, xcpu, rate = cpu_window(display, run, WINDOW_S)
            set_panik(display)
            time.sleep(0.5)
            pcpu, pxcpu, prate = cpu_window(display, run, WINDOW_S)
            pid = run.proc.pid
            results.setdefault(key, []).append({
                "cpu": cpu, "x": xcpu, "panik": pcpu, "panik_x": pxcpu, "rates": (rate, prate),
                "rss": status_kib(pid, "VmHWM"), "anon": status_kib(pid, "RssAnon"),
                "file": status_kib(pid, "RssFile"), "threads": status_kib(pid, "Threads"),
                "said": run.reported_path()})
            run.stop()
            time.sleep(0.3)


def screen_figures(screen, quick, budget, work):
    paths = program_paths()
    fit = screen != "800x600"
    floor_name = "fit" if fit else "stream"
    floor_once = [str(BUILD / "bench" / "minimal_sdl"), "once"] + (["fit"] if fit else [])
    floor_stream = [str(BUILD / "bench" / "minimal_sdl"), floor_name, "600"]
    display = Display(screen, work)
    starts, running = {}, {}
    try:
        startup_runs(display, floor_once, paths, 3 if quick else 5, starts)
        running_rounds(display, floor_stream, paths, 1 if quick else 2, running)
    finally:
        display.close()

    med = statistics.median
    log(f"Screen {screen}x24 (Xvfb + openbox); floor: minimal_sdl {floor_name} (framebuffer, only the area "
        f"updated{', scaled' if fit else ''})")
    f_start = med(s for s, *_ in starts["floor"])
    f_cpu = med(r["cpu"] for r in running["floor"])
    f_rss = med(r["rss"] for r in running["floor"])
    embedded, pictures, clips, _, _ = budget
    mem_floor = 1.2 * (f_rss * 1024 + embedded + pictures + clips)
    for key, _, _ in paths:
        r, s = running[key], starts[key]
        log(f" {key}: shown through {s[-1][2]} (probe); the program says: {r[-1]['said']}")
        figure(f"CPU default {screen} {key}", med(x["cpu"] for x in r) * 100, f_cpu * 100, "% of a core", 1.0,
               f"(X server {med(x['x'] for x in r) * 100:.3g} / {med(x['x'] for x in running['floor']) * 100:.3g})")
        figure(f"CPU Panik {screen} {key}", med(x["panik"] for x in r) * 100, f_cpu * 100, "% of a core", 1.3,
               f"(X server {med(x['panik_x'] for x in r) * 100:.3g})")
        rate, prate = r[-1]["rates"]
        side("Panik check", f"{rate:.0f} presents/s at the default speed, {prate:.0f}/s at Panik"
             + ("" if prate > 1.5 * rate else "  (NOT MORE: the slider may not have moved, or every tick presents)"))
        figure(f"start-up {screen} {key}", med(x[0] for x in s) * 1000, f_start * 1000, "ms", 1.5,
               f"(CPU until then {med(x[1] for x in s) * 1000:.0f} / {med(x[1] for x in starts['floor']) * 1000:.0f}"
               f" ms; first update of any size at {med(x[3] for x in s) * 1000:.0f} ms,"
               f" {max(x[4] for x in s)} partial before the whole)")
        figure(f"peak RSS {screen} {key}", med(x["rss"] for x in r) / 1024, mem_floor / 1048576, "MiB", 1.0,
               f"(budget 1.2 x (floor {f_rss / 1024:.1f} + assets {(embedded + pictures + clips) / 1048576:.1f}))")
        if key == "renderer":
            rf = running["renderer floor"][0]
            side("renderer floor", f"minimal_sdl renderer ({rf['path']}, panel and area drawn every frame): "
                 f"{rf['cpu'] * 100:.3g} % of a core, program {med(x['cpu'] for x in r) / rf['cpu']:.2f}x that")
        side("resident at the end", f"anonymous {med(x['anon'] for x in r) / 1024:.1f} MiB, file-backed "
             f"{med(x['file'] for x in r) / 1024:.1f} MiB, {r[-1]['threads']} threads")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--quick", action="store_true", help="fewer repetitions (a rough look)")
    parser.add_argument("--no-build", action="store_true", help="use build-bench as it is")
    args = parser.parse_args()
    if not args.no_build:
        log("Building build-bench (Release) ...")
        build()
    commit = subprocess.run(["git", "-C", ROOT, "describe", "--always", "--dirty"], capture_output=True,
                            text=True).stdout.strip()
    log(f"Commit {commit}; load average at the start {load_average()}")
    tick_figures(args.quick)
    budget = asset_budget()
    embedded, pictures, clips, n_pictures, n_clips = budget
    log(f"Memory budget: embedded assets {embedded / 1048576:.2f} MiB, {n_pictures} pictures at 32 bpp "
        f"{pictures / 1048576:.2f} MiB, {n_clips} clips at 16 bits {clips / 1048576:.2f} MiB")
    with tempfile.TemporaryDirectory() as work:
        for screen in SCREENS:
            screen_figures(screen, args.quick, budget, Path(work))
    log(f"Load average at the end {load_average()}")
    met = [n for n, ok in FIGURES if ok]
    missed = [n for n, ok in FIGURES if not ok]
    log(f"Summary: {len(met)} of {len(FIGURES)} goals met" + (f"; missed: {', '.join(missed)}" if missed else ""))


if __name__ == "__main__":
    main()
