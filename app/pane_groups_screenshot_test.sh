#!/usr/bin/env bash
# Two floating panes dragged together by the mouse on a real X server with
# a window manager (run inside scripts/xsession): the program started on a
# workbook of the repository's mast file, Analyze > Wind Rose... and
# Analyze > Histogram... opened from the menu, then the histogram dragged
# by its title bar onto the wind rose near its right edge, where the
# docking would put it beside the rose at its least width. The two must
# end in one window of tabs named after the pane shown, the histogram,
# whose bars fill much of it. Then Alt+F4 closes the group, and Window >
# Close All Windows a group made again, and no window of the program but
# its main window stays. The pictures stay in the output folder.
# Usage: $0 program testdata folder
. "$(dirname "$0")/../ui/screenshot_start.sh"
start_on_mast
rose=$(xw_open_from_menu "$frame" a "w" "^Wind Rose$")
histogram=$(xw_open_from_menu "$frame" a "h" "^Histogram$")
# Where they lie is read once the window manager has placed them and the
# program has sized them.
xw_wait_settled "$rose"
xw_wait_settled "$histogram"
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
# The dragged pane follows the pointer, its title bar held where it was
# pressed; each step of the drag waits until the program has moved it
# there, so the drop lands where the last step put it.
followed() {
  local x y
  read -r x y _ _ < <(inside "$histogram")
  [ $(( x - ($1 - fromx + hx) )) -ge -2 ] && [ $(( x - ($1 - fromx + hx) )) -le 2 ] &&
    [ $(( y - ($2 - fromy + hy) )) -ge -2 ] && [ $(( y - ($2 - fromy + hy) )) -le 2 ]
}
status=0
xw_activate "$histogram" || status=1
xdotool mousemove "$fromx" "$fromy" mousedown 1
for i in $(seq 1 15); do
  x=$(( fromx + (tox - fromx) * i / 15 )); y=$(( fromy + (toy - fromy) * i / 15 ))
  xdotool mousemove "$x" "$y"
  xw_retry 30 followed "$x" "$y" || { echo "the histogram did not follow the pointer to $x,$y" >&2; status=1; }
done
xdotool mouseup 1
# The drop has made the group once the wind rose is no window of its own.
# A group of tabs takes the title of its pane shown; a split one would
# take the main window's.
xw_wait_gone "^Wind Rose$" || { echo "the wind rose stayed a window of its own" >&2; status=1; }
group=$(xw_wait_window "^Histogram$" 10) || status=1
if [ -n "${group:-}" ]; then
  xw_wait_settled "$group" || status=1
  parts() {
    width=$(identify -format %w "$folder/pane_group.png")
    height=$(identify -format %h "$folder/pane_group.png")
  }
  # The histogram's dark blue bars, which a strip of a pane would not show.
  bars() { parts; count pane_group.png "${width}x${height}+0+0" "(b > 0.3 && r < 0.15 && g < 0.3) ? 1 : 0"; }
  grab_until "$group" pane_group.png 20000 bars
  bars=$(bars)
  parts
  echo "pane group ${width}x${height} with $bars pixels of histogram bars"
  [ "$bars" -gt 20000 ] || { echo "the dropped histogram has no usable share of the group" >&2; status=1; }
fi
xw_grab_pane "$frame" "$folder/main_window.png"
# The visible windows of the program, counted.
windows_are() { [ "$(xw_windows_of "$pid" | wc -l)" -eq "$1" ]; }
# The window system's close key closes the group with its panes, and no
# window stays; nor after Window > Close All Windows on a group made again.
if [ -n "${group:-}" ]; then
  xw_activate "$group" && xdotool key alt+F4
  xw_retry 30 windows_are 1 || { echo "Alt+F4 left $(xw_windows_of "$pid" | wc -l) windows" >&2; status=1; }
  rose=$(xw_open_from_menu "$frame" a "w" "^Wind Rose$") && xw_wait_settled "$rose"
  histogram=$(xw_open_from_menu "$frame" a "h" "^Histogram$") && xw_wait_settled "$histogram"
  xw_drag_title_onto "$histogram" "$rose" || status=1
  xw_wait_gone "^Wind Rose$" 30 || { echo "the second drop made no group" >&2; status=1; }
  xw_activate "$frame"
  before=$(xw_windows_of "$pid")
  xdotool key --window "$frame" alt+w
  xw_wait_new_window "$pid" "$before" 30 >/dev/null && xdotool key c
  xw_retry 30 windows_are 1 || { echo "Close All Windows left $(xw_windows_of "$pid" | wc -l) windows" >&2; status=1; }
  xw_grab_pane "$frame" "$folder/after_close_all.png"
fi
kill $pid 2>/dev/null || true
exit $status
