"""How fast and light the two programs are, each beside its reference from the
same run, as a ratio: the window's start (exec to the window mapped) and its
resident memory against a bare Qt window with the same widgets, the terminal
program's first audio (exec to the first sample of the greeting on the device)
against bare espeak-ng saying the same words, and what a game waiting for a key
costs. Starts alternate, so that a machine's load falls on both alike. Prints
one figure a line, "name value unit", as sedma_benchmark does.

    dbus-run-session -- /usr/bin/python3 bench/startfigures.py --run build/run \\
        --bare build/bench/sedma_bare_window
"""
import argparse
import os
import pty
import select
import shutil
import signal
import statistics
import struct
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from Xlib import X, display as xdisplay  # noqa: E402

from desktopsession import noon_time_zone, start_x_server  # noqa: E402

GREETING = "želám dobrý ďeň"
QUESTION = "vieš, čo máš robiť?"


def figure(name, value, unit):
    print(f"{name} {value:.3f} {unit}", flush=True)


def against(name, values, references, unit):
    """The median of each, and their ratio."""
    mine, theirs = statistics.median(values), statistics.median(references)
    figure(name, mine, unit)
    figure(name + "_reference", theirs, unit)
    figure(name + "_ratio", mine / theirs, "x")


def resident_kb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def stop(process):
    if process.poll() is None:
        process.send_signal(signal.SIGKILL)
    process.wait()


def window_start(command, env, screen, settle):
    """Milliseconds from exec to the first top-level window mapped, and the
    resident memory in MB once the program has settled after it."""
    root = screen.screen().root
    root.change_attributes(event_mask=X.SubstructureNotifyMask)
    screen.sync()
    while screen.pending_events():
        screen.next_event()
    started = time.perf_counter()
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    mapped = None
    give_up = started + 30
    while mapped is None and time.perf_counter() < give_up:
        readable, _, _ = select.select([screen.fileno()], [], [], 0.5)
        while screen.pending_events():
            event = screen.next_event()
            if event.type == X.MapNotify and not event.override:
                mapped = time.perf_counter()
                break
    try:
        if mapped is None:
            raise RuntimeError(f"{command[0]} showed no window")
        time.sleep(settle)
        return (mapped - started) * 1000.0, resident_kb(process.pid) / 1024.0
    finally:
        stop(process)


def window_figures(args, folder):
    server, name = start_x_server()
    try:
        env = dict(os.environ, DISPLAY=name, TZ=noon_time_zone(), ALSOFT_DRIVERS="null", QT_QPA_PLATFORM="xcb")
        screen = xdisplay.Display(name)
        sedma = [os.path.join(folder, "sedma")]
        bare = [args.bare]
        # The first start writes the settings file: not timed.
        window_start(sedma, env, screen, 0.5)
        window_start(bare, env, screen, 0.5)
        starts, bare_starts, memory, bare_memory = [], [], [], []
        for _ in range(args.starts):
            ms, mb = window_start(sedma, env, screen, args.settle)
            starts.append(ms)
            memory.append(mb)
            ms, mb = window_start(bare, env, screen, args.settle)
            bare_starts.append(ms)
            bare_memory.append(mb)
        against("window_start_median", starts, bare_starts, "ms")
        against("window_resident_median", memory, bare_memory, "MB")
    finally:
        server.kill()
        server.wait()


def wave_config(folder, wave):
    """OpenAL's wave writer as the device, mixing as the program's own device
    does (48 kHz, 5 ms periods): what is played lands in the file in real time."""
    path = os.path.join(folder, "wave.conf")
    with open(path, "w") as conf:
        conf.write(f"[general]\ndrivers = wave\nfrequency = 48000\nperiod_size = 240\nperiods = 3\n[pipewire]\nrt-mix = true\n[wave]\nfile = {wave}\n")
    return path


def first_sound_in_wave(wave, started, give_up):
    """When the first sample that is not silence plays: the writer mixes in
    real time from the moment it creates the file, so a sample's place in the
    file says when a sound card would have played it (what the writer buffers
    before it writes is no delay of the program's). 32-bit float stereo after
    its header (the samples follow the "data" chunk's name and size), 48 kHz."""
    appeared, start, offset = None, None, 0
    while time.perf_counter() < give_up:
        if appeared is None:
            if not os.path.exists(wave):
                time.sleep(0.0002)
                continue
            appeared = time.perf_counter()
        with open(wave, "rb") as data:
            if start is None:
                header = data.read(256)
                at = header.find(b"data")
                if at < 0 or len(header) < at + 8:
                    time.sleep(0.001)
                    continue
                start = offset = at + 8
            data.seek(offset)
            chunk = data.read()
        usable = len(chunk) - len(chunk) % 8
        for index, (left, right) in enumerate(struct.iter_unpack("<ff", chunk[:usable])):
            if abs(left) > 1e-4 or abs(right) > 1e-4:
                frame = (offset - start) // 8 + index
                return (appeared + frame / 48000.0 - started) * 1000.0
        offset += usable
        time.sleep(0.001)
    return None


def console_first_audio(folder, env):
    wave = os.path.join(folder, "played.wav")
    if os.path.exists(wave):
        os.remove(wave)
    env = dict(env, ALSOFT_CONF=wave_config(folder, wave))
    # A terminal of its own, started as espeak-ng is, so that both pay the same
    # for the start of a process.
    master, slave = os.openpty()
    started = time.perf_counter()
    process = subprocess.Popen([os.path.join(folder, "sedma-console")], env=env, stdin=slave, stdout=slave,
                               stderr=subprocess.DEVNULL)
    try:
        return first_sound_in_wave(wave, started, started + 20)
    finally:
        stop(process)
        os.close(slave)
        os.close(master)


def espeak_first_audio(env):
    """Bare espeak-ng: exec to the first sample that is not silence on its output."""
    started = time.perf_counter()
    process = subprocess.Popen(["espeak-ng", "-v", "cs", "--stdout", GREETING], env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.DEVNULL)
    data = b""
    try:
        while True:
            chunk = os.read(process.stdout.fileno(), 4096)
            if not chunk:
                return None
            data += chunk
            if len(data) > 44:
                samples = data[44:len(data) - (len(data) - 44) % 2]
                if any(s != 0 for (s,) in struct.iter_unpack("<h", samples)):
                    return (time.perf_counter() - started) * 1000.0
    finally:
        stop(process)


def first_audio_figures(args, folder):
    env = dict(os.environ, TZ=noon_time_zone())
    console_first_audio(folder, env)  # the first start writes the settings file
    mine, theirs = [], []
    for _ in range(args.starts):
        ms = console_first_audio(folder, env)
        if ms is not None:
            mine.append(ms)
        ms = espeak_first_audio(env)
        if ms is not None:
            theirs.append(ms)
    if mine and theirs:
        against("console_first_audio_median", mine, theirs, "ms")
    else:
        print("no first audio heard", file=sys.stderr)


def key_wait_cost(folder, options, seconds):
    """Percent of a core that sedma-console uses over the given seconds at the
    first key wait of a game."""
    env = dict(os.environ, TZ=noon_time_zone(), ALSOFT_DRIVERS="null")
    pid, fd = pty.fork()
    if pid == 0:
        os.execve(os.path.join(folder, "sedma-console"), ["sedma-console"] + options, env)
    try:
        shown, give_up = b"", time.time() + 60
        while QUESTION.encode() not in shown and time.time() < give_up:
            readable, _, _ = select.select([fd], [], [], 1)
            if readable:
                shown += os.read(fd, 4096)
        if QUESTION.encode() not in shown:
            raise RuntimeError("the game never asked for a key")
        time.sleep(1)  # the click after the question

        def ticks():
            with open(f"/proc/{pid}/stat") as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            return int(fields[11]) + int(fields[12])

        before, start = ticks(), time.time()
        time.sleep(seconds)
        used, elapsed = ticks() - before, time.time() - start
        return 100.0 * used / os.sysconf("SC_CLK_TCK") / elapsed
    finally:
        os.kill(pid, signal.SIGKILL)
        os.waitpid(pid, 0)
        os.close(fd)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--run", required=True, help="the build's run folder (sedma, sedma-console, data files)")
    parser.add_argument("--bare", help="the bare Qt window (no window figures without it)")
    parser.add_argument("--starts", type=int, default=10, help="starts of each program")
    parser.add_argument("--settle", type=float, default=1.0, help="seconds after the window maps to read memory")
    parser.add_argument("--wait-seconds", type=float, default=15.0, help="seconds over which a key wait is measured")
    parser.add_argument("--only", choices=["window", "audio", "wait"], help="one group of figures")
    args = parser.parse_args()
    folder = tempfile.mkdtemp(prefix="sedma-start-")
    try:
        for name in os.listdir(args.run):
            shutil.copy(os.path.join(args.run, name), folder)
        with open("/proc/loadavg") as load:
            figure("load_average_1min", float(load.read().split()[0]), "")
        if args.only in (None, "window") and args.bare and os.path.exists(os.path.join(folder, "sedma")):
            window_figures(args, folder)
        if args.only in (None, "audio"):
            first_audio_figures(args, folder)
        if args.only in (None, "wait"):
            figure("key_wait_cpu_sounds_on", key_wait_cost(folder, ["--no-speech"], args.wait_seconds), "%")
            figure("key_wait_cpu_both_off", key_wait_cost(folder, ["--no-speech", "--no-sounds"], args.wait_seconds), "%")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
