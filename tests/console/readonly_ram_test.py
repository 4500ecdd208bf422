#!/usr/bin/env python3
"""Every way out of sedma-console with a ram.dat the player made read-only,
or one it may write but not read: the file keeps its bytes and stderr says
why in one line. Run as root and,
when the tests run as root, as the account nobody.

Usage: readonly_ram_test.py SEDMA_CONSOLE DATA_DTA
"""
import os
import select
import shutil
import signal
import stat
import subprocess
import sys
import tempfile
import time
import unittest

import interactive_pty_test as pty_test
from programbeside import program_beside  # on the path that pty_test sets

BINARY = DATA = None
HANG_GUARD_SECONDS = 20
IMAGE = bytes(range(256)) * 256
AS_NOBODY = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]


class Run:
    """The game in a pseudo-terminal in a folder anyone may write, beside a
    read-only ram.dat; stderr goes to a file of its own."""

    def __init__(self, test, prefix, stdout_pipe=False, mode=0o444):
        self.folder = tempfile.mkdtemp(prefix="sedma-readonly-")
        test.addCleanup(shutil.rmtree, self.folder, True)
        os.chmod(self.folder, 0o777)
        shutil.copy(DATA, os.path.join(self.folder, "data.dta"))
        os.chmod(os.path.join(self.folder, "data.dta"), 0o644)
        self.ram = os.path.join(self.folder, "ram.dat")
        with open(self.ram, "wb") as image:
            image.write(IMAGE)
        os.chmod(self.ram, mode)
        self.master, slave = os.openpty()
        test.addCleanup(os.close, self.master)
        self.err = tempfile.TemporaryFile()
        test.addCleanup(self.err.close)
        self.output = b""
        self.process = subprocess.Popen(
            [*prefix, program_beside(BINARY, self.folder), *pty_test.QUIET], cwd=self.folder, stdin=slave,
            stdout=subprocess.PIPE if stdout_pipe else slave, stderr=self.err,
            start_new_session=True, preexec_fn=pty_test.take_terminal,
            env=dict(os.environ, LC_ALL="C.UTF-8"))
        os.close(slave)
        self.stdout = self.process.stdout if stdout_pipe else None
        test.addCleanup(lambda: self.process.poll() is None and self.process.kill())

    def wait_for(self, *texts):
        """Waits for any of the texts; returns the one that came."""
        source = self.stdout.fileno() if self.stdout else self.master
        give_up = time.monotonic() + HANG_GUARD_SECONDS
        while True:
            for text in texts:
                if text.encode() in self.output:
                    return text
            ready, _, _ = select.select([source], [], [], max(0, give_up - time.monotonic()))
            if not ready:
                raise AssertionError(f"no {texts!r} in the output:\n{self.output.decode(errors='replace')}")
            self.output += os.read(source, 4096)

    def send(self, data):
        os.write(self.master, data)

    def finish(self):
        status = self.process.wait(timeout=HANG_GUARD_SECONDS)
        self.err.seek(0)
        return status, self.err.read().decode()


def escape(run):
    run.send(b"a")
    if run.wait_for("rozdávam", "miešaš") == "miešaš":
        run.send(b" ")  # the player shuffles until a key is pressed
        run.wait_for("ROZDÁVAš")
    run.send(b"\x1b")


def closed_output(run):
    run.stdout.close()  # like "| head" giving up
    run.send(b"a")  # the answer makes the game print again


WAYS_OUT = [
    # name, what ends it, stdout to a pipe, exit status
    ("Esc", escape, False, 1),
    ("SIGTERM", lambda run: run.process.send_signal(signal.SIGTERM), False, 128 + signal.SIGTERM),
    ("Ctrl+C", lambda run: run.send(b"\x03"), False, 128 + signal.SIGINT),
    ("SIGHUP", lambda run: run.process.send_signal(signal.SIGHUP), False, 128 + signal.SIGHUP),
    ("closed output", closed_output, True, 128 + signal.SIGPIPE),
]


class ReadOnlyRamTest(unittest.TestCase):
    def check_ways_out(self, prefix, mode=0o444):
        for name, leave, stdout_pipe, expected_status in WAYS_OUT:
            with self.subTest(name):
                run = Run(self, prefix, stdout_pipe, mode)
                run.wait_for("robiť")
                leave(run)
                status, err = run.finish()
                self.assertEqual(status, expected_status, err)
                # Said once: at the end when it cannot be written, at the
                # start when it cannot be read.
                self.assertEqual(err, f"sedma-console: {run.ram}: přístup odepřen\n")
                self.assertEqual(stat.S_IMODE(os.stat(run.ram).st_mode), mode)
                os.chmod(run.ram, mode | 0o400)  # for a test that permissions stop
                with open(run.ram, "rb") as image:
                    self.assertEqual(image.read(), IMAGE)
                self.assertEqual(sorted(os.listdir(run.folder)), ["data.dta", "ram.dat", "sedma-console"])

    def test_as_root(self):
        if os.geteuid() != 0:
            self.skipTest("not root")
        self.check_ways_out([])

    def test_as_a_user(self):
        self.check_ways_out(AS_NOBODY if os.geteuid() == 0 else [])

    def test_unreadable_but_writable_as_a_user(self):
        """The game plays with an empty memory; the player's is left as it is."""
        self.check_ways_out(AS_NOBODY if os.geteuid() == 0 else [], mode=0o222)


if __name__ == "__main__":
    BINARY, DATA = (os.path.abspath(path) for path in sys.argv[1:3])
    pty_test.BINARY, pty_test.DATA = BINARY, DATA
    unittest.main(argv=sys.argv[:1], verbosity=2)
