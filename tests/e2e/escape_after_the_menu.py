"""Escape ends a game whatever the player did with the menu before: the menu
opened by F10 or by Alt alone and shut by Escape, before the game or during
it, and a menu item chosen with Enter. Each case plays one game and ends it
with one Escape at the player's turn."""
import time

import pyatspi

from desktopsession import run_scenario

TURN = "pre zoznam kláves"


def menu_open(session):
    """Whether one of the program's drop-down menus shows."""
    return session.find(lambda n: n.getRole() == pyatspi.ROLE_POPUP_MENU and n.getState().contains(pyatspi.STATE_SHOWING))


def choose_item(session, name):
    """F10, then Down to the item named so, then Enter."""
    session.keys("F10", pause=0)
    session.wait_for(lambda: menu_open(session), 10, "the menu of F10")
    current = lambda: session.find(lambda n: n.getRole() == pyatspi.ROLE_MENU_ITEM and n.name == name
                                   and n.getState().contains(pyatspi.STATE_FOCUSED))
    for _ in range(4):
        session.keys("Down", pause=0.5)
        if current():
            break
    assert current(), f"the item {name!r} under the focus"
    session.keys("Return", pause=0)
    session.wait_for(lambda: not menu_open(session), 10, "the menu to shut")


def visit_menu(session, opening_key, *keys_inside):
    """Opens the menu by a key, moves in it, and shuts it by one Escape."""
    session.keys(opening_key, pause=0)
    session.wait_for(lambda: menu_open(session), 10, f"the menu of {opening_key}")
    session.keys(*keys_inside, pause=0.5)
    session.keys("Escape", pause=0)
    session.wait_for(lambda: not menu_open(session), 10, "the menu to shut")
    time.sleep(0.5)


def to_the_turn(session, start=None):
    if start is None:
        session.start_game()
    else:
        start()
    session.wait_for_screen(TURN, 30)
    time.sleep(1)


def escape_ends_the_game(session):
    session.keys("Escape", pause=0)
    session.wait_for_screen("hotovo", 20)


def f10_before_the_game(session):
    # The sequence a player met: the menu seen once, then a game.
    session.start()
    visit_menu(session, "F10")
    to_the_turn(session)
    escape_ends_the_game(session)


def menus_walked_before_the_game(session):
    # Right to the next menus and back, then Escape.
    session.start()
    visit_menu(session, "F10", "Right", "Right", "Left")
    to_the_turn(session)
    escape_ends_the_game(session)


def alt_alone_before_and_during_the_game(session):
    session.start()
    visit_menu(session, "alt")
    to_the_turn(session)
    # During a game Alt alone opens nothing: the game's keys stay the game's.
    session.keys("alt", pause=1.0)
    assert not menu_open(session), "Alt alone opened the menu during a game"
    escape_ends_the_game(session)


def f10_during_the_game(session):
    session.start()
    to_the_turn(session)
    visit_menu(session, "F10")
    visit_menu(session, "F10", "Right")
    escape_ends_the_game(session)


def items_chosen_with_enter(session):
    def start_from_the_menu():
        choose_item(session, "Spustit")
        session.wait_for_screen("vieš, čo máš robiť?")
        session.keys("a")
        dealt = lambda: "rozdáv" in session.screen_text()[1].lower()
        session.wait_for(lambda: dealt() or "stlač hociktorý kláves" in session.screen_text()[1], 30, "the shuffle")
        if not dealt():
            session.keys("space")
        session.wait_for(dealt, 30, "the deal")

    session.start()
    to_the_turn(session, start_from_the_menu)
    # Program, Read status bar (F2), chosen with Down and Enter during the game
    # (Start is disabled then: Down passes it).
    choose_item(session, "Přečíst stavový řádek")
    time.sleep(2)
    escape_ends_the_game(session)


if __name__ == "__main__":
    run_scenario(f10_before_the_game, menus_walked_before_the_game, alt_alone_before_and_during_the_game,
                 f10_during_the_game, items_chosen_with_enter)
