#!/usr/bin/env python3
"""Script mode of the Windows sedma-console under its emulator (Wine), against
the model that the Linux program matches: for random key scripts, seeds and
times, stdout must be the same bytes (no line end turned into CR LF) and the
exit status the same. The keys are given as a file and, for every fifth run,
on stdin ("--script -"), which must be read as bytes too.

    script_under_wine.py EMULATOR SEDMA_CONSOLE_EXE DATA_DTA [--count N] [--base-seed S]
"""

import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile

MODEL = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "model")
sys.path.insert(0, MODEL)
sys.dont_write_bytecode = True
import check_script_mode  # noqa: E402
import sedma_model  # noqa: E402


def run_under_emulator(emulator, program, case, work_root, from_stdin):
    folder = tempfile.mkdtemp(dir=work_root)
    try:
        # Beside its data, as the run folder holds it.
        shutil.copy2(program, folder)
        if case["data"] is not None:
            with open(os.path.join(folder, "data.dta"), "wb") as data_file:
                data_file.write(case["data"])
        keys = case["script"].encode("utf-8")
        script_path = os.path.join(folder, "keys.txt")
        with open(script_path, "wb") as script:
            script.write(keys)
        command = [emulator, os.path.join(folder, os.path.basename(program)), "--script",
                   "-" if from_stdin else script_path, "--seed", str(case["seed"]), "--time", case["time"], "--screen"]
        result = subprocess.run(command, cwd=folder, input=keys if from_stdin else b"", stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, timeout=120)
        return result.stdout, result.returncode
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("emulator")
    parser.add_argument("program")
    parser.add_argument("data")
    parser.add_argument("--count", type=int, default=40)
    parser.add_argument("--base-seed", type=int, default=20270104)
    args = parser.parse_args()

    with open(args.data, "rb") as data_file:
        data_bytes = data_file.read()
    rng = random.Random(args.base_seed)
    texts = check_script_mode.data_texts(data_bytes)
    work_root = tempfile.mkdtemp(prefix="sedma-wine-script-")
    try:
        for index in range(args.count):
            case = check_script_mode.make_case(rng, index, data_bytes, texts)
            from_stdin = index % 5 == 4
            actual, actual_status = run_under_emulator(args.emulator, args.program, case, work_root, from_stdin)
            entries = sedma_model.parse_key_script(case["script"])
            lines, expected_status = sedma_model.run_script(entries, case["seed"], case["time"], case["data"])
            expected = "".join(line + "\n" for line in lines).encode("utf-8")
            if actual != expected or actual_status != expected_status:
                got = actual.decode("utf-8", errors="replace").split("\n")
                number = check_script_mode.first_difference(case, lines, expected_status, got, actual_status)
                print("run %d (%s):" % (index, "stdin" if from_stdin else "file"))
                if number is None:
                    print("the lines agree but the bytes differ (line ends?): %r" % actual[:200])
                else:
                    print(check_script_mode.describe(case, lines, expected_status, got, actual_status, number))
                return 1
    finally:
        shutil.rmtree(work_root, ignore_errors=True)
    print("%d runs under the emulator agree with the model, byte for byte" % args.count)
    return 0


if __name__ == "__main__":
    sys.exit(main())
