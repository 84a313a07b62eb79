#!/usr/bin/env python3
"""Memory soak of the Windows saver: CorvaneOrielCalyx.scr /s under Wine on its own Xvfb screen
(1920x1080x24) and its own fresh Wine prefix. Samples the resident memory of the saver's Linux process
every 10 s and fails when it died, stopped drawing, or grew by more than ALLOWED_KB from the end of
the first minute to the end of the run.

Usage: soak-saver-windows.py BUILD_DIR [SECONDS]   (default 600; at least 70)"""

import os
import signal
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))), "tests", "windows"))
import e2e_test as e2e  # noqa: E402

SAMPLE_SECONDS = 10
WARM_UP_SECONDS = 60
# The scene owns all its memory from start-up on and a frame allocates nothing that outlives it, so
# after the first minute (fonts, GDI and X caches warmed) RSS should stay flat. 2 MiB over the ~3400
# frames of the remaining nine minutes (159 ms apart at the default speed) is under 620 bytes a frame:
# a leak of one small GDI object or one text per frame goes past it, allocator jitter does not.
ALLOWED_KB = 2048


def saver_pid(prefix):
    """The Linux process running the .scr inside this prefix (Wine keeps the loader's pid or forks)."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/cmdline", "rb") as f:
                cmdline = f.read()
            with open(f"/proc/{entry}/environ", "rb") as f:
                environ = f.read().split(b"\0")
        except OSError:
            continue
        if b"CorvaneOrielCalyx.scr" in cmdline and f"WINEPREFIX={prefix}".encode() in environ:
            return int(entry)
    return None


def memory_kb(pid):
    """VmRSS and VmHWM in kB, or None when the process is gone."""
    values = {}
    try:
        with open(f"/proc/{pid}/status") as f:
            for line in f:
                key, _, rest = line.partition(":")
                if key in ("VmRSS", "VmHWM", "State"):
                    values[key] = rest.split()[0]
    except OSError:
        return None
    if values.get("State") == "Z" or "VmRSS" not in values:
        return None
    return int(values["VmRSS"]), int(values["VmHWM"])


def frames_go_on():
    first = e2e.Screen(0, 0, e2e.Session.width, 40).pixels
    try:
        e2e.wait_until(lambda: e2e.Screen(0, 0, e2e.Session.width, 40).pixels != first, 10, "a new frame")
        return True
    except AssertionError:
        return False


def soak(seconds):
    run = e2e.Scr("/s")
    try:
        e2e.wait_until(lambda: e2e.windows_named(e2e.MAIN_CAPTION), 30, "the saver's window")
        pid = e2e.wait_until(lambda: saver_pid(e2e.Session.prefix), 10, "the saver's process")
        print(f"soak: saver pid {pid} (started as {run.process.pid}), {e2e.Session.width}x{e2e.Session.height}, "
              f"{seconds} s, RSS in kB every {SAMPLE_SECONDS} s", flush=True)
        start = time.monotonic()
        samples = []  # (seconds, rss, hwm)
        died = None
        while True:
            t = len(samples) * SAMPLE_SECONDS
            time.sleep(max(0.0, start + t - time.monotonic()))
            memory = memory_kb(pid)
            if memory is None or not run.alive():
                died = t
                break
            samples.append((t, *memory))
            if t % 60 == 50 or t >= seconds:
                row = [s for s in samples if s[0] // 60 == t // 60]
                print(f"  {row[0][0] // 60:3d} min  " + " ".join(f"{rss:7d}" for _, rss, _ in row), flush=True)
            if t >= seconds:
                break
        drawing = died is None and frames_go_on()
    finally:
        run.stop()

    by_time = dict((t, rss) for t, rss, _ in samples)
    peak = max((hwm for _, _, hwm in samples), default=0)
    after_warm_up = by_time.get(WARM_UP_SECONDS)
    last_t, last_rss = (samples[-1][0], samples[-1][1]) if samples else (0, 0)
    marks = "  ".join(f"{t // 60} min {by_time[t]}" for t in (60, 300, 600) if t in by_time)
    print(f"soak: RSS {marks}; end ({last_t} s) {last_rss}; peak (VmHWM) {peak}")
    if died is not None:
        print(f"soak failed: the saver died before {died} s")
        return 1
    if not drawing:
        print("soak failed: the saver stopped drawing frames")
        return 1
    growth = last_rss - after_warm_up
    print(f"soak: growth after the first minute {growth:+d} kB (allowed {ALLOWED_KB})")
    if growth > ALLOWED_KB:
        print("soak failed: resident memory grew")
        return 1
    return 0


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    seconds = int(sys.argv[2]) if len(sys.argv) == 3 else 600
    if seconds < WARM_UP_SECONDS + SAMPLE_SECONDS:
        sys.exit(f"soak: run at least {WARM_UP_SECONDS + SAMPLE_SECONDS} s")
    seconds -= seconds % SAMPLE_SECONDS
    # A stop from outside still tears down the prefix and the screen.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    e2e.Session.start(sys.argv[1], 1920, 1080)
    try:
        status = soak(seconds)
    finally:
        e2e.Session.stop()
    sys.exit(status)


if __name__ == "__main__":
    main()
