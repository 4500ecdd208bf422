"""Without sounds.dat beside it, sedma does not start: a message box says so,
read by the screen reader, and the main window never shows. Enter closes the
box and the program ends with its status of a fatal start, writing nothing."""
import os

import pyatspi

from desktopsession import run_scenario


def application_windows(session):
    """The top-level windows of the program on the accessibility bus."""
    desktop = pyatspi.Registry.getDesktop(0)
    windows = []
    for index in range(desktop.childCount):
        application = desktop.getChildAtIndex(index)
        if application is not None and application.name == "sedma":
            windows.extend(child for child in application if child is not None)
    return windows


def message_box(session):
    for window in application_windows(session):
        if window.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG) and \
                window.getState().contains(pyatspi.STATE_SHOWING):
            return window
    return None


def texts(root):
    found = []
    pyatspi.findAllDescendants(root, lambda node: found.append(node.name) or False)
    return [root.name, root.description] + found


def missing_sounds(session):
    os.remove(session.path("sounds.dat"))
    session.start(main_window=False)
    box = session.wait_for(lambda: message_box(session), 30, "the message box")
    said = texts(box)
    # The file is named in full: where the program looked for it.
    assert "Nelze nalézt soubor " + session.path("sounds.dat") in said, said
    # The box waits for the player; the main window is never shown.
    assert session.program.poll() is None, "the program ended before the box was closed"
    shown = [window.name for window in application_windows(session) if window.name.startswith("sedma - ")]
    assert not shown, shown
    box_id = session.wait_for(lambda: session.xdotool("search", "--onlyvisible", "--name", "^sedma$").split(), 10,
                              "the message box on the X server")[0]
    session.xdotool("windowfocus", "--sync", box_id)
    session.keys("Return")
    session.wait_for(lambda: session.program.poll() is not None, 20, "the program to end")
    assert session.program.returncode == 2, session.program.returncode
    assert not os.path.exists(session.path("ram.dat"))


if __name__ == "__main__":
    run_scenario(missing_sounds)
