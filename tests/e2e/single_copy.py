"""One window for each settings file: a second start of sedma ends at once and
leaves the running window to the player; a copy that was killed leaves no lock
that keeps the next start from opening its window."""
import subprocess
import tempfile

from desktopsession import run_scenario


def start_again(session):
    """Starts the same program once more, from another working directory."""
    log = open(session.path("again.log"), "a")
    process = subprocess.Popen([session.executable], cwd=tempfile.mkdtemp(prefix="sedma-elsewhere-"),
                               env=session.program_environment, stdout=log, stderr=subprocess.STDOUT)
    session.on_stop.append(lambda: process.poll() is None and process.kill())
    return process


def window_names_of(session, process):
    found = subprocess.run(["xdotool", "search", "--pid", str(process.pid), "--name", "sedma"],
                           env=session.env, capture_output=True, text=True)
    return [session.xdotool("getwindowname", window).strip() for window in found.stdout.split()]


def one_window_per_settings_file(session):
    session.start()
    title = session.xdotool("getwindowname", session.window_id).strip()
    session.keys("ctrl+s")
    session.wait_for_screen("vieš, čo máš robiť?")
    second = start_again(session)
    assert second.wait(60) == 0, open(session.path("again.log")).read()
    assert session.program.poll() is None, "the first window runs on"
    assert session.xdotool("search", "--name", "sedma - ").split() == [session.window_id]
    # The game in the first window is where it was and still answers.
    session.focus_main()
    session.keys("F2")
    assert session.screen_text()[1].count("želám") == 1

    # A copy killed outright holds no lock: the next start opens its window.
    session.program.kill()
    session.program.wait()
    third = start_again(session)
    session.wait_for(lambda: title in window_names_of(session, third), 60, "the main window of the next start")
    assert third.poll() is None, open(session.path("again.log")).read()


if __name__ == "__main__":
    run_scenario(one_window_per_settings_file)
