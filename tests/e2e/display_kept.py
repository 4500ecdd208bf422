"""A partially sighted player's screen: under a window manager the window is
maximised, the screen zoomed and switched to high contrast by the View menu's
keys; after a restart the window has the same size, state and look, read back
over the accessibility bus and from screenshots."""
import os
import subprocess
import time

import pyatspi

from desktopsession import DesktopSession, run_scenario
from screenshot import Screenshot

BLACK = (0, 0, 0)
LIGHT_YELLOW = (0xFF, 0xFF, 0x99)
CARET_LINE = (0x00, 0x00, 0xB0)


class ManagedSession(DesktopSession):
    """The test's desktop with a window manager, which maximises windows and
    keeps their state, and a program that can be started again."""

    def start(self):
        super().start()
        manager = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.processes.append(manager)
        self.wait_for(lambda: "openbox" in self.xprop_root("_NET_WM_NAME") or self.managed(), 10, "the window manager")
        self.focus_main()

    def xprop_root(self, name):
        return subprocess.run(["xprop", "-root", name], env=self.env, capture_output=True, text=True).stdout

    def managed(self):
        return "_NET_FRAME_EXTENTS" in self.xprop("_NET_FRAME_EXTENTS")

    def xprop(self, name):
        return subprocess.run(["xprop", "-id", self.window_id, name], env=self.env, capture_output=True,
                              text=True).stdout

    def maximised(self):
        state = self.xprop("_NET_WM_STATE")
        return "_NET_WM_STATE_MAXIMIZED_VERT" in state and "_NET_WM_STATE_MAXIMIZED_HORZ" in state

    def restart(self):
        """Exit by the menu (the window closes and keeps what it shows), then
        start the same program in the same folder again."""
        self.exit_by_menu()
        self.program = self.launch_program()
        time.sleep(1)
        self.window = self.wait_for(self.find_window, 30, "the sedma window on the accessibility bus again")
        self.window_id = self.wait_for(lambda: self.xdotool("search", "--onlyvisible", "--name", "sedma - ").split(),
                                       10, "the window on the X server again")[0]
        self.focus_main()


def screen_node(session):
    return session.find(lambda node: node.getRole() == pyatspi.ROLE_TEXT)


def extents(node):
    box = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return (box.x, box.y, box.width, box.height)


def item(session, name):
    found = session.find(lambda node: node.getRole() in (pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM,
                                                         pyatspi.ROLE_RADIO_MENU_ITEM) and node.name == name)
    assert found is not None, f"no menu item {name!r}: {session.menu_items()}"
    return found


def checked(node):
    return node.getState().contains(pyatspi.STATE_CHECKED)


def look(session):
    """What a screen reader and the eye find: the window's and the screen's
    boxes, the text's attributes, the switches' marks, the screen's pixels."""
    memo = screen_node(session)
    text = memo.queryText()
    box = extents(memo)
    # The first line's first character: its cell grows with the zoom.
    cell = text.getCharacterExtents(0, pyatspi.DESKTOP_COORDS)
    shot = Screenshot.take(session.env)
    inner = (box[0] + 4, box[1] + 4, box[2] - 8, box[3] - 8)
    return {
        "window": extents(session.window),
        "screen": box,
        "cell height": cell[3],
        "attributes": text.getAttributes(0)[0],
        "fit checked": checked(item(session, "Přizpůsobit oknu")),
        "contrast checked": checked(item(session, "Vysoký kontrast")),
        "maximised": session.maximised(),
        "pixels": shot.region(inner),
        "colours": shot.colours(inner),
    }


def settled(session, check, what):
    """Waits until a look fulfils check, and returns that look."""
    found = []

    def probe():
        found.append(look(session))
        return check(found[-1])
    try:
        session.wait_for(probe, 20, what)
    except AssertionError:
        last = {key: value for key, value in found[-1].items() if key != "pixels"} if found else None
        last["colours"] = sorted(last["colours"].items(), key=lambda c: -c[1])[:4]
        raise AssertionError(f"gave up waiting for {what}; last seen: {last}")
    return found[-1]


def display_kept(session):
    session.start()
    first = look(session)
    assert not first["maximised"] and first["fit checked"] and not first["contrast checked"], first
    normal_window = first["window"]

    subprocess.run(["wmctrl", "-i", "-r", session.window_id, "-b", "add,maximized_vert,maximized_horz"],
                   env=session.env, check=True)
    session.wait_for(session.maximised, 10, "the window to be maximised")
    session.focus_main()
    session.keys("ctrl+plus", "ctrl+plus", "ctrl+k", pause=0.8)
    before = settled(session, lambda now: now["contrast checked"] and now["window"][2] > normal_window[2],
                     "the zoomed high-contrast screen")
    assert not before["fit checked"], before
    # The screen fills the maximised window and its cells are larger than at the start.
    assert before["screen"][2] > 2 * first["screen"][2], (first["screen"], before["screen"])
    assert before["cell height"] > first["cell height"], (first["cell height"], before["cell height"])
    # Light yellow on black with the caret's line marked, nothing of the desktop's colours.
    colours = before["colours"]
    area = sum(colours.values())
    assert colours.get(BLACK, 0) > area // 2, sorted(colours.items(), key=lambda c: -c[1])[:5]
    assert colours.get(CARET_LINE, 0) > before["screen"][2] * 10, colours.get(CARET_LINE)
    assert colours.get(LIGHT_YELLOW, 0) > 50, "the thick caret"
    assert colours.get((255, 255, 255), 0) == 0, "white of the desktop's colours"

    stored = open(session.path("sedma.ini"), encoding="cp1250").read()
    session.restart()
    after = settled(session, lambda now: now["maximised"] and now["window"] == before["window"],
                    "the window maximised as it was left")
    for key in ("window", "screen", "cell height", "attributes", "fit checked", "contrast checked"):
        assert after[key] == before[key], (key, before[key], after[key], stored)
    assert after["pixels"] == before["pixels"], "the screen looks different after the restart"

    # Back to its normal size: the one it had before it was maximised.
    subprocess.run(["wmctrl", "-i", "-r", session.window_id, "-b", "remove,maximized_vert,maximized_horz"],
                   env=session.env, check=True)
    restored = settled(session, lambda now: not now["maximised"], "the window back at its normal size")
    assert restored["window"][2:] == normal_window[2:], (normal_window, restored["window"])


if __name__ == "__main__":
    run_scenario(display_kept, session_type=ManagedSession)
