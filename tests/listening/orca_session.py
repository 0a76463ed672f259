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
        self._spawn(self._alone() + ["orca", "--debug-file=" + self.debug_file], "orca")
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

    def utterances(self):
        try:
            with open(self.debug_file, encoding="utf-8", errors="replace") as f:
                return [m.group(1) for m in map(SPEECH_LINE.search, f) if m]
        except FileNotFoundError:
            return []

    def mark(self):
        """What is spoken from now on is what the next waits look at."""
        self._read = len(self.utterances())

    def spoken_since_mark(self):
        return self.utterances()[self._read:]

    def wait_for_speech(self, pattern, timeout=20):
        """Waits until an utterance since the mark matches; returns it and
        moves the mark past it."""
        expression = re.compile(pattern)

        def found():
            said = self.utterances()
            for i in range(self._read, len(said)):
                if expression.search(said[i]):
                    self._read = i + 1
                    return said[i]
            return None

        try:
            return self._wait(found, timeout, "")
        except SessionError:
            raise SessionError("not heard within %d s: %r; heard since: %r"
                               % (timeout, pattern, self.spoken_since_mark())) from None

    # -- helpers -----------------------------------------------------------

    def _folder(self, name):
        path = os.path.join(self.root, name)
        os.makedirs(path, exist_ok=True)
        return path

    def _env(self, extra=None):
        env = dict(self.env)
        env.update(extra or {})
        return env

    @staticmethod
    def _alone():
        """Orca will not start beside another Orca of the same user (and
        would stop a user's own screen reader to replace it): in a process
        namespace of its own it sees none."""
        alone = ["unshare", "--pid", "--fork", "--mount-proc", "--kill-child"]
        if os.geteuid() != 0:
            alone[1:1] = ["--user", "--map-root-user"]
        works = subprocess.run(alone + ["true"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        return alone if works.returncode == 0 else []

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
