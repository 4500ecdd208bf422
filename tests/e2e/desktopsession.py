"""A private desktop for one test: an X server, the accessibility bus and the
program under test in a folder of its own, and the ways a player uses it: keys
by xdotool, the screen and the status bar read over AT-SPI."""
import argparse
import os
import select
import shutil
import sys
import subprocess
import tempfile
import time

import pyatspi


def start_x_server():
    """An Xvfb on the first display number that is free. Another test may take
    the same number at the same moment: the server that loses gives up at once
    (it never says it is ready), and the next number is tried. Returns the
    server and its display."""
    for number in range(90, 200):
        if os.path.exists(f"/tmp/.X11-unix/X{number}") or os.path.exists(f"/tmp/.X{number}-lock"):
            continue
        read_end, write_end = os.pipe()
        server = subprocess.Popen(["Xvfb", f":{number}", "-displayfd", str(write_end), "-screen", "0", "1024x768x24",
                                   "-nolisten", "tcp"],
                                  pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        ready = b""
        while not ready.endswith(b"\n"):
            readable, _, _ = select.select([read_end], [], [], 20)
            chunk = os.read(read_end, 16) if readable else b""
            if not chunk:
                break
            ready += chunk
        os.close(read_end)
        if ready.endswith(b"\n"):
            return server, f":{number}"
        server.kill()
        server.wait()
    raise RuntimeError("no free X display")


def noon_time_zone():
    """A time zone in which it is now between 12:00 and 12:59, so that the
    game greets by day whenever the test runs: the program sees the hour
    through the C library's local time, as a player's program does."""
    offset = time.gmtime().tm_hour - 12
    # POSIX counts the offset westwards: local time is UTC minus it.
    return f"NOON{offset:+d}"


class DesktopSession:
    def __init__(self, sedma, sounds, data, program_env=None):
        self.folder = tempfile.mkdtemp(prefix="sedma-e2e-")
        if sounds is None:
            # An installed program runs where it is, with the files it finds.
            self.executable = sedma
        else:
            # The settings file lives beside the executable: the test's own copy.
            self.executable = self.path("sedma")
            shutil.copy(sedma, self.executable)
            shutil.copy(sounds, os.path.join(self.folder, "sounds.dat"))
            for name in ("data.dta", "czech.obt"):
                shutil.copy(os.path.join(data, name), os.path.join(self.folder, name))
        self.display = None
        self.env = None
        self.processes = []
        self.program = None
        self.program_env = program_env or {}
        # When each key was pressed, to line them up with what was heard.
        self.pressed = []
        # What a scenario started beside the program, stopped with it.
        self.on_stop = []

    def path(self, name):
        return os.path.join(self.folder, name)

    def start(self, main_window=True):
        """Starts the desktop and the program; waits for its main window unless
        told that it will not show one."""
        server, self.display = start_x_server()
        self.processes.append(server)
        self.env = dict(os.environ, DISPLAY=self.display, TZ=noon_time_zone())
        self.processes.append(subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                               env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL))
        time.sleep(0.5)
        self.before_program()
        env = self.start_environment()
        self.log = open(self.path("sedma.log"), "w")
        self.program_environment = env
        self.program = self.launch_program()
        if not main_window:
            return
        self.window = self.wait_for(self.find_window, 30, "the sedma window on the accessibility bus")
        # The keys go to the focused window: give it the focus.
        self.window_id = self.wait_for(lambda: self.xdotool("search", "--name", "sedma - ").split(), 10,
                                       "the window on the X server")[0]
        self.focus_main()

    def launch_program(self):
        """Starts the program once more as start() did, its output to the same log."""
        return subprocess.Popen([self.executable], cwd=self.folder, env=self.program_environment,
                                stdout=self.log, stderr=subprocess.STDOUT)

    def start_environment(self):
        """The program's environment as a desktop gives it: no accessibility
        switch of Qt's own (the program joins the bus by itself), no sound
        card, and the test's own variables."""
        env = dict(self.env, ALSOFT_DRIVERS="null", ASAN_OPTIONS="detect_leaks=0")
        for name in ("QT_QPA_PLATFORM", "QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "QT_ACCESSIBILITY"):
            env.pop(name, None)
        env.update(self.program_env)
        return env

    def before_program(self):
        """What a session starts on the desktop before the program (a screen reader)."""

    def focus_main(self):
        """Without a window manager nobody gives the focus back when a dialog
        closes: the test does, as a window manager would."""
        self.xdotool("windowfocus", "--sync", self.window_id)
        time.sleep(0.5)

    def stop(self):
        for stop in self.on_stop:
            stop()
        if self.program and self.program.poll() is None:
            self.program.kill()
            self.program.wait()
        for process in reversed(self.processes):
            process.terminate()
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                process.kill()

    def report_failure(self):
        if not os.path.exists(self.path("sedma.log")):
            print("the program was not started", file=sys.stderr)
            return
        print("the program said:\n" + open(self.path("sedma.log")).read(), file=sys.stderr)
        try:
            print("its screen:\n" + self.screen_text()[1], file=sys.stderr)
        except Exception:  # the program or the bus may be gone
            pass

    def wait_for(self, condition, seconds, what):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            value = condition()
            if value:
                return value
            time.sleep(0.2)
        raise AssertionError(f"gave up waiting for {what}")

    def close_by_window_manager(self):
        """What a window manager sends when the player closes the window."""
        from Xlib import X, display, protocol

        connection = display.Display(self.display)
        try:
            window = connection.create_resource_object("window", int(self.window_id))
            protocols = connection.intern_atom("WM_PROTOCOLS")
            delete = connection.intern_atom("WM_DELETE_WINDOW")
            assert delete in (window.get_wm_protocols() or []), "the window does not take the close request"
            message = protocol.event.ClientMessage(window=window, client_type=protocols,
                                                   data=(32, [delete, X.CurrentTime, 0, 0, 0]))
            window.send_event(message, event_mask=X.NoEventMask)
            # A round trip: the server has taken the request before the
            # connection goes (a connection closed on an unread reply is
            # reset, and the server may drop what it had not read).
            connection.sync()
        finally:
            connection.close()

    def xdotool(self, *arguments):
        return subprocess.run(["xdotool", *arguments], env=self.env, check=True,
                              capture_output=True, text=True).stdout

    def xdotool_search(self, *arguments):
        """The ids of the windows that xdotool's search finds (none: empty)."""
        return subprocess.run(["xdotool", "search", *arguments], env=self.env, capture_output=True,
                              text=True).stdout.split()

    def keys(self, *names, pause=0.3):
        for name in names:
            self.pressed.append((time.monotonic(), name))
            self.xdotool("key", "--clearmodifiers", name)
            time.sleep(pause)

    def chord(self, *keys, hold=0.1):
        """Presses the keys together, holds them (X repeats the last one after
        a while) and releases them, as a braille chord."""
        self.xdotool(*[part for key in keys for part in ("keydown", key)])
        time.sleep(hold)
        self.xdotool(*[part for key in reversed(keys) for part in ("keyup", key)])
        time.sleep(0.3)

    # --- what a screen reader sees ---

    def find_window(self):
        desktop = pyatspi.Registry.getDesktop(0)
        for index in range(desktop.childCount):
            application = desktop.getChildAtIndex(index)
            if application is None:
                continue
            for child in application:
                if child is not None and child.name.startswith("sedma - "):
                    return child
        return None

    def find(self, predicate, root=None):
        root = root or self.window
        return pyatspi.findDescendant(root, predicate)

    def screen_text(self):
        memo = self.find(lambda node: node.getRole() == pyatspi.ROLE_TEXT)
        text = memo.queryText()
        return memo.name, text.getText(0, text.characterCount)

    def caret(self):
        """Where the screen's caret is, as a screen reader asks for it."""
        memo = self.find(lambda node: node.getRole() == pyatspi.ROLE_TEXT)
        return memo.queryText().caretOffset

    def status_text(self):
        bar = self.find(lambda node: node.getRole() == pyatspi.ROLE_STATUS_BAR)
        label = self.find(lambda node: node.getRole() == pyatspi.ROLE_LABEL, bar)
        return label.name

    def menu_items(self):
        items = []
        pyatspi.findAllDescendants(self.window, lambda node: node.getRole() == pyatspi.ROLE_MENU_ITEM
                                   and items.append(node.name))
        return items

    def wait_for_screen(self, fragment, seconds=30):
        return self.wait_for(lambda: fragment in self.screen_text()[1], seconds, f"{fragment!r} on the screen")

    def exit_by_menu(self):
        """Program, Exit by the keyboard (Alt+P, E in the Czech menu); the
        program must end with status 0."""
        self.keys("alt+p", pause=0.8)
        self.keys("e")
        self.wait_for(lambda: self.program.poll() is not None, 20, "the program to end")
        assert self.program.returncode == 0, self.program.returncode

    def start_game(self, know_the_rules=None):
        """Ctrl+S, the rules known ("a", or what know_the_rules types), the
        shuffle stopped and the cards dealt. Whoever shuffles is drawn by lot:
        the player stops the shuffle with a key. The game shouts one of its
        two dealing words: they are compared without case."""
        self.keys("ctrl+s")
        self.wait_for_screen("vieš, čo máš robiť?")
        if know_the_rules is None:
            self.keys("a")
        else:
            know_the_rules()
        dealt = lambda: "rozdáv" in self.screen_text()[1].lower()
        self.wait_for(lambda: dealt() or "stlač hociktorý kláves" in self.screen_text()[1], 30, "the shuffle")
        if not dealt():
            self.keys("space")
        self.wait_for(dealt, 30, "the deal")


def run_scenario(*scenarios, program_env=None, session_type=DesktopSession):
    """Runs a scenario (the one --case names, when there are several) on the
    program given on the command line, in a session of session_type, and
    reports as a test runner does."""
    parser = argparse.ArgumentParser()
    parser.add_argument("--sedma", required=True)
    parser.add_argument("--sounds", required=True)
    parser.add_argument("--data", required=True)
    if len(scenarios) > 1:
        # One case a process: the accessibility registry binds to its first bus.
        parser.add_argument("--case", required=True, choices=[scenario.__name__ for scenario in scenarios])
    args = parser.parse_args()
    scenario = scenarios[0] if len(scenarios) == 1 else next(s for s in scenarios if s.__name__ == args.case)
    session = session_type(args.sedma, args.sounds, args.data, program_env)
    try:
        scenario(session)
    except BaseException:
        session.report_failure()
        raise
    finally:
        session.stop()
    print("1 passed, 0 failed")
