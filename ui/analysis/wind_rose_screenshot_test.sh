#!/usr/bin/env bash
# The wind rose as a user opens it, under a real X server: the program
# started on a workbook of the repository's mast file, Analyze > Wind
# Rose... chosen from the menu, which shows the frequency and energy rose
# of the dataset's speed; then "frequency" vs. "all direction sensors"
# chosen in the combos, which shows the frequency rose of the three vanes
# with its legend. Both panes are grabbed through the X server; checks
# pixels of the wedges in their two colours, the vanes' coloured lines and
# the legend's texts. Then the program started again on a workbook of two
# datasets: the wind rose opens on all selected datasets with the frequency
# and energy rose of each, and Analyze > Tables... shows the monthly
# statistics of the first dataset; the panes and the main window are
# grabbed, and pixels of both roses' wedges and of the table's headings
# and cells are checked. Keeps the pictures in the output folder (the two
# datasets' in two_datasets/). Run inside scripts/xsession.
# Usage: $0 program testdata folder workbook-writer
. "$(dirname "$0")/../screenshot_start.sh"
start_on_mast
pane=$(xw_open_from_menu "$frame" a "w" "^Wind Rose$")
sleep 4

# The window lies one pixel in from the pane's client, below its 21-pixel
# title: (1, 22) in the pane. The combos keep their template's tops and
# start right of the captions, so a point well inside them is found.
choose() {
  xdotool mousemove --window "$pane" 190 $(( $1 + 22 + 12 )) click 1
  sleep 1
  xdotool key $2 Return
  sleep 3
}
xw_grab_pane "$pane" "$folder/frequency_and_energy_rose.png"
# "Display": frequency; "vs.": all direction sensors.
choose 36 f
choose 64 a
xw_grab_pane "$pane" "$folder/frequency_rose.png"
kill $pid 2>/dev/null || true

two=$folder/two_datasets
start_on_two_masts "$two"
pane=$(xw_open_from_menu "$frame" a "w" "^Wind Rose$")
sleep 4
xw_grab_pane "$pane" "$two/aggregated_roses.png"
tables=$(xw_open_from_menu "$frame" a "a" "^Tables$")
sleep 4
# The first dataset, then its monthly statistics.
pane=$tables
choose 8 "Home Down"
xdotool mousemove --window "$pane" 190 $(( 36 + 22 + 12 )) click 1
sleep 1
xdotool type --delay 40 "Monthly"
xdotool key Return
sleep 3
xw_grab_pane "$tables" "$two/monthly_statistics.png"
xw_grab_pane "$frame" "$two/main_window.png"
kill $xw_pid 2>/dev/null || true

near() { echo "abs(r*255-$1) < 6 && abs(g*255-$2) < 6 && abs(b*255-$3) < 6 ? 1 : 0"; }
width=$(identify -format %w "$folder/frequency_rose.png")
height=$(identify -format %h "$folder/frequency_rose.png")
# The results take the pane's right part, wherever the left column ends.
results_left=$(( width * 40 / 100 ))
results="$(( width - results_left - 5 ))x$(( height - 40 ))+${results_left}+30"
time_wedges=$(count frequency_and_energy_rose.png "$results" "$(near 195 197 194)")
energy_wedges=$(count frequency_and_energy_rose.png "$results" "$(near 77 129 173)")
energy_after=$(count frequency_rose.png "$results" "$(near 77 129 173)")
lines=$(count frequency_rose.png "$results" "(max(r, max(g, b)) - min(r, min(g, b))) > 0.35 ? 1 : 0")
# The legend column stands at the rose's right: dark texts there.
legend="$(( width / 6 ))x$(( height - 60 ))+$(( width - width / 6 - 5 ))+30"
legend_text=$(count frequency_rose.png "$legend" "(r + g + b) < 1.2 ? 1 : 0")
echo "picture ${width}x${height}: wedges $time_wedges time, $energy_wedges energy ($energy_after after);" \
  "vane lines $lines, legend $legend_text"
# Two datasets: one rose in each half of the results, each with both kinds
# of wedges.
half=$(( (width - results_left - 5) / 2 ))
first="${half}x$(( height - 40 ))+${results_left}+30"
second="${half}x$(( height - 40 ))+$(( results_left + half ))+30"
rose_counts=""
for part in "$first" "$second"; do
  for colour in "195 197 194" "77 129 173"; do
    rose_counts="$rose_counts $(count two_datasets/aggregated_roses.png "$part" "$(near $colour)")"
  done
done
# The table's two heading rows stand at the grid's top, 5 pixels into the
# window; its rows over all data are shaded light blue.
headings="$(( width - results_left - 5 ))x34+${results_left}+28"
heading_text=$(count two_datasets/monthly_statistics.png "$headings" "(r + g + b) < 1.2 ? 1 : 0")
cells="$(( width - results_left - 5 ))x60+${results_left}+62"
shaded=$(count two_datasets/monthly_statistics.png "$cells" "$(near 231 243 254)")
cell_text=$(count two_datasets/monthly_statistics.png "$cells" "(r + g + b) < 1.2 ? 1 : 0")
echo "two datasets: rose wedges (time, energy) of each rose:$rose_counts;" \
  "table heading text $heading_text, shaded cells $shaded, cell text $cell_text"
status=0
[ "$time_wedges" -gt 300 ] || { echo "no time wedges" >&2; status=1; }
[ "$energy_wedges" -gt 300 ] || { echo "no energy wedges" >&2; status=1; }
[ "$energy_after" -lt 20 ] || { echo "the frequency and energy rose still shows" >&2; status=1; }
[ "$lines" -gt 200 ] || { echo "no vane lines" >&2; status=1; }
[ "$legend_text" -gt 50 ] || { echo "no legend" >&2; status=1; }
for n in $rose_counts; do
  [ "$n" -gt 300 ] || { echo "a rose of the two datasets lacks its wedges" >&2; status=1; }
done
[ "$heading_text" -gt 400 ] || { echo "no table headings" >&2; status=1; }
[ "$shaded" -gt 3000 ] || { echo "no shaded rows over all data" >&2; status=1; }
[ "$cell_text" -gt 300 ] || { echo "no values in the table" >&2; status=1; }
exit $status
