#!/bin/sh
# Runs a command on the current X display under openbox, as a player's desktop
# would have a window manager. Without openbox the command runs alone, and the
# tests that need a window manager skip.
wm=""
if command -v openbox >/dev/null 2>&1; then
  openbox --sm-disable >/dev/null 2>&1 &
  wm=$!
  # Until the manager has claimed the screen.
  i=0
  while [ $i -lt 100 ]; do
    if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; then break; fi
    sleep 0.1
    i=$((i + 1))
  done
fi
"$@"
rc=$?
if [ -n "$wm" ]; then kill "$wm" 2>/dev/null; wait "$wm" 2>/dev/null; fi
exit $rc
