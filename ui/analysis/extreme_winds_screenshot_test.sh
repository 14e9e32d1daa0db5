#!/usr/bin/env bash
# The extreme winds and basic site suitability windows as a user opens
# them, under a real X server: the program started on a workbook of the
# repository's mast file, Analyze > Extreme Winds... chosen from the menu,
# the EWTS II page chosen with the mouse, then Analyze > Basic Site
# Suitability... (no mnemonic: by the arrow keys), and the main window with
# its panes grabbed through the X server. Checks pixels of the EWTS II
# curves and of the results table's cells, and of the site suitability
# window's turbulence-by-speed series and its axes; keeps the pictures in
# the output folder. Run inside scripts/xsession.
# Usage: $0 program testdata folder
. "$(dirname "$0")/../screenshot_start.sh"
start_on_mast

coloured="(max(r, max(g, b)) - min(r, min(g, b))) > 0.35 ? 1 : 0"
# The pages right of the left column; the tables in the left column.
page_part() {
  local width height left
  width=$(identify -format %w "$folder/extreme_winds.png")
  height=$(identify -format %h "$folder/extreme_winds.png")
  left=$(( width * 30 / 100 ))
  echo "$(( width - left - 5 ))x$(( height - 200 ))+${left}+120"
}
curve_pixels() { count extreme_winds.png "$(page_part)" "$coloured"; }
table_pixels() { count extreme_winds.png "240x300+10+150" "(r + g + b) < 1.2 ? 1 : 0"; }
page_drawn() { [ "$(curve_pixels)" -gt 200 ] && [ "$(table_pixels)" -gt 300 ] && echo 1 || echo 0; }
# The site suitability window opens on turbulence by speed as a plot,
# right of its settings column (about a third of the pane) and below its
# Display row: one coloured line a speed column, and the plot's axes, tick
# labels and titles in black.
plot_part() {
  local width height left
  width=$(identify -format %w "$folder/site_suitability.png")
  height=$(identify -format %h "$folder/site_suitability.png")
  left=$(( width * 36 / 100 ))
  echo "$(( width - left - 5 ))x$(( height - 100 ))+${left}+60"
}
series_pixels() { count site_suitability.png "$(plot_part)" "$coloured"; }
axis_pixels() { count site_suitability.png "$(plot_part)" "(r + g + b) < 0.6 ? 1 : 0"; }
# The window opens over the extreme winds window, whose curves the screen
# shows there until it has drawn itself: the picture counts once two grabs
# in a row are the same.
plot_drawn() {
  [ "$(series_pixels)" -gt 1000 ] && [ "$(axis_pixels)" -gt 1000 ] && xw_same_as_last "$folder/site_suitability.png" &&
    echo 1 || echo 0
}

# The Analyze menu by its mnemonic, then its Extreme Winds entry; the
# mouse goes to the window once its tables are written.
pane=$(xw_open_from_menu "$frame" a "e" "^Extreme Winds$")
grab_until "$pane" extreme_winds.png 300 table_pixels
import -window root "$folder/periodic_maxima.png"

# The window lies one pixel in from the pane's client, below its 21-pixel
# title. The method tabs start right of the left column (its tables end
# near x = 372): a click on the first tab, then two steps right to EWTS II.
xw_click "$pane" 420 $(( 8 + 10 + 22 ))
xdotool key Right Right
grab_until "$pane" extreme_winds.png 0 page_drawn
import -window root "$folder/main_window.png"

# Time Series to Probability of Exceedence (a separator between Wind Rose
# and Data Coverage), then Basic Site Suitability: fifteen steps down.
suitability=$(xw_open_from_menu "$frame" a "$(printf 'Down %.0s' $(seq 15))Return" "^Basic Site Suitability$")
grab_until "$suitability" site_suitability.png 0 plot_drawn
import -window root "$folder/main_window_site_suitability.png"
kill $pid 2>/dev/null || true

width=$(identify -format %w "$folder/extreme_winds.png")
height=$(identify -format %h "$folder/extreme_winds.png")
curves=$(curve_pixels)
table_text=$(table_pixels)
echo "picture ${width}x${height}: curve pixels $curves, table text $table_text"
status=0
[ "$curves" -gt 200 ] || { echo "no EWTS II curves drawn" >&2; status=1; }
[ "$table_text" -gt 300 ] || { echo "no table cells written" >&2; status=1; }

width=$(identify -format %w "$folder/site_suitability.png")
height=$(identify -format %h "$folder/site_suitability.png")
series=$(series_pixels)
axes=$(axis_pixels)
echo "site suitability ${width}x${height}: series pixels $series, axis pixels $axes"
[ "$series" -gt 1000 ] || { echo "no turbulence series drawn in the site suitability window" >&2; status=1; }
[ "$axes" -gt 1000 ] || { echo "no plot axes drawn in the site suitability window" >&2; status=1; }
exit $status
