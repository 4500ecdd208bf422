"""A private desktop with Orca running, as most blind players have it: Orca is
started on the accessibility bus before the program, its speech goes to the
private speech-dispatcher of the test command, and what it said is read back
from that daemon's log."""
import html
import os
import re
import subprocess
import sys
import time

from desktopsession import DesktopSession

HERE = os.path.dirname(os.path.abspath(__file__))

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
    # Whether Orca starts before the program, as the tests mostly have it, or
    # is left to the scenario (start_orca), as a player who turns it on later.
    orca_before_program = True

    def before_program(self):
        log_dir = os.environ.get("SEDMA_SPEECHD_LOG_DIR")
        if not log_dir:
            raise RuntimeError("run beside a private speech-dispatcher (with-speech-dispatcher.sh)")
        self.speech_log = os.path.join(log_dir, "speech-dispatcher.log")
        self.orca = None
        self.orca_clients = None
        if self.orca_before_program:
            self.start_orca()

    def say_screen_reader_runs(self):
        """What a desktop that starts its screen reader from its own setting
        tells the accessibility bus."""
        subprocess.run(["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus", "/org/a11y/bus",
                        "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                        "string:ScreenReaderEnabled", "variant:boolean:true"],
                       env=self.env, check=True, stdout=subprocess.DEVNULL)

    def start_orca(self):
        if self.desktop_says_screen_reader:
            self.say_screen_reader_runs()
        home = self.path("orca-home")
        os.makedirs(os.path.join(home, "run"), mode=0o700)
        env = dict(self.env, HOME=home, XDG_CONFIG_HOME=os.path.join(home, ".config"),
                   XDG_DATA_HOME=os.path.join(home, ".local/share"), XDG_RUNTIME_DIR=os.path.join(home, "run"),
                   LANG="C.UTF-8")
        self.orca_debug = self.path("orca-debug.out")
        # Orca refuses to start beside another Orca of the same user: one that
        # is still ending (the previous case's) is waited for.
        self.wait_for(lambda: subprocess.run(["pgrep", "-u", str(os.getuid()), "-x", "orca"],
                                             stdout=subprocess.DEVNULL).returncode != 0, 30,
                      "no other Orca of this user")
        clients_before = self.clients()
        self.orca = subprocess.Popen([sys.executable, os.path.join(HERE, "orca_line_buffered.py"),
                                      "-u", os.path.join(home, "prefs"), "--debug-file", self.orca_debug, "--debug"],
                                     env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.on_stop.append(self.stop_orca)
        self.orca_clients = None
        def started():
            if self.orca.poll() is not None:
                raise AssertionError(f"Orca ended at once with status {self.orca.returncode}")
            return "Screen reader on." in [text for _, text in self.said()]

        self.wait_for(started, 30, "Orca to start")
        # Orca's connections are those made while it started.
        self.orca_clients = self.clients() - clients_before

    def stop_orca(self):
        if self.orca is not None and self.orca.poll() is None:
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

    def braille_lines(self, since=0):
        """The braille lines Orca has presented (its debug log's BRAILLE LINE
        entries), from the since-th on: what a braille display showed."""
        try:
            log = open(self.orca_debug, encoding="utf-8", errors="replace").read()
        except (AttributeError, FileNotFoundError):
            return []
        return re.findall(r"BRAILLE LINE:\s+'(.*)'", log)[since:]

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
