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
sleep 4

# The window lies one pixel in from the pane's client, below its 21-pixel
# title: (1, 22) in the pane. Points of the window's own layout: the check
# box of the list's first item, the years edit and the Generate button.
click() {
  xdotool mousemove --window "$pane" $(( $1 + 1 )) $(( $2 + 22 )) click 1
  sleep 1
}
click 16 111
click 190 368
xdotool key ctrl+a
xdotool type 2
sleep 1
click 130 399
picture=representative_year.png
coloured="(max(r, max(g, b)) - min(r, min(g, b))) > 0.35 ? 1 : 0"
# The time series above the comparison table, the table's last 185 pixels.
crops() {
  local width height left
  width=$(identify -format %w "$folder/$picture")
  height=$(identify -format %h "$folder/$picture")
  left=$(( 8 + 250 + 30 ))
  series="$(( width - left - 5 ))x$(( height - 60 - 240 ))+${left}+60"
  table="$(( width - left - 5 ))x180+${left}+$(( height - 190 ))"
}
# Generation runs on the interface thread and takes long on a loaded
# machine: the pane is grabbed until its time series is drawn and its
# comparison table written (five minutes at most); the progress bar alone
# colours the series' place while the year is made.
generated() {
  crops
  curve=$(count "$picture" "$series" "$coloured")
  cells=$(count "$picture" "$table" "(r + g + b) < 1.2 ? 1 : 0")
  [ "$curve" -gt 300 ] && [ "$cells" -gt 300 ]
}
for _ in $(seq 60); do
  sleep 5
  xw_grab_pane "$pane" "$folder/$picture"
  ! generated || break
done
sleep 2
xw_grab_pane "$pane" "$folder/$picture"
xw_grab_pane "$frame" "$folder/main_window.png"
# The first column in the result combo (at its place in the pane): its
# summary of monthly means, diurnal profile, histogram and day-by-hour map.
xdotool mousemove --window "$pane" 600 37 click 1
sleep 1
xdotool key Down Return
sleep 4
xw_grab_pane "$pane" "$folder/summary.png"
# Ratios has no mnemonic: the menu opens on its first entry and Up wraps
# round to its end, Tables, Representative Year, Seasonality Profile, DMap,
# Boxplot, Q-Q Plot, then Ratios.
ratios=$(xw_open_from_menu "$frame" a "$(printf "Up %.0s" $(seq 7))Return" "^Ratios$")
sleep 4
xw_grab_pane "$ratios" "$folder/ratios.png"
kill $pid 2>/dev/null || true

crops
curve=$(count "$picture" "$series" "$coloured")
cells=$(count "$picture" "$table" "(r + g + b) < 1.2 ? 1 : 0")
summary=$(count summary.png "$series" "$coloured")
# The ratio plot's points, right of its left column.
ratios_width=$(identify -format %w "$folder/ratios.png")
ratios_height=$(identify -format %h "$folder/ratios.png")
points=$(count ratios.png "$(( ratios_width * 55 / 100 ))x$(( ratios_height - 60 ))+$(( ratios_width * 40 / 100 ))+30" "$coloured")
echo "time series $curve coloured pixels, comparison table $cells dark pixels, summary $summary coloured pixels," \
  "ratio points $points coloured pixels"
status=0
[ "$points" -gt 200 ] || { echo "no ratio points drawn" >&2; status=1; }
[ "$curve" -gt 300 ] || { echo "no time series drawn" >&2; status=1; }
[ "$cells" -gt 300 ] || { echo "no comparison table written" >&2; status=1; }
[ "$summary" -gt 300 ] || { echo "no summary plots drawn" >&2; status=1; }

# User mode: without the years row the time step and Generate stand higher.
xw_start_on_mast_workbook "$program" "$testdata" "$folder/user"
pid=$xw_pid
frame=$xw_frame
sleep 1
pane=$(xw_open_from_menu "$frame" a "y" "^Representative Year$")
sleep 4
click 16 111
click 192 398
picture=user/representative_year.png
for _ in $(seq 60); do
  sleep 5
  xw_grab_pane "$pane" "$folder/$picture"
  ! generated || break
done
sleep 2
xw_grab_pane "$pane" "$folder/$picture"
kill $pid 2>/dev/null || true
crops
curve=$(count "$picture" "$series" "$coloured")
cells=$(count "$picture" "$table" "(r + g + b) < 1.2 ? 1 : 0")
echo "user mode: time series $curve coloured pixels, comparison table $cells dark pixels"
[ "$curve" -gt 300 ] || { echo "no time series drawn in user mode" >&2; status=1; }
[ "$cells" -gt 300 ] || { echo "no comparison table written in user mode" >&2; status=1; }
exit $status
