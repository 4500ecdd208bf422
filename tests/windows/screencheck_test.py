"""The screen check on drawn screens: glyphs of many widths set in cells of one
pitch pass, the same glyphs set one after another (as a proportional font
sets them) fail, and so does a fixed-pitch screen too small for 80 columns by
24 lines or far larger than them. Usage: screencheck_test.py"""
import os
import random
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import screencheck  # noqa: E402

WHITE, BLACK, GREY = (255, 255, 255), (0, 0, 0), (240, 240, 240)


class DrawnScreen:
    """A window: a grey frame around a white text area with lines of
    rectangular glyphs, read as a screenshot is."""

    def __init__(self, width, height, lines, pitch, line_pitch, fixed):
        self.width, self.height = width, height
        self.ink = set()
        rng = random.Random(5)
        for row in range(lines):
            x = 8.0
            for _ in range(rng.randint(15, 60)):
                glyph = rng.randint(1, 6) if fixed else rng.randint(2, 9)
                if rng.random() < 0.15:  # a blank between words
                    x += pitch if fixed else 4
                    continue
                # A fixed-pitch glyph starts its cell (past a bearing of one
                # pixel); a proportional one starts where the last ended.
                start = int(x) + 1
                for px in range(start, start + glyph):
                    for py in range(row * line_pitch + 6, row * line_pitch + line_pitch - 4):
                        self.ink.add((px, 30 + py))
                x += pitch if fixed else glyph + 2
        self.area = (2, 30, width - 4, height - 60)

    def pixel(self, x, y):
        left, top, width, height = self.area
        if not (left <= x < left + width and top <= y < top + height):
            return GREY
        return BLACK if (x, y) in self.ink else WHITE


class ScreenCheck(unittest.TestCase):
    def check(self, width, height, fixed, pitch=9.63, line_pitch=18):
        shot = DrawnScreen(width, height, 10, pitch, line_pitch, fixed)
        return screencheck.analyse(shot, (0, 0, width, height))

    def test_screens(self):
        # 80 columns of 9.63 px are 770 px; 24 lines of 18 px are 432 px.
        cases = [
            ("fixed pitch, fitted", 800, 500, True, True, "glyph pitch 9.6"),
            ("fixed pitch, fitted to the width only", 800, 700, True, True, "line pitch 18.0"),
            ("proportional", 800, 500, False, False, "no one pitch"),
            ("fixed pitch, too narrow", 700, 500, True, False, "less than 80 columns"),
            ("fixed pitch, too low", 800, 440, True, False, "less than 80 columns by 24 lines"),
            ("fixed pitch, far too large", 1000, 700, True, False, "not fitted"),
        ]
        for name, width, height, fixed, passes, words in cases:
            with self.subTest(name):
                passed, reason = self.check(width, height, fixed)
                self.assertEqual(passed, passes, reason)
                self.assertIn(words, reason)

    def test_too_little_text_is_no_pass(self):
        shot = DrawnScreen(800, 500, 1, 9.63, 18, True)
        passed, reason = screencheck.analyse(shot, (0, 0, 800, 500))
        self.assertFalse(passed)
        self.assertIn("too little text", reason)


if __name__ == "__main__":
    unittest.main()
