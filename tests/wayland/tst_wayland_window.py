#!/usr/bin/env python3
"""The real program on a Wayland compositor, against the same program on X11.

    tst_wayland_window.py PROGRAM

A private X server (Xvfb at 96 dpi) first shows the program on X11, the
reference: its window before and after it is activated, a failure's box, and
the window after the box. Then the program runs as a Wayland client, without
any X display, on Weston twice:

- on Weston's headless back end, which has no seat, so that the window stays
  inactive: its client area must be X11's inactive one;
- on Weston's X11 back end, which takes the X server as its screen and its
  keyboard and mouse: the same keys go to its seat, and the window, the box
  and the window after the box must be X11's. The window is then closed with
  the close button of the title bar Qt draws on Weston, and the program must
  end with 0.

Each client area is cut out where Weston's scene graph puts the window and
saved by Weston's screenshooter (both through Weston's debug protocol) and
must be X11's pixel for pixel. Everything lives in one temporary folder, kept
on a failure (ZETRIX_WAYLAND_KEEP=1 keeps it always); every process started
ends with the test.
"""

import ctypes
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

PROGRAM = None

# Both programs are the Polish pupil's, whatever the machine's own settings.
LOCALE = {"LC_ALL": "pl_PL.UTF-8", "LANG": "pl_PL.UTF-8", "LANGUAGE": "pl"}

# From the page in front at start ("Inne") to a sum of a word and a number:
# Ctrl+Tab wraps to "Obliczenia" with the focus on the tab row, and the sum's
# button comes before its two fields.
FAILING_SUM = ["ctrl+Tab", "Tab", "Tab", "a", "b", "c", "Tab", "3", "shift+Tab", "shift+Tab", "space"]

MAIN_TITLE = "Zetrix v1.0"
BOX_TITLE = "zetrix"

# The X server's screen, and Weston's screen, a little smaller, in its top left.
SCREEN = (1280, 1024)
OUTPUT = (1200, 960)

# How long an X11 window must stay the same to count as drawn.
SETTLING = 1.0

# Generous: a loaded machine starts the program late, never wrongly.
PATIENCE = 60

# A top-level window in Weston's scene graph: its client, its title, its
# surface with what Qt draws around the window, and the opaque part, which
# is the client area.
VIEW = re.compile(r"View \d+ \(role xdg_toplevel, PID (\d+), [^\n]*top-level window '([^'\n]*)'[^\n]*\n"
                  r"\s*position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)\n"
                  r"\s*\[opaque: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)\]")


class DesktopError(Exception):
    pass


def wait_for(condition, timeout, message):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise DesktopError(message)
        time.sleep(0.05)


def ends_with_the_test():
    """In the child: SIGTERM when the test itself dies, even killed."""
    ctypes.CDLL(None, use_errno=True).prctl(1, signal.SIGTERM)  # PR_SET_PDEATHSIG


def differing_pixels(a, b):
    """How many pixels differ (ImageMagick's absolute error); pictures of
    different sizes differ everywhere."""
    result = subprocess.run(["compare", "-metric", "AE", a, b, "null:"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        return int(float(result.stderr.split()[0]))
    except (ValueError, IndexError):
        return sys.maxsize


class Desktop:
    """The test's folder, its X server and everything started on it."""

    def __init__(self):
        self.root = tempfile.mkdtemp(prefix="zetrix-wayland-")
        self.keep = os.environ.get("ZETRIX_WAYLAND_KEEP") == "1"
        self.stopped = False
        self.processes = []
        self.shots = 0
        run = self.folder("run")
        os.chmod(run, 0o700)
        # Made from nothing, so that the user's own desktop (display,
        # compositor, platform theme, scaling) reaches neither program.
        self.env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": self.folder("home"),
            "XDG_RUNTIME_DIR": run,
            "XDG_CONFIG_HOME": self.folder("config"),
            "XDG_DATA_HOME": self.folder("data"),
            "XDG_CACHE_HOME": self.folder("cache"),
            # A bus nobody listens on, so that nothing starts one for the
            # program and leaves it behind.
            "DBUS_SESSION_BUS_ADDRESS": "unix:path=" + os.path.join(run, "no-bus"),
        }

    def start_x(self):
        read, write = os.pipe()
        process = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "%dx%dx24" % SCREEN,
                                    "-dpi", "96", "-nolisten", "tcp"],
                                   env=self.env, pass_fds=(write,), start_new_session=True,
                                   preexec_fn=ends_with_the_test,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(process)
        os.close(write)
        with os.fdopen(read, "rb") as pipe:
            number = pipe.readline().strip()
        if not number:
            raise DesktopError("Xvfb did not start")
        self.env["DISPLAY"] = ":" + number.decode()
        self.park_pointer()

    def stop(self):
        if self.stopped:
            return
        self.stopped = True
        for process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        deadline = time.monotonic() + 10
        for process in self.processes:
            try:
                process.wait(max(0.1, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                try:
                    os.killpg(process.pid, signal.SIGKILL)
                except ProcessLookupError:
                    pass
                process.wait()
        if self.keep:
            print("the test's folder is kept:", self.root, file=sys.stderr)
        else:
            shutil.rmtree(self.root, ignore_errors=True)

    def start_program(self, weston=None):
        """The program on X11, or as a client of the Weston given."""
        env = weston.env() if weston else dict(self.env, QT_QPA_PLATFORM="xcb")
        env.update(LOCALE)
        return self.spawn([PROGRAM], "program-on-" + ("weston-" + weston.backend if weston else "x11"), env)

    def start_weston(self, backend):
        weston = Weston(self, backend)
        wait_for(weston.ready, PATIENCE, "Weston (%s) did not start" % backend)
        return weston

    def end(self, process):
        """Ends a process of the test's before the others."""
        if process.poll() is None:
            os.killpg(process.pid, signal.SIGTERM)
        process.wait(PATIENCE)

    # -- X -------------------------------------------------------------------

    def xdotool(self, *args):
        return subprocess.run(["xdotool"] + list(args), env=self.env, check=True,
                              stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout

    def park_pointer(self):
        """The pointer off every window, in a corner outside Weston's."""
        self.xdotool("mousemove", str(SCREEN[0] - 1), str(SCREEN[1] - 1))

    def point_at_weston_corner(self):
        """Weston's own pointer in its screen's far corner, off every window:
        Weston 14 draws its pointer into its screenshots, wherever it last
        was (Weston 10 leaves it out)."""
        self.park_pointer()
        self.xdotool("mousemove", str(OUTPUT[0] - 2), str(OUTPUT[1] - 2))

    def click(self, x, y):
        # Weston follows the X pointer by its moves from where it entered
        # Weston's window: the pointer comes in from outside, as a mouse
        # would, so that Weston takes up where it is.
        self.park_pointer()
        self.xdotool("mousemove", str(x), str(y))
        self.xdotool("click", "1")

    def keys(self, keys):
        for key in keys:
            self.xdotool("key", "--clearmodifiers", key)

    def x_window(self, pattern, by="--name"):
        result = subprocess.run(["xdotool", "search", "--onlyvisible", by, pattern], env=self.env,
                                stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        windows = result.stdout.split()
        return windows[0] if windows else None

    def titled(self, title):
        return wait_for(lambda: self.x_window("^%s$" % re.escape(title)), PATIENCE,
                        "no window %r on X11" % title)

    def settled_x_shot(self, window, name, unlike=None):
        """The window once it is drawn and then stays the same for a while
        (Qt takes a moment over a change of the focus), and, where a picture
        is given, once it is no longer that picture."""
        out = os.path.join(self.root, name)
        later = out + ".later.png"

        def shoot(path):
            subprocess.run(["import", "-window", window, path], env=self.env, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def settled():
            shoot(out)
            if unlike and differing_pixels(out, unlike) == 0:
                return False
            since = time.monotonic()
            while time.monotonic() - since < SETTLING:
                time.sleep(0.1)
                shoot(later)
                if differing_pixels(out, later) != 0:
                    return False
            return True

        wait_for(settled, PATIENCE, "the X11 window did not settle: " + name)
        os.remove(later)
        return out

    # -- helpers -------------------------------------------------------------

    def folder(self, name):
        path = os.path.join(self.root, name)
        os.makedirs(path, exist_ok=True)
        return path

    def spawn(self, command, name, env=None):
        log = open(os.path.join(self.root, name + ".log"), "wb")
        process = subprocess.Popen(command, env=env or self.env, stdout=log, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL, start_new_session=True,
                                   preexec_fn=ends_with_the_test)
        log.close()
        self.processes.append(process)
        return process


class Weston:
    """Weston with one back end, on a socket of its own in the test's folder."""

    def __init__(self, desktop, backend):
        self.desktop = desktop
        self.backend = backend
        self.socket = "zetrix-wayland-%d-%s" % (os.getpid(), backend)
        config = os.path.join(desktop.root, "weston.ini")
        with open(config, "w") as f:
            # No on-screen keyboard over the window when a field takes the
            # focus, and no fading out while the test runs.
            f.write("[core]\nidle-time=0\n[input-method]\npath=\n")
        usage = subprocess.run(["weston", "--help"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               env=desktop.env, text=True).stdout
        # Weston 10 knows only --use-pixman; later ones name the renderer.
        renderer = "--renderer=pixman" if "--renderer=" in usage else "--use-pixman"
        # The debug protocol lets any client take a screenshot and read the
        # scene graph.
        self.process = desktop.spawn(
            ["weston", "--backend=%s-backend.so" % backend, renderer, "--debug", "--socket=" + self.socket,
             "--config=" + config, "--width=%d" % OUTPUT[0], "--height=%d" % OUTPUT[1]], "weston-" + backend,
            dict(self.env(), DISPLAY=desktop.env["DISPLAY"]) if backend == "x11" else self.env())

    def env(self):
        """A Wayland client's: no X display to fall back on."""
        env = {name: value for name, value in self.desktop.env.items() if name != "DISPLAY"}
        env.update({"WAYLAND_DISPLAY": self.socket, "QT_QPA_PLATFORM": "wayland"})
        return env

    def ready(self):
        if self.process.poll() is not None:
            raise DesktopError("Weston (%s) ended with %s" % (self.backend, self.process.returncode))
        graph = self.scene_graph()
        return "panel for output" in graph and "background for output" in graph

    def scene_graph(self):
        try:
            return subprocess.run(["weston-debug", "scene-graph"], env=self.env(), timeout=PATIENCE,
                                  stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
        except subprocess.TimeoutExpired:
            return ""

    def view(self, pid, title):
        """The program's window of that title: its surface and its client
        area, each (x, y, width, height); None while there is none."""
        for m in VIEW.finditer(self.scene_graph()):
            if int(m.group(1)) == pid and m.group(2) == title:
                n = [int(v) for v in m.groups()[2:]]
                return (n[0], n[1], n[2] - n[0], n[3] - n[1]), (n[4], n[5], n[6] - n[4], n[7] - n[5])
        return None

    def shot(self, area, name):
        """The area of the screen, as Weston's screenshooter saves it."""
        folder = self.desktop.folder("shot-%d" % self.desktop.shots)
        self.desktop.shots += 1
        subprocess.run(["weston-screenshooter"], cwd=folder, env=self.env(), timeout=PATIENCE, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        (screen,) = os.listdir(folder)
        out = os.path.join(self.desktop.root, name)
        x, y, w, h = area
        subprocess.run(["convert", os.path.join(folder, screen), "-crop", "%dx%d+%d+%d" % (w, h, x, y),
                        "+repage", out], check=True)
        shutil.rmtree(folder)
        return out


class WaylandWindowTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.desktop = Desktop()
        try:
            cls.desktop.start_x()
            cls.reference = cls.x11_reference()
        except BaseException:
            cls.desktop.keep = True
            cls.desktop.stop()
            raise

    @classmethod
    def tearDownClass(cls):
        cls.desktop.stop()

    @classmethod
    def x11_reference(cls):
        """The program on X11, each picture as the X server shows it."""
        desktop = cls.desktop
        program = desktop.start_program()
        pictures = {}
        window = desktop.titled(MAIN_TITLE)
        desktop.xdotool("windowfocus", "--sync", window)
        pictures["start"] = desktop.settled_x_shot(window, "x11-start.png")
        # Another program's window takes the focus: the window is left
        # inactive.
        other = desktop.spawn(["xlogo", "-geometry", "20x20+0+0"], "xlogo")
        desktop.xdotool("windowfocus", "--sync", desktop.titled("xlogo"))
        pictures["inactive"] = desktop.settled_x_shot(window, "x11-inactive.png", unlike=pictures["start"])
        desktop.end(other)
        desktop.xdotool("windowfocus", "--sync", window)
        desktop.keys(FAILING_SUM)
        pictures["box"] = desktop.settled_x_shot(desktop.titled(BOX_TITLE), "x11-box.png")
        desktop.keys(["Return"])
        wait_for(lambda: not desktop.x_window("^%s$" % re.escape(BOX_TITLE)), PATIENCE,
                 "the failure's box did not close on X11")
        pictures["after the box"] = desktop.settled_x_shot(window, "x11-after-box.png")
        desktop.end(program)
        return pictures

    # -- steps and checks ------------------------------------------------------

    def kept_failure(self, message):
        self.desktop.keep = True
        self.fail(message)

    def window(self, weston, program, title):
        try:
            return wait_for(lambda: weston.view(program.pid, title), PATIENCE,
                            "no window %r on Weston (%s)" % (title, weston.backend))
        except DesktopError as error:
            self.kept_failure(str(error))

    def assert_drawn_as_on_x11(self, weston, area, reference):
        """Waits until Weston shows the area as X11 showed the reference."""
        name = "wayland-%s-%s" % (weston.backend, os.path.basename(reference)[len("x11-"):])
        if weston.backend == "x11":
            self.desktop.point_at_weston_corner()
        deadline = time.monotonic() + PATIENCE
        while True:
            differing = differing_pixels(weston.shot(area, name), reference)
            if differing == 0:
                return
            if time.monotonic() > deadline:
                self.kept_failure("%s: %d pixels differ from %s (both kept in %s)"
                                  % (name, differing, os.path.basename(reference), self.desktop.root))
            time.sleep(0.2)

    def test_1_inactive_window_on_headless_weston(self):
        weston = self.desktop.start_weston("headless")
        program = self.desktop.start_program(weston)
        surface, client = self.window(weston, program, MAIN_TITLE)
        self.assertEqual(client[2:], (717, 448))
        self.assert_drawn_as_on_x11(weston, client, self.reference["inactive"])
        self.desktop.end(program)
        self.desktop.end(weston.process)

    def test_2_window_box_and_closing_on_weston_with_a_seat(self):
        weston = self.desktop.start_weston("x11")
        # Weston's window on the X server takes the keys.
        self.desktop.xdotool("windowfocus", "--sync",
                             wait_for(lambda: self.desktop.x_window("^Weston Compositor$", "--class"), PATIENCE,
                                      "no window of Weston's on X11"))
        program = self.desktop.start_program(weston)
        surface, client = self.window(weston, program, MAIN_TITLE)
        self.assertEqual(client[2:], (717, 448))
        self.assert_drawn_as_on_x11(weston, client, self.reference["start"])

        self.desktop.keys(FAILING_SUM)
        box = self.window(weston, program, BOX_TITLE)
        self.assert_drawn_as_on_x11(weston, box[1], self.reference["box"])
        self.desktop.keys(["Return"])
        try:
            wait_for(lambda: weston.view(program.pid, BOX_TITLE) is None, PATIENCE,
                     "the failure's box did not close on Weston")
        except DesktopError as error:
            self.kept_failure(str(error))
        self.assert_drawn_as_on_x11(weston, client, self.reference["after the box"])

        # Qt's title bar is the strip of the surface above the client area;
        # its close button is the bar's last square, at its right end.
        bar = client[1] - surface[1]
        self.desktop.click(client[0] + client[2] - bar // 2, surface[1] + bar // 2)
        try:
            code = program.wait(PATIENCE)
        except subprocess.TimeoutExpired:
            self.kept_failure("the program did not end when its window was closed")
        self.assertEqual(code, 0, "the program's exit code after its window was closed")


def main():
    global PROGRAM
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    PROGRAM = os.path.abspath(sys.argv[1])
    # A stop from outside (CTest's timeout, Ctrl+C) still ends every process.
    signal.signal(signal.SIGTERM, signal.default_int_handler)
    try:
        result = unittest.TextTestRunner(verbosity=2).run(
            unittest.defaultTestLoader.loadTestsFromTestCase(WaylandWindowTest))
    finally:
        # An interrupted run skips the class's own end.
        if hasattr(WaylandWindowTest, "desktop"):
            WaylandWindowTest.desktop.stop()
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
