#!/usr/bin/env bash
# Start-up to the first paint, median of 21 starts, offscreen, with private settings:
# the program against an empty Qt window program built the same way.
set -euo pipefail
build=${1:-build}
export QT_QPA_PLATFORM=offscreen HOME=$(mktemp -d) XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_CONFIG_HOME=$HOME/config
median() {
  for _ in $(seq 21); do
    KORVANE_LAUNCH_NS=$(date +%s%N) "$1" 2>/dev/null
  done | sort -n | sed -n 11p
}
e=$(median "$build/bench/startup_empty")
k=$(median "$build/bench/startup_korvane")
echo "first paint: empty Qt window ${e} us, KORVANE ${k} us, ratio $(echo "scale=2; $k / $e" | bc)"
