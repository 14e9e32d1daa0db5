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

near() { echo "abs(r*255-$1) < 6 && abs(g*255-$2) < 6 && abs(b*255-$3) < 6 ? 1 : 0"; }
# The results take the pane's right part, wherever the left column ends;
# the legend column stands at the rose's right.
parts() {
  local width height
  width=$(identify -format %w "$folder/$1")
  height=$(identify -format %h "$folder/$1")
  results_left=$(( width * 40 / 100 ))
  results="$(( width - results_left - 5 ))x$(( height - 40 ))+${results_left}+30"
  legend="$(( width / 6 ))x$(( height - 60 ))+$(( width - width / 6 - 5 ))+30"
  half=$(( (width - results_left - 5) / 2 ))
  first="${half}x$(( height - 40 ))+${results_left}+30"
  second="${half}x$(( height - 40 ))+$(( results_left + half ))+30"
  # The table's two heading rows stand at the grid's top, 5 pixels into
  # the window; its rows over all data are shaded light blue.
  headings="$(( width - results_left - 5 ))x34+${results_left}+28"
  cells="$(( width - results_left - 5 ))x60+${results_left}+62"
}
time_wedges() { parts "$1"; count "$1" "$results" "$(near 195 197 194)"; }
energy_wedges() { parts "$1"; count "$1" "$results" "$(near 77 129 173)"; }
vane_lines() { parts "$1"; count "$1" "$results" "(max(r, max(g, b)) - min(r, min(g, b))) > 0.35 ? 1 : 0"; }
legend_text() { parts "$1"; count "$1" "$legend" "(r + g + b) < 1.2 ? 1 : 0"; }
# Both kinds of wedges of each rose of the two datasets, one rose in each
# half of the results.
rose_counts() {
  local part colour
  parts "$1"
  for part in "$first" "$second"; do
    for colour in "195 197 194" "77 129 173"; do
      printf ' %s' "$(count "$1" "$part" "$(near $colour)")"
    done
  done
}
heading_text() { parts "$1"; count "$1" "$headings" "(r + g + b) < 1.2 ? 1 : 0"; }
shaded_cells() { parts "$1"; count "$1" "$cells" "$(near 231 243 254)"; }
cell_text() { parts "$1"; count "$1" "$cells" "(r + g + b) < 1.2 ? 1 : 0"; }
# What each picture is grabbed for, 1 when it shows.
both_kinds() { [ "$(time_wedges "$1")" -gt 300 ] && [ "$(energy_wedges "$1")" -gt 300 ] && echo 1 || echo 0; }
vanes_alone() {
  [ "$(vane_lines "$1")" -gt 200 ] && [ "$(legend_text "$1")" -gt 50 ] && [ "$(energy_wedges "$1")" -lt 20 ] &&
    echo 1 || echo 0
}
two_roses() {
  local n
  for n in $(rose_counts "$1"); do
    [ "$n" -gt 300 ] || { echo 0; return; }
  done
  echo 1
}
monthly_table() {
  [ "$(heading_text "$1")" -gt 400 ] && [ "$(shaded_cells "$1")" -gt 3000 ] && [ "$(cell_text "$1")" -gt 300 ] &&
    echo 1 || echo 0
}

pane=$(xw_open_from_menu "$frame" a "w" "^Wind Rose$")
grab_until "$pane" frequency_and_energy_rose.png 0 both_kinds frequency_and_energy_rose.png

# The window lies one pixel in from the pane's client, below its 21-pixel
# title: (1, 22) in the pane. The combos keep their template's tops and
# start right of the captions, so a point well inside them is found.
#   choose TOP COMMAND...
choose() {
  local top=$1
  shift
  xw_choose "$pane" 190 $(( top + 22 + 12 )) "$@"
}
# "Display": frequency; "vs.": all direction sensors.
choose 36 xdotool key f Return
choose 64 xdotool key a Return
grab_until "$pane" frequency_rose.png 0 vanes_alone frequency_rose.png
kill $pid 2>/dev/null || true

two=$folder/two_datasets
start_on_two_masts "$two"
pane=$(xw_open_from_menu "$frame" a "w" "^Wind Rose$")
grab_until "$pane" two_datasets/aggregated_roses.png 0 two_roses two_datasets/aggregated_roses.png
tables=$(xw_open_from_menu "$frame" a "a" "^Tables$")
# The first dataset, then its monthly statistics, once the window is drawn.
pane=$tables
dataset_text() { count two_datasets/monthly_statistics.png "300x300+0+22" "(r + g + b) < 1.2 ? 1 : 0"; }
grab_until "$tables" two_datasets/monthly_statistics.png 300 dataset_text
choose 8 xdotool key Home Down Return
monthly() { xdotool type --delay 40 "Monthly" && xdotool key Return; }
choose 36 monthly
grab_until "$tables" two_datasets/monthly_statistics.png 0 monthly_table two_datasets/monthly_statistics.png
xw_grab_pane "$frame" "$two/main_window.png"
kill $xw_pid 2>/dev/null || true

width=$(identify -format %w "$folder/frequency_rose.png")
height=$(identify -format %h "$folder/frequency_rose.png")
time_wedges=$(time_wedges frequency_and_energy_rose.png)
energy_wedges=$(energy_wedges frequency_and_energy_rose.png)
energy_after=$(energy_wedges frequency_rose.png)
lines=$(vane_lines frequency_rose.png)
legend_text=$(legend_text frequency_rose.png)
echo "picture ${width}x${height}: wedges $time_wedges time, $energy_wedges energy ($energy_after after);" \
  "vane lines $lines, legend $legend_text"
rose_counts=$(rose_counts two_datasets/aggregated_roses.png)
heading_text=$(heading_text two_datasets/monthly_statistics.png)
shaded=$(shaded_cells two_datasets/monthly_statistics.png)
cell_text=$(cell_text two_datasets/monthly_statistics.png)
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
