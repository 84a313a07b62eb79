#!/usr/bin/env python3
"""Measures the Windows saver under Wine on a 1920 x 1080 Xvfb screen: the time from starting the
program to its first frame on the screen, and the CPU time the running saver takes at the default
speed (159 ms between frames) over a minute, as a share of one core.

Usage: saver_bench.py BUILD_DIR [SECONDS]. Prints summary lines "name = value"."""

import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__)))),
                                "tests", "windows"))
import e2e_test as e2e  # noqa: E402

WIDTH, HEIGHT = 1920, 1080


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def first_frame_seconds():
    """From the start of the program to a first frame on the screen, polled every 20 ms or so. Wine's
    own start of a process is included."""
    started = time.monotonic()
    run = e2e.Scr("/s")
    try:
        e2e.wait_until(lambda: e2e.windows_named(e2e.MAIN_CAPTION), 30, "the saver's window")
        e2e.wait_until(lambda: e2e.Screen(0, 0, WIDTH, 8).colours() > 1, 30, "the first frame")
        return time.monotonic() - started
    finally:
        run.stop()


def wine_window_seconds():
    """The same for the suite's plain parent window: what Wine takes to start a program and show a window."""
    started = time.monotonic()
    parent = subprocess.Popen([e2e.Session.loader, os.path.join(e2e.Session.build, "calyx_preview_parent.exe"),
                               "30000"], env=e2e.Session.env, stdout=subprocess.DEVNULL)
    try:
        e2e.wait_until(lambda: e2e.windows_named("Preview parent"), 30, "the parent window")
        return time.monotonic() - started
    finally:
        parent.kill()
        parent.wait(10)


def main():
    build = sys.argv[1]
    seconds = float(sys.argv[2]) if len(sys.argv) > 2 else 60.0
    e2e.Session.start(build, WIDTH, HEIGHT)
    try:
        # The first start also loads Wine's own libraries into the page cache; medians of three after it.
        first_frame_seconds()
        startup = statistics.median(first_frame_seconds() for _ in range(3))
        wine_start = statistics.median(wine_window_seconds() for _ in range(3))
        run = e2e.Scr("/s")
        e2e.wait_until(lambda: e2e.Screen(0, 0, WIDTH, 8).colours() > 1, 30, "the first frame")
        cpu_before, wall_before = cpu_seconds(run.process.pid), time.monotonic()
        time.sleep(seconds)
        cpu = cpu_seconds(run.process.pid) - cpu_before
        wall = time.monotonic() - wall_before
        run.stop()
    finally:
        e2e.Session.stop()
    print(f"windows start-to-first-frame {WIDTH}x{HEIGHT} = {startup * 1000:.0f} ms "
          f"(Wine's start of a program showing a plain window: {wine_start * 1000:.0f} ms)")
    print(f"windows saver cpu {WIDTH}x{HEIGHT} 159ms = {100 * cpu / wall:.2f} % of one core over {wall:.0f} s")


if __name__ == "__main__":
    main()
