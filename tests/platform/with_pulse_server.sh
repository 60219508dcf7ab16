#!/bin/sh
# Runs a command beside a PulseAudio server of its own on a null sink, in a
# private runtime folder. The server is started here, not by the test, so the
# test process never starts a child (ThreadSanitizer cannot follow Qt's
# process code). The command finds it through XDG_RUNTIME_DIR,
# KORVANE_TEST_PULSE_SERVER and KORVANE_TEST_PULSE_PID (to stop and continue
# it). Without pulseaudio and pactl the command runs alone.
dir=$(mktemp -d) || exit 1
pid=""
cleanup() {
  if [ -n "$pid" ]; then
    kill -CONT "$pid" 2>/dev/null
    kill -TERM "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
  fi
  rm -rf "$dir"
}
trap cleanup EXIT
trap 'exit 143' INT TERM

if command -v pulseaudio >/dev/null 2>&1 && command -v pactl >/dev/null 2>&1; then
  mkdir -m 700 "$dir/runtime" "$dir/home"
  XDG_RUNTIME_DIR="$dir/runtime" HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config" \
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=no \
      --load=module-null-sink --load="module-native-protocol-unix auth-anonymous=1" \
      >"$dir/server.log" 2>&1 &
  pid=$!
  # The socket appears once both modules are loaded.
  i=0
  while [ ! -S "$dir/runtime/pulse/native" ] && [ $i -lt 100 ] && kill -0 "$pid" 2>/dev/null; do
    sleep 0.1
    i=$((i + 1))
  done
  if [ -S "$dir/runtime/pulse/native" ]; then
    export XDG_RUNTIME_DIR="$dir/runtime"
    export KORVANE_TEST_PULSE_SERVER="unix:$dir/runtime/pulse/native"
    export KORVANE_TEST_PULSE_PID="$pid"
  else
    echo "pulseaudio did not start:" >&2
    cat "$dir/server.log" >&2
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    pid=""
  fi
fi

"$@"
exit $?
