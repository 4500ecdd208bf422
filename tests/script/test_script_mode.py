"""Script mode of sedma-console as tools drive it: key entries, events, screen
dump and exit statuses. Usage: test_script_mode.py CONSOLE DATA_FILE"""
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.dont_write_bytecode = True
from programbeside import program_beside  # noqa: E402

CONSOLE = DATA = None


class ScriptMode(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp(prefix="sedma-script-")
        shutil.copy(DATA, os.path.join(self.dir, "data.dta"))
        self.console = program_beside(CONSOLE, self.dir)

    def tearDown(self):
        shutil.rmtree(self.dir)

    def run_script(self, keys, *options, data=True):
        if not data and os.path.exists(os.path.join(self.dir, "data.dta")):
            os.remove(os.path.join(self.dir, "data.dta"))
        path = os.path.join(self.dir, "keys")
        with open(path, "wb") as f:
            f.write(keys.encode("utf-8"))
        env = dict(os.environ, LC_ALL="C")
        result = subprocess.run([self.console, "--script", path, "--seed", "7", "--time", "10:00:00", *options],
                                cwd=self.dir, capture_output=True, env=env, timeout=60)
        return result.returncode, result.stdout.decode("utf-8").splitlines(), result.stderr.decode("utf-8")

    def prints(self, lines):
        return [line.split("\t", 2)[2] for line in lines if line.startswith("print\t")]

    def test_a_whole_run_ends_with_ready_and_touches_no_files(self):
        status, lines, _ = self.run_script("a\nEsc\n")
        self.assertEqual(status, 0)
        self.assertEqual(lines[:4], ["poke\t50790\t6", "poke\t50791\t1", "poke\t50730\t1", "poke\t51254\t0"])
        self.assertEqual(lines[-1], "print\t0\thotovo")
        self.assertEqual(lines[-5:-1], ["poke\t50790\t130", "poke\t50791\t208", "poke\t50730\t0", "poke\t51254\t1"])
        self.assertEqual(sorted(os.listdir(self.dir)), ["data.dta", "keys", "sedma-console"])

    def test_ready_follows_the_language(self):
        status, lines, _ = self.run_script("a\nEsc\n", "--language", "2000")
        self.assertEqual((status, lines[-1]), (0, "print\t0\tready"))

    def test_used_up_script_stops_at_once_and_still_dumps_the_screen(self):
        status, lines, _ = self.run_script("a\n", "--screen")
        self.assertEqual(status, 3)
        self.assertNotIn("print\t0\thotovo", lines)
        screen = [line for line in lines if line.startswith("screen\t")]
        self.assertEqual(len(screen), 24)
        self.assertEqual(screen[0], "screen\t0\t" + "želám dobrý ďeň".ljust(80))
        self.assertEqual(lines[-1].split("\t")[0], "cursor")

    def test_missing_data_file(self):
        # Without data.dta beside it the program counts as installed and looks
        # in its prefix's share/sedma, which it names in full.
        expected = os.path.join(os.path.dirname(self.dir), "share", "sedma", "data.dta")
        for language, message in (("1000", "Nelze nalézt soubor " + expected),
                                  ("2000", "Can't find the file " + expected)):
            status, lines, err = self.run_script("a\n", "--language", language, data=False)
            self.assertEqual(status, 2)
            self.assertEqual(err.strip(), message)
            self.assertEqual(len(lines), 4)  # only the start values of the cells

    def test_a_number_item_that_does_not_convert(self):
        with open(os.path.join(self.dir, "data.dta"), "rb") as f:
            data = f.read()
        with open(os.path.join(self.dir, "data.dta"), "wb") as f:
            f.write(data.replace(b"\r\n4\r\n", b"\r\nx4\r\n", 1))
        status, _, err = self.run_script("a\n")
        self.assertEqual(status, 1)
        # The conversion error, with the file and the item it comes from.
        self.assertEqual(err.strip(), os.path.join(self.dir, "data.dta") +
                         ": položka 54 není číslo ('x4' is not a valid floating point value)")

    def test_bad_script_lines(self):
        for line in ("ab", "#256", "#-1", "idle", "idle x", "idle 10000001", "idle 18446744073709551616",
                     "Shift+F7", "日"):
            status, lines, err = self.run_script("a\n" + line + "\n")
            self.assertEqual(status, 64, line)
            self.assertEqual(lines, [], line)
            self.assertIn("line 2", err, line)

    def test_a_script_that_cannot_be_read(self):
        folder = os.path.join(self.dir, "folder")
        os.mkdir(folder)
        for path in (os.path.join(self.dir, "missing"), folder):
            result = subprocess.run([self.console, "--script", path], cwd=self.dir, capture_output=True,
                                    timeout=60)
            self.assertEqual(result.returncode, 64, path)
            self.assertEqual(result.stdout, b"", path)
            self.assertTrue(result.stderr.decode().startswith("sedma-console: key script: cannot "), path)
            self.assertIn(path, result.stderr.decode())

    def test_idle_takes_up_to_ten_million_polls(self):
        status, lines, err = self.run_script("a\nidle 10000000\nEsc\n")
        self.assertEqual((status, err), (0, ""))
        self.assertEqual(lines[-1], "print\t0\thotovo")

    def test_entries_names_codes_blank_lines_and_carriage_returns(self):
        # "#98" is "b"; "B" is an unknown key; Space asks for a hint; blank
        # lines and a trailing CR change nothing.
        keys = "a\r\n\n#98\r\nB\nSpace\nEsc\n"
        status, lines, _ = self.run_script(keys)
        self.assertEqual(status, 0)
        prints = self.prints(lines)
        self.assertIn("ja mám", prints)
        self.assertIn("pre zoznam kláves napíš otáznik.", prints)
        self.assertIn("šípkami", prints)

    def test_idle_polls_count_toward_the_reminder(self):
        # The 201st poll of a turn brings the reminder and drops its key; one
        # poll earlier the key is answered.
        def prints_after(idle):
            _, lines, _ = self.run_script("a\nidle %d\n?\nEsc\n" % idle)
            return self.prints(lines)
        answered = prints_after(199)
        dropped = prints_after(200)
        self.assertIn("otáznik; prehlad kódou.", answered)
        self.assertNotIn("pre zoznam kláves napíš otáznik.", answered)
        self.assertNotIn("otáznik; prehlad kódou.", dropped)
        self.assertIn("pre zoznam kláves napíš otáznik.", dropped)

    def test_clicks_except_the_polls(self):
        _, lines, _ = self.run_script("a\nEsc\n")
        clicks = {line for line in lines if line.startswith("click")}
        self.assertEqual(clicks, {"click\t19", "click\t13"})


if __name__ == "__main__":
    CONSOLE, DATA = sys.argv[1], sys.argv[2]
    unittest.main(argv=sys.argv[:1])
