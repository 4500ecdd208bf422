#!/usr/bin/env bash
# Runs a command beside a private speech-dispatcher: a PulseAudio null sink and
# the daemon on a unix socket in a temporary folder, reached through
# SPEECHD_ADDRESS. Both are stopped by their process ids however the command
# ends. Should this script itself be killed, the daemons end on their own once
# idle for a minute.
set -euo pipefail
D=$(mktemp -d /tmp/sedma-speechd.XXXXXX)
pulsePid=""
speechdPid=""
cleanup() {
  [ -n "$speechdPid" ] && kill "$speechdPid" 2>/dev/null && wait "$speechdPid" 2>/dev/null || true
  [ -n "$pulsePid" ] && kill "$pulsePid" 2>/dev/null && wait "$pulsePid" 2>/dev/null || true
  rm -rf "$D"
}
trap cleanup EXIT

mkdir -p "$D/run/pulse" "$D/pa" "$D/conf/modules" "$D/home" "$D/log"
chmod 700 "$D/run"
cat > "$D/pa/default.pa" <<PA
load-module module-native-protocol-unix auth-anonymous=1 socket=$D/run/pulse/native
load-module module-null-sink sink_name=nullsink
set-default-sink nullsink
PA
cat > "$D/conf/speechd.conf" <<CONF
CommunicationMethod "unix_socket"
SocketPath "$D/run/speechd.sock"
Timeout 60
AudioOutputMethod "pulse"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
LogLevel 5
LogDir "$D/log"
CONF
cp /etc/speech-dispatcher/modules/espeak-ng.conf "$D/conf/modules/"

export HOME=$D/home XDG_RUNTIME_DIR=$D/run PULSE_SERVER=unix:$D/run/pulse/native
pulseaudio -n -F "$D/pa/default.pa" --exit-idle-time=60 --daemonize=no --log-target=stderr \
  >"$D/log/pulse.log" 2>&1 &
pulsePid=$!
for _ in $(seq 100); do [ -S "$D/run/pulse/native" ] && break; sleep 0.05; done
[ -S "$D/run/pulse/native" ] || { echo "PulseAudio did not start:"; cat "$D/log/pulse.log"; exit 1; }

speech-dispatcher -s -t 60 -C "$D/conf" -S "$D/run/speechd.sock" >"$D/log/speechd.log" 2>&1 &
speechdPid=$!
# For tests that stop the service and start it again.
export SEDMA_SPEECHD_PID=$speechdPid
# speech-dispatcher.log there holds a line for every text a client says.
export SEDMA_SPEECHD_LOG_DIR=$D/log
export SEDMA_SPEECHD_COMMAND="speech-dispatcher -s -t 60 -C $D/conf -S $D/run/speechd.sock"
for _ in $(seq 100); do [ -S "$D/run/speechd.sock" ] && break; sleep 0.05; done
[ -S "$D/run/speechd.sock" ] || { echo "speech-dispatcher did not start:"; cat "$D/log/speechd.log"; exit 1; }

export SPEECHD_ADDRESS=unix_socket:$D/run/speechd.sock
status=0
"$@" || status=$?
exit $status
