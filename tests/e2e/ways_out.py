"""Every way out of sedma during a game writes ram.dat: Alt+F4 and Exit, the
window manager's close, the stop signals of a desktop session or a terminal
(SIGINT, SIGHUP), and the display going away. The memory image the program
loaded must come back with only the game's own marks changed, and the lock
and the socket that mark the running copy are gone from the runtime folder."""
import os
import signal
import sys
import tempfile

from desktopsession import run_scenario

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import memoryimage  # noqa: E402


# The player's runtime folder, private to these runs (mode 0700).
RUNTIME = tempfile.mkdtemp(prefix="sedma-runtime-")


def running_marks():
    return sorted(name for name in os.listdir(RUNTIME) if name.startswith("sedma-"))


def start_game(session):
    with open(session.path("ram.dat"), "wb") as image:
        image.write(memoryimage.SEEDED)
    session.start()
    assert [name.rsplit(".", 1)[1] for name in running_marks()] == ["lock", "socket"], running_marks()
    session.keys("ctrl+s")
    session.wait_for_screen("vieš, čo máš robiť?")


def ended(session):
    session.wait_for(lambda: session.program.poll() is not None, 20, "the program to end")
    return session.program.returncode


def alt_f4_during_a_game(session):
    start_game(session)
    session.keys("alt+F4")
    assert ended(session) == 0, session.program.returncode


def exit_during_a_game(session):
    start_game(session)
    # Ctrl+S does nothing while the game runs: the screen keeps its one question.
    session.keys("ctrl+s", pause=1.0)
    assert session.screen_text()[1].count("želám") == 1
    session.keys("alt+p", pause=0.8)
    session.keys("e")
    assert ended(session) == 0, session.program.returncode


def window_manager_closes_it(session):
    start_game(session)
    session.close_by_window_manager()
    assert ended(session) == 0, session.program.returncode


def stopped_by(number):
    def stop(session):
        start_game(session)
        session.program.send_signal(number)
        assert ended(session) == 128 + number, session.program.returncode
    stop.__name__ = f"{signal.Signals(number).name.lower()}_during_a_game"
    return stop


def display_goes_away(session):
    start_game(session)
    session.processes[0].kill()  # the X server
    ended(session)


def ram_written(scenario):
    """The scenario, then the check of what ram.dat holds."""
    def checked(session):
        scenario(session)
        with open(session.path("ram.dat"), "rb") as image:
            wrong = memoryimage.differences(image.read(), memoryimage.GAME_RUNNING)
        assert not wrong, f"ram.dat: {wrong}"
        assert running_marks() == [], running_marks()
    checked.__name__ = scenario.__name__
    return checked


if __name__ == "__main__":
    run_scenario(*(ram_written(case) for case in (alt_f4_during_a_game, exit_during_a_game, window_manager_closes_it,
                                                 stopped_by(signal.SIGINT), stopped_by(signal.SIGHUP),
                                                 display_goes_away)),
                 program_env={"XDG_RUNTIME_DIR": RUNTIME})
