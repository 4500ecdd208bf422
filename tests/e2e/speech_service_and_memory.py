"""Two troubles a player meets, in the real window: the speech service stops
answering during a game (reported once, the built-in voice speaks meanwhile,
the service speaks again once it answers, and the program still ends at
once) or while a text waits for it (a close still ends the program at once),
and ram.dat cannot be written (the reason, then the question whether to end
without it; the stop signals name the file once)."""
import itertools
import os
import signal
import subprocess
import sys
import time

import pyatspi

from desktopsession import run_scenario
from soundcapture import SoundCapture

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
import memoryimage  # noqa: E402

# An accepted close ends the process at once; the shutdown's bound, the last
# resort, is 5 s. The margin is for a loaded machine, not a figure of speed.
CLOSE_ENDS_WITHIN = 1.5


def message_box(session):
    """The program's message box or question (its title is the program's name)."""
    application = session.window.parent
    for child in application:
        if child is not None and child.name == "sedma" and child.getState().contains(pyatspi.STATE_SHOWING):
            return child
    return None


def box_text(box):
    labels = []
    pyatspi.findAllDescendants(box, lambda node: node.getRole() == pyatspi.ROLE_LABEL and labels.append(node.name))
    return " ".join(labels)


def texts_queued(log_dir):
    """What the service was given to say so far."""
    path = os.path.join(log_dir, "speech-dispatcher.log")
    lines = open(path, encoding="utf-8", errors="replace").read().splitlines() if os.path.exists(path) else []
    return [line.split("|")[1] for line in lines if "Queueing message |" in line]


def voice_heard_since(capture, mark):
    """How many stretches of voice the recording holds after mark (a count of
    its 10 ms windows): unbroken sound of 0.1 s or more. A key poll's click is
    at most 20 ms, so the clicks of a waiting game never count, however close
    together they come."""
    loud = capture.loudness()[mark:]
    runs = [len(list(group)) for is_loud, group in itertools.groupby(loud) if is_loud]
    return sum(1 for run in runs if run >= 10)


def speech_service_stopped_during_a_game(session):
    pid = int(os.environ["SEDMA_SPEECHD_PID"])
    log_dir = os.environ["SEDMA_SPEECHD_LOG_DIR"]
    with open(session.path("sedma.ini"), "wb") as settings:
        settings.write(b"[Voice]\r\nSAPI5=1\r\n")
    capture = SoundCapture(session.path("played.raw"))
    session.on_stop.append(capture.stop)
    # Whatever the test sees, the service must not stay stopped.
    session.on_stop.append(lambda: os.kill(pid, signal.SIGCONT))
    session.start()
    capture.start()
    session.keys("ctrl+s")
    session.wait_for_screen("vieš, čo máš robiť?")
    session.wait_for(lambda: any("robiť" in text for text in texts_queued(log_dir)), 20, "the service to say the greeting")

    time.sleep(1)
    os.kill(pid, signal.SIGSTOP)
    mark = len(capture.loudness())
    # The rules are known: the game goes on and speaks; the first text the
    # service cannot take brings the report, said by the built-in voice.
    session.keys("a")
    box = session.wait_for(lambda: message_box(session), 20, "the report of the lost service")
    assert "speech-dispatcher" in box_text(box), box_text(box)
    assert voice_heard_since(capture, mark) > 0, "the built-in voice said nothing"
    session.keys("Return")
    session.wait_for(lambda: message_box(session) is None, 10, "the report to close")
    mark = len(capture.loudness())
    session.focus_main()

    # The game goes on with the built-in voice, and no second report comes.
    dealt = lambda: "rozdáv" in session.screen_text()[1].lower()
    session.wait_for(lambda: dealt() or "stlač hociktorý kláves" in session.screen_text()[1], 30, "the shuffle")
    if not dealt():
        session.keys("space")
    session.wait_for(dealt, 30, "the deal")
    session.wait_for_screen("pre zoznam kláves", 30)
    assert voice_heard_since(capture, mark) >= 2, "the built-in voice did not speak after the report"
    session.keys("F7", pause=3)
    assert message_box(session) is None, "the loss was reported twice"
    queued_while_stopped = len(texts_queued(log_dir))

    # The service answers again: it speaks the next texts.
    os.kill(pid, signal.SIGCONT)
    time.sleep(1)
    session.keys("F7", pause=3)
    session.wait_for(lambda: len(texts_queued(log_dir)) > queued_while_stopped, 20, "the service to speak again")
    assert message_box(session) is None, "a report after the service came back"

    # It has been used: the program still ends at once.
    session.keys("alt+F4")
    session.wait_for(lambda: session.program.poll() is not None, 20, "the program to end")
    assert session.program.returncode == 0, session.program.returncode
    assert os.path.getsize(session.path("ram.dat")) == 65536


def close_during_a_wait_ends_at_once(session):
    """The window closed by the desktop while a text waits for the speech
    service, which took it and then stopped answering: ram.dat is written
    and the process ends at once, not when the text's time limit or the
    shutdown's bound (5 s) would end it. The text is the title that a later
    start of the program has the running window say."""
    pid = int(os.environ["SEDMA_SPEECHD_PID"])
    log_dir = os.environ["SEDMA_SPEECHD_LOG_DIR"]
    with open(session.path("sedma.ini"), "wb") as settings:
        settings.write(b"[Voice]\r\nSAPI5=1\r\n")
    with open(session.path("ram.dat"), "wb") as image:
        image.write(memoryimage.SEEDED)
    loaded = os.stat(session.path("ram.dat")).st_ino
    session.on_stop.append(lambda: os.kill(pid, signal.SIGCONT))
    session.start()
    time.sleep(1)
    before = len(texts_queued(log_dir))
    later = session.launch_program()
    assert later.wait(30) == 0, later.returncode
    session.wait_for(lambda: len(texts_queued(log_dir)) > before, 20, "the service to take the title")
    os.kill(pid, signal.SIGSTOP)
    time.sleep(0.5)
    assert session.program.poll() is None, "the program ended before the close"
    session.close_by_window_manager()
    closed = time.monotonic()
    try:
        status = session.program.wait(CLOSE_ENDS_WITHIN)
    except subprocess.TimeoutExpired:
        raise AssertionError(f"still running {CLOSE_ENDS_WITHIN} s after the close") from None
    print(f"ended {time.monotonic() - closed:.2f} s after the close, status {status}")
    assert status == 0, status
    assert os.stat(session.path("ram.dat")).st_ino != loaded, "ram.dat was not written"
    with open(session.path("ram.dat"), "rb") as image:
        wrong = memoryimage.differences(image.read(), {})
    assert not wrong, f"ram.dat: {wrong}"


def unwritable_memory(session):
    """ram.dat's temporary file cannot be made (a folder stands in its place)."""
    os.mkdir(session.path("ram.dat.tmp"))


def exit_asks_and_yes_ends_without_memory(session):
    unwritable_memory(session)
    session.start()
    # Czech: "Ne" keeps the program, "Ano" ends it; Alt+F4, then Exit.
    for answer in ("n", "a"):
        if answer == "n":
            session.keys("alt+F4")
        else:
            session.keys("alt+p", pause=1.5)
            session.keys("e")
        error = session.wait_for(lambda: message_box(session), 20, "the reason")
        assert "ram.dat" in box_text(error), box_text(error)
        session.keys("Return", pause=1.0)
        question = session.wait_for(lambda: message_box(session), 20, "the question")
        assert "bez uložení" in box_text(question), box_text(question)
        session.keys(answer, pause=1.0)
        if answer == "n":
            session.wait_for(lambda: message_box(session) is None, 10, "the question to close")
            assert session.program.poll() is None, "No ended the program"
            session.focus_main()
    session.wait_for(lambda: session.program.poll() is not None, 20, "the program to end")
    assert session.program.returncode == 0, session.program.returncode
    assert not os.path.exists(session.path("ram.dat"))


def stop_signal_names_the_file_once(session):
    unwritable_memory(session)
    session.start()
    session.program.send_signal(signal.SIGTERM)
    session.wait_for(lambda: session.program.poll() is not None, 20, "the program to end")
    assert session.program.returncode == 128 + signal.SIGTERM, session.program.returncode
    said = open(session.path("sedma.log"), encoding="utf-8").read()
    lines = [line for line in said.splitlines() if "ram.dat" in line]
    assert len(lines) == 1 and lines[0].startswith("sedma: "), said
    assert lines[0].count("ram.dat") == 1, lines[0]


if __name__ == "__main__":
    run_scenario(speech_service_stopped_during_a_game, close_during_a_wait_ends_at_once,
                 exit_asks_and_yes_ends_without_memory, stop_signal_names_the_file_once, program_env={"ALSOFT_DRIVERS": "pulse"})
