"""scripts/run.sh as a player starts it: which program it starts, with which
arguments, and what it says, at a desktop (X11 or Wayland) and without one.
The script runs in a tree of its own where the package set-up, cmake and the
two programs are stand-ins that note how they were called.
Usage: run_script_test.py RUN_SH"""
import os
import shutil
import stat
import subprocess
import sys
import tempfile
import unittest

RUN_SH = None

# A stand-in program: its name and arguments, one a line, in called.txt.
STAND_IN = """#!/bin/sh
{ echo "$(basename "$0")"; for argument in "$@"; do echo "$argument"; done; } > "$CALLED"
"""


def write_program(path, text):
    with open(path, "w") as out:
        out.write(text)
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)


class RunScript(unittest.TestCase):
    def setUp(self):
        self.tree = tempfile.mkdtemp(prefix="sedma-run-sh-")
        for folder in ("scripts", "build/run", "bin"):
            os.makedirs(os.path.join(self.tree, folder))
        shutil.copy(RUN_SH, os.path.join(self.tree, "scripts", "run.sh"))
        write_program(os.path.join(self.tree, "scripts", "setup-packages.sh"), "#!/bin/sh\n")
        write_program(os.path.join(self.tree, "bin", "cmake"), "#!/bin/sh\n")
        for program in ("sedma", "sedma-console"):
            write_program(os.path.join(self.tree, "build", "run", program), STAND_IN)
        self.called = os.path.join(self.tree, "called.txt")

    def tearDown(self):
        shutil.rmtree(self.tree)

    def run_script(self, arguments, display):
        env = {name: value for name, value in os.environ.items() if name not in ("DISPLAY", "WAYLAND_DISPLAY")}
        if os.path.exists(self.called):
            os.remove(self.called)
        env.update(display, CALLED=self.called, PATH=os.path.join(self.tree, "bin") + os.pathsep + env["PATH"])
        result = subprocess.run([os.path.join(self.tree, "scripts", "run.sh"), *arguments], env=env,
                                capture_output=True, text=True, timeout=60)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(self.called) as called:
            return called.read().splitlines(), result.stderr

    def test_each_start(self):
        x11, wayland, none = {"DISPLAY": ":5"}, {"WAYLAND_DISPLAY": "wayland-1"}, {}
        notice = ("scripts/run.sh: --language en: options of the terminal game sedma-console, which starts here "
                  "with them; the window takes none (scripts/run.sh alone opens it)\n")
        cases = [
            # (display, arguments, the program and its arguments, what is said)
            (x11, [], ["sedma"], ""),
            (wayland, [], ["sedma"], ""),
            (x11, ["--language", "en"], ["sedma-console", "--language", "en"], notice),
            (wayland, ["--language", "en"], ["sedma-console", "--language", "en"], notice),
            (none, [], ["sedma-console"], ""),
            (none, ["--language", "en"], ["sedma-console", "--language", "en"], ""),
            # An argument with a space reaches the program whole.
            (none, ["--voice", "Czech voice"], ["sedma-console", "--voice", "Czech voice"], ""),
        ]
        for display, arguments, started, said in cases:
            with self.subTest(display=display, arguments=arguments):
                self.assertEqual(self.run_script(arguments, display), (started, said))


if __name__ == "__main__":
    RUN_SH = os.path.abspath(sys.argv.pop(1))
    unittest.main()
