"""Script mode of sedma-console.exe under Wine: the golden match against its
transcript, and games of random key scripts against the Linux build's
sedma-console with the same keys, seed and time (the same transcript and exit
status). The Windows program runs from the portable zip, unpacked: the
programs with the data files beside them."""
import os
import random
import re
import shutil
import subprocess
import sys
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "model"))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
sys.dont_write_bytecode = True
from check_script_mode import make_script  # noqa: E402
from programbeside import program_beside  # noqa: E402

GOLDEN = os.path.join(HERE, "..", "program", "golden")
COMPARED_SEEDS = (1, 2, 3, 4, 5, 6)
PORTABLE_FILES = ("sedma.exe", "sedma-console.exe", "sedma-sounds.exe", "data.dta", "sounds.dat", "czech.obt")


class ScriptRunner:
    """The Windows program in the unpacked portable copy, and the Linux one in
    a folder of its own beside the same data.dta."""

    def __init__(self, desktop, portable_zip, linux_console, data, folder):
        self.desktop = desktop
        with zipfile.ZipFile(portable_zip) as portable:
            portable.extractall(folder)
        self.windows = os.path.join(folder, "sedma")
        self.linux = os.path.join(folder, "linux")
        os.makedirs(self.linux)
        shutil.copy(data, os.path.join(self.linux, "data.dta"))
        self.linux_console = program_beside(linux_console, self.linux)

    def windows_run(self, keys, seed, time_text):
        with open(os.path.join(self.windows, "keys.txt"), "w", encoding="utf-8") as out:
            out.write(keys)
        result = self.desktop.run("sedma-console.exe", "--script", "keys.txt", "--seed", str(seed), "--time",
                                  time_text, "--screen", cwd=self.windows, timeout=300, stdin=subprocess.DEVNULL)
        return result.stdout, result.returncode

    def linux_run(self, keys, seed, time_text):
        with open(os.path.join(self.linux, "keys.txt"), "w", encoding="utf-8") as out:
            out.write(keys)
        result = subprocess.run([self.linux_console, "--script", "keys.txt", "--seed", str(seed), "--time", time_text,
                                 "--screen"], cwd=self.linux, capture_output=True, env=dict(os.environ, LC_ALL="C"),
                                timeout=300, stdin=subprocess.DEVNULL)
        return result.stdout, result.returncode


def portable_copy(runner):
    """The zip holds one folder with the programs and the data files side by side."""
    missing = [name for name in PORTABLE_FILES if not os.path.isfile(os.path.join(runner.windows, name))]
    if missing:
        raise AssertionError("the portable copy lacks " + ", ".join(missing))
    if os.path.exists(os.path.join(runner.windows, "data")):
        raise AssertionError("the portable copy has a data folder: its data files belong beside the programs")
    return "sedma\\ holds " + ", ".join(PORTABLE_FILES) + " side by side"


def line_ends(output):
    return "CRLF" if b"\r\n" in output else "LF"


def first_difference(expected, actual):
    for number, (want, got) in enumerate(zip(expected, actual), 1):
        if want != got:
            return f"line {number}: {got!r}, expected {want!r}"
    return f"{len(actual)} lines, expected {len(expected)}"


def golden_match(runner):
    player = open(os.path.join(GOLDEN, "check-golden.sh"), encoding="utf-8").read()
    seed = int(re.search(r"--seed (\d+)", player).group(1))
    time_text = re.search(r"--time (\d\d:\d\d:\d\d)", player).group(1)
    keys = open(os.path.join(GOLDEN, "match.keys"), encoding="utf-8").read()
    expected = open(os.path.join(GOLDEN, "match.golden"), encoding="utf-8").read().splitlines()
    output, status = runner.windows_run(keys, seed, time_text)
    actual = output.decode("utf-8", "replace").splitlines() + [f"exit {status}"]
    if actual != expected:
        raise AssertionError("the golden match differs: " + first_difference(expected, actual))
    return f"{len(expected)} lines as in match.golden (output with {line_ends(output)} line ends)"


def same_as_linux(runner):
    compared = []
    for seed in COMPARED_SEEDS:
        rng = random.Random(seed)
        keys = make_script(rng)
        time_text = "%02d:%02d:%02d" % (rng.randrange(24), rng.randrange(60), rng.randrange(60))
        windows_output, windows_status = runner.windows_run(keys, seed, time_text)
        linux_output, linux_status = runner.linux_run(keys, seed, time_text)
        windows_lines = windows_output.decode("utf-8", "replace").splitlines()
        linux_lines = linux_output.decode("utf-8", "replace").splitlines()
        if (windows_lines, windows_status) != (linux_lines, linux_status):
            difference = first_difference(linux_lines + [f"exit {linux_status}"],
                                          windows_lines + [f"exit {windows_status}"])
            raise AssertionError(f"seed {seed}, time {time_text}, {keys.count(chr(10))} keys: {difference}")
        compared.append(f"{seed}: {len(linux_lines)} lines, exit {linux_status}")
    return "the same transcripts for seeds " + "; ".join(compared)


def make_runner(desktop, portable_zip, linux_console, data):
    return ScriptRunner(desktop, portable_zip, linux_console, data, tempfile.mkdtemp(dir=desktop.folder))
