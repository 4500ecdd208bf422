"""Sets sedma up as a blind player does: each settings dialog opened by its
shortcut, worked with Tab, the arrows and Enter, read over the accessibility
bus; then checks what the settings file kept."""
import configparser
import os
import time

import pyatspi

from desktopsession import run_scenario
from soundcapture import SoundCapture


def window_named(session, name):
    """A top-level window of the program (a dialog or a message box) by its title."""
    application = session.window.parent
    for child in application:
        if child is not None and child.name == name and child.getState().contains(pyatspi.STATE_SHOWING):
            return child
    return None


def focused(session, root):
    """The name of the control with the focus (a list's current item aside)."""
    nodes = pyatspi.findAllDescendants(root, lambda n: n.getState().contains(pyatspi.STATE_FOCUSED)
                                       and n.getRole() != pyatspi.ROLE_LIST_ITEM)
    return nodes[-1].name if nodes else None


def settings(session):
    parser = configparser.ConfigParser(strict=False)
    parser.read_string(open(session.path("sedma.ini"), "rb").read().decode("cp1250"))
    return parser


def echo_words(session):
    """F1 three times: the three echo modes, one word each, back where it was.
    Returns when each was pressed."""
    pressed = []
    for _ in range(3):
        pressed.append(time.monotonic())
        session.keys("F1", pause=1.5)
    return pressed


def spoken_lengths(heard, started, pressed, offset):
    """The length of the word heard after each press (offset: how much later
    than the press the recorder places what follows it)."""
    lengths = []
    for moment in pressed:
        at = moment - started + offset
        words = [length for start, length in heard if at - 0.2 <= start <= at + 0.6]
        assert words, f"nothing heard after the key at {at:.2f} s: {heard}"
        lengths.append(words[0])
    return lengths


def set_up(session):
    # The program plays to the private PulseAudio of the test command, whose
    # sink is recorded: to hear the voice's pace.
    capture = session.capture = SoundCapture(session.path("played.raw"))
    session.on_stop.append(capture.stop)
    session.start()
    capture.start()

    # Nothing is spoken before a voice has been selected: the voice dialog
    # selects one. Escape leaves it as it was; then the echo words at the
    # voice's own pace.
    session.keys("ctrl+h")
    session.wait_for(lambda: window_named(session, "Nastavení hlasu"), 20, "the voice dialog")
    session.keys("Escape", pause=1.5)
    session.wait_for(lambda: window_named(session, "Nastavení hlasu") is None, 10, "the voice dialog to close")
    session.focus_main()
    time.sleep(4)  # the dialog says the main window's caption as it closes
    before_keys = echo_words(session)

    # The voice: Tab from the list to the pitch and the speed; Page Up twice
    # makes it faster; Enter chooses.
    session.keys("ctrl+h")
    dialog = session.wait_for(lambda: window_named(session, "Nastavení hlasu"), 20, "the voice dialog")
    session.wait_for(lambda: focused(session, dialog) == "Hlasy", 10, "the focus on the list of voices")
    session.keys("Tab")
    assert focused(session, dialog) == "Výška", focused(session, dialog)
    session.keys("Tab")
    assert focused(session, dialog) == "Rychlost", focused(session, dialog)
    session.keys("Prior", "Prior", pause=0.8)
    session.keys("Return", pause=1.5)
    session.wait_for(lambda: window_named(session, "Nastavení hlasu") is None, 10, "the voice dialog to close")
    voice = settings(session)["voice"]  # "Voice" keys join the "voice" section
    assert voice["person"], dict(voice)
    assert int(voice["speed"]) > 175, dict(voice)  # espeak-ng's own pace is 175 words a minute

    # The same three words, now at the new pace: they take less time.
    session.focus_main()
    time.sleep(2)
    after_keys = echo_words(session)
    time.sleep(1.5)
    heard = session.capture.segments()
    started = session.capture.started
    # The recorder starts late: line its last three stretches up with the last
    # three keys.
    last = heard[-3:]
    assert len(last) == 3, heard
    offset = sum(start - (moment - started) for (start, _), moment in zip(last, after_keys)) / 3
    before = sum(spoken_lengths(heard, started, before_keys, offset))
    after = sum(spoken_lengths(heard, started, after_keys, offset))
    print(f"the three echo words took {before:.2f} s, then {after:.2f} s")
    assert after < 0.85 * before, (before, after, heard)

    # The sound volume: Tab twice to the slider, three steps down, Enter.
    session.focus_main()
    session.keys("ctrl+d")
    dialog = session.wait_for(lambda: window_named(session, "Nastavení zvuků"), 20, "the sounds dialog")
    session.keys("Tab", "Tab")
    assert focused(session, dialog) == "Hlasitost zvuků", focused(session, dialog)
    session.keys("Left", "Left", "Left", pause=0.5)
    session.keys("Return", pause=1.0)
    session.wait_for(lambda: settings(session)["sounds"]["sndvolume"] == "-300", 10, "the new sound volume")

    # The language: the arrow picks English, Enter confirms, and the notice
    # comes in the language just picked.
    session.focus_main()
    session.keys("ctrl+e")
    session.wait_for(lambda: window_named(session, "Nastavení prostředí"), 20, "the environment dialog")
    session.keys("Down", pause=0.8)
    session.wait_for(lambda: window_named(session, "environment settings"), 10, "the dialog in English")
    session.keys("Return", pause=1.0)
    notice = session.wait_for(
        lambda: pyatspi.findDescendant(session.window.parent, lambda n: "after you restart the program" in (n.name or "")),
        10, "the notice of the restart")
    assert notice is not None
    session.keys("Return", pause=0.8)
    assert settings(session)["environment"]["language"] == "2000"

    # The about box, from the Help menu: Alt+P opens the first menu, Left
    # wraps to the last. It was made at start-up, in Czech, and stays so.
    session.focus_main()
    session.keys("alt+p", pause=0.8)
    session.keys("Left", pause=0.8)
    session.keys("a", pause=1.0)
    about = session.wait_for(lambda: window_named(session, "O programu"), 10, "the about box")
    assert pyatspi.findDescendant(about, lambda n: n.name == "verze 1.8"), "the version in the about box"
    session.keys("Return", pause=0.8)
    session.wait_for(lambda: window_named(session, "O programu") is None, 10, "the about box to close")

    # The desktop session ends the program: ram.dat is written as Exit writes it.
    assert not os.path.exists(session.path("ram.dat"))
    session.program.terminate()
    session.wait_for(lambda: session.program.poll() is not None, 20, "the program to end")
    assert session.program.returncode == 128 + 15, session.program.returncode
    assert os.path.getsize(session.path("ram.dat")) == 65536

if __name__ == "__main__":
    run_scenario(set_up, program_env={"ALSOFT_DRIVERS": "pulse"})
