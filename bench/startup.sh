#!/usr/bin/env bash
# Start-up to the first paint, with private settings: the program against an
# empty Qt window program built the same way, and against the same window with
# seven push buttons and a line of text (what loading fonts costs by itself).
#   bench/startup.sh [build dir] [offscreen|xvfb] [starts]
# offscreen (default): Qt's offscreen platform. xvfb: a visible window on an X
# server, the one in KORVANE_BENCH_DISPLAY or an Xvfb started for the run; the
# paint follows the server's Expose, so the window is mapped by then.
# The programs take turns, start by start, so that a change of the machine's
# load falls on all of them; each figure is the median of the starts.
set -euo pipefail
build=${1:-build}
mode=${2:-offscreen}
starts=${3:-21}
export HOME=$(mktemp -d) XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_CONFIG_HOME=$HOME/config
xvfb_pid=
cleanup() {
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$HOME" "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT
case $mode in
offscreen) export QT_QPA_PLATFORM=offscreen ;;
xvfb)
  export QT_QPA_PLATFORM=xcb
  if [ -n "${KORVANE_BENCH_DISPLAY:-}" ]; then
    export DISPLAY=$KORVANE_BENCH_DISPLAY
  else
    exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null & echo "pid $!"; wait)
    read -r _ xvfb_pid <&3
    read -r display <&3
    export DISPLAY=:$display
  fi ;;
*) echo "usage: $0 [build dir] [offscreen|xvfb] [starts]" >&2; exit 2 ;;
esac
programs=(startup_empty startup_korvane startup_text)
out=$HOME/times
mkdir -p "$out"
for i in $(seq "$starts"); do
  # Turn the order round every start: no program always runs just after another.
  for k in 0 1 2; do
    p=${programs[$(( (i + k) % 3 ))]}
    KORVANE_LAUNCH_NS=$(date +%s%N) "$build/bench/$p" 2>/dev/null >>"$out/$p"
  done
done
median() { sort -n "$out/$1" | sed -n "$(( (starts + 1) / 2 ))p"; }
e=$(median startup_empty)
k=$(median startup_korvane)
t=$(median startup_text)
echo "first paint ($mode): empty Qt window ${e} us, KORVANE ${k} us, ratio $(echo "scale=2; $k / $e" | bc)"
echo "  the empty window with buttons and text ${t} us, ratio $(echo "scale=2; $t / $e" | bc)"
