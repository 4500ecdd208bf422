"""sedma on a computer without a sound card, as a new player meets it: the first
start says so once and keeps the voice allowed, the game runs silently on its
screen, the braille keyboard types; and a first start killed at any moment
leaves no settings file or a whole one."""
import os
import random
import subprocess
import tempfile
import time

import pyatspi

from desktopsession import run_scenario, start_x_server

# Set by the scenario that needs it: an ALSA configuration without any device
# stands for a machine without a sound card, whatever this machine has.
NO_CARD = {"ALSOFT_DRIVERS": "alsa"}

DEVICE_MESSAGE = "Zvukové zařízení nelze otevřít."
SHELL_KEYS = ("voiceallowed=1", "orvenasounds=1", "sndvolume=0", "braillekeys=0", "echo=0", "autochanging=0")


def no_card_config():
    folder = tempfile.mkdtemp(prefix="sedma-nocard-")
    config = os.path.join(folder, "asound.conf")
    open(config, "w").close()
    return config


def message_boxes(session):
    """The program's message boxes on the accessibility bus, wherever they are."""
    boxes = []
    desktop = pyatspi.Registry.getDesktop(0)
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is None:
            continue
        for child in application:
            if child is not None and child.getRole() == pyatspi.ROLE_ALERT:
                boxes.append(child)
    return boxes


def closing_message_boxes(session):
    """The main window comes after the start-up's message boxes: each is read
    and closed by its button, as a player does with Enter."""
    find_main = session.find_window
    session.messages = []

    def find():
        boxes = [box for box in message_boxes(session) if box.getState().contains(pyatspi.STATE_SHOWING)]
        for box in boxes:
            session.messages.append(box.description)
            button = pyatspi.findDescendant(box, lambda node: node.getRole() == pyatspi.ROLE_PUSH_BUTTON)
            button.queryAction().doAction(0)
            time.sleep(0.5)
        if boxes:
            return None
        # The window exists before the box is closed, but shows only after it.
        window = find_main()
        return window if window is not None and window.getState().contains(pyatspi.STATE_SHOWING) else None

    session.find_window = find


def settings_text(session):
    return open(session.path("sedma.ini"), "rb").read().decode("cp1250")


def first_start_plays_silently(session):
    closing_message_boxes(session)
    session.start()
    assert len(session.messages) == 1, session.messages
    assert session.messages[0].startswith(DEVICE_MESSAGE), session.messages
    # The voice stays allowed, and is chosen already: it speaks once a card is there.
    settings = settings_text(session)
    for line in SHELL_KEYS + ("person=Czech",):
        assert line + "\r\n" in settings, settings
    # The status bar from the first start, for F2.
    session.wait_for(lambda: session.status_text() == "Zvuky - Klasická", 10, "the status bar")

    session.keys("ctrl+b", pause=1.0)
    session.wait_for(lambda: session.status_text() == "Zvuky - Braillská", 10, "the braille keyboard")
    # Dot 1 is "a": the rules are known.
    session.start_game(lambda: session.chord("f"))
    # F, D and K together are "h": which game this is.
    session.chord("f", "d", "k")
    session.wait_for_screen("práve hráme hru číslo")
    session.keys("Escape")
    session.wait_for_screen("hotovo", 60)
    assert len(session.messages) == 1, session.messages

    session.exit_by_menu()
    assert "voiceallowed=1\r\n" in settings_text(session)


def killed_first_starts_leave_a_whole_file(session):
    """A first start killed at moments spread over its whole length, then at
    random ones: the settings file is missing or holds every key, with the
    voice allowed."""
    server, session.display = start_x_server()
    session.processes.append(server)
    session.env = dict(os.environ, DISPLAY=session.display)
    open(session.path("sedma.log"), "w").close()  # nothing is logged: the runs are killed
    env = dict(session.env, ASAN_OPTIONS="detect_leaks=0", **session.program_env)
    env.pop("QT_QPA_PLATFORM", None)
    settings = session.path("sedma.ini")
    # How long a first start takes here to write its settings (then the
    # message box about the sound card waits for the player).
    began = time.monotonic()
    program = subprocess.Popen([session.executable], cwd=session.folder, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    session.wait_for(lambda: os.path.exists(settings), 60, "a first start to write its settings")
    length = time.monotonic() - began
    program.kill()
    program.wait()
    # Spread over the start, dense around the write, and a few at random.
    generator = random.Random(7)
    moments = ([length * share for share in (0.2, 0.5, 0.8, 0.9)] +
               [length * (0.95 + 0.01 * step) for step in range(11)] +
               [generator.uniform(0, length * 1.2) for _ in range(8)])
    seen = {"none": 0, "whole": 0}
    for moment in moments:
        if os.path.exists(settings):
            os.remove(settings)
        program = subprocess.Popen([session.executable], cwd=session.folder, env=env,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        time.sleep(moment)
        program.kill()
        program.wait()
        if not os.path.exists(settings):
            seen["none"] += 1
            continue
        text = open(settings, "rb").read().decode("cp1250")
        for line in SHELL_KEYS:
            assert line + "\r\n" in text, f"killed after {moment:.2f} s: {text!r}"
        seen["whole"] += 1
    print(f"first start {length:.2f} s; killed {len(moments)} times: {seen}")
    assert seen["whole"] > 0, seen


if __name__ == "__main__":
    NO_CARD["ALSA_CONFIG_PATH"] = no_card_config()
    run_scenario(first_start_plays_silently, killed_first_starts_leave_a_whole_file, program_env=NO_CARD)
