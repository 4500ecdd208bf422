"""Sets sedma up as a blind player does: each settings dialog opened by its
shortcut, worked with Tab, the arrows and Enter, read over the accessibility
bus; then checks what the settings file kept."""
import configparser
import os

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


# Silence this long after the last sound: the program has said what it had to.
SAID_ALL = 0.8


def recording_mark(session):
    """Where the recording is now, in its 10 ms steps."""
    return len(session.capture.loudness())


def said_since(session, mark):
    """(start, length) in seconds of what was heard since the mark, once
    something was and the program has gone quiet after it; None before."""
    loud = session.capture.loudness()
    heard = [step for step in range(mark, len(loud)) if loud[step]]
    if heard and (len(loud) - 1 - heard[-1]) * 0.01 >= SAID_ALL:
        return heard[0] * 0.01, (heard[-1] - heard[0] + 1) * 0.01
    return None


def wait_until_said(session, mark, what):
    return session.wait_for(lambda: said_since(session, mark), 30, what)


def echo_words(session):
    """F1 three times: the three echo modes, one word each, back where it was.
    Returns how long each word took to say, from the recording."""
    lengths = []
    for _ in range(3):
        mark = recording_mark(session)
        shown = session.status_text()
        session.keys("F1", pause=0)
        # The status bar changes once the word has been said.
        session.wait_for(lambda: session.status_text() != shown, 20, "the next echo mode")
        lengths.append(wait_until_said(session, mark, "the echo mode's word in the recording")[1])
    return lengths


def menu_item_showing(session, name):
    """Whether a menu that holds this item (its caption, "&" aside) is open."""
    return pyatspi.findDescendant(session.window.parent, lambda n: n.getRole() == pyatspi.ROLE_MENU_ITEM
                                  and n.name.replace("&", "") == name
                                  and n.getState().contains(pyatspi.STATE_SHOWING))


def focus_becomes(session, dialog, name):
    session.wait_for(lambda: focused(session, dialog) == name, 10, f"the focus on {name!r}")


def slider_value(session, dialog):
    nodes = pyatspi.findAllDescendants(dialog, lambda n: n.getState().contains(pyatspi.STATE_FOCUSED)
                                       and n.getRole() == pyatspi.ROLE_SLIDER)
    return nodes[-1].queryValue().currentValue if nodes else None


def step_slider(session, dialog, key, times):
    """Moves the focused slider one key at a time, as a player who listens to
    each new value (or test tone) before the next key."""
    for _ in range(times):
        value = slider_value(session, dialog)
        mark = recording_mark(session)
        session.keys(key, pause=0)
        session.wait_for(lambda: slider_value(session, dialog) != value, 10, f"the slider to move with {key}")
        wait_until_said(session, mark, "the slider's new value")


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
    session.keys("ctrl+h", pause=0)
    session.wait_for(lambda: window_named(session, "Nastavení hlasu"), 20, "the voice dialog")
    mark = recording_mark(session)
    session.keys("Escape", pause=0)
    session.wait_for(lambda: window_named(session, "Nastavení hlasu") is None, 10, "the voice dialog to close")
    session.focus_main()
    # The dialog says the main window's caption as it closes.
    wait_until_said(session, mark, "the main window's caption")
    before = echo_words(session)

    # The voice: Tab from the list to the pitch and the speed; Page Up twice
    # makes it faster; Enter chooses.
    session.keys("ctrl+h", pause=0)
    dialog = session.wait_for(lambda: window_named(session, "Nastavení hlasu"), 20, "the voice dialog")
    focus_becomes(session, dialog, "Hlasy")
    session.keys("Tab", pause=0)
    focus_becomes(session, dialog, "Výška")
    session.keys("Tab", pause=0)
    focus_becomes(session, dialog, "Rychlost")
    step_slider(session, dialog, "Prior", 2)
    mark = recording_mark(session)
    session.keys("Return", pause=0)
    session.wait_for(lambda: window_named(session, "Nastavení hlasu") is None, 10, "the voice dialog to close")
    voice = settings(session)["voice"]  # "Voice" keys join the "voice" section
    assert voice["person"], dict(voice)
    assert int(voice["speed"]) > 175, dict(voice)  # espeak-ng's own pace is 175 words a minute

    # The same three words, now at the new pace: they take less time. Their
    # lengths come from the recording itself; the words must shrink by at
    # least half of what the new speed promises, a margin for the pauses that
    # the speed does not change.
    session.focus_main()
    wait_until_said(session, mark, "the choice of the voice")
    after = echo_words(session)
    promised = 175 / int(voice["speed"])
    print(f"the three echo words took {sum(before):.2f} s, then {sum(after):.2f} s; the speed promises {promised:.2f}")
    assert sum(after) < (1 + promised) / 2 * sum(before), (before, after, voice["speed"])

    # The sound volume: Tab twice to the slider, three steps down, Enter.
    session.focus_main()
    session.keys("ctrl+d", pause=0)
    dialog = session.wait_for(lambda: window_named(session, "Nastavení zvuků"), 20, "the sounds dialog")
    session.keys("Tab", "Tab", pause=0)
    focus_becomes(session, dialog, "Hlasitost zvuků")
    step_slider(session, dialog, "Left", 3)
    session.keys("Return", pause=0)
    session.wait_for(lambda: settings(session)["sounds"]["sndvolume"] == "-300", 10, "the new sound volume")

    # The language: the arrow picks English, Enter confirms, and the notice
    # comes in the language just picked.
    session.focus_main()
    session.keys("ctrl+e", pause=0)
    session.wait_for(lambda: window_named(session, "Nastavení prostředí"), 20, "the environment dialog")
    session.keys("Down", pause=0)
    session.wait_for(lambda: window_named(session, "environment settings"), 10, "the dialog in English")
    session.keys("Return", pause=0)
    notice = session.wait_for(
        lambda: pyatspi.findDescendant(session.window.parent, lambda n: "after you restart the program" in (n.name or "")),
        10, "the notice of the restart")
    assert notice is not None
    session.keys("Return", pause=0)
    session.wait_for(lambda: settings(session)["environment"].get("language") == "2000", 10, "the language kept")

    # The about box, from the Help menu: Alt+P opens the first menu, Left
    # wraps to the last. It was made at start-up, in Czech, and stays so.
    session.focus_main()
    session.keys("alt+p", pause=0)
    session.wait_for(lambda: menu_item_showing(session, "Spustit"), 10, "the Program menu")
    session.keys("Left", pause=0)
    session.wait_for(lambda: menu_item_showing(session, "O programu"), 10, "the Help menu")
    session.keys("a", pause=0)
    about = session.wait_for(lambda: window_named(session, "O programu"), 10, "the about box")
    assert pyatspi.findDescendant(about, lambda n: n.name == "verze 1.8"), "the version in the about box"
    session.keys("Return", pause=0)
    session.wait_for(lambda: window_named(session, "O programu") is None, 10, "the about box to close")

    # The desktop session ends the program: ram.dat is written as Exit writes it.
    assert not os.path.exists(session.path("ram.dat"))
    session.program.terminate()
    session.wait_for(lambda: session.program.poll() is not None, 20, "the program to end")
    assert session.program.returncode == 128 + 15, session.program.returncode
    assert open(session.path("ram.dat"), "rb").read() == bytes(65536), "ram.dat holds the memory, all empty"

if __name__ == "__main__":
    run_scenario(set_up, program_env={"ALSOFT_DRIVERS": "pulse"})
