"""What a program gave the private speech service to say, read from the
service's log (its directory in SEDMA_SPEECHD_LOG_DIR): every text it queued,
byte for byte."""
import os
import time


def speech_log():
    path = os.path.join(os.environ["SEDMA_SPEECHD_LOG_DIR"], "speech-dispatcher.log")
    return open(path, encoding="utf-8", errors="replace").read() if os.path.exists(path) else ""


def texts_queued():
    """The texts queued so far, in order."""
    return [line.split("|")[1] for line in speech_log().splitlines() if "Queueing message |" in line]


def quiet(seconds=1.0):
    """Waits until nothing new has been queued for this long; returns the texts."""
    count = len(texts_queued())
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        time.sleep(0.1)
        if len(texts_queued()) != count:
            count = len(texts_queued())
            end = time.monotonic() + seconds
    return texts_queued()
