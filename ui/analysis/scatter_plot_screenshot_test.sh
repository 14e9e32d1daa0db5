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

coloured="(max(r, max(g, b)) - min(r, min(g, b))) > 0.35 ? 1 : 0"
black="(r + g + b) < 0.1 ? 1 : 0"
# The plot's right part, wherever the left column ends (it is as wide as
# its texts need), the filter panel below the settings.
parts() {
  local width height plot_left
  width=$(identify -format %w "$folder/$1")
  height=$(identify -format %h "$folder/$1")
  plot_left=$(( width * 45 / 100 ))
  plot="$(( width - plot_left - 5 ))x$(( height - 60 ))+${plot_left}+30"
  panel="262x$(( height - 540 ))+10+530"
}
markers() { parts "$1"; count "$1" "$plot" "$coloured"; }
black() { parts "$1"; count "$1" "$plot" "$black"; }
panel_text() { parts "$1"; count "$1" "$panel" "(r + g + b) < 1.2 ? 1 : 0"; }
# The window is drawn with its markers and its filter panel.
drawn() { [ "$(markers "$1")" -gt 200 ] && [ "$(panel_text "$1")" -gt 300 ]; }
opened() { drawn opened.png && echo 1 || echo 0; }
# Drawn on the other y column: markers elsewhere than in the window as it
# opened, and the same picture two grabs in a row (all of it redrawn).
replotted() {
  local moved
  parts without_line.png
  moved=$(compare -metric AE -crop "$plot" "$folder/opened.png" "$folder/without_line.png" null: 2>&1 |
    cut -d' ' -f1) || true
  drawn without_line.png && awk -v n="$moved" 'BEGIN { exit !(n + 0 > 200) }' &&
    xw_same_as_last "$folder/without_line.png" && echo 1 || echo 0
}
# The black pixels the line of best fit adds to the plot.
line_pixels() { echo $(( $(black scatter_plot.png) - $(black without_line.png) )); }

# The controls are clicked once the window has laid them out and drawn.
grab_until "$pane" opened.png 0 opened

# The window lies one pixel in from the pane's client, below its 21-pixel
# title: (1, 22) in the pane. Points of the window's own layout: the
# clicked controls keep their template's left edges and tops, however
# wide their texts make them.
# The y column: the next entry of its list.
xw_choose "$pane" 141 92 xdotool key Down Return
grab_until "$pane" without_line.png 0 replotted
# "Show line of best fit".
xw_click "$pane" 41 442
grab_until "$pane" scatter_plot.png 100 line_pixels
kill $pid 2>/dev/null || true

width=$(identify -format %w "$folder/scatter_plot.png")
height=$(identify -format %h "$folder/scatter_plot.png")
markers=$(markers scatter_plot.png)
black_before=$(black without_line.png)
black_after=$(black scatter_plot.png)
panel_text=$(panel_text scatter_plot.png)
echo "picture ${width}x${height}: markers $markers, black $black_before then $black_after, panel $panel_text"
status=0
[ "$markers" -gt 200 ] || { echo "no markers drawn" >&2; status=1; }
[ $(( black_after - black_before )) -gt 100 ] || { echo "no line of best fit" >&2; status=1; }
[ "$panel_text" -gt 300 ] || { echo "no filter panel" >&2; status=1; }
exit $status
