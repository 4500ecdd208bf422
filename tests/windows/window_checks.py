"""The window of the installed sedma.exe under Wine, used as a player uses it:
it shows, its sounds dialog opens and closes, Ctrl+S starts a game whose
greeting is heard at the sound server's sink, keys and a braille chord are
answered on a fixed-pitch screen of 80 columns by 24 lines, Alt+F4 ends the
program and
ram.dat is then in %APPDATA%\\sedma. Each step is one check; a step that
cannot run after an earlier one failed says so."""
import array
import math
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "e2e"))
sys.dont_write_bytecode = True
import screencheck  # noqa: E402
from screenshot import Screenshot  # noqa: E402

RATE = 16000
# A tenth of a second of the sink's monitor this loud (of 32767) holds sound:
# the silent sink records zeros.
HEARD_RMS = 200
# The sounds dialog's title, "Nastavení zvuků", as xdotool's search can take
# it: it matches no title by its letters outside ASCII.
SOUNDS_DIALOG = "^Nastaven.+ zvuk"


class WindowRun:
    def __init__(self, desktop, program, screens):
        self.desktop = desktop
        self.program = program
        self.screens = screens
        self.process = None
        self.window = None
        self.recording = os.path.join(desktop.folder, "sink.raw")
        self.recorder = None
        self.failed = None

    # --- the means ---

    def keys(self, *names, pause=0.5):
        for name in names:
            self.desktop.xdotool("key", "--clearmodifiers", name)
            time.sleep(pause)

    def chord(self, *keys, hold=1.5):
        self.desktop.xdotool(*[part for key in keys for part in ("keydown", key)])
        time.sleep(hold)
        self.desktop.xdotool(*[part for key in reversed(keys) for part in ("keyup", key)])

    def focus(self):
        self.desktop.xdotool("windowfocus", "--sync", self.window, check=False)
        time.sleep(0.5)

    def windows_named(self, name):
        return self.desktop.xdotool("search", "--onlyvisible", "--name", name, check=False).split()

    def box(self, window):
        values = dict(line.split("=", 1) for line in self.desktop.xdotool("getwindowgeometry", "--shell",
                                                                          window).split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def screenshot(self, name, window=None):
        shot = Screenshot.take(self.desktop.env)
        box = self.box(window or self.window)
        screencheck.write_png(shot, box, os.path.join(self.screens, name + ".png"))
        return shot, box

    def record(self):
        """Records the sink's monitor from now on, in real time."""
        self.started = time.monotonic()
        self.recorder = subprocess.Popen(["parec", "-d", "nullsink.monitor", f"--rate={RATE}", "--channels=1",
                                          "--format=s16le", "--raw", "--latency-msec=20", self.recording],
                                         env=self.desktop.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def now(self):
        """Where the recording is, in seconds."""
        return time.monotonic() - self.started

    def loudest(self, start, end):
        """The loudest tenth of a second (RMS) recorded between two moments."""
        samples = array.array("h")
        raw = open(self.recording, "rb").read() if os.path.exists(self.recording) else b""
        samples.frombytes(raw[: len(raw) - len(raw) % 2])
        window = RATE // 10
        first, last = int(start * RATE), min(len(samples), int(end * RATE))
        loudest = 0.0
        for at in range(first, max(first, last - window) + 1, window // 2):
            piece = samples[at:at + window]
            if piece:
                loudest = max(loudest, math.sqrt(sum(s * s for s in piece) / len(piece)))
        return loudest

    def heard(self, start, seconds, what):
        time.sleep(max(0.0, start + seconds - self.now()))
        # The recorder writes its file in blocks: wait until it holds the span.
        wanted = int((start + seconds) * RATE) * 2
        end = time.monotonic() + 5
        while time.monotonic() < end and os.path.getsize(self.recording) < wanted:
            time.sleep(0.1)
        loudest = self.loudest(start, start + seconds)
        if loudest < HEARD_RMS:
            raise AssertionError(f"{what}: nothing heard at the sink in {seconds} s (loudest RMS {loudest:.0f}, "
                                 f"the floor {HEARD_RMS})")
        return loudest

    # --- the checks, in the order a player meets them ---

    def shows(self):
        self.record()
        self.log = open(os.path.join(self.desktop.folder, "sedma.log"), "w")
        self.process = self.desktop.popen(self.program, log=self.log, cwd=self.desktop.drive_c())
        windows = self.desktop.wait_for(lambda: self.windows_named("^sedma"), 60, "the sedma window")
        self.window = windows[0]
        time.sleep(2)
        self.focus()
        _, box = self.screenshot("window-started")
        return f"window {self.window} of {box[2]}x{box[3]} px (window-started.png)"

    def greeting_heard(self):
        start = self.now()
        self.keys("ctrl+s", pause=0)
        loudest = self.heard(start, 6, "the greeting after Ctrl+S")
        return f"the loudest tenth of a second after Ctrl+S has RMS {loudest:.0f} (the floor {HEARD_RMS})"

    def keys_and_chord_play(self):
        # The rules are known ("a"), a key stops the shuffle, a card is played.
        start = self.now()
        self.keys("a", pause=0)
        after_a = self.heard(start, 5, "the answer to \"a\"")
        self.keys("space", pause=3)
        self.keys("Right", "Return", pause=1.5)
        # The braille keyboard, then F, D and K together ("h": which game).
        self.keys("ctrl+b", pause=1.5)
        before, box = self.screenshot("window-before-chord")
        start = self.now()
        self.chord("f", "d", "k")
        after_chord = self.heard(start, 4, "the answer to the braille chord F+D+K")
        after, _ = self.screenshot("window-game")
        # The answer is a line more (a blinking caret is one run of ink).
        lines_before, runs_before = screencheck.text_amount(before, box)
        lines_after, runs_after = screencheck.text_amount(after, self.box(self.window))
        if runs_after < runs_before + 5:
            raise AssertionError(f"the screen shows no answer to the braille chord: {lines_before} text lines "
                                 f"before it, {lines_after} after")
        return (f"\"a\" answered (RMS {after_a:.0f}); the chord F+D+K answered (RMS {after_chord:.0f}), the screen "
                f"from {lines_before} text lines to {lines_after} (window-game.png)")

    def fixed_pitch_screen(self):
        shot = Screenshot.take(self.desktop.env)
        passed, reason = screencheck.analyse(shot, self.box(self.window))
        if not passed:
            raise AssertionError(reason + " (window-game.png)")
        return reason + " (window-game.png)"

    def sounds_dialog(self):
        self.focus()
        self.keys("ctrl+d", pause=0)
        dialog = self.desktop.wait_for(lambda: self.windows_named(SOUNDS_DIALOG), 20, "the sounds dialog")[0]
        time.sleep(1)
        self.screenshot("sounds-dialog", dialog)
        self.desktop.xdotool("windowfocus", "--sync", dialog, check=False)
        self.keys("Escape", pause=0)
        self.desktop.wait_for(lambda: not self.windows_named(SOUNDS_DIALOG), 10, "the sounds dialog to close")
        return "opened by Ctrl+D, closed by Escape (sounds-dialog.png)"

    def alt_f4_ends_it(self):
        self.focus()
        self.keys("alt+F4", pause=0)
        self.desktop.wait_for(lambda: self.process.poll() is not None, 20, "the program to end after Alt+F4")
        if self.process.returncode != 0:
            raise AssertionError(f"the program ended with status {self.process.returncode}")
        return "the program ended with status 0"

    def ram_in_appdata(self):
        path = self.desktop.appdata("sedma", "ram.dat")
        if not os.path.isfile(path):
            held = os.listdir(self.desktop.appdata("sedma")) if os.path.isdir(self.desktop.appdata("sedma")) else []
            raise AssertionError(f"no %APPDATA%\\sedma\\ram.dat (the folder holds {held})")
        size = os.path.getsize(path)
        if size != 65536:
            raise AssertionError(f"%APPDATA%\\sedma\\ram.dat has {size} bytes, not 65536")
        return "%APPDATA%\\sedma\\ram.dat of 65536 bytes"

    def steps(self):
        # The dialogs open between games: during one, Ctrl+D is not the
        # sounds dialog's.
        return [("the window shows", self.shows),
                ("the sounds dialog opens and closes", self.sounds_dialog),
                ("Ctrl+S starts a game whose greeting is heard", self.greeting_heard),
                ("keys and a braille chord are answered", self.keys_and_chord_play),
                ("the screen is fixed-pitch, 80 columns by 24 lines", self.fixed_pitch_screen),
                ("Alt+F4 ends the program", self.alt_f4_ends_it),
                ("ram.dat is in %APPDATA%\\sedma", self.ram_in_appdata)]

    def stop(self):
        if self.recorder and self.recorder.poll() is None:
            self.recorder.terminate()
            self.recorder.wait(5)
        if self.process and self.process.poll() is None:
            self.process.kill()
            self.process.wait()
