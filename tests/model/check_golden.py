#!/usr/bin/env python3
"""The golden match's transcript is made by the program itself; the model,
written from the rules alone, must make the same one from the same keys, seed,
time and data file, or the transcript holds a fault of the program.

    check_golden.py GOLDEN_DIR DATA_DTA

GOLDEN_DIR holds match.keys and match.golden; the seed and the time are those
check-golden.sh plays the match with."""
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import sedma_model  # noqa: E402


def main():
    golden_dir, data_path = sys.argv[1:3]
    # One source for the seed and the time: the script that plays the match.
    player = open(os.path.join(golden_dir, "check-golden.sh"), encoding="utf-8").read()
    seed = int(re.search(r"--seed (\d+)", player).group(1))
    time_text = re.search(r"--time (\d\d:\d\d:\d\d)", player).group(1)
    keys = open(os.path.join(golden_dir, "match.keys"), encoding="utf-8").read()
    golden = open(os.path.join(golden_dir, "match.golden"), encoding="utf-8").read().splitlines()
    data = open(data_path, "rb").read()

    lines, status = sedma_model.run_script(sedma_model.parse_key_script(keys), seed, time_text, data)
    expected = lines + ["exit %d" % status]
    for number, (want, got) in enumerate(zip(expected, golden), 1):
        if want != got:
            print("match.golden line %d: %r; the model says %r" % (number, got, want))
            return 1
    if len(expected) != len(golden):
        print("match.golden has %d lines; the model's transcript %d" % (len(golden), len(expected)))
        return 1
    print("match.golden agrees with the model: %d lines" % len(golden))
    return 0


if __name__ == "__main__":
    sys.exit(main())
