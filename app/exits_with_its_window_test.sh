#!/usr/bin/env bash
# The program ends with its window on a real X server with a window manager
# (run inside scripts/xsession): started on a workbook of the repository's
# mast file, Revise > Long Term Adjustments... opened, F1 pressed there (the
# session has no web browser, so a box says the help cannot be shown), the
# box and the window closed, then two floating panes dropped on floating
# panes by their title bars (the histogram on the wind rose, a second wind
# rose on the group they made), and File > Exit. The process must be gone
# within 30 s: a floating group of panes once kept it running without a
# window.
# Usage: $0 program testdata folder
. "$(dirname "$0")/../ui/screenshot_start.sh"
start_on_mast
status=0
fail() { echo "$*" >&2; status=1; }
# The visible windows of the program, counted.
windows_are() { [ "$(xw_windows_of "$pid" | wc -l)" -eq "$1" ]; }

lta=$(xw_open_from_menu "$frame" r "l" "^Long Term Adjustments$")
xw_activate "$lta"
before=$(xw_windows_of "$pid")
xdotool key F1
box=$(xw_wait_new_window "$pid" "$before" 30) || fail "F1 in Long Term Adjustments showed no box"
[ -z "${box:-}" ] || { xw_activate "$box" && xdotool key Return; }
xw_retry 30 windows_are 2 || fail "the help's box did not close"
xw_activate "$lta" && xdotool key Escape
xw_wait_gone "^Long Term Adjustments$" 30 || fail "Escape left Long Term Adjustments open"

rose=$(xw_open_from_menu "$frame" a "w" "^Wind Rose$")
xw_wait_settled "$rose"
histogram=$(xw_open_from_menu "$frame" a "h" "^Histogram$")
xw_wait_settled "$histogram"
xw_drag_title_onto "$histogram" "$rose" || status=1
# The drop made a group of tabs, named after the pane it shows.
xw_wait_gone "^Wind Rose$" 30 || fail "the wind rose stayed a window of its own"
group=$(xw_wait_window "^Histogram$" 30) || fail "no group of the two panes"
if [ -n "${group:-}" ]; then
  xw_wait_settled "$group"
  second=$(xw_open_from_menu "$frame" a "w" "^Wind Rose$")
  xw_wait_settled "$second"
  xw_drag_title_onto "$second" "$group" || status=1
  xw_retry 30 windows_are 2 || fail "the second wind rose stayed a window of its own"
fi

# File > Exit; a workbook with changes would ask first, and is not saved.
xw_activate "$frame"
before=$(xw_windows_of "$pid")
xdotool key --window "$frame" alt+f
xw_wait_new_window "$pid" "$before" 30 >/dev/null || fail "the File menu did not open"
xdotool key x
deadline=$((SECONDS + 30))
while background_running && [ "$SECONDS" -lt "$deadline" ]; do
  if question=$(xdotool search --onlyvisible --pid "$pid" --name "^Aeolyte$" 2>/dev/null | head -n 1) &&
    [ -n "$question" ]; then
    xw_activate "$question" && xdotool key n
  fi
  sleep 0.5
done
if background_running; then
  fail "the program ran on 30 s after File > Exit, with $(xw_windows_of "$pid" | wc -l) window(s) shown"
else
  background_wait || fail "the program ended with exit status $?"
fi
exit $status
