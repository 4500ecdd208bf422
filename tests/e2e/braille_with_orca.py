"""sedma played with Orca running, read as a braille reader reads it: Orca's
braille line (the BRAILLE LINE entries of its debug log, what a braille
display shows) follows the line the game wrote last at each moment of a game
where the player waits: the opening question, the shuffle prompt, the
computer's card and a card of the player's hand named by Right."""
import re
import time

from desktopsession import run_scenario
from orcasession import OrcaSession

QUESTION = "kartová hra sedma bije. vieš, čo máš robiť?"
SHUFFLE_PROMPT = "stlač hociktorý kláves"
# The player's deal, after which the computer leads.
DEALT = "ROZDÁVAš"
# A game in which the computer shuffles has no prompt: it ends by Escape and
# another starts; each starts with a coin toss of who shuffles.
GAMES = 10

# The screen's braille line: its name, the line at its caret, then its role,
# with a cursor cell before the role in Orca 43 ("$l") and none in Orca 48,
# which adds the screen's description (its hint) while it has one.
SCREEN_LINE = re.compile(r"^Obrazovka (.*?)(?: \$l)? rdonly(?: .*)?$")


def shown(braille):
    """The screen line that a braille line shows, a run of blanks as one; None
    when it shows something else."""
    match = SCREEN_LINE.match(braille.strip())
    return " ".join(match.group(1).split()) if match else None


def written_last(session):
    """The screen's lowest line with text on it: the game writes downwards."""
    lines = [" ".join(line.split()) for line in session.screen_text()[1].split("\n")]
    return next((line for line in reversed(lines) if line), "")


def settled(session, seconds=1.5):
    """Waits until the screen has stayed the same for this long."""
    text = session.screen_text()[1]
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        time.sleep(0.1)
        if session.screen_text()[1] != text:
            text = session.screen_text()[1]
            end = time.monotonic() + seconds


def follows(session, moment, since, seen, earlier=()):
    """Waits for the braille line to show the line the game wrote last, and
    notes the moment: the lines expected (earlier ones shown on the way, the
    last one at the end) and the braille lines that came."""
    settled(session)
    expected = [*earlier, written_last(session)]
    try:
        session.wait_for(lambda: session.braille_lines(since)
                         and shown(session.braille_lines(since)[-1]) == expected[-1], 5, f"braille at {moment}")
    except AssertionError:
        pass
    seen.append((moment, expected, session.braille_lines(since)))


def followed(expected, lines):
    """Whether the braille lines showed each line expected, the last at the end."""
    shown_lines = [shown(line) for line in lines]
    return bool(shown_lines) and shown_lines[-1] == expected[-1] and all(line in shown_lines for line in expected)


def this_game(session):
    """The screen's text since the opening question of the game now played:
    the lines of a game before it may still be above."""
    return session.screen_text()[1].split(QUESTION)[-1]


def braille_follows_the_game(session):
    session.start()
    session.quiet(1.0)
    seen = []
    for _ in range(GAMES):
        since = len(session.braille_lines())
        session.keys("ctrl+s", pause=0)
        session.wait_for(lambda: QUESTION in session.screen_text()[1] and not this_game(session).strip(), 30,
                         "the opening question")
        follows(session, "the opening question", since, seen)
        since = len(session.braille_lines())
        session.keys("a", pause=0)
        session.wait_for(lambda: "miešaš karty" in this_game(session) or "rozdávam" in this_game(session), 30,
                         "who shuffles")
        if "miešaš karty" in this_game(session):
            break
        # The computer shuffled: this game has no prompt.
        settled(session)
        session.keys("Escape", pause=0)
        session.wait_for(lambda: "hotovo" in this_game(session), 60, "the game's end")
        settled(session)
    else:
        raise AssertionError(f"the computer shuffled in all {GAMES} games")
    session.wait_for(lambda: SHUFFLE_PROMPT in this_game(session), 30, "the shuffle prompt")
    follows(session, "the shuffle prompt", since, seen)
    # The player deals and the computer leads: its card, then the player's turn.
    since = len(session.braille_lines())
    session.keys("space", pause=0)
    after_deal = lambda: this_game(session).partition(DEALT)[2].strip().split("\n")
    session.wait_for(lambda: DEALT in this_game(session) and len(after_deal()) > 1, 30,
                     "the computer's card and the player's turn")
    card = " ".join(after_deal()[0].split())
    follows(session, "the computer's card", since, seen, earlier=[card])
    since = len(session.braille_lines())
    session.keys("Right", pause=0)
    follows(session, "a card named by Right", since, seen)
    for moment, expected, lines in seen:
        print(f"{moment}: the game wrote {expected}, the braille lines were {lines}")
    failed = [moment for moment, expected, lines in seen if not followed(expected, lines)]
    assert not failed, f"the braille line did not follow the game at {failed}"


if __name__ == "__main__":
    run_scenario(braille_follows_the_game, session_type=OrcaSession)
