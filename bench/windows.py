#!/usr/bin/python3
"""The Windows build's figures under Wine, each a ratio against the floor
(bench/minimal_sdl.cpp cross-built and linked as the program is) measured in
the same run:

  size       bramsvig.exe / minimal_sdl.exe, in bytes
  start-up   exec of `wine X.exe` to the first whole frame (the panel's
             button face shows at the middle of the panel, read through Xlib
             every 2 ms) / the floor's first frame (`stream` at 800x600,
             `fit` at 1920x1080); median of 3
  CPU        program + wineserver + X server over 8 s of the main phase /
             the floor's `stream` (800x600) or `fit` (1920x1080)

on an 800x600 and a 1920x1080 screen, each a private Xvfb with openbox (as
bench/run.py), in one Wine prefix made for the run. Needs tools/windows.sh
run first; builds the floor into its build folder. A benchmark, not a test.

Usage: /usr/bin/python3 bench/windows.py
"""
import ctypes
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
from run import Display, cpu_seconds, load_average  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
BUILD = Path(os.environ.get("BRAMSVIG_WINDOWS_BUILD", ROOT / "build-windows"))
EXE = BUILD / "bramsvig.exe"
FLOOR = BUILD / "bramsvig" / "bench" / "minimal_sdl.exe"
SCREENS = ("800x600", "1920x1080")
INTRO_S = 11.0
WINDOW_S = 8.0
BUTTON_FACE = (192, 192, 192)


def log(msg):
    print(msg, flush=True)


def ratio_line(name, value, floor, unit):
    log(f"  {name:<24} {value:.3g} {unit} / floor {floor:.3g} {unit} = {value / floor:.2f}x")


class Screen:
    """Reads one pixel of the root window through Xlib (ctypes: no module)."""

    def __init__(self, display):
        self.x = ctypes.CDLL("libX11.so.6")
        self.x.XOpenDisplay.restype = ctypes.c_void_p
        self.x.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x.XGetImage.restype = ctypes.c_void_p
        self.x.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                     ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        self.x.XGetPixel.restype = ctypes.c_ulong
        self.x.XGetPixel.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int]
        self.dpy = self.x.XOpenDisplay(display.encode())
        self.root = self.x.XDefaultRootWindow(self.dpy)

    def pixel(self, px, py):
        image = self.x.XGetImage(self.dpy, self.root, px, py, 1, 1, 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            return None
        value = self.x.XGetPixel(image, 0, 0)
        self.x.XFree(ctypes.c_void_p(image))
        return ((value >> 16) & 255, (value >> 8) & 255, value & 255)


def on_screen(screen, x, y):
    w, h = map(int, screen.split("x"))
    s = min(w / 800, h / 600)
    return int((w - 800 * s) / 2 + x * s), int((h - 600 * s) / 2 + y * s)


def wine_env(display, prefix):
    return dict(display.env, WINEPREFIX=str(prefix), WINEDEBUG="-all")


def wine_processes(prefix):
    """The Unix processes of the prefix's Wine: the wineserver and the rest."""
    pids = []
    for entry in Path("/proc").iterdir():
        if not entry.name.isdigit():
            continue
        try:
            if f"WINEPREFIX={prefix}".encode() in (entry / "environ").read_bytes().split(b"\0"):
                pids.append(int(entry.name))
        except OSError:
            continue
    return pids


def wineserver_pid(prefix):
    for pid in wine_processes(prefix):
        try:
            if Path(f"/proc/{pid}/comm").read_text().strip().startswith("wineserver"):
                return pid
        except OSError:
            pass
    return None


def start_up(display, prefix, screen_reader, args, point):
    """Seconds from exec to the button face at point."""
    env = wine_env(display, prefix)
    start = time.monotonic()
    proc = subprocess.Popen(["wine", *args], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    seen = None
    while time.monotonic() - start < 30:
        if screen_reader.pixel(*point) == BUTTON_FACE:
            seen = time.monotonic() - start
            break
        time.sleep(0.002)
    proc.terminate()
    try:
        proc.wait(10)
    except subprocess.TimeoutExpired:
        proc.kill()
        proc.wait()
    subprocess.run(["wineserver", "-w"], env=env)
    # Nothing of the last run may be on the screen when the next starts.
    time.sleep(0.5)
    return seen


def cpu(display, prefix, args, settle):
    env = wine_env(display, prefix)
    proc = subprocess.Popen(["wine", *args], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    time.sleep(settle)
    server = wineserver_pid(prefix)
    pids = [proc.pid, display.xvfb.pid] + ([server] if server else [])
    before = sum(cpu_seconds(p) for p in pids)
    time.sleep(WINDOW_S)
    after = sum(cpu_seconds(p) for p in pids)
    proc.terminate()
    proc.wait(10)
    subprocess.run(["wineserver", "-w"], env=env)
    return (after - before) / WINDOW_S * 100


def screen_figures(screen, work):
    display = Display(screen, work)
    try:
        prefix = work / f"prefix-{screen}"
        env = wine_env(display, prefix)
        subprocess.run(["wineboot", "--init"], env=dict(env, WINEDLLOVERRIDES="mscoree,mshtml="),
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        subprocess.run(["wineserver", "-w"], env=env)
        reader = Screen(display.name)
        point = on_screen(screen, 143, 300)
        fit = screen != "800x600"
        program = [start_up(display, prefix, reader, [str(EXE), "--seed", "7"], point) for _ in range(3)]
        # The floor's `once` ends right after its first update, too soon to be
        # seen from outside; its `stream` and `fit` make the same first update.
        floor = [start_up(display, prefix, reader, [str(FLOOR), "fit" if fit else "stream", "5"], point)
                 for _ in range(3)]
        log(f"{screen} (Wine {subprocess.run(['wine', '--version'], capture_output=True, text=True).stdout.strip()})")
        if None in program or None in floor:
            log(f"  start-up: no first frame seen (program {program}, floor {floor})")
        else:
            ratio_line("start-up", statistics.median(program), statistics.median(floor), "s")
        used = cpu(display, prefix, [str(EXE), "--seed", "7"], INTRO_S)
        floor_used = cpu(display, prefix, [str(FLOOR), "fit" if fit else "stream", str(WINDOW_S + 4)], 1.0)
        ratio_line("CPU, main phase", used, floor_used, "%")
    finally:
        subprocess.run(["wineserver", "-k"], env=dict(os.environ, WINEPREFIX=str(work / f"prefix-{screen}")),
                       stderr=subprocess.DEVNULL)
        display.close()


def main():
    if not EXE.exists():
        raise SystemExit(f"{EXE} is missing: run tools/windows.sh first")
    subprocess.run(["cmake", "--build", BUILD / "bramsvig", "--target", "minimal_sdl"], check=True,
                   stdout=subprocess.DEVNULL)
    log(f"Load average at the start {load_average()}")
    ratio_line("size of the .exe", EXE.stat().st_size / 1048576, FLOOR.stat().st_size / 1048576, "MiB")
    with tempfile.TemporaryDirectory() as work:
        for screen in SCREENS:
            screen_figures(screen, Path(work))
    log(f"Load average at the end {load_average()}")


if __name__ == "__main__":
    main()
