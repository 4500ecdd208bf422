"""How promptly the window answers a screen reader: the round trip of the
questions a screen reader asks for one line (where the caret is, the line under
it) over AT-SPI, with the window idle and with a game waiting at its key poll,
in one run. Prints one figure a line, "name value unit", as sedma_benchmark does.

    dbus-run-session -- /usr/bin/python3 bench/screenreaderfigures.py \\
        --sedma build/run/sedma --sounds build/run/sounds.dat --data data
"""
import argparse
import os
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

import pyatspi  # noqa: E402

from desktopsession import DesktopSession  # noqa: E402

QUESTION = "vieš, čo máš robiť?"
ASKED = 300


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * (len(ordered) - 1) + 0.5))]


def round_trips(session):
    memo = session.find(lambda node: node.getRole() == pyatspi.ROLE_TEXT)
    text = memo.queryText()
    times = []
    for i in range(ASKED):
        start = time.perf_counter()
        caret = text.caretOffset
        text.getTextAtOffset(caret, pyatspi.TEXT_BOUNDARY_LINE_START)
        times.append((time.perf_counter() - start) * 1000.0)
        # Questions land anywhere within the 50 ms of a key poll's click.
        time.sleep(0.011 + (i * 0.0037) % 0.02)
    return times


def figure(name, value, unit):
    print(f"{name} {value:.3f} {unit}", flush=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--sedma", required=True)
    parser.add_argument("--sounds", required=True)
    parser.add_argument("--data", required=True)
    args = parser.parse_args()
    session = DesktopSession(args.sedma, args.sounds, args.data)
    try:
        session.start()
        idle = round_trips(session)
        session.keys("ctrl+s")
        session.wait_for_screen(QUESTION)
        # The greeting is spoken to its end; then the game polls for a key.
        time.sleep(8)
        polling = round_trips(session)
        assert QUESTION in session.screen_text()[1]
    finally:
        session.stop()
    for name, times in (("idle", idle), ("at_key_poll", polling)):
        figure(f"screen_reader_line_{name}_median", percentile(times, 0.5), "ms")
        figure(f"screen_reader_line_{name}_p95", percentile(times, 0.95), "ms")
    figure("screen_reader_line_p95_at_key_poll_over_idle", percentile(polling, 0.95) / percentile(idle, 0.95), "x")


if __name__ == "__main__":
    main()
