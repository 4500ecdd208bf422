"""The private sound servers the audio benchmarks play into, each with one null
sink "nullsink" as the default and its monitor to record: PulseAudio, or
PipeWire with WirePlumber and pipewire-pulse, as today's desktops have it.
Both are reached through PULSE_SERVER; OpenAL Soft is pointed at its backend
for the server, so that a missing one fails rather than falls back.
"""
import os
import shutil
import subprocess
import time

SERVERS = ("pulseaudio", "pipewire")

# The null sink PipeWire makes at its start; the session manager takes it as
# the default, the only sink there is.
PIPEWIRE_NULL_SINK = """context.objects = [
  { factory = adapter
    args = {
      factory.name = support.null-audio-sink
      node.name = nullsink
      media.class = Audio/Sink
      audio.position = [ FL FR ]
      audio.rate = %d
      object.linger = true
      priority.session = 2000
      priority.driver = 2000
    }
  }
]
"""


def add_server_option(parser):
    parser.add_argument("--server", choices=SERVERS, default="pulseaudio",
                        help="the sound server to play into (default: pulseaudio)")


class Server:
    """A sound server running in folder: env reaches it, openal_drivers is
    OpenAL Soft's backend for it, and record_latency_ms is the latency a
    recorder of its monitor should ask for."""

    def __init__(self, kind, folder, rate):
        self.kind = kind
        self.log = folder
        run = os.path.join(folder, "run")
        os.makedirs(run, mode=0o700)
        os.makedirs(os.path.join(folder, "home"))
        self.socket = os.path.join(run, "pulse", "native")
        self.env = dict(os.environ, HOME=os.path.join(folder, "home"), XDG_RUNTIME_DIR=run,
                        PULSE_SERVER=f"unix:{self.socket}")
        for name in ("PIPEWIRE_REMOTE", "PIPEWIRE_RUNTIME_DIR", "XDG_CONFIG_HOME", "XDG_STATE_HOME"):
            self.env.pop(name, None)
        self.processes = []
        needed = ("pipewire", "wireplumber", "pipewire-pulse") if kind == "pipewire" else ("pulseaudio",)
        missing = [name for name in needed + ("pactl",) if shutil.which(name) is None]
        if missing:
            raise RuntimeError(f"the {kind} server needs {', '.join(missing)}, which this system lacks")
        if kind == "pipewire":
            self._start_pipewire(folder, run, rate)
        else:
            self._start_pulseaudio(folder, rate)
        self._wait_for_default_sink()

    def _start(self, name, command):
        self.processes.append(subprocess.Popen(command, env=self.env, stdout=subprocess.DEVNULL,
                                               stderr=open(os.path.join(self.log, name + ".log"), "w")))

    def _start_pulseaudio(self, folder, rate):
        os.makedirs(os.path.dirname(self.socket))
        config = os.path.join(folder, "default.pa")
        with open(config, "w") as out:
            out.write(f"load-module module-native-protocol-unix auth-anonymous=1 socket={self.socket}\n"
                      f"load-module module-null-sink sink_name=nullsink rate={rate}\n"
                      "set-default-sink nullsink\n")
        self._start("pulse", ["pulseaudio", "-n", "-F", config, "--exit-idle-time=-1", "--daemonize=no",
                              "--log-target=stderr"])
        self.openal_drivers = "pulse"
        self.record_latency_ms = 1

    def _start_pipewire(self, folder, run, rate):
        config = os.path.join(folder, "config")
        drop_ins = os.path.join(config, "pipewire", "pipewire.conf.d")
        os.makedirs(drop_ins)
        with open(os.path.join(drop_ins, "nullsink.conf"), "w") as out:
            out.write(PIPEWIRE_NULL_SINK % rate)
        self.env["XDG_CONFIG_HOME"] = config
        self._start("pipewire", ["pipewire"])
        self._wait_for(os.path.join(run, "pipewire-0"))
        self._start("wireplumber", ["wireplumber"])
        self._start("pipewire-pulse", ["pipewire-pulse"])
        self.openal_drivers = "pipewire"
        # Every stream in PipeWire's graph runs at the least latency any of
        # them asks for: a recorder asking for 1 ms would shorten the cycle to
        # pipewire-pulse's least (128 frames) whatever the program asks, where
        # on a desktop the program's own stream sets it.
        self.record_latency_ms = 20

    def _wait_for(self, path):
        for _ in range(100):
            if os.path.exists(path):
                return
            time.sleep(0.05)
        raise RuntimeError(f"the {self.kind} server did not start: no {path} (logs in {self.log})")

    def _wait_for_default_sink(self):
        self._wait_for(self.socket)
        for _ in range(100):
            found = subprocess.run(["pactl", "get-default-sink"], env=self.env, capture_output=True, text=True)
            if found.stdout.strip() == "nullsink":
                return
            time.sleep(0.1)
        raise RuntimeError(f"the {self.kind} server has no default sink nullsink (logs in {self.log})")

    def stop(self):
        for process in reversed(self.processes):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
