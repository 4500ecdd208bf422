#!/usr/bin/env python3
"""Plays sedma-console in a pseudo-terminal as a user at a terminal would.

Usage: interactive_pty_test.py SEDMA_CONSOLE DATA_DTA
"""
import fcntl
import os
import re
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import termios
import time
import unittest

BINARY = DATA = None
# The terminal is what these tests are about; the voice and the sounds have
# their own tests.
QUIET = ["--no-speech", "--no-sounds"]
# Only a guard against a run that hangs; nothing here measures speed.
HANG_GUARD_SECONDS = 20
CARD_NAME = r"(sedmička|osmička|ďeviatka|ďesiatka|spodník|horník|král|eso)"


def take_terminal():
    """In the child: make the pty its controlling terminal, so Ctrl+C is SIGINT."""
    fcntl.ioctl(0, termios.TIOCSCTTY, 0)


class Session:
    """One run of the program in a fresh folder with data.dta."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="sedma-pty-")
        shutil.copy(DATA, os.path.join(self.folder, "data.dta"))
        self.master, self.slave = os.openpty()
        self.found_mode = termios.tcgetattr(self.slave)
        self.output = b""
        self.seen = 0
        self.process = subprocess.Popen(
            [BINARY, *QUIET], cwd=self.folder, stdin=self.slave, stdout=self.slave,
            stderr=self.slave, start_new_session=True, preexec_fn=take_terminal,
            env=dict(os.environ, LC_ALL="C.UTF-8"))

    def text(self):
        return self.output.decode("utf-8", errors="replace")

    def read_some(self, seconds):
        ready, _, _ = select.select([self.master], [], [], seconds)
        if not ready:
            return False
        self.output += os.read(self.master, 4096)
        return True

    def expect(self, pattern):
        """Waits for the pattern in the output after what was matched before."""
        regex = re.compile(pattern)
        give_up = time.monotonic() + HANG_GUARD_SECONDS
        while True:
            match = regex.search(self.text(), self.seen)
            if match:
                self.seen = match.end()
                return match
            left = give_up - time.monotonic()
            if left <= 0 or not self.read_some(left):
                raise AssertionError(f"no {pattern!r} in the output:\n{self.text()}")

    def send(self, data):
        os.write(self.master, data)

    def mode(self):
        return termios.tcgetattr(self.slave)

    def finish(self):
        status = self.process.wait(timeout=HANG_GUARD_SECONDS)
        while self.read_some(0):
            pass
        return status

    def ram(self):
        with open(os.path.join(self.folder, "ram.dat"), "rb") as image:
            return image.read()

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        os.close(self.master)
        os.close(self.slave)
        shutil.rmtree(self.folder, ignore_errors=True)

    def answer_and_deal(self):
        """Answers the greeting's question; returns when the cards are dealt."""
        self.send(b"a")
        if self.expect("rozdávam|ROZDÁVAš|miešaš").group() == "miešaš":
            self.send(b" ")  # the user shuffles until a key is pressed
            self.expect("ROZDÁVAš")


class InteractiveTest(unittest.TestCase):
    def test_plays_with_terminal_keys_and_ends_with_esc(self):
        s = Session()
        self.addCleanup(s.close)
        s.expect("vieš, čo máš robiť")
        lflag = s.mode()[3]
        self.assertFalse(lflag & termios.ICANON, "keys must come without Enter")
        self.assertFalse(lflag & termios.ECHO, "keys must not be echoed")
        self.assertTrue(lflag & termios.ISIG, "Ctrl+C must stay a signal")

        s.answer_and_deal()
        s.send(b"\x1b[18~")  # F7: the time, on a line of its own
        s.expect(r"(?m)^\d\d \d\d\r*$")
        s.send(b"\x1b[1;2D")  # Shift+Left: the first card of the hand
        s.expect(r"(?m)^" + CARD_NAME + r"\r*$")
        s.send(b"\x1bOC")  # Right, as sent in application cursor mode
        s.expect(r"(?m)^" + CARD_NAME + r"\r*$")
        s.send(b"\x1b[17;2~")  # Shift+F6: the amount of comment
        s.expect("komentár")
        s.send(b"\x1b")  # a lone Esc ends the game
        s.expect("hotovo")

        self.assertEqual(s.finish(), 0, s.text())
        ram = s.ram()
        self.assertEqual(len(ram), 65536)
        self.assertEqual((ram[50790], ram[50791]), (130, 208))
        self.assertEqual(s.mode(), s.found_mode, "the terminal mode was not restored")

    def test_stop_signals_save_ram_and_restore_the_terminal(self):
        stops = [
            ("SIGTERM", lambda s: s.process.send_signal(signal.SIGTERM), 128 + signal.SIGTERM),
            ("Ctrl+C", lambda s: s.send(b"\x03"), 128 + signal.SIGINT),
            ("SIGHUP", lambda s: s.process.send_signal(signal.SIGHUP), 128 + signal.SIGHUP),
        ]
        for name, stop, expected_status in stops:
            with self.subTest(name):
                s = Session()
                try:
                    s.expect("vieš, čo máš robiť")
                    s.answer_and_deal()
                    stop(s)
                    self.assertEqual(s.finish(), expected_status, s.text())
                    ram = s.ram()
                    self.assertEqual(len(ram), 65536)
                    self.assertEqual(ram[50790], 6, "the game's mark of a running game")
                    self.assertEqual(s.mode(), s.found_mode)
                finally:
                    s.close()

    def test_a_closed_output_saves_ram_before_the_game_ends(self):
        folder = tempfile.mkdtemp(prefix="sedma-pipe-")
        self.addCleanup(shutil.rmtree, folder, True)
        shutil.copy(DATA, os.path.join(folder, "data.dta"))
        process = subprocess.Popen([BINARY, *QUIET], cwd=folder, stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: process.poll() is None and process.kill())
        greeting = b""
        while "robiť".encode() not in greeting:
            ready, _, _ = select.select([process.stdout], [], [], HANG_GUARD_SECONDS)
            self.assertTrue(ready, greeting)
            greeting += os.read(process.stdout.fileno(), 4096)
        process.stdout.close()  # like "| head" giving up
        process.stdin.write(b"a")  # the answer makes the game print again
        process.stdin.flush()
        self.assertEqual(process.wait(timeout=HANG_GUARD_SECONDS), 128 + signal.SIGPIPE)
        with open(os.path.join(folder, "ram.dat"), "rb") as image:
            self.assertEqual(image.read()[50790], 6)
        process.stdin.close()

    def test_without_sounds_dat_it_says_so_and_ends(self):
        folder = tempfile.mkdtemp(prefix="sedma-nosounds-")
        self.addCleanup(shutil.rmtree, folder, True)
        shutil.copy(DATA, os.path.join(folder, "data.dta"))
        for options, message in (([], "Nelze nalézt soubor sounds.dat"),
                                 (["--language", "en"], "Can't find the file sounds.dat")):
            result = subprocess.run([BINARY, "--no-speech", *options], cwd=folder,
                                    stdin=subprocess.DEVNULL, capture_output=True,
                                    timeout=HANG_GUARD_SECONDS)
            self.assertEqual(result.returncode, 2)
            self.assertEqual(result.stderr.decode().strip(), message)
            self.assertFalse(os.path.exists(os.path.join(folder, "ram.dat")))


if __name__ == "__main__":
    BINARY, DATA = (os.path.abspath(path) for path in sys.argv[1:3])
    unittest.main(argv=sys.argv[:1], verbosity=2)
