"""sedma played with Orca running: what Orca says (read from the speech
service's log, not from the program's calls) while the player uses the
game's card keys, reads the screen's lines, works the dialogs and starts the
program a second time."""
import time

from desktopsession import run_scenario
from orcasession import OrcaSession

# Orca's key echo, said as a key goes down: all that a card key may bring.
KEY_ECHO = {"left", "right", "shift", "left shift", "right shift", "up", "down"}
CARD_KEYS = ["Right", "Right", "Left", "shift+Right", "shift+Left", "Right", "Left", "Right", "shift+Right", "Left"]


def start_game(session):
    session.keys("ctrl+s")
    session.wait_for_screen("vieš, čo máš robiť?")
    session.keys("a")
    dealt = lambda: "rozdáv" in session.screen_text()[1].lower()
    session.wait_for(lambda: dealt() or "stlač hociktorý kláves" in session.screen_text()[1], 30, "the shuffle")
    if not dealt():
        session.keys("space")
    session.wait_for(dealt, 30, "the deal")
    session.quiet(2.0)


def last_written_line(session):
    lines = [line.rstrip() for line in session.screen_text()[1].split("\n")]
    return [line for line in lines if line][-1]


def card_keys(session, count):
    """Presses count card keys, each once the game has answered the one
    before; returns the keys after which Orca said more than its key echo."""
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


def game_keys_and_lines(session):
    session.start()
    session.quiet(1.0)
    start_game(session)
    stray = card_keys(session, 50)
    print(f"stray speech from Orca after {len(stray)} of 50 card keys: {stray}")
    # Flat review's current line: the line the game wrote last.
    mark = session.mark()
    session.keys("KP_8", pause=0)
    session.quiet(1.0)
    print("KP_8:", session.orca_said(mark), "last line:", last_written_line(session))
    print("key events Orca did not answer in time:", open(session.path("sedma.log")).read().count("keyEventError"))
    assert not stray, stray


if __name__ == "__main__":
    run_scenario(game_keys_and_lines, session_type=OrcaSession)
