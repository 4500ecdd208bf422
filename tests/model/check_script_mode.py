#!/usr/bin/env python3
"""Differential check of sedma-console's script mode against sedma_model.py.

Generates random key scripts, seeds and times of day, runs

    sedma-console --script KEYS --seed N --time HH:MM:SS --screen

in a folder holding data.dta, runs the model on the same input and compares
stdout line by line and the exit status. Every 50th run is made in a folder
without data.dta.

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
import sedma_model  # noqa: E402

QUERY_KEYS = ["p", "n", "b", "h", "m", "t", "v", "g", "k", "Space", "?", "F7", "Up", "Down"]
UNKNOWN_KEYS = ["A", "B", "P", "x", "z", "1", "Ctrl+Left", "Ctrl+Right", "Shift+Up", "Shift+Down",
                "#0", "#200", "#9", "ž"]


def idle_entry(rng):
    if rng.random() < 0.5:
        return "idle %d" % rng.randint(1, 20)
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
        keys.append(rng.choice(["A", "x", "Enter", "n\u0161", idle_entry(rng)]))
    keys = [key for key in keys if key != "n\u0161"]  # a two-character line would be a syntax error
    keys.append("a" if rng.random() < 0.7 else "n")
    budget = rng.choice([20, 80, 300, 600, 1200])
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


def make_case(rng, index):
    time_text = "%02d:%02d:%02d" % (rng.randrange(24), rng.randrange(60), rng.randrange(60))
    return {
        "index": index,
        "seed": rng.randrange(2 ** 32),
        "time": time_text,
        "script": make_script(rng),
        "with_data": index % 50 != 49,
    }


def run_binary(binary, data_path, case, work_root):
    folder = tempfile.mkdtemp(dir=work_root)
    try:
        if case["with_data"]:
            shutil.copyfile(data_path, os.path.join(folder, "data.dta"))
        script_path = os.path.join(folder, "keys.txt")
        with open(script_path, "w", encoding="utf-8") as script:
            script.write(case["script"])
        env = dict(os.environ, LC_ALL="C")
        result = subprocess.run(
            [binary, "--script", script_path, "--seed", str(case["seed"]),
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
    out = ["MISMATCH in run %d: seed %d, time %s, data.dta %s" % (
        case["index"], case["seed"], case["time"], "present" if case["with_data"] else "absent")]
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
    cases = [make_case(rng, index) for index in range(args.count)]
    statuses = {}
    work_root = tempfile.mkdtemp(prefix="sedma-model-")
    try:
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            runs = pool.map(lambda case: run_binary(args.binary, args.data, case, work_root), cases)
            for case, (actual, actual_status) in zip(cases, runs):
                entries = sedma_model.parse_key_script(case["script"])
                expected, expected_status = sedma_model.run_script(
                    entries, case["seed"], case["time"],
                    data_bytes if case["with_data"] else None)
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
