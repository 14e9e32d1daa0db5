#!/usr/bin/env bash
# The cumulative frequency, histogram and correlation windows as a user
# opens them, under a real X server: the program started on a workbook of
# two datasets made from the repository's generic and TOA5 mast files,
# Analyze > Cumulative Frequency..., Analyze > Histogram... and Analyze >
# Correlation... chosen from the menu with the keyboard, each pane and the
# main window grabbed through the X server. Checks pixels of the curves, of
# the histogram's bars and of the matrix table's cells; keeps the pictures
# in the output folder. Then, for the help's pictures, Analyze > Q-Q Plot...,
# Boxplot..., Wind Speed Distribution... and Probability of Exceedence...
# by their mnemonics, with a check of the quantiles, the boxes and the
# distribution. Run inside scripts/xsession.
# Usage: $0 program testdata folder workbook-writer
. "$(dirname "$0")/../screenshot_start.sh"
start_on_two_masts "$folder"

right_part() {
  local width height left
  width=$(identify -format %w "$folder/$1")
  height=$(identify -format %h "$folder/$1")
  left=$(( width * 45 / 100 ))
  echo "$(( width - left - 5 ))x$(( height - 60 ))+${left}+30"
}
saturated="(max(r, max(g, b)) - min(r, min(g, b))) > 0.35 ? 1 : 0"
curve_pixels() { count cumulative_frequency.png "$(right_part cumulative_frequency.png)" "$saturated"; }
cell_pixels() { count correlation.png "$(right_part correlation.png)" "(r + g + b) < 1.2 ? 1 : 0"; }
# The r2 cells are shaded green by their value.
green_pixels() { count correlation.png "$(right_part correlation.png)" "(g > r + 0.15 && g > b + 0.15) ? 1 : 0"; }
# The histogram of the two datasets' primary speeds: a line per dataset in
# its colour (the second drawn over the first on these equal records) and
# the legend at the plot's top right with a coloured mark for each, about
# 35 pixels each.
histogram_pixels() { count histogram.png "$(right_part histogram.png)" "$saturated"; }
legend_pixels() {
  count histogram.png "220x60+$(( $(identify -format %w "$folder/histogram.png") - 225 ))+40" "$saturated"
}
# Both the lines and the legend's marks.
histogram_drawn() { [ "$(histogram_pixels)" -gt 1000 ] && [ "$(legend_pixels)" -gt 50 ] && echo 1 || echo 0; }
quantile_pixels() { count qq_plot.png "$(right_part qq_plot.png)" "$saturated"; }
box_pixels() { count boxplot.png "$(right_part boxplot.png)" "$saturated"; }
bar_pixels() { count wind_speed_distribution.png "$(right_part wind_speed_distribution.png)" "$saturated"; }
# Both the cells' texts and their shades.
matrix_drawn() { [ "$(cell_pixels)" -gt 500 ] && [ "$(green_pixels)" -gt 2000 ] && echo 1 || echo 0; }

# Each pane is grabbed once it shows what is checked below.
# The Analyze menu by its mnemonic, then Cumulative Frequency by its own.
cdf=$(xw_open_from_menu "$frame" a "c" "^Cumulative Frequency$")
grab_until "$cdf" cumulative_frequency.png 150 curve_pixels
histogram=$(xw_open_from_menu "$frame" a "h" "^Histogram$")
grab_until "$histogram" histogram.png 0 histogram_drawn
# Correlation has no mnemonic. The menu opens on its first entry and Up
# wraps round to its end: Tables, Representative Year, Seasonality
# Profile, DMap, Boxplot, Q-Q Plot, then Correlation (Ratios is hidden
# outside master mode).
correlation=$(xw_open_from_menu "$frame" a "$(printf "Up %.0s" $(seq 7))Return" "^Correlation$")
grab_until "$correlation" correlation.png 0 matrix_drawn
qq=$(xw_open_from_menu "$frame" a "q" "^Q-Q Plot$")
grab_until "$qq" qq_plot.png 200 quantile_pixels
boxplot=$(xw_open_from_menu "$frame" a "b" "^Boxplot$")
grab_until "$boxplot" boxplot.png 1000 box_pixels
distribution=$(xw_open_from_menu "$frame" a "r" "^Wind Speed Distribution$")
grab_until "$distribution" wind_speed_distribution.png 1000 bar_pixels
# Two days hold no calendar year of enough coverage: the window says so.
# The picture is the help's: it is grabbed once the window has written its
# tables, right of its left column (the year's row, and of the bins only
# "All bins" and "Mean of distribution", since no annual mean makes a
# bin: about 650 dark pixels), and its message below them, and two grabs
# in a row are the same.
exceedence_text() {
  local width height left
  width=$(identify -format %w "$folder/probability_of_exceedence.png")
  height=$(identify -format %h "$folder/probability_of_exceedence.png")
  left=$(( width * 29 / 100 ))
  count probability_of_exceedence.png "$(( width - left - 5 ))x$(( height * $1 / 100 ))+${left}+$(( height * $2 / 100 ))" \
    "(r + g + b) < 1.2 ? 1 : 0"
}
exceedence_drawn() {
  [ "$(exceedence_text 48 8)" -gt 500 ] && [ "$(exceedence_text 35 60)" -gt 700 ] &&
    xw_same_as_last "$folder/probability_of_exceedence.png" && echo 1 || echo 0
}
exceedence=$(xw_open_from_menu "$frame" a "p" "^Probability of Exceedence$")
grab_until "$exceedence" probability_of_exceedence.png 0 exceedence_drawn
grab_window "$frame" main_window.png
kill $pid 2>/dev/null || true

curve=$(curve_pixels)
cells=$(cell_pixels)
green=$(green_pixels)
histogram_lines=$(histogram_pixels)
legend_marks=$(legend_pixels)
quantiles=$(quantile_pixels)
boxes=$(box_pixels)
bars=$(bar_pixels)
echo "curve $curve coloured pixels, histogram $histogram_lines coloured pixels with $legend_marks in its legend," \
  "matrix $cells dark and $green green pixels, quantiles $quantiles, boxes $boxes and distribution $bars coloured pixels"
status=0
[ "$quantiles" -gt 200 ] || { echo "no quantiles drawn" >&2; status=1; }
[ "$boxes" -gt 1000 ] || { echo "no boxes drawn" >&2; status=1; }
[ "$bars" -gt 1000 ] || { echo "no speed distribution drawn" >&2; status=1; }
[ "$curve" -gt 150 ] || { echo "no distribution curve drawn" >&2; status=1; }
[ "$histogram_lines" -gt 1000 ] || { echo "no histogram drawn" >&2; status=1; }
[ "$legend_marks" -gt 50 ] || { echo "the histogram's legend lacks a dataset" >&2; status=1; }
[ "$cells" -gt 500 ] || { echo "no matrix cells written" >&2; status=1; }
[ "$green" -gt 2000 ] || { echo "no shaded r2 cells" >&2; status=1; }
exit $status
