"""What the window says without a screen reader, heard from a private speech
service's log (the program speaks through the service): its first words, and
the keys that say a text again (Ctrl+R the last, Ctrl+Page Up and Ctrl+Page
Down the one before and after) during a game, which the game never sees."""
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.dont_write_bytecode = True
from desktopsession import run_scenario  # noqa: E402
from speechlog import quiet, speech_log, texts_queued  # noqa: E402

FIRST_WORDS = "sedma - Překladač Orvena Basicu. Ctrl+S spustí hru, F10 otevře nabídku."
OLDEST = "Začátek historie"
NEWEST = "Konec historie"


def start_with_the_service(session):
    with open(session.path("sedma.ini"), "wb") as settings:
        settings.write(b"[Voice]\r\nSAPI5=1\r\n")
    session.start()


def say(session, key):
    """Presses the key and returns what the program said after it."""
    mark = len(quiet(0.5))
    session.keys(key, pause=0)
    session.wait_for(lambda: len(texts_queued()) > mark, 10, f"what {key} says")
    return quiet(0.8)[mark:]


def first_words(session):
    start_with_the_service(session)
    session.wait_for(lambda: FIRST_WORDS in texts_queued(), 20, "the first words")
    # A key stops them as any text (the service is told to cancel them), and
    # they are not said again.
    session.keys("shift", pause=0)
    session.wait_for(lambda: "CANCEL" in speech_log().split(FIRST_WORDS, 1)[-1], 10, "the first words stopped")
    time.sleep(3)
    assert texts_queued().count(FIRST_WORDS) == 1, texts_queued()
    assert say(session, "F2") == ["Znaky - Klasická"], texts_queued()


def repeat_keys_during_a_game(session):
    start_with_the_service(session)
    session.wait_for(lambda: FIRST_WORDS in texts_queued(), 20, "the first words")
    session.start_game()
    session.wait_for_screen("pre zoznam kláves", 30)
    quiet(1.5)
    # A card: its name is the last text said.
    card = say(session, "Right")
    assert card, "the card key said nothing"
    said_so_far = texts_queued()
    screen = session.screen_text()[1]

    assert say(session, "ctrl+r") == [card[-1]]
    assert say(session, "ctrl+r") == [card[-1]]
    before = say(session, "ctrl+Prior")
    assert before == [said_so_far[-2]], (before, said_so_far[-5:])
    assert say(session, "ctrl+Next") == [card[-1]]
    assert say(session, "ctrl+Next") == [NEWEST]
    # Back through everything since the start, to the first words and the end.
    mark = len(texts_queued())
    for _ in range(len(said_so_far) + 3):
        session.keys("ctrl+Prior", pause=0.05)
    walked = quiet(1.5)[mark:]
    # The oldest text is the first words; the key after the end word says it
    # no more, and Page Down goes on from there.
    end = walked.index(OLDEST) if OLDEST in walked else len(walked)
    assert end > 0 and walked[end - 1] == FIRST_WORDS and set(walked[end:]) == {OLDEST}, walked[-5:]
    assert said_so_far[0] == FIRST_WORDS, said_so_far[:3]
    assert say(session, "ctrl+Next") == [said_so_far[1]]

    # The game got none of them: it answered nothing (an unknown key's reply,
    # another card) and the screen is as it was; the card under the cursor is
    # the same, so Left goes back to the card before it.
    assert session.screen_text()[1] == screen, "the game answered a repeat key"
    said = texts_queued()
    assert all(text in said_so_far or text in (OLDEST, NEWEST) for text in said), \
        [text for text in said if text not in said_so_far]
    session.keys("Escape")
    session.wait_for_screen("hotovo", 20)

    # Between games too: the last text is the game's "hotovo" line or after it.
    between = say(session, "ctrl+r")
    assert between == [texts_queued()[len(texts_queued()) - 1]] and between[0] not in (OLDEST, NEWEST), between


if __name__ == "__main__":
    run_scenario(first_words, repeat_keys_during_a_game)
