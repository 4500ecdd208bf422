#!/usr/bin/env python3
"""Something other than a plain file where either program reads one of its
files: a FIFO (once a start-up that waited in open for a writer and ignored
stop signals), a device that never ends, a folder, a link to nothing. Each
program goes on or ends as for an unreadable file, ends within a few seconds
of a stop signal sent at a random moment of its start-up, and leaves the thing
in the file's place as it was; and a temporary file that a killed write left
is cleared at start. The terminal program's words are checked here;
the window's, on Qt's offscreen platform, by odd_files_tests.

Usage: odd_files_test.py SEDMA_CONSOLE SEDMA DATA_DTA SOUNDS_DAT CZECH_OBT
"""
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.dont_write_bytecode = True
from programbeside import program_beside  # noqa: E402

CONSOLE = WINDOW = DATA = SOUNDS = BRAILLE = None
STOP_BOUND_SECONDS = 5
KINDS = {
    # kind: (make it at path, is it still there, the reason said in Czech)
    "FIFO": (os.mkfifo, lambda p: os.path.exists(p) and os.stat(p).st_mode & 0o170000 == 0o010000,
             "není to obyčejný soubor"),
    "device": (lambda p: os.symlink("/dev/zero", p), lambda p: os.path.islink(p) and os.readlink(p) == "/dev/zero",
               "není to obyčejný soubor"),
    "folder": (os.mkdir, lambda p: os.path.isdir(p) and not os.listdir(p), "je to složka, ne soubor"),
    "link to nothing": (lambda p: os.symlink(p + ".gone", p), lambda p: os.path.islink(p) and not os.path.exists(p),
                        "odkaz vede na soubor, který neexistuje"),
}
# What the terminal program says of each file it reads ({path}, {reason}).
CONSOLE_FILES = {
    "ram.dat": "sedma-console: {path}: {reason}",
    "sounds.dat": "sedma-console: cannot read {path}: ",
    "data.dta": "{path}: {reason}",
}
WINDOW_FILES = ["ram.dat", "sedma.ini", "sounds.dat", "data.dta", "czech.obt"]


class OddFiles(unittest.TestCase):
    def folder_beside(self, binary):
        """A folder of the program's own beside its data files; returns the
        folder and the program in it."""
        folder = tempfile.mkdtemp(prefix="sedma-odd-")
        self.addCleanup(shutil.rmtree, folder, True)
        for source in (DATA, SOUNDS, BRAILLE):
            shutil.copy(source, folder)
        return folder, program_beside(binary, folder)

    def folder_with(self, binary, name, kind):
        folder, program = self.folder_beside(binary)
        path = os.path.join(folder, name)
        if os.path.exists(path):
            os.remove(path)
        KINDS[kind][0](path)
        return program, path

    def start(self, command, folder, extra_env):
        env = dict(os.environ, LC_ALL="C.UTF-8", ALSOFT_DRIVERS="null", HOME=os.path.join(folder, "home"),
                   **extra_env)
        return subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                cwd="/", env=env, start_new_session=True)

    def stopped_within_bound(self, process, delay):
        """Sends SIGTERM after delay seconds (unless it ended); whether it
        ended within the bound after that."""
        time.sleep(delay)
        if process.poll() is None:
            process.send_signal(signal.SIGTERM)
        try:
            process.wait(STOP_BOUND_SECONDS)
            return True
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
            return False

    def test_terminal_program(self):
        moments = random.Random(7)
        for name, said in CONSOLE_FILES.items():
            for kind in KINDS:
                with self.subTest(name, kind=kind):
                    program, path = self.folder_with(CONSOLE, name, kind)
                    # Its keys end at once: it says what it refused and ends.
                    ended = subprocess.run([program, "--no-speech"], stdin=subprocess.DEVNULL, capture_output=True,
                                           cwd="/", timeout=30,
                                           env=dict(os.environ, LC_ALL="C.UTF-8", ALSOFT_DRIVERS="null"))
                    err = ended.stderr.decode("utf-8")
                    self.assertIn(said.format(path=path, reason=KINDS[kind][2]), err)
                    self.assertEqual(ended.returncode, 1, err)
                    # Its keys still to come: a stop signal ends it.
                    process = self.start([program, "--no-speech"], os.path.dirname(path), {})
                    delay = moments.uniform(0, 1.0)
                    self.assertTrue(self.stopped_within_bound(process, delay), f"still running after SIGTERM at {delay:.2f} s")
                    self.assertTrue(KINDS[kind][1](path), "the thing in the file's place was changed")

    def test_window(self):
        moments = random.Random(11)
        for name in WINDOW_FILES:
            for kind in KINDS:
                with self.subTest(name, kind=kind):
                    program, path = self.folder_with(WINDOW, name, kind)
                    process = self.start([program], os.path.dirname(path), {"QT_QPA_PLATFORM": "offscreen"})
                    delay = moments.uniform(0.2, 2.0)
                    self.assertTrue(self.stopped_within_bound(process, delay), f"still running after SIGTERM at {delay:.2f} s")
                    self.assertTrue(KINDS[kind][1](path), "the thing in the file's place was changed")

    def test_stale_temporaries_go_at_start(self):
        """What a write killed halfway left beside ram.dat and sedma.ini is
        gone once either program has started."""
        for binary, names, extra_env in ((CONSOLE, ["ram.dat.tmp"], {}),
                                         (WINDOW, ["ram.dat.tmp", "sedma.ini.tmp"], {"QT_QPA_PLATFORM": "offscreen"})):
            with self.subTest(os.path.basename(binary)):
                folder, program = self.folder_beside(binary)
                for name in names:
                    with open(os.path.join(folder, name), "wb") as leftover:
                        leftover.write(b"half a write")
                process = self.start([program, "--no-speech"] if binary == CONSOLE else [program], folder, extra_env)
                end = time.monotonic() + 20
                while time.monotonic() < end and any(os.path.exists(os.path.join(folder, n)) for n in names):
                    time.sleep(0.1)
                left = [name for name in names if os.path.exists(os.path.join(folder, name))]
                self.assertTrue(self.stopped_within_bound(process, 0))
                self.assertEqual(left, [])


if __name__ == "__main__":
    CONSOLE, WINDOW, DATA, SOUNDS, BRAILLE = (os.path.abspath(path) for path in sys.argv[1:6])
    unittest.main(argv=sys.argv[:1], verbosity=2)
