"""Every way out of sedma writes ram.dat: Alt+F4 and Exit while a game waits
for a key end the process at once, and so does the display going away."""
import argparse
import os
import subprocess
import sys
import time

from desktopsession import DesktopSession


def start_game(session):
    session.start()
    session.keys("ctrl+s")
    session.wait_for_screen("vieš, čo máš robiť?")


def alt_f4_during_a_game(session):
    start_game(session)
    session.keys("alt+F4")
    session.wait_for(lambda: session.program.poll() is not None, 20, "the program to end")
    assert session.program.returncode == 0, session.program.returncode


def exit_during_a_game(session):
    start_game(session)
    # Ctrl+S does nothing while the game runs: the screen keeps its one question.
    session.keys("ctrl+s", pause=1.0)
    assert session.screen_text()[1].count("želám") == 1
    session.keys("alt+p", pause=0.8)
    session.keys("e")
    session.wait_for(lambda: session.program.poll() is not None, 20, "the program to end")
    assert session.program.returncode == 0, session.program.returncode


def display_goes_away(session):
    start_game(session)
    session.processes[0].kill()  # the X server
    session.wait_for(lambda: session.program.poll() is not None, 20, "the program to end")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sedma", required=True)
    parser.add_argument("--sounds", required=True)
    parser.add_argument("--data", required=True)
    # One case a process: the accessibility registry binds to its first bus.
    parser.add_argument("--case", required=True,
                        choices=["alt_f4_during_a_game", "exit_during_a_game", "display_goes_away"])
    args = parser.parse_args()
    passed = 0
    for case in (globals()[args.case],):
        session = DesktopSession(args.sedma, args.sounds, args.data)
        try:
            case(session)
            ram = session.path("ram.dat")
            assert os.path.getsize(ram) == 65536, f"{case.__name__}: ram.dat"
            passed += 1
        except BaseException:
            print(f"{case.__name__} failed; the program said:", file=sys.stderr)
            print(open(session.path("sedma.log")).read(), file=sys.stderr)
            raise
        finally:
            session.stop()
    print(f"{passed} passed, 0 failed")


if __name__ == "__main__":
    sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
    main()
