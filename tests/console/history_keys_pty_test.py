#!/usr/bin/env python3
"""The history keys of sedma-console in a pseudo-terminal, beside a private
speech service whose log says what was spoken: Ctrl+R and Ctrl+Page Up/Down
as terminals send them say the texts again, the game never sees them, and
the game's list of keys ("?") is followed by a line of them.

Usage (beside with-speech-dispatcher.sh): history_keys_pty_test.py SEDMA_CONSOLE DATA_DTA
"""
import os
import re
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.dont_write_bytecode = True
import interactive_pty_test as pty  # noqa: E402
from speechlog import quiet, texts_queued  # noqa: E402

OLDEST = "Začátek historie"
NEWEST = "Konec historie"
OWN_LINE = "Ctrl+R zopakuje poslední text, Ctrl+Page Up a Ctrl+Page Down řeknou text před ním a za ním."


class HistoryKeysTest(unittest.TestCase):
    def say(self, s, key):
        """Sends the key's bytes; returns what was spoken after them and
        checks that the game printed nothing in answer."""
        mark = len(quiet(0.5))
        printed = len(s.output)
        s.send(key)
        give_up = time.monotonic() + pty.HANG_GUARD_SECONDS
        while len(texts_queued()) == mark and time.monotonic() < give_up:
            time.sleep(0.1)
        said = quiet(0.8)[mark:]
        while s.read_some(0.2):
            pass
        self.assertEqual(s.output[printed:], b"", f"the game answered {key!r}")
        return said

    def test_the_history_keys_say_again_and_the_game_never_sees_them(self):
        pty.QUIET = ["--speech-dispatcher", "--no-sounds"]
        s = pty.Session()
        self.addCleanup(s.close)
        s.expect("vieš, čo máš robiť")
        s.answer_and_deal()
        s.expect("pre zoznam kláves")
        quiet(1.5)
        s.send(b"\x1b[1;2D")  # Shift+Left: the first card
        card = s.expect(r"(?m)^" + pty.CARD_NAME + r"\r*$").group(1)
        said = quiet(1.0)
        self.assertEqual(said[-1], card)

        self.assertEqual(self.say(s, b"\x12"), [card])  # Ctrl+R
        self.assertEqual(self.say(s, b"\x1b[5;5~"), [said[-2]])  # Ctrl+Page Up, xterm
        self.assertEqual(self.say(s, b"\x1b[6^"), [card])  # Ctrl+Page Down, rxvt
        self.assertEqual(self.say(s, b"\x1b[6;5~"), [NEWEST])

        # The game's list of keys, then the terminal's own line, spoken too
        # (the list takes a minute to say).
        pty.HANG_GUARD_SECONDS = 150
        s.send(b"?")
        s.expect("príkaz ahoj; ukončeňie programu.")
        s.expect(re.escape(OWN_LINE))
        quiet(1.0)
        self.assertIn(OWN_LINE, texts_queued())

        s.send(b"\x1b")
        s.expect("hotovo")
        self.assertEqual(s.finish(), 0, s.text())


if __name__ == "__main__":
    pty.BINARY, pty.DATA = (os.path.abspath(path) for path in sys.argv[1:3])
    unittest.main(argv=sys.argv[:1], verbosity=2)
