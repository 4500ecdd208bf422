#!/usr/bin/env python3
"""Plays sedma-console in a pseudo-terminal as a user at a terminal would.

Usage: interactive_pty_test.py SEDMA_CONSOLE DATA_DTA
"""
import fcntl
import os
import re
import select
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import termios
import time
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "support"))
sys.dont_write_bytecode = True
from programbeside import program_beside  # noqa: E402

BINARY = DATA = None
STOPPED = 128 + signal.SIGTERM
HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "support"))
import memoryimage  # noqa: E402
# The terminal is what these tests are about; the voice and the sounds have
# their own tests.
QUIET = ["--no-speech", "--no-sounds"]
# Only a guard against a run that hangs; nothing here measures speed.
HANG_GUARD_SECONDS = 20
CARD_NAME = r"(sedmička|osmička|ďeviatka|ďesiatka|spodník|horník|král|eso)"


def take_terminal():
    """In the child: make the pty its controlling terminal, so Ctrl+C is SIGINT."""
    fcntl.ioctl(0, termios.TIOCSCTTY, 0)


class Session:
    """One run of the program in a fresh folder with data.dta."""

    def __init__(self):
        self.folder = tempfile.mkdtemp(prefix="sedma-pty-")
        shutil.copy(DATA, os.path.join(self.folder, "data.dta"))
        # The memory the program loads: what it writes back is checked cell by cell.
        with open(os.path.join(self.folder, "ram.dat"), "wb") as image:
            image.write(memoryimage.SEEDED)
        self.master, self.slave = os.openpty()
        self.found_mode = termios.tcgetattr(self.slave)
        self.output = b""
        self.seen = 0
        self.process = subprocess.Popen(
            [program_beside(BINARY, self.folder), *QUIET], cwd=self.folder, stdin=self.slave, stdout=self.slave,
            stderr=self.slave, start_new_session=True, preexec_fn=take_terminal,
            env=dict(os.environ, LC_ALL="C.UTF-8"))

    def text(self):
        return self.output.decode("utf-8", errors="replace")

    def read_some(self, seconds):
        ready, _, _ = select.select([self.master], [], [], seconds)
        if not ready:
            return False
        self.output += os.read(self.master, 4096)
        return True

    def expect(self, pattern):
        """Waits for the pattern in the output after what was matched before."""
        regex = re.compile(pattern)
        give_up = time.monotonic() + HANG_GUARD_SECONDS
        while True:
            match = regex.search(self.text(), self.seen)
            if match:
                self.seen = match.end()
                return match
            left = give_up - time.monotonic()
            if left <= 0 or not self.read_some(left):
                raise AssertionError(f"no {pattern!r} in the output:\n{self.text()}")

    def send(self, data):
        os.write(self.master, data)

    def mode(self):
        return termios.tcgetattr(self.slave)

    def finish(self):
        status = self.process.wait(timeout=HANG_GUARD_SECONDS)
        while self.read_some(0):
            pass
        return status

    def ram(self):
        with open(os.path.join(self.folder, "ram.dat"), "rb") as image:
            return image.read()

    def close(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        os.close(self.master)
        os.close(self.slave)
        shutil.rmtree(self.folder, ignore_errors=True)

    def answer_and_deal(self):
        """Answers the greeting's question; returns when the cards are dealt."""
        self.send(b"a")
        if self.expect("rozdávam|ROZDÁVAš|miešaš").group() == "miešaš":
            self.send(b" ")  # the user shuffles until a key is pressed
            self.expect("ROZDÁVAš")


class InteractiveTest(unittest.TestCase):
    def test_plays_with_terminal_keys_and_ends_with_esc(self):
        s = Session()
        self.addCleanup(s.close)
        s.expect("vieš, čo máš robiť")
        lflag = s.mode()[3]
        self.assertFalse(lflag & termios.ICANON, "keys must come without Enter")
        self.assertFalse(lflag & termios.ECHO, "keys must not be echoed")
        self.assertTrue(lflag & termios.ISIG, "Ctrl+C must stay a signal")

        s.answer_and_deal()
        s.send(b"\x1b[18~")  # F7: the time, on a line of its own
        s.expect(r"(?m)^\d\d \d\d\r*$")
        s.send(b"\x1b[1;2D")  # Shift+Left: the first card of the hand
        s.expect(r"(?m)^" + CARD_NAME + r"\r*$")
        s.send(b"\x1bOC")  # Right, as sent in application cursor mode
        s.expect(r"(?m)^" + CARD_NAME + r"\r*$")
        s.send(b"\x1b[17;2~")  # Shift+F6: the amount of comment
        s.expect("komentár")
        s.send(b"\x1b")  # a lone Esc ends the game
        s.expect("hotovo")

        self.assertEqual(s.finish(), 0, s.text())
        self.assertEqual(memoryimage.differences(s.ram(), memoryimage.GAME_ENDED), "")
        self.assertEqual(s.mode(), s.found_mode, "the terminal mode was not restored")

    def test_stop_signals_save_ram_and_restore_the_terminal(self):
        stops = [
            ("SIGTERM", lambda s: s.process.send_signal(signal.SIGTERM), 128 + signal.SIGTERM),
            ("Ctrl+C", lambda s: s.send(b"\x03"), 128 + signal.SIGINT),
            ("SIGHUP", lambda s: s.process.send_signal(signal.SIGHUP), 128 + signal.SIGHUP),
        ]
        for name, stop, expected_status in stops:
            with self.subTest(name):
                s = Session()
                try:
                    s.expect("vieš, čo máš robiť")
                    s.answer_and_deal()
                    stop(s)
                    self.assertEqual(s.finish(), expected_status, s.text())
                    self.assertEqual(memoryimage.differences(s.ram(), memoryimage.GAME_RUNNING), "")
                    self.assertEqual(s.mode(), s.found_mode)
                finally:
                    s.close()

    def test_a_closed_output_saves_ram_before_the_game_ends(self):
        folder = tempfile.mkdtemp(prefix="sedma-pipe-")
        self.addCleanup(shutil.rmtree, folder, True)
        shutil.copy(DATA, os.path.join(folder, "data.dta"))
        with open(os.path.join(folder, "ram.dat"), "wb") as image:
            image.write(memoryimage.SEEDED)
        process = subprocess.Popen([program_beside(BINARY, folder), *QUIET], cwd=folder, stdin=subprocess.PIPE,
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        self.addCleanup(lambda: process.poll() is None and process.kill())
        greeting = b""
        while "robiť".encode() not in greeting:
            ready, _, _ = select.select([process.stdout], [], [], HANG_GUARD_SECONDS)
            self.assertTrue(ready, greeting)
            greeting += os.read(process.stdout.fileno(), 4096)
        process.stdout.close()  # like "| head" giving up
        process.stdin.write(b"a")  # the answer makes the game print again
        process.stdin.flush()
        self.assertEqual(process.wait(timeout=HANG_GUARD_SECONDS), 128 + signal.SIGPIPE)
        with open(os.path.join(folder, "ram.dat"), "rb") as image:
            self.assertEqual(memoryimage.differences(image.read(), memoryimage.GAME_RUNNING), "")
        process.stdin.close()

    def test_without_sounds_dat_it_says_so_and_ends(self):
        folder = tempfile.mkdtemp(prefix="sedma-nosounds-")
        self.addCleanup(shutil.rmtree, folder, True)
        shutil.copy(DATA, os.path.join(folder, "data.dta"))
        beside = program_beside(BINARY, folder)
        # Started from elsewhere, it looks beside itself and names the file in full.
        sounds = os.path.join(folder, "sounds.dat")
        for options, message in (([], "Nelze nalézt soubor " + sounds),
                                 (["--language", "en"], "Can't find the file " + sounds)):
            result = subprocess.run([beside, "--no-speech", *options], cwd="/",
                                    stdin=subprocess.DEVNULL, capture_output=True,
                                    timeout=HANG_GUARD_SECONDS)
            self.assertEqual(result.returncode, 2)
            self.assertEqual(result.stderr.decode().strip(), message)
            self.assertFalse(os.path.exists(os.path.join(folder, "ram.dat")))


def audio_env(**variables):
    """The environment of a run with audio: no log of the audio libraries
    unless a test asks for it."""
    env = dict(os.environ, LC_ALL="C.UTF-8", **variables)
    for name in ("ALSOFT_LOGLEVEL", "SPEECHD_ADDRESS"):
        if name not in variables:
            env.pop(name, None)
    return env


class AudioFallbackTest(unittest.TestCase):
    """The player is never left in silence, and stderr holds only our lines."""

    def run_until_greeting(self, options, env):
        """Runs the game until it greets; returns the exit status at SIGTERM
        and what stderr received."""
        folder = tempfile.mkdtemp(prefix="sedma-audio-")
        self.addCleanup(shutil.rmtree, folder, True)
        shutil.copy(DATA, os.path.join(folder, "data.dta"))
        master, slave = os.openpty()
        self.addCleanup(os.close, master)
        err = tempfile.TemporaryFile()
        self.addCleanup(err.close)
        process = subprocess.Popen([program_beside(BINARY, folder), "--no-sounds", *options], cwd=folder, stdin=slave,
                                   stdout=slave, stderr=err, start_new_session=True,
                                   preexec_fn=take_terminal, env=env)
        os.close(slave)
        self.addCleanup(lambda: process.poll() is None and process.kill())
        output = b""
        while "robiť".encode() not in output:
            ready, _, _ = select.select([master], [], [], HANG_GUARD_SECONDS)
            self.assertTrue(ready, output)
            output += os.read(master, 4096)
        process.send_signal(signal.SIGTERM)  # the game went on: leave it
        status = process.wait(timeout=HANG_GUARD_SECONDS)
        err.seek(0)
        return status, err.read().decode()

    def test_voices_are_named_by_name_identifier_or_language(self):
        for voice in ("SLOVAK", "zlw/sk", "en"):
            with self.subTest(voice):
                status, err = self.run_until_greeting(["--voice", voice],
                                                      audio_env(ALSOFT_DRIVERS="null"))
                self.assertEqual((status, err), (STOPPED, ""))

    def test_a_voice_that_is_not_installed_leaves_the_default_voice(self):
        status, err = self.run_until_greeting(["--voice", "Vulcan"], audio_env(ALSOFT_DRIVERS="null"))
        self.assertEqual(status, STOPPED)
        self.assertEqual(err, 'sedma-console: the voice "Vulcan" is not installed; '
                              "the game goes on with the default voice (Czech)\n")

    def test_an_unreachable_speech_service_leaves_the_espeak_voice(self):
        folder = tempfile.mkdtemp(prefix="sedma-speechd-")
        self.addCleanup(shutil.rmtree, folder, True)
        path = os.path.join(folder, "speechd.sock")
        dead = socket.socket(socket.AF_UNIX)  # bound, never listening
        dead.bind(path)
        dead.close()
        env = audio_env(ALSOFT_DRIVERS="null", SPEECHD_ADDRESS="unix_socket:" + path,
                        # libspeechd leaks a path when it cannot connect.
                        LSAN_OPTIONS="print_suppressions=0:suppressions="
                        + os.path.join(HERE, "lsan-speechd.supp"),
                        ASAN_OPTIONS="fast_unwind_on_malloc=0")
        status, err = self.run_until_greeting(["--speech-dispatcher"], env)
        self.assertEqual(status, STOPPED, err)
        lines = err.splitlines()
        self.assertEqual(len(lines), 1, err)
        # Once for the loss, however many texts the espeak-ng voice says for it.
        self.assertTrue(lines[0].startswith(
            "sedma-console: the speech service (speech-dispatcher) cannot be reached: "), err)
        self.assertTrue(lines[0].endswith("; the game goes on with the espeak-ng voice"), err)

    def test_without_a_sound_card_stderr_holds_one_line(self):
        # An ALSA configuration without any device stands for a machine without
        # a sound card, whatever this machine has.
        folder = tempfile.mkdtemp(prefix="sedma-nocard-")
        self.addCleanup(shutil.rmtree, folder, True)
        config = os.path.join(folder, "asound.conf")
        open(config, "w").close()
        env = audio_env(ALSOFT_DRIVERS="alsa", ALSA_CONFIG_PATH=config)
        status, err = self.run_until_greeting([], env)
        self.assertEqual(status, STOPPED)
        self.assertEqual(err, "sedma-console: no sound device can be opened; "
                              "the game goes on without sound and without a voice\n")
        # The libraries' own lines are there for whoever asks for them.
        env["ALSOFT_LOGLEVEL"] = "1"
        _, err = self.run_until_greeting([], env)
        self.assertIn("ALSA lib", err)

    def test_the_default_audio_drivers_print_nothing_of_their_own(self):
        # OpenAL Soft's own order of drivers, none with a sound server or card
        # behind it: PipeWire (on newer systems) without its configuration,
        # PulseAudio without a server, ALSA without a device.
        folder = tempfile.mkdtemp(prefix="sedma-nodrivers-")
        self.addCleanup(shutil.rmtree, folder, True)
        config = os.path.join(folder, "asound.conf")
        open(config, "w").close()
        runtime = os.path.join(folder, "run")
        os.mkdir(runtime, 0o700)
        env = audio_env(ALSA_CONFIG_PATH=config, XDG_RUNTIME_DIR=runtime, PIPEWIRE_RUNTIME_DIR=runtime,
                        PIPEWIRE_CONFIG_DIR=os.path.join(folder, "no-pipewire-config"),
                        PULSE_SERVER="unix:" + os.path.join(runtime, "no-pulse"))
        env.pop("ALSOFT_DRIVERS", None)
        env.pop("PIPEWIRE_DEBUG", None)
        status, err = self.run_until_greeting([], env)
        self.assertEqual(status, STOPPED)
        # Our one line, or none where OpenAL Soft opens a device of no output.
        self.assertIn(err, ("", "sedma-console: no sound device can be opened; "
                                "the game goes on without sound and without a voice\n"))

    def test_list_voices(self):
        result = subprocess.run([BINARY, "--list-voices"], capture_output=True,
                                timeout=HANG_GUARD_SECONDS)
        self.assertEqual(result.returncode, 0)
        lines = result.stdout.decode().splitlines()
        self.assertEqual(lines[:2], ["Czech\tzlw/cs\tcs", "Slovak\tzlw/sk\tsk"])
        self.assertIn("English (Great Britain)\tgmw/en\ten-gb", lines)
        self.assertTrue(all(len(line.split("\t")) == 3 for line in lines))
        self.assertEqual(result.stderr, b"")


if __name__ == "__main__":
    BINARY, DATA = (os.path.abspath(path) for path in sys.argv[1:3])
    unittest.main(argv=sys.argv[:1], verbosity=2)
