"""A private Windows desktop under Wine for the checks of the Windows build: a
Wine prefix of its own (with DejaVu Sans Mono in its Fonts folder, standing
in for Windows' Courier New), an Xvfb and a private PulseAudio
whose null sink's monitor can be recorded. Everything it starts it stops."""
import os
import pwd
import shutil
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
sys.path.insert(0, os.path.join(HERE, "..", "..", "bench"))
sys.dont_write_bytecode = True
from desktopsession import start_x_server  # noqa: E402
from soundservers import Server  # noqa: E402

FONTS = ("/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf")
REPLACED_FONTS = (("Courier New", "DejaVu Sans Mono"), ("Tahoma", "DejaVu Sans"))
WINE = "/usr/lib/wine/wine64" if os.path.exists("/usr/lib/wine/wine64") else shutil.which("wine64") or "wine"
UNINSTALL_KEY = r"HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\sedma"


class WineDesktop:
    def __init__(self, folder):
        self.folder = folder
        self.prefix = os.path.join(folder, "prefix")
        self.processes = []
        self.sound = None
        self.display = None
        self.env = dict(os.environ, WINEPREFIX=self.prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=",
                        LC_ALL="C", LANG="C")
        self.env.pop("WINEPATH", None)

    def start(self):
        os.makedirs(self.folder, exist_ok=True)
        server, self.display = start_x_server()
        self.processes.append(server)
        self.env["DISPLAY"] = self.display
        self.sound = Server("pulseaudio", os.path.join(self.folder, "sound"), 48000)
        for name in ("HOME", "XDG_RUNTIME_DIR", "PULSE_SERVER"):
            self.env[name] = self.sound.env[name]
        subprocess.run(["wineboot", "-i"], env=self.env, check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, timeout=300)
        self.wait_for_wine()
        fonts = self.drive_c("windows", "Fonts")
        for font in FONTS:
            shutil.copy(font, fonts)
        # Windows has Courier New, the font Qt names for fixed pitch, and
        # Tahoma, the menus' font under Wine; the prefix has neither, so the
        # DejaVu fonts take their names, as Wine's own replacements do.
        for family, replacement in REPLACED_FONTS:
            result = self.run("reg", "add", r"HKCU\Software\Wine\Fonts\Replacements", "/v", family, "/d",
                              replacement, "/f")
            if result.returncode != 0:
                raise RuntimeError(f"the font replacement {family} was not registered: {result.stderr!r}")
        self.wait_for_wine()

    def stop(self):
        subprocess.run(["wineserver", "-k"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        if self.sound:
            self.sound.stop()
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()

    def wait_for_wine(self, seconds=60):
        """Until every program of the prefix has ended (an uninstaller runs
        on from a copy of itself after the one started has returned)."""
        subprocess.run(["wineserver", "-w"], env=self.env, timeout=seconds)

    def drive_c(self, *parts):
        return os.path.join(self.prefix, "drive_c", *parts)

    def appdata(self, *parts):
        """The user's roaming application data folder, %APPDATA%."""
        return self.drive_c("users", pwd.getpwuid(os.getuid()).pw_name, "AppData", "Roaming", *parts)

    def run(self, *arguments, cwd=None, timeout=120, stdin=None):
        return subprocess.run([WINE, *arguments], env=self.env, cwd=cwd, capture_output=True, timeout=timeout,
                              stdin=stdin)

    def popen(self, *arguments, log, cwd=None):
        return subprocess.Popen([WINE, *arguments], env=self.env, cwd=cwd, stdout=log, stderr=subprocess.STDOUT)

    def registry(self, key):
        """The values of a registry key as {name: text}, or None without the key."""
        result = self.run("reg", "query", key)
        if result.returncode != 0:
            return None
        values = {}
        for line in result.stdout.decode("utf-8", "replace").splitlines():
            parts = line.strip().split(None, 2)
            if len(parts) == 3 and parts[1].startswith("REG_"):
                values[parts[0]] = parts[2]
        return values

    def xdotool(self, *arguments, check=True):
        return subprocess.run(["xdotool", *arguments], env=self.env, check=check, capture_output=True,
                              text=True).stdout

    def wait_for(self, condition, seconds, what):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            value = condition()
            if value:
                return value
            time.sleep(0.2)
        raise AssertionError(f"gave up waiting for {what} after {seconds} s")
