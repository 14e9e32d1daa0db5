#!/usr/bin/env bash
# The representative year window as a user works it, under a real X
# server: the program started in master mode on a workbook of the
# repository's mast file, Analyze > Representative Year... chosen from the
# menu, the first column ticked, two years typed and the year generated
# with the mouse, then the pane and the main window grabbed through the X
# server, and the first column's summary after it. Checks pixels of the
# time series, of the comparison table and of the summary's plots;
# keeps the pictures in the output folder. Then Analyze > Ratios..., which
# master mode offers, for the help's picture, with a check of its points.
# Last, for the help's picture, the window as an ordinary user sees it (no
# years edit, no "Save Aeolyx", no total monthly-mean error row): the
# program started anew in user mode, the first column ticked and the year
# generated at the window's own settings, grabbed into the folder's "user"
# folder. Run inside scripts/xsession.
# Usage: $0 program testdata folder
. "$(dirname "$0")/../screenshot_start.sh"
start_on_mast "$(printf '[Settings]\nMaster=1')"
pane=$(xw_open_from_menu "$frame" a "y" "^Representative Year$")

picture=representative_year.png
coloured="(max(r, max(g, b)) - min(r, min(g, b))) > 0.35 ? 1 : 0"
dark="(r + g + b) < 1.2 ? 1 : 0"
# The time series above the comparison table, the table's last 185 pixels,
# the list of columns at the left.
crops() {
  local width height left
  width=$(identify -format %w "$folder/$picture")
  height=$(identify -format %h "$folder/$picture")
  left=$(( 8 + 250 + 30 ))
  series="$(( width - left - 5 ))x$(( height - 60 - 240 ))+${left}+60"
  table="$(( width - left - 5 ))x180+${left}+$(( height - 190 ))"
  list="240x180+12+128"
}
series_pixels() { crops; count "$picture" "$series" "$coloured"; }
table_pixels() { crops; count "$picture" "$table" "$dark"; }
list_pixels() { crops; count "$picture" "$list" "$dark"; }
# The year is there when both its time series and its comparison table
# show. Generation runs on the interface thread under a pop-up whose
# progress bar alone colours some 3,000 pixels of the series' part (and
# takes minutes on a loaded machine): the least count of a drawn series
# lies above that.
curve_least=5000
generated_pixels() {
  local curve cells
  curve=$(series_pixels)
  cells=$(table_pixels)
  [ "$curve" -gt "$curve_least" ] && [ "$cells" -gt 300 ] && echo 1 || echo 0
}
# Waits until the window has listed the dataset's columns: the clicks below
# go to its laid-out controls.
grab_until "$pane" "$picture" 300 list_pixels

# The window lies one pixel in from the pane's client, below its 21-pixel
# title: (1, 22) in the pane. Points of the window's own layout: the check
# box of the list's first item, the years edit and the Generate button.
click() { xw_click "$pane" $(( $1 + 1 )) $(( $2 + 22 )); }
click 16 111
click 190 368
xdotool key ctrl+a
xdotool type 2
click 130 399
GRAB_SECONDS=300 grab_until "$pane" "$picture" 0 generated_pixels
xw_grab_pane "$frame" "$folder/main_window.png"
# The first column in the result combo (at its place in the pane): its
# summary of monthly means, diurnal profile, histogram and day-by-hour map.
xw_choose "$pane" 600 37 xdotool key Down Return
summary_pixels() { crops; count summary.png "$series" "$coloured"; }
grab_until "$pane" summary.png 300 summary_pixels
# Ratios has no mnemonic: the menu opens on its first entry and Up wraps
# round to its end, Tables, Representative Year, Seasonality Profile, DMap,
# Boxplot, Q-Q Plot, then Ratios.
ratios=$(xw_open_from_menu "$frame" a "$(printf "Up %.0s" $(seq 7))Return" "^Ratios$")
# The ratio plot's points, right of its left column.
ratio_points() {
  local width height
  width=$(identify -format %w "$folder/ratios.png")
  height=$(identify -format %h "$folder/ratios.png")
  count ratios.png "$(( width * 55 / 100 ))x$(( height - 60 ))+$(( width * 40 / 100 ))+30" "$coloured"
}
grab_until "$ratios" ratios.png 200 ratio_points
kill $pid 2>/dev/null || true

curve=$(series_pixels)
cells=$(table_pixels)
summary=$(summary_pixels)
points=$(ratio_points)
echo "time series $curve coloured pixels, comparison table $cells dark pixels, summary $summary coloured pixels," \
  "ratio points $points coloured pixels"
status=0
[ "$points" -gt 200 ] || { echo "no ratio points drawn" >&2; status=1; }
[ "$curve" -gt "$curve_least" ] || { echo "no time series drawn" >&2; status=1; }
[ "$cells" -gt 300 ] || { echo "no comparison table written" >&2; status=1; }
[ "$summary" -gt 300 ] || { echo "no summary plots drawn" >&2; status=1; }

# User mode: without the years row the time step and Generate stand higher.
xw_start_on_mast_workbook "$program" "$testdata" "$folder/user"
pid=$xw_pid
frame=$xw_frame
pane=$(xw_open_from_menu "$frame" a "y" "^Representative Year$")
picture=user/representative_year.png
grab_until "$pane" "$picture" 300 list_pixels
click 16 111
click 192 398
GRAB_SECONDS=300 grab_until "$pane" "$picture" 0 generated_pixels
kill $pid 2>/dev/null || true
curve=$(series_pixels)
cells=$(table_pixels)
echo "user mode: time series $curve coloured pixels, comparison table $cells dark pixels"
[ "$curve" -gt "$curve_least" ] || { echo "no time series drawn in user mode" >&2; status=1; }
[ "$cells" -gt 300 ] || { echo "no comparison table written in user mode" >&2; status=1; }
exit $status
