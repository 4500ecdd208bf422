"""A screen reader during a game: while the game waits for a key, the player
moves the screen's caret with Up and Down, and after each press the line under
the caret is read over AT-SPI as a screen reader reads it."""
import pyatspi

from desktopsession import run_scenario

GREETING = "želám dobrý ďeň"
QUESTION = "kartová hra sedma bije. vieš, čo máš robiť?"
# Any other key at the question is answered with this line, printed below.
ANSWER = "napíš á, alebo en,"


def line_under_caret(session):
    memo = session.find(lambda node: node.getRole() == pyatspi.ROLE_TEXT)
    text = memo.queryText()
    caret = text.caretOffset
    line, start, _ = text.getTextAtOffset(caret, pyatspi.TEXT_BOUNDARY_LINE_START)
    # The screen's lines are 80 columns wide, blanks included.
    return caret, start, line.rstrip("\n").rstrip(" ")


def read_by_caret(session):
    session.start()
    session.keys("ctrl+s")
    session.wait_for_screen(QUESTION)
    _, start, line = line_under_caret(session)
    assert start == 0 and line == GREETING, (start, line)

    row = 0
    for key in ["Down"] * 5 + ["Up"] * 5:
        row += 1 if key == "Down" else -1
        session.keys(key, pause=0)
        # The line read is the one the caret moved to (its row, counted in the
        # screen's text) and holds what the game printed there; the game
        # answers each key with a line of its own, once its voice has stopped.
        expected = [GREETING, QUESTION][row] if row < 2 else ANSWER

        def read_on_row():
            row_start = sum(len(text) + 1 for text in session.screen_text()[1].split("\n")[:row])
            _, start, line = line_under_caret(session)
            return start == row_start and line == expected

        session.wait_for(read_on_row, 10, f"{expected!r} read on row {row} after {key}")

    # The game still runs and answers: "a" starts the game.
    session.keys("a")
    session.wait_for(lambda: "miešam karty" in session.screen_text()[1]
                     or "stlač hociktorý kláves" in session.screen_text()[1]
                     or "rozdáv" in session.screen_text()[1].lower(), 30, "the game after the caret reading")


if __name__ == "__main__":
    run_scenario(read_by_caret)
