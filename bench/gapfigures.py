"""Whether OpenAL Soft's stream to the sound server plays without gaps: a tone
of a few seconds, played through OpenAL with the program's configuration (or
one given), is recorded at a private PulseAudio null sink, with the machine
quiet and with a busy loop on every core beside it; each 1 ms block within the
tone that holds no sound is a gap. Then sedma-console says its greeting and
question under the same load, and its length is set against the quiet one (a
gap in a stream that plays on lengthens it). Prints "name value unit" lines,
first the backend OpenAL Soft logged and the period and buffer it played with
(frames, after the server had its say).

    /usr/bin/python3 bench/gapfigures.py --run build/run [--openal-conf FILE]
        [--server pulseaudio|pipewire]
"""
import argparse
import array
import ctypes
import math
import os
import pty
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import soundservers  # noqa: E402
from answerfigures import BLOCK, RATE, SoundServer, figure  # noqa: E402

TONE_SECONDS = 4


def busy_loops(count):
    return [subprocess.Popen([sys.executable, "-c", "while True: pass"]) for _ in range(count)]


def stop_all(processes):
    for process in processes:
        process.kill()
        process.wait()


def play_tone(env):
    """A child process plays the tone through OpenAL, so that the library
    reads the configuration from its environment."""
    code = f"""
import ctypes, math, array, time
al = ctypes.CDLL("libopenal.so.1")
al.alcOpenDevice.restype = ctypes.c_void_p
al.alcCreateContext.restype = ctypes.c_void_p
al.alcCreateContext.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
al.alcMakeContextCurrent.argtypes = [ctypes.c_void_p]
device = al.alcOpenDevice(None)
context = al.alcCreateContext(device, None)
al.alcMakeContextCurrent(context)
buffer = ctypes.c_uint(); source = ctypes.c_uint()
al.alGenBuffers(1, ctypes.byref(buffer)); al.alGenSources(1, ctypes.byref(source))
rate = 22050
data = array.array("h", [int(12000 * math.sin(2 * math.pi * 440 * n / rate)) for n in range(rate * {TONE_SECONDS})])
al.alBufferData(buffer, 0x1101, data.tobytes(), len(data) * 2, rate)  # AL_FORMAT_MONO16
al.alSourcei(source, 0x1009, buffer.value)  # AL_BUFFER
time.sleep(0.3)
al.alSourcePlay(source)
time.sleep({TONE_SECONDS} + 0.5)
"""
    started = time.monotonic()
    subprocess.run([sys.executable, "-c", code], env=env, check=True)
    return started


def openal_backend(env):
    """The backend OpenAL Soft opens with this environment, and its period and
    buffer in frames as it logs them last (after the stream started, where the
    backend logs that): a device and context held for half a second."""
    code = """
import ctypes, time
al = ctypes.CDLL("libopenal.so.1")
al.alcOpenDevice.restype = ctypes.c_void_p
al.alcCreateContext.restype = ctypes.c_void_p
al.alcCreateContext.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
context = al.alcCreateContext(al.alcOpenDevice(None), None)
time.sleep(0.5)
"""
    log = subprocess.run([sys.executable, "-c", code], env=dict(env, ALSOFT_LOGLEVEL="3"), capture_output=True,
                         text=True).stderr
    backend = re.findall(r'Initialized backend "(\w+)"', log)
    sizes = re.findall(r"(\d+) / (\d+) buffer", log)
    return (backend[-1] if backend else "none"), (sizes[-1] if sizes else None)


def tone_gaps(sound, env):
    started = play_tone(env)
    onset = sound.onset(started, 2.0)
    if onset is None:
        return None
    # Leave out the fade in and out of the mixer's first and last block.
    start = sound.index_at(onset) + 20 * BLOCK
    loud = sound.blocks(start, start + (TONE_SECONDS * 1000 - 60) * BLOCK)
    return sum(1 for on in loud if not on)


def spoken_length(sound, run, env):
    """sedma-console's greeting and question: from the first sound to the
    last before a second of silence."""
    folder = tempfile.mkdtemp(prefix="sedma-gaps-")
    for name in ("sedma-console", "data.dta", "sounds.dat", "czech.obt"):
        shutil.copy(os.path.join(run, name), folder)
    master, slave = pty.openpty()
    started = time.monotonic()
    program = subprocess.Popen([os.path.join(folder, "sedma-console")], cwd=folder, env=env, stdin=slave,
                               stdout=slave, stderr=slave, start_new_session=True)
    os.close(slave)
    try:
        onset = sound.onset(started, 5.0)
        end = sound.silence_after(onset, quiet=1.0, seconds=15.0) if onset else None
    finally:
        program.send_signal(signal.SIGKILL)
        program.wait()
        os.close(master)
        shutil.rmtree(folder, ignore_errors=True)
    return None if onset is None or end is None else (end - onset) * 1000


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--run", required=True)
    parser.add_argument("--openal-conf", help="OpenAL Soft's configuration (default: the program's own)")
    parser.add_argument("--rounds", type=int, default=3)
    soundservers.add_server_option(parser)
    args = parser.parse_args()
    folder = tempfile.mkdtemp(prefix="sedma-gaps-")
    sound = SoundServer(folder, args.server)
    conf = args.openal_conf
    if conf is None:
        conf = os.path.join(folder, "openal.conf")
        with open(conf, "w") as out:
            out.write("[general]\nfrequency = 48000\nperiod_size = 240\nperiods = 3\n[pipewire]\nrt-mix = true\n")
    env = dict(sound.env, ALSOFT_DRIVERS=sound.openal_drivers, ALSOFT_CONF=os.path.abspath(conf), LANG="C.UTF-8")
    console_env = dict(env)
    if args.openal_conf is None:
        console_env.pop("ALSOFT_CONF")  # the program's own configuration
    cores = os.cpu_count()
    figure("cores", cores, "")
    try:
        backend, sizes = openal_backend(env)
        print(f"openal_backend {backend}", flush=True)
        if sizes:
            figure("openal_period", int(sizes[0]), "frames")
            figure("openal_buffer", int(sizes[1]), "frames")
        for loaded in (False, True):
            load = busy_loops(cores) if loaded else []
            try:
                name = "loaded" if loaded else "quiet"
                gaps = [tone_gaps(sound, env) for _ in range(args.rounds)]
                figure(f"tone_gap_blocks_{name}_most", max(g for g in gaps if g is not None), "ms")
                lengths = [spoken_length(sound, args.run, console_env) for _ in range(args.rounds)]
                lengths = [length for length in lengths if length is not None]
                figure(f"spoken_length_{name}_least", min(lengths), "ms")
                figure(f"spoken_length_{name}_most", max(lengths), "ms")
            finally:
                stop_all(load)
    finally:
        sound.stop()
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
