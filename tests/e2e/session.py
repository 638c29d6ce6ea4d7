"""A private desktop for the end-to-end tests: an X server, a D-Bus session and the
accessibility bus, none of them shared with the machine's own session.

Every process started here carries a marker in its environment, so that the clean-up finds
the helpers the buses start on their own (the registry daemon, the accessibility bus's
daemon) and ends exactly those, by process id.
"""

import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import uuid

MARKER = "QB_E2E_SESSION"


# What a session starts, each with the Debian package that brings it.
X_SERVER = {"Xvfb": "xvfb"}
ACCESSIBILITY = {"dbus-daemon": "dbus-daemon", "dbus-send": "dbus-bin",
                 "/usr/libexec/at-spi-bus-launcher": "at-spi2-core"}


class SessionError(RuntimeError):
    pass


def require_programs(*programs):
    """Stops the test before its first scenario, in one line naming what is missing, when a
    program it starts is not installed. Each argument maps programs (a name looked for on the
    PATH, or a path) to their Debian packages."""
    missing = []
    for group in programs:
        for program, package in group.items():
            found = os.access(program, os.X_OK) if os.sep in program else shutil.which(program)
            if not found:
                missing.append("%s (%s)" % (program, package))
    if missing:
        print("FAIL: not installed: %s; scripts/setup.sh installs them" % ", ".join(missing),
              flush=True)
        sys.exit(1)


def _wait_for(predicate, timeout, what):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        if predicate():
            return
        time.sleep(0.05)
    raise SessionError("timed out waiting for " + what)


class DesktopSession:
    """Use as a context manager; the environment for programs run inside is `env`."""

    def __init__(self, log_dir, screen="1280x1024x24", accessibility=True):
        self.log_dir = log_dir
        self.screen = screen
        # Without it, only the X server: for programs that show no accessibility tree (Wine's).
        self.accessibility = accessibility
        self.marker = uuid.uuid4().hex
        self.env = None
        self.display = None
        self._processes = []
        self._temp = tempfile.TemporaryDirectory(prefix="qb-e2e-session-")

    # -- start ---------------------------------------------------------------------------------

    def __enter__(self):
        try:
            self._start()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, *exc):
        self.close()
        return False

    def _log(self, name):
        return open(os.path.join(self.log_dir, name + ".log"), "wb")

    def _spawn(self, argv, env, log, **kwargs):
        process = subprocess.Popen(argv, env=env, stdin=subprocess.DEVNULL, stderr=log, **kwargs)
        self._processes.append(process)
        return process

    def _start(self):
        runtime = os.path.join(self._temp.name, "runtime")
        os.mkdir(runtime, 0o700)
        base = {
            key: value
            for key, value in os.environ.items()
            # Nothing of the caller's own desktop may leak in.
            if not key.startswith(("DBUS_", "AT_SPI", "DISPLAY", "WAYLAND", "XDG_", "QT_", "GTK_"))
        }
        base[MARKER] = self.marker
        base["XDG_RUNTIME_DIR"] = runtime
        base["LANG"] = "C.UTF-8"
        base["LC_ALL"] = "C.UTF-8"

        # The X server picks a free display number itself and reports it on a pipe.
        read_end, write_end = os.pipe()
        self._spawn(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.screen, "-nolisten", "tcp",
             "-noreset"],
            base, self._log("xvfb"), pass_fds=(write_end,), stdout=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 15
        os.set_blocking(read_end, False)
        while not number.endswith(b"\n"):
            if time.monotonic() > deadline:
                os.close(read_end)
                raise SessionError("Xvfb did not report its display")
            try:
                chunk = os.read(read_end, 16)
            except BlockingIOError:
                time.sleep(0.02)
                continue
            if not chunk:
                os.close(read_end)
                raise SessionError("Xvfb ended before it reported its display")
            number += chunk
        os.close(read_end)
        self.display = ":" + number.decode().strip()
        base["DISPLAY"] = self.display
        if not self.accessibility:
            self.env = base
            return

        bus = self._spawn(["dbus-daemon", "--session", "--nofork", "--nopidfile",
                           "--print-address=1"],
                          base, self._log("dbus"), stdout=subprocess.PIPE, text=True)
        address = bus.stdout.readline().strip()
        if not address:
            raise SessionError("dbus-daemon did not report its address")
        base["DBUS_SESSION_BUS_ADDRESS"] = address

        # The accessibility bus; its registry daemon is started by that bus on first use.
        self._spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately", "--a11y=1"],
                    base, self._log("at-spi"), stdout=subprocess.DEVNULL)
        _wait_for(lambda: self._bus_has_name(base, "org.a11y.Bus"), 15, "the accessibility bus")

        base["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
        base["QT_ACCESSIBILITY"] = "1"
        base["QT_QPA_PLATFORM"] = "xcb"
        base["NO_AT_BRIDGE"] = "0"
        self.env = base

    @staticmethod
    def _bus_has_name(env, name):
        result = subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:" + name],
            env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        return result.returncode == 0 and "boolean true" in result.stdout

    # -- stop ----------------------------------------------------------------------------------

    def marked_pids(self):
        """Processes still alive that were started inside this session."""
        needle = ("%s=%s" % (MARKER, self.marker)).encode()
        pids = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit() or int(entry) == os.getpid():
                continue
            try:
                with open("/proc/%s/environ" % entry, "rb") as environ:
                    if needle in environ.read().split(b"\0"):
                        pids.append(int(entry))
            except OSError:
                pass
        return pids

    def close(self):
        # The programs started last go first: the buses before the X server.
        for process in reversed(self._processes):
            if process.poll() is None:
                process.terminate()
        for process in reversed(self._processes):
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()
            if process.stdout is not None:
                process.stdout.close()
        self._processes.clear()
        # Helpers the buses started themselves.
        for attempt in range(20):
            pids = self.marked_pids()
            if not pids:
                break
            for pid in pids:
                try:
                    os.kill(pid, signal.SIGTERM if attempt < 10 else signal.SIGKILL)
                except ProcessLookupError:
                    pass
            time.sleep(0.1)
        self._temp.cleanup()
