#!/usr/bin/python3
"""Bramsvig's performance figures, each a ratio against its floor measured in
the same run:

  tick cost    one tick on the software back surface / copying one 514x600
               XRGB frame (memcpy)                                  goal <= 2x
  allocations  heap allocations per tick (C++ and SDL)              goal 0
  start-up     exec to the first presented frame / the same for a minimal
               SDL2 program opening the same window                 goal <= 1.5x
  CPU          CPU seconds per second over 10 s of the main phase / a minimal
               program presenting a 514x600 streaming texture 50 times a
               second                                               goal <= 1.3x
  memory       peak RSS / that minimal program's peak RSS plus the bytes of the
               embedded assets                                      goal <= 1x

Builds into build-bench (Release) and runs the screen figures on a private
Xvfb with openbox. Usage: /usr/bin/python3 bench/run.py [--quick]
"""
import argparse
import json
import os
import signal
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
BUILD = ROOT / "build-bench"
HZ = os.sysconf("SC_CLK_TCK")


def log(msg):
    print(msg, flush=True)


def build():
    subprocess.run(["cmake", "-S", ROOT, "-B", BUILD, "-DCMAKE_BUILD_TYPE=Release", "-DBRAMSVIG_TESTS=OFF"],
                   check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", BUILD, "-j2", "--target", "bramsvig", "bramsvig_bench", "minimal_sdl",
                    "present_probe"], check=True, stdout=subprocess.DEVNULL)


# ---- figures -------------------------------------------------------------------

FIGURES = []


def figure(name, value, floor, unit, goal, note=""):
    ratio = value / floor if floor else float("inf")
    met = ratio <= goal
    FIGURES.append((name, met))
    fmt = "{:.3g}" if value < 100 else "{:.0f}"
    log(f"  {name:<24} {fmt.format(value)} {unit} / floor {fmt.format(floor)} {unit} = {ratio:.2f}x"
        f"  (goal <= {goal}x: {'met' if met else 'MISSED'}){'  ' + note if note else ''}")


def count_figure(name, value, goal):
    met = value <= goal
    FIGURES.append((name, met))
    log(f"  {name:<24} {value:g} per tick  (goal {goal}: {'met' if met else 'MISSED'})")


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
    log(f"  {'(backdrop blit alone)':<24} {med['BM_BackdropBlit']:.3g} ns = {med['BM_BackdropBlit'] / floor:.2f}x"
        " the floor: the SDL blit of one 514x600 picture")
    log("Allocations (after warm-up: every keyed picture blitted once)")
    count_figure("allocs main-phase", allocs["BM_TickMain"], 0)
    count_figure("allocs intro (hold)", allocs["BM_TickIntroHold"], 0)
    count_figure("allocs drop", allocs["BM_TickDrop"], 0)


# ---- the screen: Xvfb + openbox ----------------------------------------------------


class Display:
    def __init__(self, work):
        self.procs = []
        n = next(n for n in range(140, 200)
                 if not os.path.exists(f"/tmp/.X{n}-lock") and not os.path.exists(f"/tmp/.X11-unix/X{n}"))
        self.env = dict(os.environ, DISPLAY=f":{n}", SDL_AUDIODRIVER="dummy")
        self.env.pop("SDL_VIDEODRIVER", None)
        # 800x600 screen: the program's full-screen mode is the screen's own,
        # so both programs show the same pixels unscaled.
        self.procs.append(subprocess.Popen(["Xvfb", f":{n}", "-screen", "0", "800x600x24", "-nolisten", "tcp"],
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        for _ in range(100):
            if subprocess.run(["xdpyinfo"], env=self.env, capture_output=True).returncode == 0:
                break
            time.sleep(0.05)
        else:
            raise SystemExit("Xvfb did not start")
        self.procs.append(subprocess.Popen(["openbox", "--sm-disable"], env=self.env,
                                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        time.sleep(0.5)
        self.work = work

    def close(self):
        for p in reversed(self.procs):
            p.terminate()
            try:
                p.wait(5)
            except subprocess.TimeoutExpired:
                p.kill()


def start(display, argv, probe_file):
    env = dict(display.env, LD_PRELOAD=str(BUILD / "bench" / "present_probe.so"),
               PRESENT_PROBE_OUT=str(probe_file))
    if probe_file.exists():
        probe_file.unlink()
    env["PRESENT_PROBE_T0_NS"] = str(time.monotonic_ns())
    return subprocess.Popen(argv, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)


def wait_probe(probe_file, proc, limit=20):
    end = time.monotonic() + limit
    while time.monotonic() < end:
        if probe_file.exists() and probe_file.stat().st_size > 0:
            secs, cpu, name = probe_file.read_text().split(maxsplit=2)
            return float(secs), float(cpu), name.strip()
        if proc.poll() is not None and not probe_file.exists():
            break
        time.sleep(0.002)
    raise SystemExit(f"{proc.args[0]} presented no frame")


def stop(proc):
    if proc.poll() is None:
        proc.send_signal(signal.SIGTERM)
    try:
        proc.wait(10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()


def cpu_seconds(pid):
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / HZ  # utime, stime


def status_kib(pid, field):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith(field + ":"):
            return int(line.split()[1])
    return 0


def peak_rss_kib(pid):
    return status_kib(pid, "VmHWM")


PROGRAM = [str(BUILD / "bramsvig")]
MINIMAL_ONCE = [str(BUILD / "bench" / "minimal_sdl"), "once"]
MINIMAL_STREAM = [str(BUILD / "bench" / "minimal_sdl"), "stream", "600"]
MINIMAL_PANEL = [str(BUILD / "bench" / "minimal_sdl"), "stream", "600", "panel"]


def startup_parts():
    """CPU time of the start-up's own work, to tell where its time goes."""
    out = subprocess.run([BUILD / "bench" / "bramsvig_bench", "--benchmark_filter=^BM_Startup",
                          "--benchmark_repetitions=3", "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    runs = {}
    for b in json.loads(out)["benchmarks"]:
        if b.get("run_type") == "iteration":
            runs.setdefault(b["run_name"], []).append(b["cpu_time"])
    return {k: statistics.median(v) for k, v in runs.items()}


def startup_figure(display, runs):
    probe = display.work / "probe"
    times = {"program": [], "minimal": []}
    cpus = {"program": [], "minimal": []}
    names = {}
    for _ in range(runs):
        for key, argv in (("program", PROGRAM), ("minimal", MINIMAL_ONCE)):
            proc = start(display, argv, probe)
            secs, cpu, names[key] = wait_probe(probe, proc)
            stop(proc)
            times[key].append(secs)
            cpus[key].append(cpu)
            time.sleep(0.3)
    log(f"Start-up: exec to the first presented frame under Xvfb (median of {runs} alternating runs each)")
    log(f"  renderers: program {names['program']}, minimal {names['minimal']}")
    figure("start-up", statistics.median(times["program"]) * 1000, statistics.median(times["minimal"]) * 1000,
           "ms", 1.5)
    log(f"  {'(CPU time until then)':<24} {statistics.median(cpus['program']) * 1000:.0f} ms / floor "
        f"{statistics.median(cpus['minimal']) * 1000:.0f} ms = "
        f"{statistics.median(cpus['program']) / statistics.median(cpus['minimal']):.2f}x")
    parts = startup_parts()
    log(f"  {'(of which, CPU ms)':<24} pictures read and built {parts['BM_StartupPictures']:.0f}, "
        f"clips read and converted {parts['BM_StartupClips/22050/1']:.0f} "
        f"(resampled to 44.1 kHz stereo it would be {parts['BM_StartupClips/44100/2']:.0f})")


def running_figures(display, rounds, settle, window):
    probe = display.work / "probe"
    cpu = {"program": [], "minimal": [], "panel": []}
    rss = {"program": [], "minimal": [], "panel": []}
    split = {"program": [], "minimal": [], "panel": []}
    names = {}
    for _ in range(rounds):
        for key, argv, wait in (("program", PROGRAM, settle), ("minimal", MINIMAL_STREAM, 2.0),
                                ("panel", MINIMAL_PANEL, 2.0)):
            proc = start(display, argv, probe)
            _, _, names[key] = wait_probe(probe, proc)
            time.sleep(wait)  # the program: past the intro, into the main phase
            c0, t0 = cpu_seconds(proc.pid), time.monotonic()
            time.sleep(window)
            c1, t1 = cpu_seconds(proc.pid), time.monotonic()
            rss[key].append(peak_rss_kib(proc.pid))
            split[key].append((status_kib(proc.pid, "RssAnon"), status_kib(proc.pid, "RssFile")))
            alive = proc.poll() is None
            stop(proc)
            if not alive:
                raise SystemExit(f"{argv[0]} ended during the measurement")
            cpu[key].append((c1 - c0) / (t1 - t0))
            time.sleep(0.3)
    # The files the build embeds (CMakeLists.txt's glob).
    assets = sum(f.stat().st_size for pattern in ("pictures/**/*.bmp", "sounds/**/*.wav", "fonts/**/*.ttf")
                 for f in (ROOT / "assets").glob(pattern))
    log(f"CPU while running: CPU s per s over {window:g} s (program: the main phase, from {settle:g} s after its "
        f"first frame; median of {rounds})")
    log(f"  renderers: program {names['program']}, minimal {names['minimal']}")
    figure("CPU", statistics.median(cpu["program"]) * 100, statistics.median(cpu["minimal"]) * 100, "% of a core",
           1.3)
    log(f"  {'(floor + panel texture)':<24} the minimal program also drawing a 286x600 texture each frame: "
        f"{statistics.median(cpu['panel']) * 100:.3g} % = program "
        f"{statistics.median(cpu['program']) / statistics.median(cpu['panel']):.2f}x that")
    log("Memory: peak RSS (VmHWM) against the minimal streaming program plus the embedded assets")
    floor = statistics.median(rss["minimal"]) + assets / 1024
    figure("peak RSS", statistics.median(rss["program"]) / 1024, floor / 1024, "MiB", 1.0,
           f"(minimal {statistics.median(rss['minimal']) / 1024:.1f} MiB + assets {assets / 1048576:.1f} MiB)")
    anon = {k: statistics.median(a for a, _ in v) / 1024 for k, v in split.items()}
    files = {k: statistics.median(f for _, f in v) / 1024 for k, v in split.items()}
    log(f"  {'(resident at the end)':<24} anonymous {anon['program']:.1f} / {anon['minimal']:.1f} MiB, "
        f"file-backed (code, embedded assets) {files['program']:.1f} / {files['minimal']:.1f} MiB")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--quick", action="store_true", help="fewer repetitions (a rough look)")
    parser.add_argument("--no-build", action="store_true", help="use build-bench as it is")
    args = parser.parse_args()
    if not args.no_build:
        log("Building build-bench (Release) ...")
        build()
    load = os.getloadavg()[0]
    log(f"Load average {load:.1f} on {os.cpu_count()} cores" +
        (": the machine is busy, wall-clock figures will be noisy" if load > 0.5 * (os.cpu_count() or 1) else ""))
    tick_figures(args.quick)
    with tempfile.TemporaryDirectory() as work:
        display = Display(Path(work))
        try:
            startup_figure(display, 3 if args.quick else 10)
            running_figures(display, 1 if args.quick else 2, 12.0, 10.0)
        finally:
            display.close()
    met = [n for n, ok in FIGURES if ok]
    missed = [n for n, ok in FIGURES if not ok]
    log(f"Summary: {len(met)} of {len(FIGURES)} goals met" + (f"; missed: {', '.join(missed)}" if missed else ""))


if __name__ == "__main__":
    main()
