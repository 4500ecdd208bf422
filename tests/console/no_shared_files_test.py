#!/usr/bin/env python3
"""Neither program writes a file in a folder that other users can write, such
as /tmp: another user who plants a link at a name the program could use there
(its process id is easy to guess) must find the link's target unchanged, and a
run killed at once leaves nothing behind.

Usage: no_shared_files_test.py SEDMA_CONSOLE SEDMA DATA_DTA SOUNDS_DAT CZECH_OBT
"""
import os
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
# Both programs set up their audio libraries in their first steps: a file
# would have shown by then.
RUNNING_SECONDS = 2.0
# Names a program could take in a shared folder, {pid} its process id.
PLANTED_NAMES = ["sedma-openal-{pid}.conf", "sedma-{pid}.conf", "sedma-{pid}", "alsoft-{pid}.conf"]
# The wrapper plants the links at its own process id, then becomes the program.
PLANT_THEN_RUN = ('for name in "$@"; do [ "$name" = -- ] && break; '
                  'for folder in "$TMPDIR" /tmp; do '
                  'ln -s "$TARGET" "$folder/$(printf "$name" | sed "s/{pid}/$$/")"; done; shift; done; '
                  'shift; exec "$@"')


class NoSharedFiles(unittest.TestCase):
    def fresh_folder(self, binary):
        """A folder with the program beside its data files, a world-writable
        folder in it to stand for /tmp, and a file of the player's."""
        self.folder = tempfile.mkdtemp(prefix="sedma-shared-")
        self.addCleanup(shutil.rmtree, self.folder, True)
        for source in (DATA, SOUNDS, BRAILLE):
            shutil.copy(source, self.folder)
        self.shared = os.path.join(self.folder, "shared")
        os.mkdir(self.shared)
        os.chmod(self.shared, 0o1777)
        self.target = os.path.join(self.folder, "players-own-file")
        with open(self.target, "w", encoding="utf-8") as own:
            own.write("the player's own words\n")
        return program_beside(binary, self.folder)

    def run_and_kill(self, binary, extra_env, planted_names):
        """Runs the program behind the wrapper that plants the links, kills
        it, and returns its process id."""
        program = self.fresh_folder(binary)
        # The player's own runtime folder, as a desktop session gives one: the
        # libraries beneath (the sound server's client, Qt) keep their own
        # things there rather than in TMPDIR.
        runtime = os.path.join(self.folder, "run")
        os.mkdir(runtime, 0o700)
        env = dict(os.environ, LC_ALL="C.UTF-8", ALSOFT_DRIVERS="null", HOME=os.path.join(self.folder, "home"),
                   XDG_RUNTIME_DIR=runtime, TMPDIR=self.shared, TARGET=self.target, **extra_env)
        process = subprocess.Popen(["sh", "-c", PLANT_THEN_RUN, "sh", *planted_names, "--", program], env=env,
                                   stdin=subprocess.PIPE, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   cwd=self.folder, start_new_session=True)
        self.addCleanup(self.remove_planted, process.pid)
        # Killed as soon as anything of its own shows in the shared folder, as
        # a run killed in its start-up would be; otherwise once it has started.
        planted = {name.format(pid=process.pid) for name in planted_names}
        give_up = time.monotonic() + RUNNING_SECONDS
        while time.monotonic() < give_up and not set(os.listdir(self.shared)) - planted:
            time.sleep(0.002)
        self.assertIsNone(process.poll(), "the program ended before it was killed")
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()
        return process.pid

    def remove_planted(self, pid):
        for name in PLANTED_NAMES:
            path = os.path.join("/tmp", name.format(pid=pid))
            if os.path.islink(path):
                os.remove(path)

    def assert_nothing_written(self, pid, planted_names):
        with open(self.target, encoding="utf-8") as own:
            self.assertEqual(own.read(), "the player's own words\n", "a planted link's target was written")
        planted = {name.format(pid=pid) for name in planted_names}
        self.assertEqual(set(os.listdir(self.shared)) - planted, set(), "left in the shared folder")
        left_in_tmp = [name for name in os.listdir("/tmp") if str(pid) in name and name not in planted]
        self.assertEqual(left_in_tmp, [], "left in /tmp")
        for name in planted:
            self.assertEqual(os.readlink(os.path.join(self.shared, name)), self.target)

    def test_both_programs(self):
        for binary, extra_env in ((CONSOLE, {}), (WINDOW, {"QT_QPA_PLATFORM": "offscreen"})):
            for planted_names in (PLANTED_NAMES, []):
                with self.subTest(os.path.basename(binary), planted=bool(planted_names)):
                    pid = self.run_and_kill(binary, extra_env, planted_names)
                    self.assert_nothing_written(pid, planted_names)


if __name__ == "__main__":
    CONSOLE, WINDOW, DATA, SOUNDS, BRAILLE = (os.path.abspath(path) for path in sys.argv[1:6])
    unittest.main(argv=sys.argv[:1], verbosity=2)
