#!/usr/bin/env python3
"""Differential check of sedma-console's script mode against sedma_model.py.

Generates random key scripts, seeds and times of day, runs

    sedma-console --script KEYS --seed N --time HH:MM:SS --screen

in a folder holding data.dta, runs the model on the same input and compares
stdout line by line and the exit status. Most runs use the given data.dta;
some use variants of it (other needs and comment levels, long texts, damaged
files) and every 50th run has no data.dta at all.

    check_script_mode.py SEDMA_CONSOLE DATA_DTA [--count N] [--base-seed S]

The default count suits CI; a deeper local search is e.g. --count 5000
(add --jobs to use more cores). The first difference is printed with its
seed, time and script, and the exit status is then 1.
"""

import argparse
import concurrent.futures
import os
import random
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.dont_write_bytecode = True
import sedma_model  # noqa: E402
from programbeside import program_beside  # noqa: E402

QUERY_KEYS = ["p", "n", "b", "h", "m", "t", "v", "g", "k", "Space", "?", "F7", "Up", "Down"]
UNKNOWN_KEYS = ["A", "B", "P", "x", "z", "1", "Ctrl+Left", "Ctrl+Right", "Shift+Up", "Shift+Down",
                "#0", "#200", "#9", "ž"]


def idle_entry(rng):
    roll = rng.random()
    if roll < 0.45:
        return "idle %d" % rng.randint(1, 20)
    if roll < 0.6:
        # a key right after these polls arrives together with a reminder
        return "idle %d" % rng.choice([199, 200, 201, 401, 402])
    return "idle %d" % rng.randint(150, 650)


def play_run(rng, length):
    """Mostly plays cards; moves the selection so refused cards do not stall a game."""
    keys = []
    for _ in range(length):
        roll = rng.random()
        if roll < 0.55:
            keys.append(rng.choice(["Enter", "F8"]))
        elif roll < 0.72:
            keys.append("Left")
        elif roll < 0.82:
            keys.append("Right")
        elif roll < 0.92:
            keys.append(rng.choice(["F6", "Backspace"]))
        else:
            keys.append(rng.choice(["Shift+Left", "Shift+Right"]))
    return keys


def make_script(rng):
    keys = []
    while rng.random() < 0.3:
        # not an answer to the question
        keys.append(rng.choice(["A", "N", "x", "Enter", idle_entry(rng)]))
    keys.append("a" if rng.random() < 0.7 else "n")
    budget = rng.choice([20, 80, 300, 600, 1200, 1200, 3000])
    while len(keys) < budget:
        roll = rng.random()
        if roll < 0.55:
            keys.extend(play_run(rng, rng.randint(5, 80)))
        elif roll < 0.75:
            keys.extend(rng.choice(QUERY_KEYS) for _ in range(rng.randint(1, 6)))
        elif roll < 0.83:
            keys.append(idle_entry(rng))
        elif roll < 0.9:
            keys.append(rng.choice(["Shift+F6", "Shift+Backspace"]))
        else:
            keys.append(rng.choice(UNKNOWN_KEYS))
    if rng.random() < 0.85:
        keys.append("Esc")
    return "\n".join(keys) + "\n"


class SharpPlayer(sedma_model.Device):
    """Writes a key script while the model plays: it peeks at the computer's
    hand and mostly plays so that the computer takes nothing, which makes
    total defeats (goals) of the computer common; now and then it slips."""

    def __init__(self, rng, games, *args):
        super().__init__([], *args)
        self.rng = rng
        self.games = games
        self.skill = rng.uniform(0.6, 1.0)
        self.script = []
        self.planned = []

    def inkey(self):
        key = self.choose()
        if key is None:
            self.script.append("idle 1")
            return None
        self.script.append(key)
        return sedma_model.parse_key_script(key)[0][1]

    def choose(self):
        game = self.game
        if self.phase == "question":
            return "a"
        if self.phase == "shuffle":
            return None if self.rng.random() < 0.6 else "x"
        if self.planned:
            return self.planned.pop(0)
        if game.game_number > self.games:
            return "Esc"
        if self.rng.random() > self.skill:
            return self.rng.choice(["Enter", "Left", "Right", "F6", "b", "v", "Space", "idle"]
                                   ).replace("idle", "") or None
        hand = game.user_hand[1:game.user_hand_count + 1]
        theirs = game.computer_hand[1:game.computer_hand_count + 1]
        count = game.table_count
        first = game.table[1]
        if count == 0:
            safe = [rank for rank in hand if rank != 1 and rank not in theirs
                    and not (rank in (4, 8) and 1 in theirs)]
            wanted = safe or [rank for rank in hand if rank != 1] or hand
        elif count % 2:
            wanted = [rank for rank in hand if rank == first] or [rank for rank in hand if rank == 1]
            wanted = wanted or [rank for rank in hand if rank not in (4, 8)] or hand
        else:
            wanted = [rank for rank in hand if rank == first] or [rank for rank in hand if rank == 1]
            if not wanted:
                return "F6"
        position = hand.index(self.rng.choice(wanted)) + 1
        self.planned = ["Right"] * (position - 1) + ["Enter"]
        return "Shift+Left"


def sharp_script(rng, seed, time_text, data):
    player = SharpPlayer(rng, rng.randint(3, 40), seed, time_text, data)
    sedma_model.run_script([], seed, time_text, data, lambda *args: player)
    return "\n".join(player.script) + "\n"


def data_texts(data_bytes):
    reader = sedma_model.Device([], 0, "00:00:00", data_bytes)
    return [reader.readstring() for _ in range(53)]


def write_data(texts, numbers, rng, stretch):
    """A data file with the given items; stretched texts run past the line end."""
    out = []
    for number, text in enumerate(texts, 1):
        last = number == len(texts)
        if stretch:
            roll = rng.random()
            if roll < 0.1:
                text = ""
            elif roll < 0.7:
                text = (text + " ") * rng.randint(1, 6)
        if rng.random() < 0.5:
            # commas inside quotes are dropped by the reader
            if stretch and len(text) > 3 and rng.random() < 0.5:
                cut = rng.randrange(len(text))
                text = text[:cut] + "," + text[cut:]
            # the character after the closing quote is skipped: after the last
            # text that is the carriage return before the numbers
            out.append(('"%s"\r\n' if last else '"%s",\r\n') % text)
        else:
            # a number ends its line, so the last text ends on the line before
            out.append(("%s," if last else "%s,\r\n") % text)
    written = [str(number) for number in numbers]
    if stretch:
        # blanks, tabs and leading zeros are dropped from a number; a comma ends it
        written = [rng.choice(["", " ", "\t", "0", "0 "]) + text for text in written]
        if rng.random() < 0.5:
            out.append(",".join(written) + "\r\n")
            return "".join(out).encode("cp1250")
    out.extend("%s\r\n" % text for text in written)
    return "".join(out).encode("cp1250")


def make_data(rng, original, texts):
    """The shipped data file mostly; sometimes other needs and comment levels,
    long texts, or a file the program cannot read to its end."""
    roll = rng.random()
    numbers = [rng.choice([3, 4, 6]), rng.choice([3, 4, 6]), rng.choice([0, 1, 2])]
    if roll < 0.65:
        return "shipped", original
    if roll < 0.8:
        return "needs %d %d, level %d" % tuple(numbers), write_data(texts, numbers, rng, False)
    if roll < 0.93:
        return "long texts", write_data(texts, numbers, rng, True)
    damage = rng.choice(["line feeds only", "fraction", "cut", "end mark", "letter"])
    if damage == "line feeds only":
        return damage, original.replace(b"\r\n", b"\n")
    if damage == "cut":
        return damage, original[:rng.randrange(len(original))]
    if damage == "end mark":
        at = rng.randrange(len(original))
        return damage, original[:at] + b"\x1a" + original[at:]
    numbers[rng.randrange(3)] = "2.5" if damage == "fraction" else "x"
    return damage, write_data(texts, numbers, rng, False)


def make_case(rng, index, original, texts):
    time_text = "%02d:%02d:%02d" % (rng.randrange(24), rng.randrange(60), rng.randrange(60))
    kind, data = make_data(rng, original, texts)
    if index % 50 == 49:
        kind, data = "absent", None
    seed = rng.randrange(2 ** 32)
    if data is original and rng.random() < 0.15:
        script = sharp_script(rng, seed, time_text, data)
    else:
        script = make_script(rng)
    return {
        "index": index,
        "seed": seed,
        "time": time_text,
        "script": script,
        "data_kind": kind,
        "data": data,
    }


def run_binary(binary, case, work_root):
    folder = tempfile.mkdtemp(dir=work_root)
    try:
        if case["data"] is not None:
            with open(os.path.join(folder, "data.dta"), "wb") as data_file:
                data_file.write(case["data"])
        script_path = os.path.join(folder, "keys.txt")
        with open(script_path, "w", encoding="utf-8") as script:
            script.write(case["script"])
        env = dict(os.environ, LC_ALL="C")
        result = subprocess.run(
            [program_beside(binary, folder), "--script", script_path, "--seed", str(case["seed"]),
             "--time", case["time"], "--screen"],
            cwd=folder, env=env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
            timeout=120)
        return result.stdout.decode("utf-8", errors="replace").splitlines(), result.returncode
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def first_difference(case, expected, expected_status, actual, actual_status):
    for number, (want, got) in enumerate(zip(expected, actual), 1):
        if want != got:
            return number
    if len(expected) != len(actual):
        return min(len(expected), len(actual)) + 1
    if expected_status != actual_status:
        return 0
    return None


def describe(case, expected, expected_status, actual, actual_status, number):
    out = ["MISMATCH in run %d: seed %d, time %s, data.dta: %s" % (
        case["index"], case["seed"], case["time"], case["data_kind"])]
    if case["data"] is not None and case["data_kind"] != "shipped":
        kept = tempfile.NamedTemporaryFile(prefix="sedma-mismatch-", suffix=".dta", delete=False)
        with kept:
            kept.write(case["data"])
        out.append("the data file is kept in %s" % kept.name)
    if number == 0:
        out.append("exit status: model %d, sedma-console %d" % (expected_status, actual_status))
    else:
        out.append("first difference at output line %d (exit status: model %d, sedma-console %d)"
                   % (number, expected_status, actual_status))
        for line in range(max(1, number - 8), number):
            out.append("    %5d  %s" % (line, expected[line - 1]))
        out.append("  model:        %r" % (expected[number - 1] if number <= len(expected) else "<end>"))
        out.append("  sedma-console: %r" % (actual[number - 1] if number <= len(actual) else "<end>"))
    out.append("key script:")
    out.append(case["script"])
    return "\n".join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("data")
    parser.add_argument("--count", type=int, default=300)
    parser.add_argument("--base-seed", type=int, default=20240601)
    parser.add_argument("--jobs", type=int, default=max(1, min(4, os.cpu_count() or 1)))
    args = parser.parse_args()
    args.binary = os.path.abspath(args.binary)

    with open(args.data, "rb") as data_file:
        data_bytes = data_file.read()
    rng = random.Random(args.base_seed)
    texts = data_texts(data_bytes)
    cases = [make_case(rng, index, data_bytes, texts) for index in range(args.count)]
    statuses = {}
    work_root = tempfile.mkdtemp(prefix="sedma-model-")
    try:
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            runs = pool.map(lambda case: run_binary(args.binary, case, work_root), cases)
            for case, (actual, actual_status) in zip(cases, runs):
                entries = sedma_model.parse_key_script(case["script"])
                expected, expected_status = sedma_model.run_script(
                    entries, case["seed"], case["time"], case["data"])
                number = first_difference(case, expected, expected_status, actual, actual_status)
                if number is not None:
                    print(describe(case, expected, expected_status, actual, actual_status, number))
                    return 1
                statuses[expected_status] = statuses.get(expected_status, 0) + 1
    finally:
        shutil.rmtree(work_root, ignore_errors=True)
    print("%d runs agree with the model (exit statuses: %s)" % (
        args.count, ", ".join("%d x%d" % item for item in sorted(statuses.items()))))
    return 0


if __name__ == "__main__":
    sys.exit(main())
