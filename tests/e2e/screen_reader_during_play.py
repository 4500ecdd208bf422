"""A screen reader during a game: while the game waits for a key, the line
under the screen's caret, read over AT-SPI as a screen reader reads it, is
the line the game wrote last; the game's keys (Up and Down among them) are
the game's and never move that caret."""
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
    # A line goes as far as its last printed character, with no blanks after it.
    return caret, start, line.rstrip("\n")


def row_start(session, row):
    return sum(len(text) + 1 for text in session.screen_text()[1].split("\n")[:row])


def read_on(session, row, expected):
    """Whether the caret is at the start of the row and the line read there is
    the expected one."""
    caret, start, line = line_under_caret(session)
    return caret == start == row_start(session, row) and line == expected


def read_by_caret(session):
    session.start()
    session.keys("ctrl+s")
    session.wait_for_screen(QUESTION)
    session.wait_for(lambda: read_on(session, 1, QUESTION), 10, "the question read at the caret")

    # Up and Down are game keys: the game answers each with its line, and the
    # caret goes to the line written last, never where the key would move it.
    for key in ["Up", "Down", "Down"]:
        before = session.screen_text()[1].count(ANSWER)
        session.keys(key, pause=0)
        session.wait_for(lambda: session.screen_text()[1].count(ANSWER) > before, 10, f"the game's answer to {key}")
        row = 1 + session.screen_text()[1].count(ANSWER)
        session.wait_for(lambda: read_on(session, row, ANSWER), 10, f"the answer read at the caret after {key}")

    # The game still runs and answers: "a" starts the game; Escape ends it.
    session.keys("a")
    session.wait_for(lambda: "miešam karty" in session.screen_text()[1]
                     or "stlač hociktorý kláves" in session.screen_text()[1]
                     or "rozdáv" in session.screen_text()[1].lower(), 30, "the game after the caret reading")


if __name__ == "__main__":
    run_scenario(read_by_caret)
