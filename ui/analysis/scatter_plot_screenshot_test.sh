#!/usr/bin/env bash
# The scatter plot as a user opens it, under a real X server: the program
# started on a workbook of the repository's mast file, Analyze > Scatter
# Plot... chosen from the menu, another y column chosen and the line of best
# fit ticked with the mouse, and the pane grabbed through the X server.
# Checks pixels of the markers, the black line and the filter panel; keeps
# the pictures in the output folder. Run inside scripts/xsession.
# Usage: $0 program testdata folder
. "$(dirname "$0")/../screenshot_start.sh"
start_on_mast
# The Analyze menu by its mnemonic, then its Scatter Plot entry.
pane=$(xw_open_from_menu "$frame" a "s" "^Scatter Plot$")
sleep 4

# The window lies one pixel in from the pane's client, below its 21-pixel
# title: (1, 22) in the pane. Points of the window's own layout: the
# clicked controls keep their template's left edges and tops, however
# wide their texts make them.
click() {
  xdotool mousemove --window "$pane" $(( $1 + 1 )) $(( $2 + 22 )) click 1
  sleep 2
}
grab() { xw_grab_pane "$pane" "$folder/$1"; }
# The y column: the next entry of its list.
click 140 70
xdotool key Down Return
sleep 3
grab without_line.png
# "Show line of best fit".
click 40 420
sleep 2
grab scatter_plot.png
kill $pid 2>/dev/null || true

width=$(identify -format %w "$folder/scatter_plot.png")
height=$(identify -format %h "$folder/scatter_plot.png")
# The plot's right part, wherever the left column ends (it is as wide as
# its texts need), the filter panel below the settings.
plot_left=$(( width * 45 / 100 ))
plot="$(( width - plot_left - 5 ))x$(( height - 60 ))+${plot_left}+30"
panel="262x$(( height - 540 ))+10+530"
markers=$(count scatter_plot.png "$plot" "(max(r, max(g, b)) - min(r, min(g, b))) > 0.35 ? 1 : 0")
black_before=$(count without_line.png "$plot" "(r + g + b) < 0.1 ? 1 : 0")
black_after=$(count scatter_plot.png "$plot" "(r + g + b) < 0.1 ? 1 : 0")
panel_text=$(count scatter_plot.png "$panel" "(r + g + b) < 1.2 ? 1 : 0")
echo "picture ${width}x${height}: markers $markers, black $black_before then $black_after, panel $panel_text"
status=0
[ "$markers" -gt 200 ] || { echo "no markers drawn" >&2; status=1; }
[ $(( black_after - black_before )) -gt 100 ] || { echo "no line of best fit" >&2; status=1; }
[ "$panel_text" -gt 300 ] || { echo "no filter panel" >&2; status=1; }
exit $status
