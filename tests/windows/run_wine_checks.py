#!/usr/bin/env python3
"""The checks of the Windows build under Wine, each printed as PASS or FAIL
with its reason: the portable zip and script mode from it (the golden match,
the same games as the Linux program), the installer's silent install, the installed program's window,
then the silent uninstall. Exits 1 when any check fails.

    run_wine_checks.py --stage DIR --setup SETUP.EXE --portable ZIP --linux-console PROGRAM
                       --data DATA.DTA --screens DIR --work DIR
"""
import argparse
import os
import shutil
import sys
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.dont_write_bytecode = True
import installer_checks  # noqa: E402
import scriptmode_checks  # noqa: E402
from window_checks import WindowRun  # noqa: E402
from winedesktop import WineDesktop  # noqa: E402


class Results:
    def __init__(self):
        self.failed = []
        self.passed = 0

    def check(self, name, step, needs=None):
        """Runs one check; a check whose earlier step failed is not run and fails."""
        if needs is not None and needs in self.failed:
            return self.report(name, False, f"not run: {needs!r} failed")
        try:
            reason = step()
        except Exception as error:  # noqa: BLE001 - every failure is reported, then the next check runs
            if not isinstance(error, AssertionError):
                traceback.print_exc()
            return self.report(name, False, str(error) or type(error).__name__)
        return self.report(name, True, reason)

    def report(self, name, passed, reason):
        print(f"{'PASS' if passed else 'FAIL'}: {name}: {reason}", flush=True)
        if passed:
            self.passed += 1
        else:
            self.failed.append(name)
        return passed


def main():
    parser = argparse.ArgumentParser()
    for option in ("--stage", "--setup", "--portable", "--linux-console", "--data", "--screens", "--work"):
        parser.add_argument(option, required=True)
    options = parser.parse_args()
    shutil.rmtree(options.work, ignore_errors=True)
    os.makedirs(options.screens, exist_ok=True)
    results = Results()
    desktop = WineDesktop(options.work)
    try:
        if not results.check("the Wine desktop starts", lambda: desktop.start() or
                             "a private prefix with DejaVu Sans Mono, Xvfb, PulseAudio with a null sink"):
            return 1
        runner = scriptmode_checks.make_runner(desktop, options.portable, options.linux_console, options.data)
        portable = "the portable zip is a portable copy"
        results.check(portable, lambda: scriptmode_checks.portable_copy(runner))
        results.check("script mode: the golden match", lambda: scriptmode_checks.golden_match(runner), portable)
        results.check("script mode: the same games as the Linux program",
                      lambda: scriptmode_checks.same_as_linux(runner), portable)
        install = "the installer's silent install"
        results.check(install, lambda: installer_checks.silent_install(desktop, options.setup, options.stage))
        window = WindowRun(desktop, installer_checks.INSTALL_FOLDER + "\\sedma.exe", options.screens)
        try:
            needs = install
            for name, step in window.steps():
                results.check("window: " + name, step, needs)
                if name == "the window shows":
                    needs = "window: the window shows"
        finally:
            window.stop()
        results.check("the installer's silent uninstall", lambda: installer_checks.silent_uninstall(desktop), install)
    finally:
        desktop.stop()
    print(f"{results.passed} passed, {len(results.failed)} failed" +
          (": " + "; ".join(results.failed) if results.failed else ""))
    return 1 if results.failed else 0


if __name__ == "__main__":
    sys.exit(main())
