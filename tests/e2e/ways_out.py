"""Every way out of sedma writes ram.dat: Alt+F4 and Exit while a game waits
for a key end the process at once, and so does the display going away."""
import os

from desktopsession import run_scenario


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


def ram_written(scenario):
    """The scenario, then the check that ram.dat holds the whole memory."""
    def checked(session):
        scenario(session)
        assert os.path.getsize(session.path("ram.dat")) == 65536, "ram.dat"
    checked.__name__ = scenario.__name__
    return checked


if __name__ == "__main__":
    run_scenario(*(ram_written(case) for case in (alt_f4_during_a_game, exit_during_a_game, display_goes_away)))
