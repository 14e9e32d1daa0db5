#!/usr/bin/env bash
# The extreme winds window as a user opens it, under a real X server: the
# program started on a workbook of the repository's mast file, Analyze >
# Extreme Winds... chosen from the menu, the EWTS II page chosen with the
# mouse, and the main window with its panes grabbed through the X server.
# Checks pixels of the EWTS II curves and of the results table's cells;
# keeps the pictures in the output folder. Run inside scripts/xsession.
# Usage: $0 program testdata folder
set -euo pipefail
. "$(dirname "$0")/../../scripts/xwindows.sh"
folder=$3
xw_start_on_mast_workbook "$1" "$2" "$folder"
pid=$xw_pid
frame=$xw_frame
sleep 1
# The Analyze menu by its mnemonic, then its Extreme Winds entry.
xdotool key --window "$frame" alt+a
sleep 0.5
xdotool key e
pane=$(xw_wait_window "^Extreme Winds$")
sleep 4
import -window root "$folder/periodic_maxima.png"

# The window lies one pixel in from the pane's client, below its 21-pixel
# title. The method tabs start right of the left column (its tables end
# near x = 372): a click on the first tab, then two steps right to EWTS II.
xdotool mousemove --window "$pane" 420 $(( 8 + 10 + 22 )) click 1
sleep 1
xdotool key Right
sleep 1
xdotool key Right
sleep 2
import -window root "$folder/main_window.png"
xw_grab_pane "$pane" "$folder/extreme_winds.png"
kill $pid 2>/dev/null || true

# Pixels of a colour condition in a part of a picture.
count() { xw_count "$folder/$1" "$2" "$3"; }
width=$(identify -format %w "$folder/extreme_winds.png")
height=$(identify -format %h "$folder/extreme_winds.png")
# The pages right of the left column; the tables in the left column.
page_left=$(( width * 30 / 100 ))
page="$(( width - page_left - 5 ))x$(( height - 200 ))+${page_left}+120"
tables="240x300+10+150"
curves=$(count extreme_winds.png "$page" "(max(r, max(g, b)) - min(r, min(g, b))) > 0.35 ? 1 : 0")
table_text=$(count extreme_winds.png "$tables" "(r + g + b) < 1.2 ? 1 : 0")
echo "picture ${width}x${height}: curve pixels $curves, table text $table_text"
status=0
[ "$curves" -gt 200 ] || { echo "no EWTS II curves drawn" >&2; status=1; }
[ "$table_text" -gt 300 ] || { echo "no table cells written" >&2; status=1; }
exit $status
