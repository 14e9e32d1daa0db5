#!/usr/bin/env bash
# Two floating panes dragged together by the mouse on a real X server with
# a window manager (run inside scripts/xsession): the program started on a
# workbook of the repository's mast file, Analyze > Wind Rose... and
# Analyze > Histogram... opened from the menu, then the histogram dragged
# by its title bar onto the wind rose near its right edge, where the
# docking would put it beside the rose at its least width. The two must
# end in one window of tabs named after the pane shown, the histogram,
# whose bars fill much of it. The pictures stay in the output folder.
# Usage: $0 program testdata folder
. "$(dirname "$0")/../ui/screenshot_start.sh"
start_on_mast
rose=$(xw_open_from_menu "$frame" a "w" "^Wind Rose$")
sleep 3
histogram=$(xw_open_from_menu "$frame" a "h" "^Histogram$")
sleep 3
# "left top width height" of a window's inside.
inside() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}
read -r rx ry rw rh < <(inside "$rose")
read -r hx hy _ _ < <(inside "$histogram")
# The pane's own title bar, a little in from its left end.
fromx=$(( hx + 60 )); fromy=$(( hy + 6 ))
tox=$(( rx + rw * 97 / 100 )); toy=$(( ry + rh / 2 ))
xdotool mousemove "$fromx" "$fromy"
sleep 0.3
xdotool mousedown 1
sleep 0.2
for i in $(seq 1 15); do
  xdotool mousemove $(( fromx + (tox - fromx) * i / 15 )) $(( fromy + (toy - fromy) * i / 15 ))
  sleep 0.05
done
sleep 0.3
xdotool mouseup 1
sleep 2
status=0
# A group of tabs takes the title of its pane shown; a split one would
# take the main window's.
group=$(xw_wait_window "^Histogram$" 10) || status=1
if xdotool search --onlyvisible --name "^Wind Rose$" >/dev/null 2>&1; then
  echo "the wind rose stayed a window of its own" >&2
  status=1
fi
if [ -n "${group:-}" ]; then
  xw_grab_pane "$group" "$folder/pane_group.png"
  width=$(identify -format %w "$folder/pane_group.png")
  height=$(identify -format %h "$folder/pane_group.png")
  # The histogram's dark blue bars, which a strip of a pane would not show.
  bars=$(count pane_group.png "${width}x${height}+0+0" "(b > 0.3 && r < 0.15 && g < 0.3) ? 1 : 0")
  echo "pane group ${width}x${height} with $bars pixels of histogram bars"
  [ "$bars" -gt 20000 ] || { echo "the dropped histogram has no usable share of the group" >&2; status=1; }
fi
xw_grab_pane "$frame" "$folder/main_window.png"
kill $pid 2>/dev/null || true
exit $status
