"""A private desktop with Orca running, as most blind players have it: Orca is
started on the accessibility bus before the program, its speech goes to the
private speech-dispatcher of the test command, and what it said is read back
from that daemon's log."""
import html
import os
import re
import subprocess
import time

from desktopsession import DesktopSession

# The daemon's log names the client's socket of each command, then queues its text.
LOG_LINE = re.compile(r"speechd:\s+(?:Adding client on fd (\d+)|(\d+):DATA:\||Queueing message \|(.*?)\| with priority)",
                      re.S)


def plain(text):
    """Orca's SSML without its tags and entities."""
    return " ".join(html.unescape(re.sub(r"<[^>]*>", "", text)).split())


class OrcaSession(DesktopSession):
    # Whether the desktop announces the screen reader on the accessibility
    # bus, as a desktop does that starts one from its own setting; Orca
    # started by hand does not.
    desktop_says_screen_reader = False

    def before_program(self):
        log_dir = os.environ.get("SEDMA_SPEECHD_LOG_DIR")
        if not log_dir:
            raise RuntimeError("run beside a private speech-dispatcher (with-speech-dispatcher.sh)")
        self.speech_log = os.path.join(log_dir, "speech-dispatcher.log")
        if self.desktop_says_screen_reader:
            subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                            "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                            "string:ScreenReaderEnabled", "variant:boolean:true"],
                           env=self.env, check=True, stdout=subprocess.DEVNULL)
        home = self.path("orca-home")
        os.makedirs(os.path.join(home, "run"), mode=0o700)
        env = dict(self.env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local/share"), XDG_RUNTIME_DIR=os.path.join(home, "run"),
                   LANG="C.UTF-8")
        self.orca_debug = self.path("orca-debug.out")
        self.orca = subprocess.Popen(["orca", "-u", os.path.join(home, "prefs"), "--debug-file", self.orca_debug,
                                      "--debug"], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.on_stop.append(self.stop_orca)
        self.orca_clients = None
        self.wait_for(lambda: "Screen reader on." in [text for _, text in self.said()], 30, "Orca to start")
        # Orca's connections are those made before the program starts.
        self.orca_clients = self.clients()

    def stop_orca(self):
        if self.orca.poll() is None:
            self.orca.terminate()
            try:
                self.orca.wait(5)
            except subprocess.TimeoutExpired:
                self.orca.kill()
                self.orca.wait()

    def speech_entries(self):
        try:
            return LOG_LINE.findall(open(self.speech_log, encoding="utf-8", errors="replace").read())
        except FileNotFoundError:
            return []

    def clients(self):
        return {added for added, _, _ in self.speech_entries() if added}

    def said(self):
        """Every text queued in speech-dispatcher so far, as (is Orca's, plain text)."""
        said = []
        client = None
        for _, sender, text in self.speech_entries():
            if sender:
                client = sender
            elif text:
                said.append((self.orca_clients is None or client in self.orca_clients, plain(text)))
        return said

    def orca_said(self, since=0):
        return [text for orca, text in self.said()[since:] if orca]

    def program_said(self, since=0):
        return [text for orca, text in self.said()[since:] if not orca]

    def mark(self):
        return len(self.said())

    def quiet(self, seconds=1.0):
        """Waits until nothing new has been queued for this long."""
        count = self.mark()
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            time.sleep(0.1)
            if self.mark() != count:
                count = self.mark()
                end = time.monotonic() + seconds

    def report_failure(self):
        super().report_failure()
        import sys
        print("speech-dispatcher was given:\n" + "\n".join(f"{'orca' if o else 'sedma'}: {t}" for o, t in self.said()),
              file=sys.stderr)
