"""sedma played with Orca running: what Orca says (read from the speech
service's log, not from the program's calls) while the player uses the
game's card keys, reads the screen's lines, works the dialogs and starts the
program a second time."""
import os
import re
import subprocess
import sys
import time

import pyatspi

from desktopsession import run_scenario
from orcasession import OrcaSession

# Orca's key echo, said as a key goes down: all that a card key may bring.
KEY_ECHO = {"left", "right", "shift", "left shift", "right shift", "up", "down"}
# The screen's hint for a newcomer, wanted once in a run.
HINT = "Ctrl+S spustí hru, F10 otevře nabídku."
# The arrows move in the hand, Shift with them to its ends, Up and Down look
# through the table: each key the game answers with a line.
CARD_KEYS = ["Right", "Right", "Left", "shift+Right", "shift+Left", "Right", "Up", "Left", "Down", "Right",
             "shift+Right", "Left"]


def start_game(session):
    session.start_game()
    session.quiet(2.0)


def written_lines(session):
    """The screen's lines down to the one written last, blanks at their ends
    left out and a run of blanks inside one as one, as speech has it."""
    lines = [" ".join(line.split()) for line in session.screen_text()[1].split("\n")]
    while lines and not lines[-1]:
        lines.pop()
    return lines


def caret_told(session, seconds=10):
    """Waits (at most so long) until Orca's braille line shows the line the
    game wrote last, and a little more: the game has told the caret of that
    line by then. A key pressed while that notice is still on its way is taken
    by Orca for the caret's cause, and the character at the caret is said."""
    def shown():
        lines = written_lines(session)
        braille = session.braille_lines()
        return bool(lines and braille) and lines[-1] in " ".join(braille[-1].split())
    end = time.monotonic() + seconds
    while time.monotonic() < end and not shown():
        time.sleep(0.1)
    session.quiet(0.5)


def card_keys(session, count):
    """Presses count card keys, each once the game has answered the one
    before; returns the keys after which Orca said more than its key echo."""
    caret_told(session)
    stray = []
    for index in range(count):
        key = CARD_KEYS[index % len(CARD_KEYS)]
        mark = session.mark()
        session.keys(key, pause=0)
        session.quiet(0.8)
        extra = [text for text in session.orca_said(mark) if text.lower() not in KEY_ECHO]
        if extra:
            stray.append((key, extra))
    return stray


def padded(braille):
    """Whether a braille line carries a run of blank cells, as a screen line
    padded to 80 columns did."""
    return re.search(r" {10,}", braille) is not None


def visit_menu(session, opening_key):
    """Opens the menu by a key and leaves it by Escape, back to the screen;
    returns what Orca said and showed in braille meanwhile."""
    mark = session.mark()
    braille_mark = len(session.braille_lines())
    said_since = lambda text, since: any(text in said for said in session.orca_said(since))
    session.keys(opening_key, pause=0)
    session.wait_for(lambda: said_since("Program", mark), 10, f"the menu of {opening_key}")
    session.quiet(1.0)
    # Escape closes the drop-down menu, and the menu bar where it stays; an
    # Escape that reached the screen would end the game, so each is sent
    # only once the one before has been answered.
    for _ in range(2):
        escaped = session.mark()
        session.keys("Escape", pause=0)
        session.quiet(1.0)
        if said_since("Obrazovka", escaped):
            break
    session.wait_for(lambda: said_since("Obrazovka", mark), 10, f"the screen after the menu of {opening_key}")
    session.quiet(1.0)
    return session.orca_said(mark), session.braille_lines(braille_mark)


def game_keys_and_lines(session):
    session.start()
    session.quiet(1.0)
    # The screen's name, its line and the hint as the screen first gets the focus.
    print("said and shown at the start:", session.orca_said(0), session.braille_lines())
    start_game(session)
    stray = card_keys(session, 50)
    print(f"stray speech from Orca after {len(stray)} of 50 card keys: {stray}")
    # Back from the menu during the game: the screen and its line, not the hint.
    returns = [visit_menu(session, key) for key in ("F10", "F10", "F10")]
    print("said and shown on each return from the menu:", returns)
    assert times_said(session, HINT, 0) == 1, session.said()
    for said, braille in returns:
        assert any("Obrazovka" in text for text in said), said
        assert braille and not any(padded(line) for line in braille), braille
    # Flat review's current line is the line the game wrote last, alone;
    # its previous line is the screen line above it. Shift+Right and Left
    # beyond a short hand say the last card twice: the game's idle reminder,
    # which follows (its whole line), makes the two lines differ.
    session.wait_for(lambda: "pre zoznam kláves" in written_lines(session)[-1], 30, "the idle reminder")
    session.quiet(1.0)
    lines = written_lines(session)
    mark = session.mark()
    braille_mark = len(session.braille_lines())
    # Keypad 8 and 7 as they are with NumLock off, the only way Orca 48 takes
    # them for flat review (xdotool's KP_8 turns NumLock on around the key).
    session.keys("KP_Up", pause=0)
    session.quiet(1.0)
    current = session.orca_said(mark)
    mark = session.mark()
    session.keys("KP_Home", pause=0)
    session.quiet(1.0)
    previous = session.orca_said(mark)
    braille = session.braille_lines(braille_mark)
    print(f"keypad 8 said {current} and showed {braille}, keypad 7 said {previous}; "
          f"the screen's last lines: {lines[-2:]}")
    print("key events Orca did not answer in time:", open(session.path("sedma.log")).read().count("keyEventError"))
    assert not stray, stray
    assert lines[-1] in current and not any(lines[-1] in text and text != lines[-1] for text in current), current
    assert lines[-2] in previous and not any(lines[-2] in text and text != lines[-2] for text in previous), previous
    assert any(lines[-1] in " ".join(line.split()) for line in braille) and not any(padded(line) for line in braille), braille


def focused_name(session):
    """The name of the control with the focus in the program's active window."""
    nodes = pyatspi.findAllDescendants(session.window.parent, lambda n: n.getState().contains(pyatspi.STATE_FOCUSED)
                                       and n.getRole() != pyatspi.ROLE_LIST_ITEM)
    return nodes[-1].name.replace("&", "") if nodes else None


def active_window(session):
    for window in session.window.parent:
        if window is not None and window.getState().contains(pyatspi.STATE_ACTIVE):
            return window.name
    return None


def times_said(session, text, since):
    return sum(1 for _, said in session.said()[since:] if text in said.replace("&", ""))


def tour(session, opening_key, tabs, closing_key):
    """Opens a dialog, tabs round it and closes it. Returns, for the dialog's
    title, each control that took the focus and the main window's title as
    the focus comes back, how often it was said (by anyone, in the whole time
    from the opening to the quiet after closing) and how often it should be."""
    session.focus_main()
    session.quiet(1.0)
    opened = session.mark()
    session.keys(opening_key, pause=0)
    session.wait_for(lambda: focused_name(session) not in (None, "", "Obrazovka"), 20, f"the dialog of {opening_key}")
    dialog = session.wait_for(lambda: active_window(session) not in (None, session.window.name), 10,
                              "the dialog's window") and active_window(session)
    expected = {dialog: 1}
    for index in range(tabs + 1):
        if index:
            session.keys("Tab", pause=0)
        session.quiet(1.5)
        name = focused_name(session)
        assert name, f"a named control after {index} Tab in the dialog of {opening_key}"
        expected[name] = expected.get(name, 0) + 1
    session.keys(closing_key, pause=0)
    session.wait_for(lambda: active_window(session) != dialog, 10, "the dialog to close")
    session.focus_main()
    session.quiet(1.5)
    expected[session.window.name] = 1
    return {name: (times_said(session, name, opened), times) for name, times in expected.items()}


# Chooses the program's menu item of the given name over the accessibility bus.
CHOOSE_MENU_ITEM = """
import sys, pyatspi
desktop = pyatspi.Registry.getDesktop(0)
for application in desktop:
    if application is None:
        continue
    item = pyatspi.findDescendant(application, lambda n: n.getRole() == pyatspi.ROLE_MENU_ITEM and n.name == sys.argv[1])
    if item is not None:
        item.queryAction().doAction(0)
        break
"""


def about_box(session):
    """Help, About, then OK by the keyboard. Returns, for the box's version
    line and the main window's title, how often each was said and should be."""
    session.focus_main()
    session.quiet(1.0)
    # Chosen through the accessibility bus, as a screen reader's own menu
    # commands choose it (the keys of the menu are another test's). The
    # bus's answer comes only once the modal box has closed: another
    # process waits for it.
    opened = session.mark()
    chooser = subprocess.Popen([sys.executable, "-c", CHOOSE_MENU_ITEM, "O programu"], env=session.env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    session.on_stop.append(chooser.kill)
    session.wait_for(lambda: active_window(session) == "O programu", 20, "the about box")
    session.quiet(1.5)
    session.keys("Return", pause=0)
    session.wait_for(lambda: active_window(session) != "O programu", 10, "the about box to close")
    session.focus_main()
    session.quiet(1.5)
    return {name: (times_said(session, name, opened), 1) for name in ("verze 1.8", session.window.name)}


def restart_notice(session):
    """English picked in the language dialog and confirmed: the notice of the
    restart, closed with Enter. Returns how often its text and the main
    window's title were said, and should be."""
    notice = "Your changes will be applied after you restart the program."
    session.focus_main()
    session.quiet(1.0)
    opened = session.mark()
    session.keys("ctrl+e", pause=0)
    session.wait_for(lambda: focused_name(session) == "Čeština", 20, "the language dialog")
    session.quiet(1.0)
    session.keys("Down", pause=0)
    session.wait_for(lambda: focused_name(session) == "English", 10, "English picked")
    session.quiet(1.0)
    session.keys("Return", pause=0)
    session.wait_for(lambda: active_window(session) == "sedma", 10, "the notice")
    session.quiet(1.5)
    session.keys("Return", pause=0)
    session.wait_for(lambda: active_window(session) != "sedma", 10, "the notice to close")
    session.focus_main()
    session.quiet(1.5)
    # Orca 43 says an alert's text twice, as its description and as its
    # label: the text counts once it is said at all.
    return {notice: (min(times_said(session, notice, opened), 1), 1),
            session.window.name: (times_said(session, session.window.name, opened), 1)}


def dialogs_and_a_later_start(session):
    # The speech service is the program's voice, so that what the program
    # says lands in the same log as what Orca says; the desktop has said that
    # a screen reader runs, as a desktop that starts one does.
    with open(session.path("sedma.ini"), "wb") as ini:
        ini.write(b"[voice]\r\nvoiceallowed=1\r\nsapi5=1\r\n")
    session.desktop_says_screen_reader = True
    session.start()
    session.quiet(1.5)
    # The screen says how to begin as it first gets the focus.
    assert times_said(session, HINT, 0) == 1, session.said()

    # The about box first, from the Help menu; then the sounds dialog (its
    # OK, three Tabs on, enables the voice dialog beside the speech
    # service), the voice dialog, the language dialog and the notice of a
    # restart, a message box. Orca says them; the program's own voice
    # says nothing.
    program_said = {}
    mark = session.mark()
    about = about_box(session)
    program_said["about box"] = session.program_said(mark)
    results = {}
    for key, tabs, closing in (("ctrl+d", 3, "Return"), ("ctrl+h", 5, "Escape"), ("ctrl+e", 2, "Escape")):
        mark = session.mark()
        results[key] = tour(session, key, tabs, closing)
        program_said[key] = session.program_said(mark)
    print("each control and how often it was said:", results)
    mark = session.mark()
    notice = restart_notice(session)
    program_said["notice"] = session.program_said(mark)
    print("the about box and the notice, how often said:", about, notice)
    print("what the program itself said meanwhile:", program_said)

    # A later start brings the window up and its title is said once.
    session.focus_main()
    session.quiet(1.0)
    mark = session.mark()
    later = subprocess.run([session.executable], cwd=session.folder, env=session.program_environment, timeout=30)
    assert later.returncode == 0, later.returncode
    session.quiet(2.0)
    title = session.window.name
    print("said after the later start:", session.said()[mark:])
    said_title = times_said(session, title, mark)

    for key, counts in results.items():
        for name, (said, expected) in counts.items():
            assert said == expected, (key, name, said, expected, results)
    for name, (said, expected) in {**about, **notice}.items():
        assert said == expected, (name, said, expected, about, notice)
    assert all(not said for said in program_said.values()), program_said
    assert said_title == 1, (title, session.said()[mark:])
    # The focus came back to the screen after each dialog and the later
    # start: the hint was not said again.
    assert times_said(session, HINT, 0) == 1, session.said()


def screen_reader_item_checked(session):
    item = session.find(lambda node: node.getRole() in (pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM)
                        and node.name.replace("&", "") == "Čtečka obrazovky")
    assert item is not None, session.menu_items()
    return item.getState().contains(pyatspi.STATE_CHECKED)


def orca_started_after_the_game(session):
    # No assistive technology is on as the game starts (the bus's IsEnabled
    # and ScreenReaderEnabled false): this test's own reader finds the window
    # only if the program joined the bus by itself.
    session.orca_before_program = False
    session.start()
    session.quiet(1.0)
    start_game(session)
    assert not screen_reader_item_checked(session)
    # Three seconds later the player turns Orca on, as a desktop's shortcut
    # does: the desktop says so on the bus, then Orca starts.
    time.sleep(3)
    session.desktop_says_screen_reader = True
    session.start_orca()
    session.wait_for(lambda: screen_reader_item_checked(session), 10, "Settings, Screen reader to follow the desktop")
    session.focus_main()
    session.quiet(1.5)
    lines = written_lines(session)
    mark = session.mark()
    braille_mark = len(session.braille_lines())
    session.keys("KP_Up", pause=0)
    session.quiet(1.0)
    current = session.orca_said(mark)
    braille = session.braille_lines(braille_mark)
    print(f"keypad 8 said {current}, the braille display showed {braille}; the line written last: {lines[-1]!r}")
    assert any(lines[-1] in text for text in current), current
    assert any(lines[-1] in " ".join(line.split()) for line in braille) and not any(padded(line) for line in braille), braille


def repeat_keys_with_the_games_voice(session):
    # The game speaks through the speech service, beside Orca, and the
    # player's setting says that a screen reader runs: no first words.
    with open(session.path("sedma.ini"), "wb") as settings:
        settings.write(b"[Voice]\r\nSAPI5=1\r\n[environment]\r\nscreenreader=1\r\n")
    session.start()
    session.quiet(1.0)
    assert not any("F10" in text for text in session.program_said()), session.program_said()
    start_game(session)
    mark = session.mark()
    session.keys("Right", pause=0)
    session.wait_for(lambda: session.program_said(mark), 10, "the card's name")
    session.quiet(1.0)
    card = session.program_said(mark)[-1]
    # Ctrl+R: the game's voice says the card again; Orca adds no more than
    # its key echo.
    mark = session.mark()
    session.keys("ctrl+r", pause=0)
    session.wait_for(lambda: session.program_said(mark), 10, "the card again")
    session.quiet(1.0)
    assert session.program_said(mark) == [card], session.program_said(mark)
    print("Orca said on Ctrl+R:", session.orca_said(mark))


if __name__ == "__main__":
    run_scenario(game_keys_and_lines, dialogs_and_a_later_start, orca_started_after_the_game,
                 repeat_keys_with_the_games_voice, session_type=OrcaSession)
