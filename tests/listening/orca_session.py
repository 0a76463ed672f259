"""A private desktop with the Orca screen reader listening, for one test.

Everything lives in one temporary folder and ends with the session: an X
server (Xvfb), a D-Bus session bus, the AT-SPI bus, a speech-dispatcher whose
only voice writes each text into a file, a Polish locale compiled for the
session alone, and Orca, whose debug file records every utterance as
"SPEECH OUTPUT: '...'". Nothing of the machine's own settings is read or
changed.
"""

import os
import re
import shutil
import signal
import subprocess
import tempfile
import time

# Orca's own defaults, but for what a pupil would set: the place of a tab
# among the tabs, and no echo of every key typed.
ORCA_SETTINGS = """{
    "general": {"enablePositionSpeaking": true, "enableKeyEcho": false, "enableEchoByCharacter": false},
    "keybindings": {},
    "pronunciations": {},
    "profiles": {"default": {"profile": ["Default", "default"]}}
}
"""

# Orca runs this from the session's settings folder once it has started: its
# debug file is written a block at a time, and what was spoken must be there
# the moment it is spoken.
ORCA_CUSTOMIZATIONS = """from orca import debug
if debug.debugFile:
    debug.debugFile.reconfigure(line_buffering=True)
"""

SPEECHD_CONF = """AddModule "file" "sd_generic" "file.conf"
DefaultModule file
DefaultLanguage "pl"
# A voice needs a sound output even when it plays nothing: ALSA's null device.
AudioOutputMethod "alsa"
AudioALSADevice "null"
LogLevel 3
LogDir "{logdir}"
"""

# The one voice: appends each text to the file, one line per utterance.
SPEECHD_MODULE = """GenericExecuteSynth "printf '%s\\\\n' \\'$DATA\\' >> {spoken}"
AddVoice "pl" "male1" "pl"
GenericLanguage "pl" "pl" "utf-8"
"""

# The text is quoted; Orca may append its voice settings, as a dict or a list.
SPEECH_LINE = re.compile(r"SPEECH OUTPUT: '(.*)'\s*(?:\[?\{'.*\}\]?)?\s*$")


# Orca's debug file frames the handling of each event it takes from the
# applications: "vvvvv PROCESS OBJECT EVENT type vvvvv" to "^^^^^ PROCESS ...
# ^^^^^" (Orca 43), "vvvvv START PRIORITY-n OBJECT EVENT TYPE (queue size: m)
# vvvvv" to "^^^^^ FINISHED PRIORITY-n ... ^^^^^" (Orca 48).
EVENT_FRAME = re.compile(r"^(v{5}|\^{5}) (?:PROCESS|START PRIORITY-\d+|FINISHED PRIORITY-\d+) "
                         r"OBJECT EVENT (\S+)(?: \(queue size: (\d+)\))?")
# The events in which Orca presents a control that took the focus.
FOCUS_EVENTS = ("object:state-changed:focused", "focus:")


class SessionError(Exception):
    pass


class OrcaSession:
    def __init__(self, keep=False):
        self.keep = keep
        self.root = tempfile.mkdtemp(prefix="zetrix-orca-")
        self.processes = []
        self.env = {}
        self.debug_file = os.path.join(self.root, "orca-debug.txt")
        self.spoken_file = os.path.join(self.root, "spoken.txt")
        # What was read of the debug file: its length, the end of a line
        # not yet whole, every utterance, and each event Orca handled: its
        # type, where its utterances begin and end, and how many events
        # still waited behind it (None where Orca does not say).
        self._offset = 0
        self._partial = b""
        self._heard = []
        self._frame = None
        self._frames = []
        self._read = 0

    # -- start and stop ----------------------------------------------------

    def start(self):
        home = self._folder("home")
        run = self._folder("run")
        os.chmod(run, 0o700)
        config = self._folder("config")
        data = self._folder("data")
        locales = self._folder("locales")
        # Orca's role names and speech-dispatcher's start need the C
        # library's Polish locale; it is compiled here, never installed.
        subprocess.run(["localedef", "-i", "pl_PL", "-f", "UTF-8",
                        os.path.join(locales, "pl_PL.UTF-8")],
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        env = {
            "PATH": os.environ.get("PATH", "/usr/bin:/bin"),
            "HOME": home,
            "XDG_RUNTIME_DIR": run,
            "XDG_CONFIG_HOME": config,
            "XDG_DATA_HOME": data,
            "XDG_CACHE_HOME": self._folder("cache"),
            "LOCPATH": locales,
            "LANG": "pl_PL.UTF-8",
            "LC_ALL": "pl_PL.UTF-8",
            "LANGUAGE": "pl",
            "GSETTINGS_BACKEND": "memory",
            "NO_AT_BRIDGE": "0",
            "GTK_A11Y": "atspi",
        }
        self.env = env

        display = self._start_x()
        env["DISPLAY"] = display
        self._start_bus()
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], "at-spi")
        self._wait(lambda: self._bus_has("org.a11y.Bus"), 20, "the AT-SPI bus did not start")

        speechd = self._folder("config/speech-dispatcher/modules")
        with open(os.path.join(config, "speech-dispatcher", "speechd.conf"), "w") as f:
            f.write(SPEECHD_CONF.format(logdir=self.root))
        with open(os.path.join(speechd, "file.conf"), "w") as f:
            f.write(SPEECHD_MODULE.format(spoken=self.spoken_file))

        with open(os.path.join(self._folder("data/orca"), "user-settings.conf"), "w") as f:
            f.write(ORCA_SETTINGS)
        with open(os.path.join(self._folder("data/orca"), "orca-customizations.py"), "w") as f:
            f.write(ORCA_CUSTOMIZATIONS)
        self._spawn(["orca", "--debug-file=" + self.debug_file], "orca", self._alone())
        self.wait_for_speech(r"Czytnik ekranowy jest włączony", timeout=60)
        self.mark()

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                try:
                    os.killpg(process.pid, signal.SIGTERM)
                except ProcessLookupError:
                    pass
        deadline = time.monotonic() + 5
        for process in self.processes:
            try:
                process.wait(max(0.1, deadline - time.monotonic()))
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()
        # speech-dispatcher was started by Orca's client and lives on its own.
        subprocess.run(["pkill", "-f", "speech-dispatcher.*" + re.escape(self.root)],
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if not self.keep:
            shutil.rmtree(self.root, ignore_errors=True)

    def __enter__(self):
        try:
            self.start()
        except BaseException:
            self.stop()
            raise
        return self

    def __exit__(self, *exc):
        self.stop()

    # -- the program -------------------------------------------------------

    def start_program(self, command, extra_env=None):
        env = dict(extra_env or {})
        self.program = self._spawn(command, "program", env)
        window = self._wait(lambda: self._find_window("^Zetrix v1\\.0$"), 30,
                            "the program's window did not appear")
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=self._env(), check=True)
        return window

    def keys(self, *keys):
        """Types keys as a user would, one after the other."""
        for key in keys:
            subprocess.run(["xdotool", "key", "--clearmodifiers", key], env=self._env(), check=True)

    def type(self, text):
        subprocess.run(["xdotool", "type", "--delay", "20", text], env=self._env(), check=True)

    # -- what was spoken ---------------------------------------------------

    def _follow(self):
        """Reads what Orca appended to its debug file since the last look."""
        try:
            with open(self.debug_file, "rb") as f:
                f.seek(self._offset)
                block = f.read()
        except FileNotFoundError:
            return
        self._offset += len(block)
        lines = (self._partial + block).split(b"\n")
        # A line Orca is still writing waits for its end.
        self._partial = lines.pop()
        for line in lines:
            text = line.decode("utf-8", errors="replace")
            said = SPEECH_LINE.search(text)
            if said:
                self._heard.append(said.group(1))
                continue
            frame = EVENT_FRAME.match(text)
            if not frame:
                continue
            kind = frame.group(2).lower()
            if frame.group(1).startswith("v"):
                queue = frame.group(3)
                self._frame = (kind, len(self._heard), None if queue is None else int(queue))
            elif self._frame is not None and self._frame[0] == kind:
                kind, first, queue = self._frame
                self._frames.append((kind, first, len(self._heard), queue))
                self._frame = None

    def utterances(self):
        self._follow()
        return list(self._heard)

    def mark(self):
        """What is spoken from now on is what the next waits look at."""
        self._follow()
        self._read = len(self._heard)

    def spoken_since_mark(self):
        self._follow()
        return self._heard[self._read:]

    def _await(self, step, timeout, what):
        """Runs step on each utterance as it is heard, from the mark on, until
        it says it is done; moves the mark past the utterance that ended it.
        what() names what was waited for, should it never come."""
        deadline = time.monotonic() + timeout
        start = position = self._read
        while True:
            self._follow()
            while position < len(self._heard):
                position += 1
                if step(self._heard[position - 1]):
                    self._read = position
                    return self._heard[start:position]
            if time.monotonic() > deadline:
                raise SessionError("not heard within %d s: %s; heard since: %r"
                                   % (timeout, what(), self._heard[start:]))
            time.sleep(0.05)

    def wait_for_speech(self, pattern, timeout=20):
        """Waits for an utterance since the mark that matches; returns it."""
        expression = re.compile(pattern)
        return self._await(lambda said: expression.search(said), timeout, lambda: repr(pattern))[-1]

    def wait_for_sequence(self, patterns, timeout=20):
        """Waits for the patterns in order, each within one utterance: one
        utterance may hold several of them, one after the other, and others
        may come between. Returns what was heard up to the last."""
        expressions = [re.compile(pattern) for pattern in patterns]
        matched = [0]

        def step(said):
            at = 0
            while matched[0] < len(expressions):
                found = expressions[matched[0]].search(said, at)
                if not found:
                    return False
                matched[0] += 1
                at = found.end()
            return True

        return self._await(step, timeout,
                           lambda: "in order %r (heard the first %d)" % (list(patterns), matched[0]))

    def wait_for_focus(self, timeout=20):
        """Waits until Orca has presented a focus change since the mark and
        returns what it said for it: all Orca says for one focus change it
        says while it handles that one event, between the lines that open
        and close its handling in the debug file.

        Then, where Orca says how many events wait behind the one it takes,
        waits until it has taken the last: Orca 48 takes a focus change
        before the events that came with it, and one of these taken later
        (the tab row's selection after a page change) ends a review begun
        in between."""
        deadline = time.monotonic() + timeout
        focus = None
        scan = 0
        while True:
            self._follow()
            while scan < len(self._frames):
                kind, first, end, queue = self._frames[scan]
                if focus is None and kind in FOCUS_EVENTS and first >= self._read and end > first:
                    focus = scan
                if focus is not None and queue in (None, 0):
                    kind, first, end, _ = self._frames[focus]
                    self._read = end
                    return self._heard[first:end]
                scan += 1
            if time.monotonic() > deadline:
                raise SessionError("%s within %d s; heard since: %r"
                                   % ("no focus change presented" if focus is None
                                      else "Orca's events not all taken", timeout, self._heard[self._read:]))
            time.sleep(0.05)

    def diagnosis(self):
        """Whether each process still runs, and the end of its log."""
        lines = ["session folder: " + self.root]
        for process in self.processes:
            state = "running" if process.poll() is None else "ended with %s" % process.returncode
            lines.append("%s: %s" % (" ".join(process.args[:3]), state))
        for name in ("orca.log", "program.log", "speech-dispatcher.log"):
            try:
                with open(os.path.join(self.root, name), errors="replace") as f:
                    tail = f.readlines()[-8:]
            except FileNotFoundError:
                continue
            lines.append("-- end of %s:" % name)
            lines.extend(line.rstrip() for line in tail)
        lines.append("-- last utterances: %r" % self.utterances()[-6:])
        return "\n".join(lines)

    # -- helpers -----------------------------------------------------------

    def _folder(self, name):
        path = os.path.join(self.root, name)
        os.makedirs(path, exist_ok=True)
        return path

    def _env(self, extra=None):
        env = dict(self.env)
        env.update(extra or {})
        return env

    def _alone(self):
        """Orca will not start beside another Orca of the same user, which it
        looks for with pgrep (and would stop a user's own screen reader to
        replace it): the session's Orca is given a pgrep that finds none."""
        shims = self._folder("bin")
        pgrep = os.path.join(shims, "pgrep")
        with open(pgrep, "w") as f:
            f.write("#!/bin/sh\n# This session's Orca is the only one.\nexit 1\n")
        os.chmod(pgrep, 0o755)
        return {"PATH": shims + os.pathsep + self.env["PATH"]}

    def _spawn(self, command, name, extra_env=None):
        log = open(os.path.join(self.root, name + ".log"), "wb")
        process = subprocess.Popen(command, env=self._env(extra_env), stdout=log, stderr=subprocess.STDOUT,
                                   stdin=subprocess.DEVNULL, start_new_session=True)
        self.processes.append(process)
        return process

    def _start_x(self):
        read, write = os.pipe()
        process = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1280x1024x24",
                                    "-dpi", "96", "-nolisten", "tcp"],
                                   env=self._env(), pass_fds=(write,), start_new_session=True,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(process)
        os.close(write)
        number = b""
        with os.fdopen(read, "rb") as pipe:
            number = pipe.readline().strip()
        if not number:
            raise SessionError("Xvfb did not start")
        return ":" + number.decode()

    def _start_bus(self):
        address = "unix:path=" + os.path.join(self.env["XDG_RUNTIME_DIR"], "bus")
        process = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--address=" + address],
                                   env=self._env(), start_new_session=True,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(process)
        self.env["DBUS_SESSION_BUS_ADDRESS"] = address
        self._wait(lambda: self._bus_has("org.freedesktop.DBus"), 10, "the session bus did not start")

    def _bus_has(self, name):
        result = subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
                                 "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner",
                                 "string:" + name],
                                env=self._env(), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        return result.returncode == 0 and "boolean true" in result.stdout

    def _find_window(self, name):
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", name],
                                env=self._env(), stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        windows = result.stdout.split()
        return windows[0] if windows else None

    def _wait(self, condition, timeout, message):
        deadline = time.monotonic() + timeout
        while True:
            value = condition()
            if value:
                return value
            if time.monotonic() > deadline:
                raise SessionError(message)
            time.sleep(0.05)
