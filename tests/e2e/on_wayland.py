"""sedma on a Wayland desktop, natively: a game by its keys, a chord held
down, a later start that asks the compositor to bring the window forward
with its launcher's activation token, and many closes, none of which may
leave the program running."""
import os
import shutil
import subprocess
import tempfile
import time

from desktopsession import run_scenario
from waylandsession import WaylandSession, as_ordinary_user

CLOSES = 40


def game_and_a_later_start(session):
    session.start()
    session.start_game()
    # The braille keyboard, and "h" (F D K) held down for 1.5 s: asked once.
    session.keys("ctrl+b", pause=1.5)
    session.wait_for(lambda: session.status_text() == "Zvuky - Braillská", 10, "the braille keyboard")
    subprocess.run(["wtype", "-P", "f", "-P", "d", "-P", "k", "-s", "1500", "-p", "k", "-p", "d", "-p", "f"],
                   env=session.env, check=True)
    session.wait_for_screen("práve hráme hru číslo")
    time.sleep(2)
    asked = session.screen_text()[1].count("práve hráme hru číslo")
    assert asked == 1, f"a chord held down asked {asked} times"

    # Another window takes the focus: a second copy on settings of its own.
    other_folder = tempfile.mkdtemp(prefix="sedma-other-")
    for name in ("sedma", "sounds.dat", "data.dta", "czech.obt"):
        shutil.copy(session.path(name), os.path.join(other_folder, name))
    other = subprocess.Popen([os.path.join(other_folder, "sedma")], cwd=other_folder,
                             env=session.program_environment, stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)
    session.on_stop.append(lambda: (other.kill(), other.wait(), shutil.rmtree(other_folder, ignore_errors=True)))
    session.wait_for(lambda: session.focused_pid() == other.pid, 30, "the other window to have the focus")

    # The player starts sedma again from the desktop's launcher, which hands
    # the new start an activation token: the running window asks to come
    # forward with it. The compositor's policy decides what that does: sway
    # 1.7 (set to focus) raises it; later sway raises a window only for a
    # token made from an input, and marks it urgent otherwise.
    assert not session.urgent(session.program.pid)
    env = dict(session.program_environment, XDG_ACTIVATION_TOKEN=session.activation_token())
    started = time.monotonic()
    later = subprocess.run([session.executable], cwd=session.folder, env=env, timeout=30,
                           stdout=subprocess.DEVNULL, stderr=subprocess.STDOUT)
    print(f"the later start ended in {time.monotonic() - started:.2f} s with status {later.returncode}")
    assert later.returncode == 0, later.returncode
    answer = session.wait_for(lambda: ("brought forward" if session.focused_pid() == session.program.pid else
                                       "marked urgent" if session.urgent(session.program.pid) else None),
                              10, "the compositor to answer the running window's activation")
    print(f"the running window was {answer}")


def many_closes(session):
    """Each start's window closed as the desktop closes it; the process must
    be gone within a few seconds every time."""
    session.start()
    left_running = []
    for close in range(CLOSES):
        if close:
            session.program = session.launch_program()
            session.wait_for(lambda: session.program.pid in [pid for pid, _ in session.windows()], 30,
                             f"window {close + 1}")
        session.sway(f"[pid={session.program.pid}] kill")
        try:
            session.program.wait(8)
        except subprocess.TimeoutExpired:
            left_running.append(close + 1)
            session.program.kill()
            session.program.wait()
    print(f"{CLOSES} closes, left running after 8 s: {left_running}")
    assert not left_running, left_running


if __name__ == "__main__":
    as_ordinary_user()
    run_scenario(game_and_a_later_start, many_closes, session_type=WaylandSession)
