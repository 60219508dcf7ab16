#!/usr/bin/env bash
# CPU taken by the program while the cards glide, the program folder with its
# web pane module against the same folder without it.
#   bench/play_cost.sh <folder with> <folder without> [runs] [seconds]
# Each folder is a program folder as build/bin is (korvane, its modules and
# files). The runs take turns, folder by folder, on one Xvfb with openbox
# (KORVANE_BENCH_DISPLAY, else one started for the run): each run starts the
# program with a private home, waits for the help pane's page, presses
# "Nouvelle Partie" and plays by real X input (xdotool): Enter or Space
# answers every window of the game, and the pointer presses the cards of the
# hand in turn until the rules take one. The CPU time of the program and of
# the processes it started is read from /proc over the seconds of play;
# each figure is the median of the runs. QT_SCALE_FACTOR (a whole number)
# passes through to the program; the presses follow it.
set -euo pipefail
with=${1:?usage: $0 <folder with> <folder without> [runs] [seconds]}
without=${2:?usage: $0 <folder with> <folder without> [runs] [seconds]}
runs=${3:-5}
seconds=${4:-30}
scale=${QT_SCALE_FACTOR:-1}
case $scale in
'' | *[!0-9]* | 0) echo "QT_SCALE_FACTOR must be a whole number here" >&2; exit 2 ;;
esac
work=$(mktemp -d)
xvfb_pid=
wm_pid=
prog_pid=
cleanup() {
  [ -n "$prog_pid" ] && kill "$prog_pid" 2>/dev/null
  [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
export QT_QPA_PLATFORM=xcb
if [ -n "${KORVANE_BENCH_DISPLAY:-}" ]; then
  export DISPLAY=$KORVANE_BENCH_DISPLAY
else
  exec 3< <(Xvfb -displayfd 1 -screen 0 $((1280 * scale))x$((1024 * scale))x24 -nolisten tcp 2>/dev/null & echo "pid $!"; wait)
  read -r _ xvfb_pid <&3
  read -r display <&3
  export DISPLAY=:$display
fi
if ! xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then
  openbox --sm-disable >/dev/null 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.1
  done
fi
tck=$(getconf CLK_TCK)

# utime + stime of a process and of every live process below it, in ticks.
tree_ticks() {
  local pids=("$1") all=() p kids total=0
  while [ ${#pids[@]} -gt 0 ]; do
    p=${pids[0]}
    pids=("${pids[@]:1}")
    all+=("$p")
    kids=$(cat /proc/"$p"/task/*/children 2>/dev/null || true)
    for k in $kids; do pids+=("$k"); done
  done
  for p in "${all[@]}"; do
    # The fields after the command's closing parenthesis: utime is the 12th, stime the 13th.
    local f
    f=$(sed 's/.*) //' /proc/"$p"/stat 2>/dev/null) || continue
    set -- $f
    total=$(( total + ${12} + ${13} ))
  done
  echo "$total"
}

# The main window: the large one named KORVANE (the bid windows bear the same
# title). Looked up each time: a build whose web view lives in the main window
# makes that window anew when the web pane loads.
main_window() {
  local id
  for id in $(xdotool search --onlyvisible --name '^KORVANE$' 2>/dev/null); do
    if [ "$(xwininfo -id "$id" | awk '/Width:/ {print $2}')" -ge $((1024 * scale)) ]; then
      echo "$id"
      return
    fi
  done
}

origin() { xwininfo -id "$1" | awk '/Absolute upper-left X:/ {x=$4} /Absolute upper-left Y:/ {y=$4} END {print x, y}'; }
# Moves the pointer to a point of the main window (its own coordinates) and clicks.
click_at() { xdotool mousemove $((ox + scale * $1)) $((oy + scale * $2)) click 1; }

# Plays for $seconds and prints the CPU share (percent of one core).
run_once() {
  local folder=$1 home
  home=$work/home-$RANDOM
  mkdir -p "$home/config" "$home/run"
  chmod 700 "$home/run"
  HOME=$home XDG_CONFIG_HOME=$home/config XDG_RUNTIME_DIR=$home/run "$folder/korvane" >/dev/null 2>&1 &
  prog_pid=$!
  local win="" i
  for i in $(seq 200); do
    win=$(main_window)
    [ -n "$win" ] && break
    sleep 0.1
  done
  [ -n "$win" ] || { echo "no main window from $folder" >&2; return 1; }
  # The web pane loads and shows the intro, then the offline page.
  sleep 5
  win=$(main_window)
  read -r ox oy < <(origin "$win")
  # "Nouvelle Partie": the bar's first button, under the 688-pixel table area.
  click_at 46 709
  sleep 0.5
  # The focus onto the points field "Nous", where a stray Enter does nothing
  # (on the button it would start another game).
  click_at 774 702
  sleep 1.5
  local t0 c0 t1 c1 k=1 active
  t0=$(date +%s%N)
  c0=$(tree_ticks "$prog_pid")
  while [ $(( ($(date +%s%N) - t0) / 1000000000 )) -lt "$seconds" ]; do
    active=$(xdotool getactivewindow 2>/dev/null || true)
    win=$(main_window)
    if [ -n "$active" ] && [ "$active" != "$win" ]; then
      # A window of the game: its first control takes Enter (gradient
      # buttons) or Space (push buttons).
      xdotool key Return 2>/dev/null || true
      sleep 0.3
      if [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$active" ]; then
        xdotool key space 2>/dev/null || true
      fi
      sleep 0.3
    else
      read -r ox oy < <(origin "$win")
      # Hand slot k: 244 + 60 (k - 1) from the left, 552 from the top.
      click_at $((244 + 60 * (k - 1) + 25)) 622
      k=$(( k % 8 + 1 ))
      sleep 0.25
    fi
  done
  c1=$(tree_ticks "$prog_pid")
  xdotool keyup Return keyup space 2>/dev/null || true
  t1=$(date +%s%N)
  [ -n "${KORVANE_BENCH_SHOTS:-}" ] && import -window root "$KORVANE_BENCH_SHOTS/play-$(basename "$folder")-$RANDOM.png" 2>/dev/null
  kill "$prog_pid" 2>/dev/null
  wait "$prog_pid" 2>/dev/null || true
  prog_pid=
  awk -v c="$((c1 - c0))" -v t="$((t1 - t0))" -v k="$tck" 'BEGIN { printf "%.1f\n", c * 100 * 1e9 / k / t }'
}

for i in $(seq "$runs"); do
  # Turn the order round every run.
  if [ $((i % 2)) -eq 1 ]; then order=("$with" "$without"); else order=("$without" "$with"); fi
  for f in "${order[@]}"; do
    share=$(run_once "$f")
    echo "$share" >>"$work/$([ "$f" = "$with" ] && echo with || echo without)"
    echo "run $i $(basename "$f"): $share %" >&2
  done
done
median() { sort -n "$work/$1" | sed -n "$(( (runs + 1) / 2 ))p"; }
w=$(median with)
wo=$(median without)
echo "CPU during play (median of $runs runs of ${seconds} s): with the web pane ${w} %, without ${wo} %, ratio $(awk -v a="$w" -v b="$wo" 'BEGIN { printf "%.2f", a / b }')"
