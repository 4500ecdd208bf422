"""What the program really played: the monitor of the private PulseAudio null
sink recorded in real time by parec, and where in it there is sound."""
import array
import os
import subprocess
import time

RATE = 16000


class SoundCapture:
    def __init__(self, path):
        self.path = path
        self.process = None

    def start(self):
        self.started = time.monotonic()
        self.process = subprocess.Popen(
            ["parec", "-d", "nullsink.monitor", f"--rate={RATE}", "--channels=1", "--format=s16le", "--raw",
             "--latency-msec=20", self.path],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.terminate()
            self.process.wait(5)

    def loudness(self, threshold=300):
        """For each 10 ms of the recording so far, whether it holds sound."""
        samples = array.array("h")
        raw = open(self.path, "rb").read() if os.path.exists(self.path) else b""
        samples.frombytes(raw[: len(raw) - len(raw) % 2])
        window = RATE // 100  # 10 ms
        return [max(map(abs, samples[i:i + window])) > threshold for i in range(0, len(samples), window)]

