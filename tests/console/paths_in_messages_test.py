#!/usr/bin/env python3
"""Every message of sedma-console that names one of the player's files, with
the files in a folder whose name has Czech letters (and letters the device's
code page lacks): stderr holds the path as it is on the disk.

Usage: paths_in_messages_test.py SEDMA_CONSOLE DATA_DTA SOUNDS_DAT
"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.dont_write_bytecode = True
from programbeside import program_beside  # noqa: E402

BINARY = DATA = SOUNDS = None
HANG_GUARD_SECONDS = 60
FOLDERS = ["jiří-test", "jiří-тест"]
# Root reads any file; without that override a file's permissions count.
WITHOUT_OVERRIDE = ["setpriv", "--bounding-set=-dac_override,-dac_read_search", "--"] if os.geteuid() == 0 else []
QUIET = ["--no-speech", "--no-sounds"]


def ram_read_only(folder):
    ram = os.path.join(folder, "ram.dat")
    with open(ram, "wb") as image:
        image.write(bytes(65536))
    os.chmod(ram, 0o444)


def folder_in_place(name):
    def arrange(folder):
        if os.path.exists(os.path.join(folder, name)):
            os.remove(os.path.join(folder, name))
        os.mkdir(os.path.join(folder, name))
    return arrange


def unreadable(name):
    return lambda folder: os.chmod(os.path.join(folder, name), 0)


def remove(name):
    return lambda folder: os.remove(os.path.join(folder, name))


def cut_to(name, size):
    return lambda folder: os.truncate(os.path.join(folder, name), size)


def number_spoiled(folder):
    """data.dta with a letter where the program reads its 55th item, a number."""
    path = os.path.join(folder, "data.dta")
    with open(path, "rb") as data:
        lines = data.read().split(b"\r\n")
    # The last three items are the numbers, each on a line of its own.
    numbers = [i for i, line in enumerate(lines) if line.strip()][-3:]
    lines[numbers[1]] = b"x"
    with open(path, "wb") as data:
        data.write(b"\r\n".join(lines))


def not_a_file_of_its_kind(name):
    def arrange(folder):
        with open(os.path.join(folder, name), "wb") as spoiled:
            spoiled.write(os.urandom(3000))
    return arrange


# name, how the folder is spoiled, options, runs as an account that
# permissions stop, what stderr holds ({bin} the program's folder, {prefix}
# the one above it), exit status
CASES = [
    ("ram.dat read-only at the end", ram_read_only, QUIET, False, "sedma-console: {bin}/ram.dat: přístup odepřen", 1),
    ("ram.dat cannot be read", folder_in_place("ram.dat"), QUIET, False, "{bin}/ram.dat: je to složka, ne soubor", 1),
    ("sounds.dat missing", remove("sounds.dat"), ["--no-speech"], False, "Nelze nalézt soubor {bin}/sounds.dat", 2),
    ("sounds.dat cannot be read", unreadable("sounds.dat"), ["--no-speech"], True,
     "sedma-console: cannot read {bin}/sounds.dat: Permission denied", 1),
    ("data.dta cannot be read", unreadable("data.dta"), QUIET, True, "{bin}/data.dta: přístup odepřen", 1),
    # A damaged data.dta: the item the program could not read, by its number.
    ("data.dta cut short", cut_to("data.dta", 300), QUIET, False,
     "{bin}/data.dta: položka 54: soubor zde končí ('' is not a valid floating point value)", 1),
    ("data.dta empty", cut_to("data.dta", 0), QUIET, False,
     "{bin}/data.dta: položka 54: soubor zde končí ('' is not a valid floating point value)", 1),
    ("data.dta with a letter for a number", number_spoiled, ["--language", "en", *QUIET], False,
     "{bin}/data.dta: item 55 is not a number ('x' is not a valid floating point value)", 1),
    ("sounds.dat cut short", cut_to("sounds.dat", 500), ["--no-speech"], False,
     "sedma-console: {bin}/sounds.dat is damaged at byte 12: the wave count exceeds the file", 1),
    ("sounds.dat of another kind", not_a_file_of_its_kind("sounds.dat"), ["--no-speech"], False,
     "sedma-console: {bin}/sounds.dat is damaged at byte 8: this is not a sounds.dat file", 1),
    # Without data.dta beside it the program counts as installed and names
    # where it looked: its prefix's share/sedma.
    ("data.dta missing", remove("data.dta"), QUIET, False, "Nelze nalézt soubor {prefix}/share/sedma/data.dta", 2),
]
# The same messages of script mode, which reads only data.dta.
SCRIPT_CASES = [case for case in CASES if case[0].startswith("data.dta")]


class PathsInMessages(unittest.TestCase):
    def run_in(self, folder_name, spoil, options, without_override):
        """Runs the game, in a folder of that name beside its files, until
        its input ends; returns the folder, the exit status and stderr."""
        top = tempfile.mkdtemp(prefix="sedma-paths-")
        self.addCleanup(shutil.rmtree, top, True)
        folder = os.path.join(top, folder_name)
        # In bin/ of it, the way an installed copy lies in its prefix.
        os.makedirs(os.path.join(folder, "bin"))
        shutil.copy(DATA, os.path.join(folder, "bin", "data.dta"))
        shutil.copy(SOUNDS, os.path.join(folder, "bin", "sounds.dat"))
        program = program_beside(BINARY, os.path.join(folder, "bin"))
        spoil(os.path.join(folder, "bin"))
        env = dict(os.environ, LC_ALL="C.UTF-8", ALSOFT_DRIVERS="null", HOME=os.path.join(top, "home"))
        for name in ("XDG_CONFIG_HOME", "XDG_DATA_HOME"):
            env.pop(name, None)
        result = subprocess.run([*(WITHOUT_OVERRIDE if without_override else []), program, *options],
                                stdin=subprocess.DEVNULL, capture_output=True, cwd="/", env=env,
                                timeout=HANG_GUARD_SECONDS)
        return folder, result.returncode, result.stderr.decode("utf-8")

    def check(self, cases, script):
        for name, spoil, options, without_override, expected, status in cases:
            for folder_name in FOLDERS:
                with self.subTest(name, folder=folder_name):
                    run_options = ["--script", "-", *options] if script else options
                    folder, got_status, err = self.run_in(folder_name, spoil, run_options, without_override)
                    # Said once.
                    self.assertEqual(err.count(expected.format(bin=os.path.join(folder, "bin"), prefix=folder)), 1,
                                     err)
                    self.assertEqual(got_status, status, err)

    def test_interactive(self):
        self.check(CASES, script=False)

    def test_script_mode(self):
        self.check(SCRIPT_CASES, script=True)


if __name__ == "__main__":
    BINARY, DATA, SOUNDS = (os.path.abspath(path) for path in sys.argv[1:4])
    unittest.main(argv=sys.argv[:1], verbosity=2)
