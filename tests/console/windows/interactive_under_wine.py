#!/usr/bin/env python3
"""Plays the Windows sedma-console under its emulator (Wine) in a pseudo-terminal,
whose bytes Wine's console turns into key records: the keys reach the game,
Esc ends it, Ctrl+C stops it with 128 + 2, and ram.dat is written either way.

Usage: interactive_under_wine.py EMULATOR SEDMA_CONSOLE_EXE DATA_DTA
"""
import os
import re
import select
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "support"))
sys.dont_write_bytecode = True
import memoryimage  # noqa: E402

EMULATOR = PROGRAM = DATA = None
QUIET = ["--no-speech", "--no-sounds"]
# Only a guard against a run that hangs (Wine's start included); nothing here
# measures speed.
HANG_GUARD_SECONDS = 60
# The console's drawing: cursor moves and shows, colours, titles.
DRAWING = re.compile(rb"\x1b\[[0-9;?]*[ -/]*[@-~]|\x1b\][^\x07]*\x07|\r")


class Session:
    """One run of the program in a fresh folder with data.dta and a seeded ram.dat."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="sedma-wine-")
        shutil.copy(DATA, os.path.join(self.folder, "data.dta"))
        shutil.copy2(PROGRAM, self.folder)
        with open(os.path.join(self.folder, "ram.dat"), "wb") as image:
            image.write(memoryimage.SEEDED)
        self.master, self.slave = os.openpty()
        self.output = b""
        self.seen = 0
        self.process = subprocess.Popen(
            [EMULATOR, os.path.join(self.folder, os.path.basename(PROGRAM)), *QUIET], cwd=self.folder,
            stdin=self.slave, stdout=self.slave, stderr=self.slave, start_new_session=True)

    def text(self):
        return DRAWING.sub(b"", self.output).decode("utf-8", errors="replace")

    def read_some(self, seconds):
        ready, _, _ = select.select([self.master], [], [], seconds)
        if not ready:
            return False
        try:
            self.output += os.read(self.master, 4096)
        except OSError:
            return False
        return True

    def expect(self, pattern):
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

    def finish(self):
        give_up = time.monotonic() + HANG_GUARD_SECONDS
        while self.process.poll() is None and time.monotonic() < give_up:
            self.read_some(0.1)
        return self.process.wait(timeout=1)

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
        self.send(b"a")
        if self.expect("rozdávam|ROZDÁVAš|miešaš").group() == "miešaš":
            self.send(b" ")
            self.expect("ROZDÁVAš")


class InteractiveUnderWine(unittest.TestCase):
    def test_plays_with_terminal_keys_and_ends_with_esc(self):
        s = Session()
        self.addCleanup(s.close)
        s.expect("vieš, čo máš robiť")
        s.answer_and_deal()
        s.send(b"\x1b[18~")  # F7: the time
        s.expect(r"\d\d \d\d")
        s.send(b"\x1b[17;2~")  # Shift+F6: the amount of comment
        s.expect("komentár")
        s.send(b"\x1b")  # a lone Esc ends the game
        s.expect("hotovo")
        self.assertEqual(s.finish(), 0, s.text())
        self.assertEqual(memoryimage.differences(s.ram(), memoryimage.GAME_ENDED), "")

    def test_ctrl_c_stops_the_game_and_saves_ram(self):
        s = Session()
        self.addCleanup(s.close)
        s.expect("vieš, čo máš robiť")
        s.answer_and_deal()
        s.send(b"\x03")
        self.assertEqual(s.finish(), 128 + 2, s.text())
        self.assertEqual(memoryimage.differences(s.ram(), memoryimage.GAME_RUNNING), "")


if __name__ == "__main__":
    EMULATOR, PROGRAM, DATA = (os.path.abspath(path) for path in sys.argv[1:4])
    del sys.argv[1:4]
    unittest.main()
