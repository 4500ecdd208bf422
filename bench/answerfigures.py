"""How soon a key is answered, heard from outside: the program plays into a
private sound server's null sink whose monitor is recorded with the time of each
sample, keys go in through XTest (the key's time is the X server's answer to
the request after it) or the terminal, and a sound starts with its first
stretch of at least 3 ms (the key poll's clicks are shorter). Each figure is
measured in turns with its reference from the same run (bare espeak-ng, or
spd-say through the same sink), and printed as median, p90 and n, with the
ratio of the medians; one figure a line, "name value unit", as sedma_benchmark
does. First the method is checked against a tone that the server said when
it would play (validation_error_*).

    dbus-run-session -- /usr/bin/python3 bench/answerfigures.py --run build/run

--presses sets how many keys each figure takes (default 25); --only window,
terminal, service or validation measures one part; --openal-conf FILE runs the
programs with that OpenAL Soft configuration instead of their own; --load runs
a busy loop on every core beside them; --server pipewire plays into PipeWire
(with WirePlumber and pipewire-pulse) instead of PulseAudio.
"""
import argparse
import array
import ctypes
import os
import pty
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))

from Xlib import X, XK, display as xdisplay  # noqa: E402
from Xlib.ext import xtest  # noqa: E402

from desktopsession import noon_time_zone, start_x_server  # noqa: E402

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import soundservers  # noqa: E402

RATE = 48000
# Sound: a sample beyond 1% of full scale, in 1 ms blocks; the first stretch
# of 3 blocks is the onset. Silence: 200 ms with no loud block.
LOUD = 328
BLOCK = RATE // 1000
ONSET_BLOCKS = 3
WORD = "osmička"


def figure(name, value, unit):
    print(f"{name} {value:.3f} {unit}", flush=True)


def percentile(values, fraction):
    ordered = sorted(values)
    return ordered[min(len(ordered) - 1, int(fraction * (len(ordered) - 1) + 0.5))]


def report(name, values, unit="ms"):
    if not values:
        figure(name + "_n", 0, "")
        return None
    figure(name + "_median", statistics.median(values), unit)
    figure(name + "_p90", percentile(values, 0.9), unit)
    figure(name + "_n", len(values), "")
    return statistics.median(values)


def ratio(name, mine, theirs):
    if mine is not None and theirs:
        figure(name, mine / theirs, "x")


# --- the sound server and its recording ---

class SoundServer:
    """A private sound server (PulseAudio unless told) with one null sink, the
    default; its monitor is recorded from the start, each chunk with the time
    it arrived."""

    def __init__(self, folder, kind="pulseaudio"):
        self.folder = folder
        self.server = soundservers.Server(kind, folder, RATE)
        self.run = self.server.env["XDG_RUNTIME_DIR"]
        self.env = self.server.env
        self.openal_drivers = self.server.openal_drivers
        time.sleep(0.3)
        self.samples = array.array("h")
        self.arrivals = []  # (monotonic time, samples received by then)
        self.lock = threading.Lock()
        self.recorder = subprocess.Popen(["parec", "-d", "nullsink.monitor", f"--rate={RATE}", "--channels=1",
                                          "--format=s16le", "--raw",
                                          f"--latency-msec={self.server.record_latency_ms}"], env=self.env,
                                         stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, bufsize=0)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        time.sleep(0.5)

    def _read(self):
        pending = b""
        fd = self.recorder.stdout.fileno()
        while True:
            chunk = os.read(fd, 1 << 16)
            now = time.monotonic()
            if not chunk:
                return
            pending += chunk
            whole = len(pending) - len(pending) % 2
            with self.lock:
                self.samples.frombytes(pending[:whole])
                self.arrivals.append((now, len(self.samples)))
            pending = pending[whole:]

    def origin(self):
        """The time of sample 0: a chunk never arrives before its last sample
        was played, so the earliest arrival less its samples' length bounds
        it; that chunk is the one delayed least."""
        with self.lock:
            return min(t - n / RATE for t, n in self.arrivals[-4000:] if n > 0)

    def time_of(self, index):
        return self.origin() + index / RATE

    def index_at(self, moment):
        return max(0, int((moment - self.origin()) * RATE))

    def wait_until_recorded(self, moment):
        while True:
            with self.lock:
                if self.arrivals and self.arrivals[-1][0] >= moment + 0.05:
                    return
            time.sleep(0.01)

    def blocks(self, start, end):
        """Whether each 1 ms block from index start to end is loud."""
        with self.lock:
            part = self.samples[start:end]
        return [max(map(abs, part[i:i + BLOCK]), default=0) > LOUD for i in range(0, len(part) - BLOCK + 1, BLOCK)]

    def sound_blocks(self, start, end):
        """The loud blocks that belong to a stretch of sound: the key poll's
        clicks, shorter, are left out."""
        loud = self.blocks(start, end)
        heard = [False] * len(loud)
        i = 0
        while i < len(loud):
            j = i
            while j < len(loud) and loud[j]:
                j += 1
            if j - i >= ONSET_BLOCKS:
                heard[i:j] = [True] * (j - i)
            i = max(j, i + 1)
        return heard

    def onset(self, after, seconds=2.0):
        """The time of the first stretch of sound after a moment, or None;
        returns as soon as the recording shows it."""
        start = self.index_at(after)
        end = start + int(seconds * RATE)
        while True:
            with self.lock:
                recorded = len(self.samples)
            loud = self.blocks(start, min(end, recorded))
            run = 0
            for i, on in enumerate(loud):
                run = run + 1 if on else 0
                if run == ONSET_BLOCKS:
                    first = start + (i - ONSET_BLOCKS + 1) * BLOCK
                    with self.lock:
                        block = self.samples[first:first + BLOCK]
                    offset = next(k for k, v in enumerate(block) if abs(v) > LOUD)
                    return self.time_of(first + offset)
            if recorded >= end:
                return None
            time.sleep(0.002)

    def silence_after(self, after, quiet=0.2, seconds=2.0):
        """The end of the last sound after a moment that is followed by quiet
        seconds of silence (its last loud sample), or the moment itself."""
        self.wait_until_recorded(after + seconds)
        start = self.index_at(after)
        loud = self.sound_blocks(start, start + int(seconds * RATE))
        need = int(quiet * 1000)
        last = -1
        for i, on in enumerate(loud):
            if on:
                last = i
            elif i - last >= need:
                break
        if last < 0:
            return after
        first = start + last * BLOCK
        with self.lock:
            block = self.samples[first:first + BLOCK]
        offset = max(k for k, v in enumerate(block) if abs(v) > LOUD)
        return self.time_of(first + offset)

    def wait_for_silence(self, quiet=0.8, limit=30):
        """Waits until the sink has been silent for quiet seconds."""
        called = time.monotonic()
        end = called + limit
        while time.monotonic() < end:
            now = time.monotonic()
            # Only what was recorded since the call counts: a sound that has
            # just begun may not be in the recording yet.
            if now - called < quiet + 0.05:
                time.sleep(0.05)
                continue
            self.wait_until_recorded(now - 0.05)
            start = self.index_at(now - quiet)
            if not any(self.sound_blocks(start, self.index_at(now - 0.05))):
                return True
            time.sleep(0.1)
        return False

    def stop(self):
        if self.recorder.poll() is None:
            self.recorder.terminate()
            try:
                self.recorder.wait(5)
            except subprocess.TimeoutExpired:
                self.recorder.kill()
        self.server.stop()


# --- the check of the method: a tone at an instant the server names ---

class PaSampleSpec(ctypes.Structure):
    _fields_ = [("format", ctypes.c_int), ("rate", ctypes.c_uint32), ("channels", ctypes.c_uint8)]


class PaBufferAttr(ctypes.Structure):
    _fields_ = [("maxlength", ctypes.c_uint32), ("tlength", ctypes.c_uint32), ("prebuf", ctypes.c_uint32),
                ("minreq", ctypes.c_uint32), ("fragsize", ctypes.c_uint32)]


def validation(sound, count):
    """Plays silence, asks the server when its last sample will play, then a
    tone: that instant against the onset the recording finds."""
    os.environ["PULSE_SERVER"] = sound.env["PULSE_SERVER"]
    simple = ctypes.CDLL("libpulse-simple.so.0")
    simple.pa_simple_new.restype = ctypes.c_void_p
    simple.pa_simple_get_latency.restype = ctypes.c_uint64
    simple.pa_simple_get_latency.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int)]
    simple.pa_simple_write.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_size_t, ctypes.POINTER(ctypes.c_int)]
    simple.pa_simple_drain.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_int)]
    simple.pa_simple_free.argtypes = [ctypes.c_void_p]
    spec = PaSampleSpec(3, RATE, 1)  # PA_SAMPLE_S16LE
    frames = RATE // 100
    attr = PaBufferAttr(0xFFFFFFFF, 2 * frames * 2, 2 * frames * 2, 0xFFFFFFFF, 0xFFFFFFFF)
    error = ctypes.c_int(0)
    silence = bytes(2 * frames * 10)
    tone = array.array("h", [int(8000 * ((i // 24) % 2 * 2 - 1)) for i in range(RATE // 10)]).tobytes()
    errors = []
    for _ in range(count):
        stream = simple.pa_simple_new(None, b"validation", 1, None, b"tone", ctypes.byref(spec), None,
                                      ctypes.byref(attr), ctypes.byref(error))
        if not stream:
            raise RuntimeError(f"no PulseAudio stream ({error.value})")
        simple.pa_simple_write(stream, silence, len(silence), ctypes.byref(error))
        latency = simple.pa_simple_get_latency(stream, ctypes.byref(error)) / 1e6
        asked = time.monotonic()
        simple.pa_simple_write(stream, tone, len(tone), ctypes.byref(error))
        simple.pa_simple_drain(stream, ctypes.byref(error))
        simple.pa_simple_free(stream)
        heard = sound.onset(asked - 0.01, 1.0)
        if heard is not None:
            errors.append((heard - (asked + latency)) * 1000)
        sound.wait_for_silence(0.2)
    return errors


# --- keys ---

class XKeys:
    """Keys through XTest; each press's time is the X server's answer to the
    request that follows it. The screen is read over AT-SPI."""

    def __init__(self, name):
        self.display = xdisplay.Display(name)
        self.memo = None

    def screen(self):
        import pyatspi
        if self.memo is None:
            desktop = pyatspi.Registry.getDesktop(0)
            for index in range(desktop.childCount):
                application = desktop.getChildAtIndex(index)
                for child in application or []:
                    if child is not None and child.name.startswith("sedma - "):
                        self.memo = pyatspi.findDescendant(child, lambda node: node.getRole() == pyatspi.ROLE_TEXT)
        if self.memo is None:
            return ""
        text = self.memo.queryText()
        return text.getText(0, text.characterCount)

    def last_line(self):
        lines = [line for line in self.screen().split("\n") if line.strip()]
        return lines[-1] if lines else ""

    def code(self, name):
        return self.display.keysym_to_keycode(XK.string_to_keysym(name))

    def press(self, name, modifiers=()):
        codes = [self.code(m) for m in modifiers] + [self.code(name)]
        for code in codes:
            xtest.fake_input(self.display, X.KeyPress, code)
        self.display.sync()
        at = time.monotonic()
        for code in reversed(codes):
            xtest.fake_input(self.display, X.KeyRelease, code)
        self.display.sync()
        return at


class TerminalKeys:
    """sedma-console in a terminal of its own; a key's time is its write."""

    def __init__(self, process, master):
        self.process = process
        self.master = master
        self.shown = b""
        threading.Thread(target=self._drain, daemon=True).start()

    def _drain(self):
        while True:
            try:
                chunk = os.read(self.master, 4096)
            except OSError:
                return
            if not chunk:
                return
            self.shown += chunk

    def last_line(self):
        lines = [line for line in self.shown.decode("utf-8", "replace").replace("\r", "\n").split("\n")
                 if line.strip()]
        return lines[-1] if lines else ""

    def press(self, name, modifiers=()):
        sequence = {"Right": b"\x1b[C", "Left": b"\x1b[D", "space": b" ", "a": b"a", "Escape": b"\x1b"}[name]
        os.write(self.master, sequence)
        return time.monotonic()


# --- the programs ---

class Programs:
    def __init__(self, run, folder, sound, service, openal_conf=None):
        self.run = run
        self.folder = folder
        self.sound = sound
        self.service = service
        self.env = dict(sound.env, ALSOFT_DRIVERS=sound.openal_drivers, TZ=noon_time_zone(), LANG="C.UTF-8")
        for name in ("ALSOFT_CONF", "QT_QPA_PLATFORM"):
            self.env.pop(name, None)
        if service is not None:
            self.env["SPEECHD_ADDRESS"] = service.address
        if openal_conf:
            # The programs then leave OpenAL's configuration to this file.
            self.env["ALSOFT_CONF"] = os.path.abspath(openal_conf)
        self.references = []

    def game_folder(self, name, settings):
        folder = os.path.join(self.folder, name)
        os.makedirs(folder)
        for file in ("sedma", "sedma-console", "data.dta", "sounds.dat", "czech.obt"):
            shutil.copy(os.path.join(self.run, file), os.path.join(folder, file))
        with open(os.path.join(folder, "sedma.ini"), "wb") as out:
            out.write(settings.encode("cp1250"))
        return folder

    # Each reference starts and is left to speak; the caller's look for its
    # onset runs meanwhile.
    def bare_espeak(self):
        return self._reference(["espeak-ng", "-v", "cs", WORD])

    def bare_spd_say(self):
        return self._reference(["spd-say", "-w", WORD])

    def _reference(self, command):
        started = time.monotonic()
        process = subprocess.Popen(command, env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.references.append(process)
        return started


class SpeechService:
    """A private speech-dispatcher speaking into the same sound server."""

    def __init__(self, folder, sound):
        conf = os.path.join(folder, "speechd")
        os.makedirs(os.path.join(conf, "modules"))
        shutil.copy("/etc/speech-dispatcher/modules/espeak-ng.conf", os.path.join(conf, "modules"))
        socket = os.path.join(sound.run, "speechd.sock")
        with open(os.path.join(conf, "speechd.conf"), "w") as out:
            out.write(f'CommunicationMethod "unix_socket"\nSocketPath "{socket}"\nTimeout 0\n'
                      'AudioOutputMethod "pulse"\nAddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"\n'
                      'DefaultModule espeak-ng\nDefaultLanguage "cs"\n')
        self.address = f"unix_socket:{socket}"
        self.process = subprocess.Popen(["speech-dispatcher", "-s", "-t", "0", "-C", conf, "-S", socket],
                                        env=sound.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        for _ in range(100):
            if os.path.exists(socket):
                break
            time.sleep(0.05)
        time.sleep(0.5)

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(5)


def settings(service):
    return "[voice]\r\nsapi5=1\r\n" if service else ""


def reach_turn(sound, keys):
    """From the question whether the rules are known to the player's turn:
    'a', then the shuffle, which the player stops with Space when it is
    theirs to stop ("stlač hociktorý kláves"), until the game asks for a card
    ("... napíš otáznik"), and silence."""
    sound.wait_for_silence(1.0)
    keys.press("a")
    end = time.monotonic() + 40
    stopped = False
    while time.monotonic() < end:
        last = keys.last_line().lower()
        if "napíš otáznik" in last:
            break
        if "stlač hociktorý kláves" in last and not stopped:
            time.sleep(0.5)
            keys.press("space")
            stopped = True
        time.sleep(0.1)
    else:
        raise RuntimeError("the game did not come to the player's turn: " + repr(keys.last_line()))
    if not sound.wait_for_silence(1.5, 20):
        raise RuntimeError("the game did not fall silent at the turn")


class Results:
    """The figures of one program, gathered over its games."""

    def __init__(self):
        self.lists = {}

    def add(self, name, value):
        self.lists.setdefault(name, [])
        if value is not None:
            self.lists[name].append(value)

    def get(self, name):
        return self.lists.get(name, [])


def ms(heard, at):
    return None if heard is None else (heard - at) * 1000


def measure_turns(programs, keys, presses, window, results, reference):
    """At the player's turn: Left and Right, the game silent; a key while the
    answer to the previous one is said (the new answer, heard after the old
    one fell silent for 4 ms); in the window Ctrl while an answer is said (the
    old speech's end, after which nothing is said). Each round in turns with
    the reference saying a word."""
    sound = programs.sound
    for i in range(presses):
        key = "Right" if i % 2 == 0 else "Left"
        other = "Left" if key == "Right" else "Right"
        at = keys.press(key)
        results.add("key_to_answer", ms(sound.onset(at), at))
        sound.wait_for_silence(0.6)
        started = reference()
        results.add("key_to_answer_reference", ms(sound.onset(started, 3.0), started))
        sound.wait_for_silence(0.6)
        began = sound.onset(keys.press(other))
        if began is not None:
            time.sleep(max(0.0, began + 0.08 - time.monotonic()))
            at = keys.press(key)
            sound.wait_until_recorded(at + 1.0)
            start = sound.index_at(at)
            loud = sound.blocks(start, start + RATE)
            gap = next((j for j in range(len(loud) - 4) if not any(loud[j:j + 4])), None)
            if gap is not None:
                results.add("key_during_speech_to_answer", ms(sound.onset(sound.time_of(start + gap * BLOCK)), at))
        sound.wait_for_silence(0.6)
        if window:
            began = sound.onset(keys.press(other))
            if began is not None:
                time.sleep(max(0.0, began + 0.08 - time.monotonic()))
                at = keys.press("Control_L")
                results.add("key_to_speech_silent", ms(sound.silence_after(at), at))
            sound.wait_for_silence(0.6)


def report_program(prefix, results, window):
    for part in (["start_to_greeting"] if window else []) + ["key_to_answer"]:
        mine = report(f"{prefix}_{part}", results.get(part))
        theirs = report(f"{prefix}_{part}_reference", results.get(part + "_reference"))
        ratio(f"{prefix}_{part}_ratio", mine, theirs)
    during = report(f"{prefix}_key_during_speech_to_answer", results.get("key_during_speech_to_answer"))
    silent = results.get("key_to_answer")
    ratio(f"{prefix}_key_during_speech_over_silent_case", during, statistics.median(silent) if silent else None)
    if window:
        report(f"{prefix}_key_to_speech_silent", results.get("key_to_speech_silent"))


PRESSES_PER_GAME = 5


def measure_window(programs, display, presses, service):
    sound = programs.sound
    folder = programs.game_folder("window-service" if service else "window", settings(service))
    env = dict(programs.env, DISPLAY=display)
    program = subprocess.Popen([os.path.join(folder, "sedma")], cwd=folder, env=env, stdout=subprocess.DEVNULL,
                               stderr=open(os.path.join(folder, "sedma.log"), "w"))
    reference = programs.bare_spd_say if service else programs.bare_espeak
    results = Results()
    try:
        window = None
        for _ in range(100):
            found = subprocess.run(["xdotool", "search", "--name", "sedma - "], env=env, capture_output=True,
                                   text=True).stdout.split()
            if found:
                window = found[0]
                break
            time.sleep(0.1)
        subprocess.run(["xdotool", "windowfocus", "--sync", window], env=env, check=True)
        keys = XKeys(display)
        reference()  # the first run of a reference loads it from the disk
        sound.wait_for_silence(1.5)
        left = presses
        while left > 0:
            # Start to the greeting, in turns with the reference; Escape at
            # the turn ends each game.
            at = keys.press("s", ("Control_L",))
            results.add("start_to_greeting", ms(sound.onset(at), at))
            reach_turn(sound, keys)
            measure_turns(programs, keys, min(left, PRESSES_PER_GAME), True, results, reference)
            left -= PRESSES_PER_GAME
            keys.press("Escape")
            sound.wait_for_silence(1.5)
            started = reference()
            results.add("start_to_greeting_reference", ms(sound.onset(started, 3.0), started))
            sound.wait_for_silence(0.6)
    finally:
        program.kill()
        program.wait()
    report_program("window_service" if service else "window", results, True)


def measure_terminal(programs, presses):
    sound = programs.sound
    folder = programs.game_folder("terminal", "")
    master, slave = pty.openpty()
    program = subprocess.Popen([os.path.join(folder, "sedma-console")], cwd=folder, env=programs.env, stdin=slave,
                               stdout=slave, stderr=slave, start_new_session=True)
    os.close(slave)
    results = Results()
    try:
        keys = TerminalKeys(program, master)
        programs.bare_espeak()
        reach_turn(sound, keys)
        measure_turns(programs, keys, presses, False, results, programs.bare_espeak)
    finally:
        program.send_signal(signal.SIGKILL)
        program.wait()
        os.close(master)
    report_program("terminal", results, False)


def load_average():
    with open("/proc/loadavg") as average:
        return float(average.read().split()[0])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--run", required=True, help="the run folder: sedma, sedma-console and their data")
    parser.add_argument("--presses", type=int, default=25)
    parser.add_argument("--only", choices=["validation", "window", "terminal", "service"])
    parser.add_argument("--openal-conf", help="an OpenAL Soft configuration for the programs, to try its settings")
    parser.add_argument("--load", action="store_true", help="a busy loop on every core meanwhile")
    soundservers.add_server_option(parser)
    args = parser.parse_args()
    run = os.path.abspath(args.run)
    folder = tempfile.mkdtemp(prefix="sedma-answers-")
    figure("load_average_at_start", load_average(), "")
    load = []
    if args.load:
        load = [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(os.cpu_count())]
        figure("busy_loops", len(load), "")
    sound = SoundServer(folder, args.server)
    server, display = start_x_server()
    os.environ["DISPLAY"] = display
    bus = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
    time.sleep(0.5)
    service = None
    try:
        if args.only in (None, "validation"):
            errors = validation(sound, 20)
            report("validation_error", errors)
            report("validation_error_abs", [abs(e) for e in errors])
        if args.only in (None, "window", "terminal"):
            programs = Programs(run, folder, sound, None, args.openal_conf)
            if args.only in (None, "window"):
                measure_window(programs, display, args.presses, False)
            if args.only in (None, "terminal"):
                measure_terminal(programs, args.presses)
        if args.only in (None, "service"):
            service = SpeechService(folder, sound)
            programs = Programs(run, folder, sound, service, args.openal_conf)
            measure_window(programs, display, args.presses, True)
    finally:
        if service is not None:
            service.stop()
        sound.stop()
        for process in (bus, server):
            process.terminate()
            process.wait()
        for process in load:
            process.kill()
            process.wait()
        shutil.rmtree(folder, ignore_errors=True)
    figure("load_average_at_end", load_average(), "")


if __name__ == "__main__":
    main()
