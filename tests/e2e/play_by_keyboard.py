"""Plays sedma as a blind player does: by keyboard alone, reading the screen and
the status bar as a screen reader does, then checks what the program stored."""
import time

from desktopsession import run_scenario


def play(session):
    session.start()
    name, text = session.screen_text()
    assert name == "Obrazovka", name
    assert text == "\n" * 23, repr(text)
    items = session.menu_items()
    assert any("Spustit" in item for item in items), items
    assert any("Braillská klávesnice" in item for item in items), items

    # Ctrl+S starts the game; the rules are known ("a"); the cards are dealt.
    session.start_game()
    time.sleep(2)
    session.keys("Right", "Return", pause=1.0)

    # The braille keyboard, switched on during the game; F, D and K together
    # are "h": which game this is. Held down for 1.5 s (X repeats K all the
    # while), the chord asks once, as on a braille keyboard.
    session.keys("ctrl+b", pause=1.5)
    session.wait_for(lambda: session.status_text() == "Zvuky - Braillská", 10, "the braille keyboard in the status bar")
    session.chord("f", "d", "k", hold=1.5)
    session.wait_for_screen("práve hráme hru číslo")
    time.sleep(2)
    asked = session.screen_text()[1].count("práve hráme hru číslo")
    assert asked == 1, f"a chord held down asked {asked} times"

    # The echo mode, then the status bar read aloud.
    session.keys("F1", pause=1.0)
    session.wait_for(lambda: session.status_text() == "Znaky - Braillská", 10, "the echo mode in the status bar")
    session.keys("F2", pause=1.0)

    # Escape ends the game; "hotovo" closes the run.
    session.keys("Escape")
    session.wait_for_screen("hotovo", 60)

    # The screen keeps a caret that the keys move, so that a screen reader
    # reads it line by line: two lines down from the top.
    session.keys("ctrl+Home", "Down", "Down", pause=0.5)
    lines = session.screen_text()[1].split("\n")
    expected = len(lines[0]) + 1 + len(lines[1]) + 1
    session.wait_for(lambda: session.caret() == expected, 5, f"the caret at the third line ({expected})")

    # Exit from the Program menu, by its accelerators.
    session.exit_by_menu()

    ram = open(session.path("ram.dat"), "rb").read()
    assert len(ram) == 65536, len(ram)
    assert any(ram), "the game's pokes are in ram.dat"
    settings = open(session.path("sedma.ini"), "rb").read().decode("cp1250")
    for line in ("braillekeys=1", "echo=1", "orvenasounds=1", "autochanging=0"):
        assert line + "\r\n" in settings, settings


if __name__ == "__main__":
    run_scenario(play)
