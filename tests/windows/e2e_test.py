#!/usr/bin/env python3
"""End-to-end tests of CorvaneOrielCalyx.scr: started under Wine on a private Xvfb screen as Windows
starts a screen saver, driven with real input (xdotool), judged by its windows, the screen, the
registry and its exit code.

Usage: CALYX_SCRAMBLE=PATH e2e_test.py BUILD_DIR [unittest arguments]. One fresh Wine prefix serves
the whole run."""

import ctypes
import ctypes.util
import glob
import os
import re
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import unittest

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SCREEN_W, SCREEN_H = 1024, 768
MAIN_CAPTION = "Corvane Oriel Calyx v2"
SETTINGS_KEY = r"HKCU\Software\Durnex\Corvane Oriel Calyx"
# Stretches every wait's limit on a slow machine (an emulated one); what the saver must do within a
# time is measured as before.
SLOWDOWN = float(os.environ.get("CALYX_E2E_SLOWDOWN", "1"))
# calyx-scramble of a native build (scripts/native-scramble.sh prints its path).
SCRAMBLE = os.environ.get("CALYX_SCRAMBLE")
WINESERVER = "/usr/lib/wine/wineserver"


class Session:
    """The Xvfb display and the Wine prefix of one suite run; everything started is stopped by pid."""

    build = None
    loader = None
    env = None
    xvfb = None
    prefix = None
    width = SCREEN_W
    height = SCREEN_H

    @classmethod
    def start(cls, build, width=SCREEN_W, height=SCREEN_H):
        cls.build = os.path.abspath(build)
        cls.width, cls.height = width, height
        with open(os.path.join(cls.build, "CorvaneOrielCalyx.scr"), "rb") as f:
            header = f.read(4096)
        pe = struct.unpack_from("<I", header, 0x3C)[0]
        machine = struct.unpack_from("<H", header, pe + 4)[0]
        cls.loader = "/usr/lib/wine/wine64" if machine == 0x8664 else shutil.which("wine")
        # Xvfb picks a free display itself and writes its number to the pipe.
        read_end, write_end = os.pipe()
        cls.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24", "-wr",
             "-nolisten", "tcp"], pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            display = pipe.readline().strip()
        if not display:
            raise RuntimeError("Xvfb did not start")
        cls.prefix = tempfile.mkdtemp(prefix="calyx-wine-")
        cls.env = dict(os.environ, DISPLAY=f":{display}", WINEPREFIX=cls.prefix, WINEDEBUG="-all",
                       WINEDLLOVERRIDES="mscoree,mshtml,winemenubuilder.exe=d")
        began = time.monotonic()
        ready = os.environ.get("CALYX_E2E_WINEPREFIX")
        if ready:
            # A prefix made beforehand for this Wine, copied: making one in the emulated machine takes minutes.
            shutil.copytree(ready, cls.prefix, symlinks=True, dirs_exist_ok=True)
        else:
            subprocess.run([cls.loader, "wineboot", "-i"], env=cls.env, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            wine(["wineserver", "-w"])
        # The raster "MS Sans Serif" of Windows, which Wine finds only among the prefix's fonts.
        for font in glob.glob("/usr/share/wine/fonts/sserife*.fon"):
            shutil.copy(font, os.path.join(cls.prefix, "drive_c", "windows", "Fonts"))
        print(f"e2e: {os.path.basename(cls.build)}, fresh Wine prefix made in {time.monotonic() - began:.1f} s",
              file=sys.stderr)
        cls.start_wineserver()

    @classmethod
    def start_wineserver(cls):
        """One server for the whole run: else every Wine program started while none runs (`reg`, the
        helpers) pays for the server's start and the prefix's loading, and the server's end for saving
        the registry, which holds values of megabytes in some cases (minutes in the emulated machine)."""
        subprocess.run([WINESERVER, "-p"], env=cls.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       check=True)

    @classmethod
    def restart_wineserver(cls):
        """Ends the server with every Wine process, the desktop's among them, and starts another."""
        subprocess.run([WINESERVER, "-k"], env=cls.env, stderr=subprocess.DEVNULL)
        subprocess.run([WINESERVER, "-w"], env=cls.env, timeout=30 * SLOWDOWN)
        cls.start_wineserver()

    @classmethod
    def stop(cls):
        if cls.prefix:
            subprocess.run([WINESERVER, "-k"], env=cls.env, stderr=subprocess.DEVNULL)
            shutil.rmtree(cls.prefix, ignore_errors=True)
        if cls.xvfb:
            cls.xvfb.terminate()
            cls.xvfb.wait(10)


def wait_until(predicate, timeout, what):
    timeout *= SLOWDOWN
    end = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > end:
            raise AssertionError(f"timed out after {timeout} s waiting for {what}")
        time.sleep(0.02)


def wine(args, loader=None):
    tool = args[0]
    if tool == "wineserver":
        command = [WINESERVER] + args[1:]
    else:
        command = [loader or Session.loader] + args
    # Files, not pipes: the desktop and the services a program starts outlive it under the persistent
    # server and would hold a pipe open.
    with tempfile.TemporaryFile() as out, tempfile.TemporaryFile() as err:
        code = subprocess.run(command, env=Session.env, stdout=out, stderr=err).returncode
        out.seek(0)
        err.seek(0)
        return subprocess.CompletedProcess(command, code, out.read().decode(errors="replace"),
                                           err.read().decode(errors="replace"))


def xdotool(*args):
    return subprocess.run(["xdotool", *map(str, args)], env=Session.env, capture_output=True, text=True).stdout


def quick_moves(points, gap=0.03):
    """Moves the pointer through the points from one xdotool, gap seconds apart: one process a move
    spreads them over more than a second where programs start slowly (the emulated machine), and
    moves sent with no gap would wait in the queue together and be merged."""
    args = []
    for x, y in points:
        args += ["mousemove", x, y, "sleep", gap]
    xdotool(*args)


def windows_named(name):
    out = xdotool("search", "--onlyvisible", "--name", f"^{re.escape(name)}$")
    return [int(w) for w in out.split()]


def shown_window_names():
    return [xdotool("getwindowname", w).strip() for w in xdotool("search", "--onlyvisible", "--name", ".").split()]


def geometry(window):
    values = dict(line.split("=") for line in xdotool("getwindowgeometry", "--shell", window).split())
    return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])


def type_into(window, text=None, key=None):
    """Keys to the window: without a window manager the keyboard follows the pointer."""
    x, y, w, h = geometry(window)
    xdotool("mousemove", x + w // 2, y + h // 2)
    xdotool("windowfocus", window)
    if text:
        xdotool("type", "--delay", 30, text)
    if key:
        xdotool("key", key)


def window_texts(caption):
    """The texts of the controls of the visible windows with that caption (a box's message, a prompt's label)."""
    helper = os.path.join(Session.build, "calyx_window_texts.exe")
    return wine([helper, caption]).stdout.splitlines()


def click_control(caption, text):
    """A click on the middle of the visible control with that text, in a window whose caption begins
    with that caption (a wizard names its page after it)."""
    helper = os.path.join(Session.build, "calyx_window_texts.exe")

    def where():
        for line in wine([helper, caption, "--where"]).stdout.splitlines():
            left, top, right, bottom, label = line.split(" ", 4)
            if label == text:
                return (int(left) + int(right)) // 2, (int(top) + int(bottom)) // 2
        return None

    x, y = wait_until(where, 60, f"the control {text!r} in {caption!r}")
    xdotool("mousemove", x, y)
    xdotool("click", 1)


def client_area(caption):
    """The client area of the visible window with that caption, in screen pixels: left, top, width, height."""
    helper = os.path.join(Session.build, "calyx_client_area.exe")
    out = wine([helper, caption]).stdout.split()
    return tuple(map(int, out)) if len(out) == 4 else None


def net_wm_state(window):
    """The states Wine asks of the desktop for a window, as _NET_WM_STATE names them."""
    out = subprocess.run(["xprop", "-id", str(window), "_NET_WM_STATE"], env=Session.env, capture_output=True,
                         text=True).stdout
    return set(re.findall(r"_NET_WM_STATE_\w+", out))


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int), ("bitmap_pad", ctypes.c_int),
                ("depth", ctypes.c_int), ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class Screen:
    """The screen's pixels in a box (right and bottom exclusive) as (red, green, blue), read from the
    X server directly: a whole-screen dump would take most of a second."""

    _x11 = None
    _displays = {}

    def __init__(self, left=0, top=0, right=None, bottom=None):
        if Screen._x11 is None:
            Screen._x11 = x11 = ctypes.CDLL(ctypes.util.find_library("X11"))
            x11.XOpenDisplay.restype = ctypes.c_void_p
            x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
            x11.XDefaultRootWindow.restype = ctypes.c_ulong
            x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
            x11.XGetImage.restype = ctypes.POINTER(_XImage)
            x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                      ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
            x11.XDestroyImage.argtypes = [ctypes.POINTER(_XImage)]
        x11 = Screen._x11
        name = Session.env["DISPLAY"]
        if name not in Screen._displays:
            Screen._displays[name] = x11.XOpenDisplay(name.encode())
        display = Screen._displays[name]
        right = Session.width if right is None else right
        bottom = Session.height if bottom is None else bottom
        image = x11.XGetImage(display, x11.XDefaultRootWindow(display), left, top, right - left,
                              bottom - top, 0xFFFFFFFF, 2)  # ZPixmap
        i = image.contents
        assert i.depth == 24 and i.bits_per_pixel == 32 and i.byte_order == 0, "expects 24-bit pixels in 32 bits"
        self.left, self.top, self.stride = left, top, i.bytes_per_line
        self.pixels = ctypes.string_at(i.data, i.bytes_per_line * i.height)
        self.width, self.height = i.width, i.height
        x11.XDestroyImage(image)

    def at(self, x, y):
        offset = (y - self.top) * self.stride + 4 * (x - self.left)
        p = self.pixels[offset:offset + 3]
        return (p[2], p[1], p[0])

    def colours(self):
        """How many colours the box holds."""
        return len({self.pixels[o:o + 3] for y in range(self.height) for o in
                    range(y * self.stride, y * self.stride + 4 * self.width, 4)})


def read_bmp(path):
    """A 24-bit .bmp as rows of (red, green, blue), top row first."""
    with open(path, "rb") as f:
        data = f.read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height = struct.unpack_from("<ii", data, 18)
    stride = (width * 3 + 3) & ~3
    rows = []
    for r in range(abs(height)):
        y = abs(height) - 1 - r if height > 0 else r
        row = data[offset + y * stride: offset + y * stride + 3 * width]
        rows.append([(row[3 * x + 2], row[3 * x + 1], row[3 * x]) for x in range(width)])
    return rows


def cache_value(name):
    with open(os.path.join(Session.build, "CMakeCache.txt")) as f:
        for line in f:
            if line.startswith(name + ":"):
                return line.split("=", 1)[1].strip()
    raise KeyError(name)


def scrambled(text):
    """The stored form of a password, as the saver writes it with this build's key and alphabet:
    from calyx-scramble, the core's own scrambler built for this machine."""
    key, alphabet = cache_value("CALYX_SCRAMBLE_KEY"), cache_value("CALYX_SCRAMBLE_ALPHABET")
    return subprocess.run([SCRAMBLE, text.encode("cp1252"), key, alphabet], check=True, stdout=subprocess.PIPE,
                          text=True).stdout.strip()


class Scr:
    """One run of the saver as Windows starts it: the program with its command line."""

    def __init__(self, *args):
        self.process = subprocess.Popen([Session.loader, os.path.join(Session.build, "CorvaneOrielCalyx.scr"), *args],
                                        env=Session.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def alive(self):
        return self.process.poll() is None

    def exit_code(self, timeout):
        try:
            return self.process.wait(timeout * SLOWDOWN)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"the saver did not end within {timeout} s")

    def window_named(self, caption, timeout, what):
        """The first window of that caption; a timeout tells whether this run still goes and what shows."""
        try:
            return wait_until(lambda: windows_named(caption), timeout, what)[0]
        except AssertionError as failure:
            state = "still runs" if self.alive() else f"ended with {self.process.returncode}"
            raise AssertionError(f"{failure}; the saver {state}; windows shown: {shown_window_names()}") from None

    def stop(self):
        if self.alive():
            self.process.kill()
            self.process.wait(10)


class SaverTest(unittest.TestCase):
    """Cases share the prefix; each starts from an empty settings key and the default Windows version."""

    def setUp(self):
        self.runs = []
        wine(["reg", "delete", SETTINGS_KEY, "/f"])
        wine(["reg", "delete", r"HKCU\Software\Wine", "/v", "Version", "/f"])
        # Windows puts the pointer somewhere still; keep it off the edges.
        xdotool("mousemove", SCREEN_W // 2, SCREEN_H // 2)

    def tearDown(self):
        for run in self.runs:
            run.stop()
        wait_until(lambda: not windows_named(MAIN_CAPTION) and not windows_named("Password"), 10,
                   "the windows of the last run to go")

    def start(self, *args):
        run = Scr(*args)
        self.runs.append(run)
        return run

    def set_value(self, name, kind, data):
        wine(["reg", "add", SETTINGS_KEY, "/v", name, "/t", kind, "/d", data, "/f"])

    def import_value(self, name, kind, data):
        """Stores a value of any type code with exactly the given bytes (or, for a REG_SZ, text), however
        large, through a .reg file: the command line of `reg add` holds at most 32767 characters."""
        if isinstance(data, str):  # plain text: a sixth of the size of its hex form
            line = f'"{name}"="{data}"'
        else:
            line = f'"{name}"=hex({kind:x}):' + ",".join(f"{b:02x}" for b in data)
        path = os.path.join(Session.prefix, "value.reg")
        with open(path, "w", encoding="utf-16") as f:
            f.write("\r\n".join(["Windows Registry Editor Version 5.00", "",
                                  "[" + SETTINGS_KEY.replace("HKCU", "HKEY_CURRENT_USER", 1) + "]", line, ""]))
        self.assertEqual(wine(["regedit", "/S", "Z:" + path.replace("/", "\\")]).returncode, 0)

    def exported_key(self):
        """The settings key as `reg export` writes it: every value's name, type and bytes. Wine's
        `reg export` has failed now and then with the key in place; it only reads, so it is asked
        once more before the case fails."""
        path = os.path.join(Session.prefix, "export.reg")
        command = ["reg", "export", SETTINGS_KEY, "Z:" + path.replace("/", "\\"), "/y"]
        result = wine(command)
        if result.returncode != 0:
            result = wine(command)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        with open(path, encoding="utf-16") as f:
            return f.read()

    def report_windows9x(self):
        wine(["reg", "add", r"HKCU\Software\Wine", "/v", "Version", "/d", "win98", "/f"])

    def saver_on_screen(self, *args):
        """Starts the full-screen saver and waits for its first frame."""
        run = self.start("/s", *args)
        window = run.window_named(MAIN_CAPTION, 20, "the saver's window")
        self.assertEqual(geometry(window), (0, 0, SCREEN_W, SCREEN_H))
        # The window shows the plain button face until the first frame lands.
        wait_until(lambda: Screen(0, 0, SCREEN_W, 40).colours() > 1, 20, "the first frame")
        return run, window

    def assert_still_running(self, run, seconds):
        time.sleep(seconds)
        self.assertTrue(run.alive(), "the saver ended")

    def change_password(self, *answers):
        run = self.start("/a", "123")
        for text in answers:
            prompt = wait_until(lambda: windows_named("Password"), 20, "the password prompt")[0]
            type_into(prompt, text, "Return")
            wait_until(lambda: prompt not in windows_named("Password"), 10, "the prompt to close")
        return run

    def answer_gate(self, window, key, answer):
        """Presses the key over the saver, answers the password prompt it brings and waits for the
        prompt to go."""
        type_into(window, key=key)
        prompt = wait_until(lambda: windows_named("Password"), 20, f"the password prompt after {key}")[0]
        type_into(prompt, answer, "Return")
        wait_until(lambda: prompt not in windows_named("Password"), 10, "the prompt to close")

    def stored_password(self):
        out = wine(["reg", "query", SETTINGS_KEY, "/v", "password"]).stdout
        match = re.search(r"password\s+(REG_\w+)\s*(\S*)", out)
        return match.groups() if match else None


class SaverMode(SaverTest):
    def test_frame_on_screen_with_the_logo_where_the_core_puts_it(self):
        run, _ = self.saver_on_screen()
        # Frames go on: the streaks along the top move. Later frames show only their changed parts.
        first = Screen(0, 0, SCREEN_W, 40).pixels
        wait_until(lambda: Screen(0, 0, SCREEN_W, 40).pixels != first, 5, "a later frame")
        logo = read_bmp(os.path.join(ROOT, "resources", "bitmap", "M1.bmp"))
        key = logo[0][0]
        screen = Screen(728, 607, 728 + len(logo[0]), 607 + len(logo))
        # At 1024 x 768 the logo's top-left corner lies at (728, 607); its key colour lets the frame through.
        wrong = [(x, y) for y, row in enumerate(logo) for x, c in enumerate(row)
                 if c != key and screen.at(728 + x, 607 + y) != c]
        self.assertEqual(wrong, [])
        self.assertTrue(run.alive())

    def test_a_key_ends_the_saver_at_the_next_tick_not_at_once(self):
        # Priority -2000: 4259 ms between frames, so the one-tick delay shows.
        self.set_value("Priority", "REG_SZ", "-2000")
        run, window = self.saver_on_screen()
        type_into(window, key="a")
        pressed = time.monotonic()
        self.assert_still_running(run, 1.0)
        self.assertEqual(run.exit_code(10), 1)
        self.assertGreater(time.monotonic() - pressed, 1.0)

    def test_fifteen_moves_within_a_second_end_it_and_fewer_do_not(self):
        run, _ = self.saver_on_screen()
        quick_moves((300 + 10 * i, 300) for i in range(5))
        self.assert_still_running(run, 1.5)
        # 30 moves in 0.9 s: a reset tick among them leaves at least 15 on one side.
        quick_moves((300 + 7 * (i % 2), 320 + i) for i in range(30))
        self.assertEqual(run.exit_code(10), 1)



class Scenarios(SaverTest):
    """The scenarios every front end shows (tests/e2e/scenarios.tsv, whose head says what its fields
    mean and what each look and input is), one case each."""

    KINDS = {"text": "REG_SZ", "dword": "REG_DWORD"}

    def run_scenario(self, mode, settings, screen, action, ends):
        if settings != "-":
            name, stored = settings.split("=", 1)
            kind, data = stored.split(":", 1)
            self.set_value(name, self.KINDS[kind], data)
        xdotool("mousemove", "500", "300")
        run = self.start(*mode.split())
        if screen.startswith("box "):
            target = run.window_named(screen[4:], 20, "the failure box")
            self.assertFalse(windows_named(MAIN_CAPTION))
        else:
            target = run.window_named(MAIN_CAPTION, 20, "the saver's window")
            if screen == "scene":
                wait_until(lambda: Screen(0, 0, SCREEN_W, 40).colours() > 1, 60, "the first frame")
            else:
                self.assertEqual(screen, "face")
                wait_until(lambda: Screen(0, 0, SCREEN_W, 40).colours() == 1, 20, "the window in one colour")
        verb, _, rest = action.partition(" ")
        if verb == "key":
            type_into(target, key=rest)
        elif verb == "moves":
            quick_moves((300 + 7 * (i % 2), 320 + i) for i in range(int(rest)))
        elif verb == "move":
            xdotool("mousemove", *rest.split())
        else:
            self.assertEqual(verb, "ok")
            type_into(target, key="Return")
        seconds = [float(s) for s in ends.split()]
        if len(seconds) == 2:
            self.assert_still_running(run, seconds[0])
        self.assertEqual(run.exit_code(seconds[-1]), 1)


def scenario_case(row):
    return lambda self: self.run_scenario(*row[1:])


with open(os.path.join(ROOT, "tests", "e2e", "scenarios.tsv")) as table:
    for line in table:
        if line.strip() and not line.startswith("#"):
            row = line.rstrip("\n").split("\t")
            setattr(Scenarios, "test_" + row[0], scenario_case(row))


class TwoMonitors(SaverTest):
    """Xvfb joins its screens at the same origin, so a nested Xephyr inside the suite's Xvfb gives two
    monitors side by side. Without RandR, Wine reads them through Xinerama."""

    SECOND_W, SECOND_H = 800, 600

    @classmethod
    def setUpClass(cls):
        # The prefix's desktop process reads the monitors of the display it was started on: end it, so
        # that the first program on the nested display starts another there.
        Session.restart_wineserver()
        read_end, write_end = os.pipe()
        cls.xephyr = subprocess.Popen(
            ["Xephyr", "-displayfd", str(write_end), "-nolisten", "tcp", "-screen", f"{SCREEN_W}x{SCREEN_H}",
             "-origin", f"{SCREEN_W},0", "-screen", f"{cls.SECOND_W}x{cls.SECOND_H}", "+xinerama",
             "-extension", "RANDR", "-retro"],
            pass_fds=[write_end], env=Session.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        with os.fdopen(read_end) as pipe:
            display = pipe.readline().strip()
        if not display:
            cls.xephyr.kill()
            cls.xephyr.wait(10)
            raise RuntimeError("Xephyr did not start")
        cls.nested_env = dict(Session.env, DISPLAY=f":{display}")

    @classmethod
    def tearDownClass(cls):
        Session.restart_wineserver()
        cls.xephyr.terminate()
        cls.xephyr.wait(10)

    def setUp(self):
        self.host_env, Session.env = Session.env, self.nested_env
        super().setUp()

    def tearDown(self):
        try:
            super().tearDown()
        finally:
            Session.env = self.host_env

    def test_the_scene_on_the_first_the_second_black_and_a_key_ends_it(self):
        second = (SCREEN_W, 0, SCREEN_W + self.SECOND_W, self.SECOND_H)
        # The root's weave, so that an uncovered monitor does not pass for a black one.
        self.assertEqual(Screen(*second).colours(), 2)
        run, window = self.saver_on_screen()
        wait_until(lambda: Screen(*second).colours() == 1, 10, "the second monitor to be covered")
        self.assertEqual(Screen(*second).at(SCREEN_W, 0), (0, 0, 0))
        # The scene goes on on the first: the streaks along the top move, which the weave does not.
        first = Screen(0, 0, SCREEN_W, 40).pixels
        wait_until(lambda: Screen(0, 0, SCREEN_W, 40).pixels != first, 5, "a later frame")
        self.assertGreater(Screen(0, 0, SCREEN_W, SCREEN_H).colours(), 2)
        type_into(window, key="a")
        self.assertEqual(run.exit_code(10), 1)

    def covered_saver(self):
        run, window = self.saver_on_screen()
        second = (SCREEN_W, 0, SCREEN_W + self.SECOND_W, self.SECOND_H)
        wait_until(lambda: Screen(*second).colours() == 1, 10, "the second monitor to be covered")
        return run, window

    def test_moves_on_the_second_count_as_moves_away_from_the_edges(self):
        # The first move lands at the second's left edge, which is no edge of the saver's screen.
        run, _ = self.covered_saver()
        quick_moves((SCREEN_W + 10 * i, 300) for i in range(5))
        self.assert_still_running(run, 1.5)
        quick_moves((SCREEN_W + 300 + 7 * (i % 2), 320 + i) for i in range(30))
        self.assertEqual(run.exit_code(10), 1)

    def click_on_the_second_then_key(self, run):
        xdotool("mousemove", SCREEN_W + 400, 300)
        xdotool("click", 1)
        self.assert_still_running(run, 1.0)
        # The key counts wherever it goes, the pointer still over the second monitor.
        xdotool("key", "a")
        self.assertEqual(run.exit_code(10), 1)

    def test_a_click_on_the_second_leaves_the_keyboard_to_the_saver(self):
        run, _ = self.covered_saver()
        self.click_on_the_second_then_key(run)

    def test_after_a_run_ended_on_the_second_a_key_there_ends_the_next(self):
        # As a user found it: Wine may then hand the key to the cover that was clicked.
        run, _ = self.covered_saver()
        quick_moves((SCREEN_W + 300 + 7 * (i % 2), 320 + i) for i in range(30))
        self.assertEqual(run.exit_code(10), 1)
        run, _ = self.covered_saver()
        self.click_on_the_second_then_key(run)


class Password(SaverTest):
    def test_change_stores_the_scrambled_password_and_esc_answers_nothing(self):
        run = self.start("/a", "123")
        prompt = wait_until(lambda: windows_named("Password"), 20, "the password prompt")[0]
        type_into(prompt, key="Escape")
        time.sleep(0.5)
        self.assertIn(prompt, windows_named("Password"))
        for text in ("secret", "secret"):
            prompt = wait_until(lambda: windows_named("Password"), 20, "the password prompt")[0]
            type_into(prompt, text, "Return")
            wait_until(lambda: prompt not in windows_named("Password"), 10, "the prompt to close")
        self.assertEqual(run.exit_code(10), 1)
        self.assertEqual(self.stored_password(), ("REG_SZ", scrambled("secret")))

    def test_a_differing_verification_stores_nothing(self):
        run = self.change_password("secret", "other")
        box = wait_until(lambda: windows_named("CorvaneOrielCalyx.scr"), 20, "'Password errata!'")[0]
        type_into(box, key="Return")
        self.assertEqual(run.exit_code(10), 1)
        self.assertIsNone(self.stored_password())

    def test_windows98_asks_refuses_a_wrong_one_and_takes_the_right_one(self):
        self.set_value("password", "REG_SZ", scrambled("Calyx"))
        self.report_windows9x()
        run, window = self.saver_on_screen()
        type_into(window, key="a")
        prompt = wait_until(lambda: windows_named("Password"), 20, "the password prompt")[0]
        # The scene goes on behind the prompt.
        before = Screen(0, 0, SCREEN_W, 40).pixels
        wait_until(lambda: Screen(0, 0, SCREEN_W, 40).pixels != before, 5, "a frame behind the prompt")
        type_into(prompt, "calyx", "Return")
        wait_until(lambda: prompt not in windows_named("Password"), 10, "the prompt to close")
        self.assert_still_running(run, 1.0)

        self.answer_gate(window, "a", "Calyx")
        self.assertEqual(run.exit_code(10), 1)

    def test_alt_f4_asks_for_the_password_on_windows98_and_ends_the_saver_on_nt(self):
        for family in ("NT", "9x"):
            with self.subTest(family):
                self.set_value("password", "REG_SZ", scrambled("Calyx"))
                if family == "9x":
                    self.report_windows9x()
                run, window = self.saver_on_screen()
                if family == "NT":
                    type_into(window, key="alt+F4")
                    self.assertEqual(run.exit_code(10), 1)
                    continue
                self.answer_gate(window, "alt+F4", "wrong")
                self.assert_still_running(run, 1.0)
                self.answer_gate(window, "alt+F4", "Calyx")
                self.assertEqual(run.exit_code(10), 1)

    def test_nt_never_asks(self):
        self.set_value("password", "REG_SZ", scrambled("Calyx"))
        run, window = self.saver_on_screen()
        type_into(window, key="a")
        self.assertEqual(run.exit_code(10), 1)


def utf16(text):
    """The bytes of a REG_SZ as the registry holds it: UTF-16 with its terminating zero."""
    return (text + "\0").encode("utf-16-le")


MIB = 1 << 20


class HostileValues(SaverTest):
    """Settings written by other programs, of every type and size the registry allows: the saver runs,
    or reports the registry's failure in a box and ends with 1; it never changes them unasked.
    A value is given as `reg add` arguments (type, data) or as (type code, bytes or REG_SZ text)."""

    def store(self, name, value):
        """Stores the value and gives the key's export."""
        if isinstance(value[0], str):
            self.set_value(name, *value)
        else:
            self.import_value(name, *value)
        exported = self.exported_key()
        self.assertIn(f'"{name}"=', exported)
        return exported

    def fresh(self):
        """Ends the last case's run; each case stores the one value it is about, in place of the last."""
        for run in self.runs:
            run.stop()
        self.runs.clear()
        wait_until(lambda: not windows_named(MAIN_CAPTION) and not windows_named("Password"), 10,
                   "the windows of the last run to go")

    def answer_prompt(self, label, text):
        prompt = wait_until(lambda: windows_named("Password"), 20, "the password prompt")[0]
        self.assertIn(label, window_texts("Password"))
        type_into(prompt, text, "Return")
        wait_until(lambda: prompt not in windows_named("Password"), 10, "the prompt to close")

    def assert_reported(self, caption, text, besides=()):
        """The box with that caption and text, closed with Enter; besides: other windows of that caption."""
        box = wait_until(lambda: [w for w in windows_named(caption) if w not in besides], 20, f"the box '{text}'")[0]
        self.assertIn(text, window_texts(caption))
        type_into(box, key="Return")
        wait_until(lambda: box not in windows_named(caption), 10, "the box to close")

    def test_priority_of_any_type_and_size(self):
        # Only non-empty data of a type other than REG_SZ and REG_EXPAND_SZ fails; text that is no
        # number in range gives the default speed.
        runs, fails = True, False
        cases = [
            ("REG_EXPAND_SZ", ("REG_EXPAND_SZ", "75"), runs),
            ("empty REG_SZ", ("REG_SZ", ""), runs),
            ("empty REG_BINARY", ("REG_BINARY", ""), runs),
            ("REG_SZ of an odd byte count, no terminating zero", (1, b"7\0" b"5"), runs),
            ("1 MiB REG_SZ of digits", (1, "7" * MIB), runs),
            ("REG_MULTI_SZ", ("REG_MULTI_SZ", "75"), fails),
            ("empty REG_MULTI_SZ", ("REG_MULTI_SZ", ""), fails),
            ("REG_DWORD", ("REG_DWORD", "75"), fails),
            ("REG_DWORD_BIG_ENDIAN", ("REG_DWORD_BIG_ENDIAN", "75"), fails),
            ("REG_QWORD", ("REG_QWORD", "75"), fails),
            ("REG_NONE", ("REG_NONE", ""), fails),  # `reg add` stores the empty text, two zero bytes
            ("1 MiB REG_BINARY", (3, bytes(range(256)) * (MIB // 256)), fails),
            ("a type code of no registry type", (0x12345678, b"75"), fails),
        ]
        for what, value, expected in cases:
            with self.subTest(what):
                self.fresh()
                before = self.store("Priority", value)
                if expected is runs:
                    run, window = self.saver_on_screen()
                    type_into(window, key="a")
                else:
                    run = self.start("/s")
                    self.assert_reported("Screen Saver", "Invalid data type for 'Priority'.")
                    self.assertFalse(windows_named(MAIN_CAPTION))
                self.assertEqual(run.exit_code(10), 1)
                self.assertEqual(self.exported_key(), before)

    # Stored passwords by what they decode to: a failure, no password, "Calyx", one nobody can type.
    INVALID, NONE, CALYX, UNTYPABLE = "invalid", "none", "Calyx", "untypable"

    def password_cases(self):
        """(what, value, what it decodes to, whether the check runs it too: the change covers every
        type, the check the kinds of outcome)."""
        alphabet = cache_value("CALYX_SCRAMBLE_ALPHABET")
        return [
            ("REG_DWORD", ("REG_DWORD", "5"), self.INVALID, False),
            ("REG_MULTI_SZ", ("REG_MULTI_SZ", scrambled("Calyx")), self.INVALID, True),
            ("REG_QWORD", ("REG_QWORD", "5"), self.INVALID, False),
            ("REG_NONE", ("REG_NONE", ""), self.INVALID, False),
            ("1 MiB REG_BINARY", (3, scrambled("Calyx").encode() * (MIB // 10)), self.INVALID, True),
            ("empty REG_BINARY", ("REG_BINARY", ""), self.NONE, True),
            ("empty REG_SZ", ("REG_SZ", ""), self.NONE, False),
            ("REG_EXPAND_SZ", ("REG_EXPAND_SZ", scrambled("Calyx")), self.CALYX, True),
            # Decoding pairs the two halves and drops an odd last character.
            ("odd length", ("REG_SZ", scrambled("Calyx") + alphabet[3]), self.CALYX, True),
            ("characters outside the alphabet", (1, utf16("~!@ zz\u20ac\u00fc\u4e2d\u6587\u00ff")), self.UNTYPABLE,
             True),
            ("64 KiB", (1, (alphabet * 4096)[:65536]), self.UNTYPABLE, True),
        ]

    def test_stored_password_of_any_type_and_size_at_the_check(self):
        self.report_windows9x()
        for what, value, decoded, at_check in self.password_cases():
            if not at_check:
                continue
            with self.subTest(what):
                self.fresh()
                before = self.store("password", value)
                run, window = self.saver_on_screen()
                type_into(window, key="a")
                if decoded == self.INVALID:
                    # The failure drops the key; the saver goes on.
                    self.assert_reported(MAIN_CAPTION, "Invalid data type for 'password'.", besides=[window])
                    self.assert_still_running(run, 0.5)
                elif decoded == self.UNTYPABLE:
                    self.answer_prompt("Inserisci la password corrente:", "Calyx")
                    self.assert_still_running(run, 0.5)
                else:
                    if decoded == self.CALYX:
                        self.answer_prompt("Inserisci la password corrente:", "Calyx")
                    self.assertEqual(run.exit_code(10), 1)
                self.assertEqual(self.exported_key(), before)

    def test_stored_password_of_any_type_and_size_at_the_change(self):
        for what, value, decoded, _ in self.password_cases():
            with self.subTest(what):
                self.fresh()
                before = self.store("password", value)
                run = self.start("/a", "123")
                if decoded == self.INVALID:
                    self.assert_reported(MAIN_CAPTION, "Invalid data type for 'password'.")
                elif decoded == self.UNTYPABLE:
                    self.answer_prompt("Inserisci la password corrente:", "Calyx")
                    self.assert_reported("CorvaneOrielCalyx.scr", "Password errata!")
                else:
                    if decoded == self.CALYX:
                        self.answer_prompt("Inserisci la password corrente:", "Calyx")
                    self.answer_prompt("Inserisci la nuova password:", "new")
                    self.answer_prompt("Verifica la nuova password:", "new")
                self.assertEqual(run.exit_code(10), 1)
                if decoded in (self.INVALID, self.UNTYPABLE):
                    self.assertEqual(self.exported_key(), before)
                else:
                    # The change replaces the value, whatever its type was.
                    self.assertEqual(self.stored_password(), ("REG_SZ", scrambled("new")))


class PromptAtHighDpi(SaverTest):
    """The prompt's controls keep the model's pixel boxes at every DPI, and so must their font: one
    given in points would be half as large again at 144 DPI (16 pixels for 11), its text that much
    wider and cut off at the label's bottom. Wine 8 takes the DPI from HKCU\\Control Panel\\Desktop
    LogPixels, and loads the raster "MS Sans Serif" only at the 96 DPI it was made for: at 144 a
    scalable face of the same pixel height stands in, so the text's extent is compared, not its pixels."""

    def set_dpi(self, dpi):
        key = r"HKCU\Control Panel\Desktop"
        if dpi is None:
            wine(["reg", "delete", key, "/v", "LogPixels", "/f"])
        else:
            wine(["reg", "add", key, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f"])

    def tearDown(self):
        try:
            super().tearDown()
        finally:
            self.set_dpi(None)

    def label_ink(self):
        """The first prompt of a password change: its client size, and the rows and columns of its
        label's box (the model's L_1, 257 x 13) that hold the text's dark pixels."""
        run = self.start("/a", "123")
        wait_until(lambda: windows_named("Password"), 20, "the password prompt")
        left, top, width, height = wait_until(lambda: client_area("Password"), 10, "the prompt's client area")

        def ink():
            box = Screen(left + 8, top + 8, left + 8 + 257, top + 8 + 13)
            dark = [(x - box.left, y - box.top) for y in range(box.top, box.top + box.height)
                    for x in range(box.left, box.left + box.width) if sum(box.at(x, y)) < 384]
            return dark and (min(y for _, y in dark), max(y for _, y in dark), min(x for x, _ in dark),
                             max(x for x, _ in dark))

        def drawn():
            first = ink()
            return first if first and first == ink() else None

        shown = wait_until(drawn, 10, "the label's text")
        run.stop()
        wait_until(lambda: not windows_named("Password"), 10, "the prompt to go")
        return (width, height), shown

    def test_the_label_at_144_dpi_is_as_large_as_at_96(self):
        size, at_96 = self.label_ink()
        self.assertEqual(size, (272, 98))
        self.set_dpi(144)
        size, at_144 = self.label_ink()
        self.assertEqual(size, (272, 98))
        top_96, bottom_96, left_96, right_96 = at_96
        top_144, bottom_144, left_144, right_144 = at_144
        self.assertLessEqual(abs((bottom_144 - top_144) - (bottom_96 - top_96)), 1, (at_96, at_144))
        self.assertLess(right_144 - left_144, 1.25 * (right_96 - left_96), (at_96, at_144))


class Setup(SaverTest):
    def setup_window(self, *args):
        run = self.start(*args)
        window = run.window_named("Setup", 20, "the setup window")
        return run, window

    def test_centred_and_shaped_to_the_picture(self):
        _, window = self.setup_window()
        x, y, w, h = geometry(window)
        self.assertEqual((x, y, w, h), ((SCREEN_W - 453) // 2, (SCREEN_H - 275) // 2, 453, 275))
        # The mask's content spans columns 2 to 359 and rows 1 to 121: the display's shape of the window.
        shape = subprocess.run(["xwininfo", "-shape", "-id", str(window)], env=Session.env, capture_output=True,
                               text=True).stdout
        self.assertIn("Window shape extents:  358x121+2+1", shape)
        wait_until(lambda: Screen(x + 100, y + 70, x + 101, y + 71).at(x + 100, y + 70) != (255, 255, 255), 10,
                   "the picture")

    def test_dragged_by_the_picture(self):
        run, window = self.setup_window()
        x, y, _, _ = geometry(window)
        xdotool("mousemove", x + 60, y + 70)
        xdotool("mousedown", 1)
        xdotool("mousemove", x + 85, y + 90)
        xdotool("mousemove", x + 110, y + 100)
        xdotool("mouseup", 1)
        wait_until(lambda: geometry(window)[:2] == (x + 50, y + 30), 5, "the window to follow the drag")
        self.assertTrue(run.alive())

    def test_the_close_box_ends_it(self):
        run, window = self.setup_window("/c:1234")
        x, y, _, _ = geometry(window)
        xdotool("mousemove", x + 320, y + 110)
        xdotool("click", 1)
        self.assertEqual(run.exit_code(10), 1)

    def test_the_emblem_opens_nothing_and_the_dealer_ends_it(self):
        run, window = self.setup_window()
        x, y, _, _ = geometry(window)
        xdotool("mousemove", x + 280, y + 25)
        xdotool("click", 1)
        self.assert_still_running(run, 1.0)
        self.assertEqual(geometry(window)[:2], (x, y))
        xdotool("mousemove", x + 200, y + 60)
        xdotool("click", 1)
        self.assertEqual(run.exit_code(20), 1)


class TaskbarEntries(SaverTest):
    """Only the hidden application window would carry a taskbar entry: every window the saver shows is
    owned by it, which Wine tells the desktop as _NET_WM_STATE_SKIP_TASKBAR."""

    def assert_skips_taskbar(self, run, caption):
        window = run.window_named(caption, 20, f"the window '{caption}'")
        self.assertIn("_NET_WM_STATE_SKIP_TASKBAR", net_wm_state(window))
        return window

    def test_every_window_shown_skips_the_taskbar(self):
        for args, caption in [((), "Setup"), (("/s",), MAIN_CAPTION), (("/p", "987654"), MAIN_CAPTION)]:
            with self.subTest(args=args):
                run = self.start(*args)
                self.assert_skips_taskbar(run, caption)
                run.stop()
                wait_until(lambda: not windows_named(caption), 10, "the window to go")
        with self.subTest("the prompt and the box of the password change"):
            run = self.start("/a", "123")
            for text in ("secret", "other"):
                prompt = self.assert_skips_taskbar(run, "Password")
                type_into(prompt, text, "Return")
                wait_until(lambda: prompt not in windows_named("Password"), 10, "the prompt to close")
            box = self.assert_skips_taskbar(run, "CorvaneOrielCalyx.scr")
            type_into(box, key="Return")
            self.assertEqual(run.exit_code(10), 1)


class Preview(SaverTest):
    def test_fills_its_parent_and_ends_when_the_parent_goes(self):
        parent = subprocess.Popen([Session.loader, os.path.join(Session.build, "calyx_preview_parent.exe"),
                                   str(round(6000 * SLOWDOWN))],
                                  env=Session.env, stdout=subprocess.PIPE, text=True)
        try:
            handle = parent.stdout.readline().strip()
            run = self.start("/p", handle)
            self.assertEqual(parent.stdout.readline().split(), ["child", "152", "112"])
            self.assertTrue(run.alive())
            self.assertEqual(parent.stdout.readline().strip(), "gone")
            self.assertEqual(run.exit_code(10), 1)
        finally:
            parent.kill()
            parent.wait(10)
            parent.stdout.close()

    def test_a_handle_that_is_no_window_or_no_number_is_reported(self):
        for args, title in [(("/p", "987654"), MAIN_CAPTION), (("/p", "-5"), MAIN_CAPTION), (("/a",), MAIN_CAPTION)]:
            with self.subTest(args=args):
                run = self.start(*args)
                box = wait_until(lambda: windows_named(title), 20, "the failure box")[0]
                type_into(box, key="Return")
                self.assertEqual(run.exit_code(10), 1)


class Installer(SaverTest):
    """The release's installer (BUILD/installer/CorvaneOrielCalyx-setup.exe, which scripts/test-windows.sh
    makes) as an administrator runs it silently: the saver where the display settings look, chosen, listed
    among the installed programs, running from there, and gone again with the uninstaller, the saver chosen
    before put back and the user's speed kept. The installer is a 32-bit program: in the 64-bit flavour's
    prefix it runs where Wine has its 32-bit half, and installs the 64-bit saver; 64-bit-only Wine cannot
    run it."""

    DESKTOP_KEY = r"HKCU\Control Panel\Desktop"
    UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\CorvaneOrielCalyx"
    BEFORE = r"C:\windows\system32\before.scr"

    def setUp(self):
        self.installer = os.path.join(Session.build, "installer", "CorvaneOrielCalyx-setup.exe")
        self.runner = Session.loader
        if Session.loader.endswith("wine64"):
            self.runner = "/usr/lib/wine/wine" if os.path.exists("/usr/lib/wine/wine") else None
        if not os.path.exists(self.installer) or self.runner is None:
            self.skipTest("no installer, or no Wine that runs 32-bit programs, for this flavour")
        super().setUp()
        wine(["reg", "add", self.DESKTOP_KEY, "/v", "SCRNSAVE.EXE", "/d", self.BEFORE, "/f"])
        self.set_value("Priority", "REG_SZ", "60")

    def query(self, key, name):
        out = wine(["reg", "query", key, "/v", name]).stdout
        match = re.search(rf"^\s*{re.escape(name)}\s+REG_\w+\s*(.*?)\s*$", out, re.MULTILINE)
        return match.group(1) if match else None

    def installed(self, *path):
        return os.path.join(Session.prefix, "drive_c", "windows", "system32", *path)

    def test_silent_install_run_and_uninstall(self):
        result = self.install_silently()
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        scr = self.installed("CorvaneOrielCalyx.scr")
        with open(scr, "rb") as got, open(os.path.join(Session.build, "CorvaneOrielCalyx.scr"), "rb") as built:
            self.assertEqual(got.read(), built.read(), "the installed .scr is not this flavour's")
        self.assertEqual(self.query(self.DESKTOP_KEY, "SCRNSAVE.EXE").lower(),
                         r"c:\windows\system32\corvaneorielcalyx.scr")
        self.assertEqual(self.query(self.DESKTOP_KEY, "ScreenSaveActive"), "1")
        with open(os.path.join(ROOT, "VERSION")) as f:
            version = f.readline().strip()
        for name, value in [("DisplayName", "Corvane Oriel Calyx"), ("Publisher", "Durnex"), ("DisplayVersion", version)]:
            self.assertEqual(self.query(self.UNINSTALL_KEY, name), value, name)
        # The installed saver, started as the display settings start it.
        run = subprocess.Popen([Session.loader, scr, "/s"], env=Session.env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
        try:
            window = wait_until(lambda: windows_named(MAIN_CAPTION), 20, "the installed saver's window")[0]
            wait_until(lambda: Screen(0, 0, SCREEN_W, 40).colours() > 1, 20, "its first frame")
            type_into(window, key="a")
            self.assertEqual(run.wait(10 * SLOWDOWN), 1)
        finally:
            if run.poll() is None:
                run.kill()

        self.uninstall_silently()
        self.assertEqual(self.query(self.DESKTOP_KEY, "SCRNSAVE.EXE"), self.BEFORE)
        self.assertEqual(self.query(SETTINGS_KEY, "Priority"), "60")

    def install_silently(self):
        return wine([self.installer, "/S"], self.runner)

    def uninstall_silently(self):
        uninstaller = self.query(self.UNINSTALL_KEY, "QuietUninstallString")
        self.assertIsNotNone(uninstaller)
        # The uninstaller hands its work to a copy of itself and returns at once: wait for the work.
        self.assertEqual(wine([re.match(r'"([^"]+)"', uninstaller).group(1), "/S"], self.runner).returncode, 0)
        wait_until(lambda: not os.path.exists(self.installed("CorvaneOrielCalyx.scr"))
                   and self.query(self.UNINSTALL_KEY, "DisplayName") is None, 60,
                   "the uninstaller to remove the saver and its entry")

    def test_on_windows_98_the_choice_goes_into_system_ini(self):
        if Session.loader.endswith("wine64"):
            self.skipTest("the 9x family is 32-bit only")
        ini = os.path.join(Session.prefix, "drive_c", "windows", "system.ini")

        def chosen():
            with open(ini, encoding="latin-1") as f:
                match = re.search(r"^\[boot\][^\[]*?^SCRNSAVE\.EXE=(.*?)\s*$", f.read(), re.MULTILINE | re.IGNORECASE)
            return match.group(1) if match else None

        # The saver chosen before, first in the [boot] section (made when the prefix has none).
        text = ""
        if os.path.exists(ini):
            with open(ini, encoding="latin-1") as f:
                text = f.read()
        line = "SCRNSAVE.EXE=" + self.BEFORE + "\r\n"
        boot = re.search(r"(?im)^\[boot\]\s*?\n", text)
        text = text[:boot.end()] + line + text[boot.end():] if boot else text + "\r\n[boot]\r\n" + line
        with open(ini, "w", encoding="latin-1", newline="") as f:
            f.write(text)
        self.report_windows9x()
        self.assertEqual(self.install_silently().returncode, 0)
        self.assertTrue(os.path.exists(self.installed("CorvaneOrielCalyx.scr")))
        # By the file's short name, which is all the 9x family's settings read.
        ours = chosen()
        self.assertRegex(ours, r"(?i)^c:\\windows\\system32\\[^\\ ]{1,8}\.scr$")
        self.uninstall_silently()
        self.assertEqual(chosen(), self.BEFORE)

    def test_through_its_pages_in_italian_on_an_italian_system(self):
        italian = dict(Session.env, LANG="it_IT.UTF-8", LC_ALL="it_IT.UTF-8")
        run = subprocess.Popen([self.runner, self.installer], env=italian, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
        caption = "Installazione di Corvane Oriel Calyx"
        try:
            wait_until(lambda: windows_named(caption), 60, "the installer's pages in Italian")
            self.assertIn("Annulla", wait_until(lambda: window_texts(caption), 60, "the welcome page's controls"))
            click_control(caption, "&Avanti >")
            # The components page, where making it the current saver is ticked by default.
            click_control(caption, "Ins&talla")
            click_control(caption, "&Chiudi")
            self.assertEqual(run.wait(30 * SLOWDOWN), 0)
        finally:
            if run.poll() is None:
                run.kill()
                run.wait(10 * SLOWDOWN)
        self.assertTrue(os.path.exists(self.installed("CorvaneOrielCalyx.scr")))
        self.assertEqual(self.query(self.DESKTOP_KEY, "SCRNSAVE.EXE").lower(),
                         r"c:\windows\system32\corvaneorielcalyx.scr")
        self.uninstall_silently()

if __name__ == "__main__":
    if not SCRAMBLE:
        sys.exit("e2e_test.py: set CALYX_SCRAMBLE to calyx-scramble of a native build (scripts/native-scramble.sh)")
    Session.start(sys.argv[1])
    try:
        program = unittest.main(argv=[sys.argv[0]] + sys.argv[2:], verbosity=2, exit=False)
    finally:
        Session.stop()
    sys.exit(0 if program.result.wasSuccessful() else 1)
