#!/usr/bin/env bash
# The wind rose as a user opens it, under a real X server: the program
# started on a workbook of the repository's mast file, Analyze > Wind
# Rose... chosen from the menu, which shows the frequency and energy rose
# of the dataset's speed; then "frequency" vs. "all direction sensors"
# chosen in the combos, which shows the frequency rose of the three vanes
# with its legend. Both panes are grabbed through the X server; checks
# pixels of the wedges in their two colours, the vanes' coloured lines and
# the legend's texts. Keeps the pictures in the output folder. Run inside
# scripts/xsession.
# Usage: $0 program testdata folder
set -euo pipefail
. "$(dirname "$0")/../../scripts/xwindows.sh"
folder=$3
xw_start_on_mast_workbook "$1" "$2" "$folder"
pid=$xw_pid
frame=$xw_frame
sleep 1
xdotool key --window "$frame" alt+a
sleep 0.5
xdotool key w
pane=$(xw_wait_window "^Wind Rose$")
sleep 4

# The window lies one pixel in from the pane's client, below its 21-pixel
# title: (1, 22) in the pane. The combos keep their template's tops and
# start right of the captions, so a point well inside them is found.
choose() {
  xdotool mousemove --window "$pane" 190 $(( $1 + 22 + 12 )) click 1
  sleep 1
  xdotool key "$2" Return
  sleep 3
}
xw_grab_pane "$pane" "$folder/frequency_and_energy_rose.png"
# "Display": frequency; "vs.": all direction sensors.
choose 36 f
choose 64 a
xw_grab_pane "$pane" "$folder/frequency_rose.png"
kill $pid 2>/dev/null || true

count() { xw_count "$folder/$1" "$2" "$3"; }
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
status=0
[ "$time_wedges" -gt 300 ] || { echo "no time wedges" >&2; status=1; }
[ "$energy_wedges" -gt 300 ] || { echo "no energy wedges" >&2; status=1; }
[ "$energy_after" -lt 20 ] || { echo "the frequency and energy rose still shows" >&2; status=1; }
[ "$lines" -gt 200 ] || { echo "no vane lines" >&2; status=1; }
[ "$legend_text" -gt 50 ] || { echo "no legend" >&2; status=1; }
exit $status
