"""Closes at random moments of a game on a computer without a sound card,
with the speech service chosen and often paused (stopped) at the moment of
the close, as in a random-key trial where two closes left the program running
without a window: after each close the process must be gone within a few
seconds."""
import os
import random
import signal
import subprocess
import time

from desktopsession import run_scenario
from no_sound_card import NO_CARD, no_card_config

CLOSES = 12
ALIVE_AFTER_SECONDS = 8
# Game keys and the idle commands that speak (F2 reads the status bar, F1 the
# line under the caret) or wait on the voice.
KEYS = ["ctrl+s", "a", "n", "space", "Left", "Right", "shift+Right", "Return", "Escape", "F2", "F1", "F6", "F8",
        "question", "ctrl+b", "Up", "Down"]


def close_at_random_moments(session):
    pid = int(os.environ["SEDMA_SPEECHD_PID"])
    paused = False

    def pause(on):
        nonlocal paused
        os.kill(pid, signal.SIGSTOP if on else signal.SIGCONT)
        paused = on

    session.on_stop.append(lambda: os.kill(pid, signal.SIGCONT))
    with open(session.path("sedma.ini"), "wb") as settings:
        settings.write(b"[Voice]\r\nvoiceallowed=1\r\nSAPI5=1\r\n")
    moments = random.Random(26)
    left_running = []
    session.start(main_window=False)
    for close in range(CLOSES):
        if close:
            session.program = session.launch_program()
        # Without a card each start says so in a box first: Return answers it.
        end = time.monotonic() + 30
        while time.monotonic() < end and not session.xdotool_search("--onlyvisible", "--name", "sedma - "):
            for box in session.xdotool_search("--onlyvisible", "--name", "^sedma$"):
                session.xdotool("windowfocus", "--sync", box)
                session.keys("Return", pause=0.2)
            time.sleep(0.3)
        session.window_id = session.xdotool_search("--onlyvisible", "--name", "sedma - ")[0]
        session.focus_main()
        idle = close % 2 == 1
        if idle:
            # No game: the service paused, then a command that speaks, and the
            # close while its words wait for the service.
            pause(True)
            started = time.monotonic()
            session.keys(moments.choice(["F2", "F1", "ctrl+b"]), pause=moments.uniform(0.1, 3))
        else:
            session.keys("ctrl+s", pause=0.2)
            started = time.monotonic()
            length = moments.uniform(0.5, 6)
            while time.monotonic() - started < length:
                session.keys(moments.choice(KEYS), pause=moments.uniform(0.05, 0.4))
                if moments.random() < 0.15:
                    pause(not paused)
            if not paused and moments.random() < 0.6:
                pause(True)
        at = time.monotonic() - started
        session.keys("alt+F4", pause=0)
        # A message still to come (the service's loss) is answered as the
        # player answers it; what the close left must end by itself then.
        end = time.monotonic() + ALIVE_AFTER_SECONDS
        while time.monotonic() < end and session.program.poll() is None:
            for box in session.xdotool_search("--onlyvisible", "--name", "^sedma$"):
                subprocess.run(["xdotool", "windowfocus", "--sync", box, "key", "Return"], env=session.env)
            time.sleep(0.5)
        try:
            session.program.wait(ALIVE_AFTER_SECONDS)
            print(f"close {close + 1} {'idle' if idle else 'in a game'} at {at:.2f} s, service {'paused' if paused else 'on'}: "
                  f"ended with {session.program.returncode}")
        except subprocess.TimeoutExpired:
            shown = session.xdotool_search("--onlyvisible", "--pid", str(session.program.pid))
            print(f"close {close + 1} {'idle' if idle else 'in a game'} at {at:.2f} s, service {'paused' if paused else 'on'}: "
                  f"STILL RUNNING after {ALIVE_AFTER_SECONDS} s, {len(shown)} windows shown")
            # A window still shown is a close the program refused or never got
            # (a box on top): not one that hid the window and kept running.
            if not shown:
                left_running.append(close + 1)
            session.program.kill()
            session.program.wait()
        if paused and moments.random() < 0.5:
            pause(False)
    pause(False)
    print(f"{CLOSES} closes, left running without a window: {left_running}")
    assert not left_running, left_running


if __name__ == "__main__":
    NO_CARD["ALSA_CONFIG_PATH"] = no_card_config()
    run_scenario(close_at_random_moments, program_env=NO_CARD)
