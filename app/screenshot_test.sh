#!/usr/bin/env bash
# The program started with a logger file on a real X server with a window
# manager (run inside scripts/xsession): the import ends in the Configure
# Dataset dialog, on the screen, and OK keeps the dataset; the main window
# must lie wholly on the screen, title bar included, and be titled after
# the file; the About box must open centred over it, on the screen. Each of the program's
# windows is grabbed into the folder; the PNGs' paths are printed.
#   screenshot_test.sh program logger-file folder
set -euo pipefail
program=$1
file=$2
folder=$3
. "$(dirname "$0")/../scripts/xwindows.sh"
rm -rf "$folder"
mkdir -p "$folder/config" "$folder/data"
# A profile of its own: the start is a first start.
background_start env XDG_CONFIG_HOME="$folder/config" XDG_DATA_HOME="$folder/data" "$program" "$file" \
  >"$folder/program.log" 2>&1
pid=$background_pid
# Stopped at the exit while it runs (scripts/background.sh).
trap background_stop EXIT

name=$(basename "$file")
status=0
# The start-up import asks for the new dataset's configuration; Enter is OK.
configure=$(xw_wait_window "^Configure Dataset$" 90) || { cat "$folder/program.log" >&2; exit 1; }
# A window is checked once the window manager has placed it (a minute at
# most), and reported if it never lies on the screen.
placed() { xw_retry 60 "$@" 2>/dev/null || "$@"; }
placed xw_check_on_screen "$configure" || status=1
xw_grab "$configure" "$folder/configure_dataset.png" || status=1
# A key sent before the dialog has the focus is lost on a loaded machine:
# Enter again while the frame has not taken the file's name.
frame=""
for _ in 1 2 3; do
  xdotool windowactivate --sync "$configure" >/dev/null 2>&1 || true
  xdotool key --window "$configure" Return 2>/dev/null || true
  if frame=$(xw_wait_window "^${name//./\\.} - " 30 2>/dev/null); then
    break
  fi
done
[ -n "$frame" ] || { echo "OK did not end the configuration" >&2; cat "$folder/program.log" >&2; exit 1; }
placed xw_check_on_screen "$frame" || status=1
title=$(xdotool getwindowname "$frame")
case "$title" in
  "$name"*) ;;
  *) echo "the title '$title' does not name $name" >&2; status=1 ;;
esac
# The configuration closes as the frame takes the file's name: listed while
# it closes, it would be gone by its grab.
xw_wait_gone "^Configure Dataset$" || status=1
# Each window is grabbed before the next one opens over it: a window under
# another grabs black where it is covered. One that closed between the list
# and its grab (a pop-up) is no fault.
n=0
for window in $(xw_windows_of "$pid"); do
  if xw_grab "$window" "$folder/window_$((n + 1)).png"; then
    n=$((n + 1))
  elif xwininfo -id "$window" >/dev/null 2>&1; then
    status=1
  fi
done
# A dialog opens over the frame and on the screen: the About box, from the
# Help menu's keys.
about=$(xw_open_from_menu "$frame" h a "^About ") || about=""
if [ -n "$about" ]; then
  placed xw_check_on_screen "$about" || status=1
  placed xw_check_centred_over "$about" "$frame" || status=1
  xw_grab "$about" "$folder/about.png" || status=1
  echo "About box: $(xw_frame_geometry "$about")"
else
  status=1
fi
[ "$n" -gt 0 ] || { echo "no window of the program to grab" >&2; status=1; }
echo "main window: $(xw_frame_geometry "$frame") (left top width height with its frame), title '$title'"
exit $status
