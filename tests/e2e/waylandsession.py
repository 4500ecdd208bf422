"""A private Wayland desktop for one test: a headless sway, run as an ordinary
user (sway refuses root), the program on Qt's Wayland platform, keys through
the compositor's virtual keyboard (wtype) and the accessibility tree read as
under X11. Run as root, the test starts itself again as nobody, on copies of
what it runs, in a D-Bus session of that user."""
import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

from desktopsession import DesktopSession, noon_time_zone
from waylandtoken import activation_token

# A desktop that raises a window asked for with a valid token, as GNOME and
# KDE do (sway's own default only marks it urgent); no X11 beside it.
SWAY_CONFIG = """focus_on_window_activation focus
xwayland disable
"""


def as_ordinary_user():
    """Root starts the same test again as nobody, in a session bus of that
    user's own, and ends with its status. Nobody may not enter the checkout
    or the build (a clone in root's home, under mktemp -d): it runs copies of
    the test's scripts, the program and its files, in a home of its own."""
    if os.getuid() != 0:
        return
    home = tempfile.mkdtemp(prefix="sedma-wayland-home-")
    try:
        argv = _staged_copies(os.path.join(home, "test"))
        for root, folders, files in os.walk(home):
            for name in [root] + [os.path.join(root, entry) for entry in folders + files]:
                shutil.chown(name, "nobody", "nogroup")
        env = dict(os.environ, HOME=home)
        for name in ("XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS", "DISPLAY", "WAYLAND_DISPLAY"):
            env.pop(name, None)
        status = subprocess.call(["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups",
                                  "dbus-run-session", "--", sys.executable, *argv], env=env, cwd=home)
    finally:
        shutil.rmtree(home, ignore_errors=True)
    sys.exit(status)


def _staged_copies(folder):
    """Copies this test's scripts (the folder of the one started) and the
    files that --sedma, --sounds and --data name into folder; returns the
    command line that runs the copies."""
    parser = argparse.ArgumentParser(add_help=False)
    for option in ("--sedma", "--sounds", "--data"):
        parser.add_argument(option)
    given, rest = parser.parse_known_args(sys.argv[1:])
    scripts = os.path.dirname(os.path.abspath(sys.argv[0]))
    shutil.copytree(scripts, os.path.join(folder, "scripts"), ignore=shutil.ignore_patterns("__pycache__"))
    argv = [os.path.join(folder, "scripts", os.path.basename(sys.argv[0]))]
    if given.sedma:
        argv += ["--sedma", shutil.copy(given.sedma, os.path.join(folder, "sedma"))]
    if given.sounds:
        argv += ["--sounds", shutil.copy(given.sounds, os.path.join(folder, "sounds.dat"))]
    if given.data:
        data = os.path.join(folder, "data")
        os.mkdir(data)
        for name in os.listdir(given.data):
            if os.path.isfile(os.path.join(given.data, name)):
                shutil.copy(os.path.join(given.data, name), data)
        argv += ["--data", data]
    return argv + rest


class WaylandSession(DesktopSession):
    def start(self, main_window=True):
        self.runtime = tempfile.mkdtemp(prefix="sedma-wayland-run-")
        os.chmod(self.runtime, 0o700)
        config = self.path("sway.conf")
        with open(config, "w") as out:
            out.write(SWAY_CONFIG)
        self.env = dict(os.environ, XDG_RUNTIME_DIR=self.runtime, TZ=noon_time_zone(), WLR_BACKENDS="headless",
                        WLR_LIBINPUT_NO_DEVICES="1", WLR_RENDERER="pixman")
        self.env.pop("DISPLAY", None)
        self.compositor_log = open(self.path("sway.log"), "w")
        self.processes.append(subprocess.Popen(["sway", "-c", config], env=self.env, stdout=self.compositor_log,
                                               stderr=subprocess.STDOUT))
        socket = self.wait_for(lambda: next((name for name in os.listdir(self.runtime)
                                             if name.startswith("wayland-") and not name.endswith(".lock")), None),
                               20, "sway's Wayland socket")
        self.env["WAYLAND_DISPLAY"] = socket
        self.env["SWAYSOCK"] = self.wait_for(
            lambda: next((os.path.join(self.runtime, n) for n in os.listdir(self.runtime) if n.startswith("sway-ipc")),
                         None), 20, "sway's command socket")
        # One virtual keyboard for the whole test: a keyboard that comes and
        # goes with each key makes Qt lose the window's activation.
        self.processes.append(subprocess.Popen(["wtype", "-s", "86400000"], env=self.env))
        self.processes.append(subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                               env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        time.sleep(0.5)
        env = self.start_environment()
        env["QT_QPA_PLATFORM"] = "wayland"
        self.program_environment = env
        self.log = open(self.path("sedma.log"), "w")
        self.program = self.launch_program()
        if main_window:
            self.window = self.wait_for(self.find_window, 30, "the sedma window on the accessibility bus")
            self.wait_for(lambda: self.focused_pid() == self.program.pid, 10, "the window to have the focus")

    def keys(self, *names, pause=0.3):
        """Key names as for xdotool ("ctrl+s", "Return", "a"), typed through
        the compositor's virtual keyboard."""
        for name in names:
            self.pressed.append((time.monotonic(), name))
            *modifiers, key = name.split("+")
            arguments = []
            for modifier in modifiers:
                arguments += ["-M", modifier.lower()]
            arguments += ["-k", key]
            for modifier in reversed(modifiers):
                arguments += ["-m", modifier.lower()]
            subprocess.run(["wtype", *arguments], env=self.env, check=True)
            time.sleep(pause)

    def sway(self, *command):
        return subprocess.run(["swaymsg", *command], env=self.env, check=True, capture_output=True, text=True).stdout

    def windows(self, what="focused"):
        """(pid, the node's what: focused, urgent) of each window on the desktop."""
        found = []

        def walk(node):
            if node.get("pid"):
                found.append((node["pid"], node.get(what, False)))
            for child in node.get("nodes", []) + node.get("floating_nodes", []):
                walk(child)

        walk(json.loads(self.sway("-t", "get_tree")))
        return found

    def focused_pid(self):
        return next((pid for pid, focused in self.windows() if focused), None)

    def urgent(self, pid):
        return any(urgent for window, urgent in self.windows("urgent") if window == pid)

    def focus_main(self):
        self.sway(f"[pid={self.program.pid}] focus")
        time.sleep(0.5)

    def activation_token(self):
        """A token as a desktop's launcher gets one for the program it starts."""
        return activation_token(self.runtime, self.env["WAYLAND_DISPLAY"])

    def stop(self):
        super().stop()
        self.compositor_log.close()
        shutil.rmtree(self.runtime, ignore_errors=True)

    def report_failure(self):
        super().report_failure()
        try:
            print("sway said:\n" + open(self.path("sway.log")).read()[-3000:], file=sys.stderr)
        except OSError:
            pass
