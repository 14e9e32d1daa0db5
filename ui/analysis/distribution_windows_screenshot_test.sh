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
# The Analyze menu by its mnemonic, then Cumulative Frequency by its own.
cdf=$(xw_open_from_menu "$frame" a "c" "^Cumulative Frequency$")
sleep 4
grab_window "$cdf" cumulative_frequency.png
histogram=$(xw_open_from_menu "$frame" a "h" "^Histogram$")
sleep 4
grab_window "$histogram" histogram.png
# Correlation has no mnemonic. The menu opens on its first entry and Up
# wraps round to its end: Tables, Representative Year, Seasonality
# Profile, DMap, Boxplot, Q-Q Plot, then Correlation (Ratios is hidden
# outside master mode).
correlation=$(xw_open_from_menu "$frame" a "$(printf "Up %.0s" $(seq 7))Return" "^Correlation$")
sleep 4
grab_window "$correlation" correlation.png
qq=$(xw_open_from_menu "$frame" a "q" "^Q-Q Plot$")
sleep 4
grab_window "$qq" qq_plot.png
boxplot=$(xw_open_from_menu "$frame" a "b" "^Boxplot$")
sleep 4
grab_window "$boxplot" boxplot.png
distribution=$(xw_open_from_menu "$frame" a "r" "^Wind Speed Distribution$")
sleep 4
grab_window "$distribution" wind_speed_distribution.png
# Two days hold no calendar year of enough coverage: the window says so.
exceedence=$(xw_open_from_menu "$frame" a "p" "^Probability of Exceedence$")
sleep 4
grab_window "$exceedence" probability_of_exceedence.png
grab_window "$frame" main_window.png
kill $pid 2>/dev/null || true

right_part() {
  local width height left
  width=$(identify -format %w "$folder/$1")
  height=$(identify -format %h "$folder/$1")
  left=$(( width * 45 / 100 ))
  echo "$(( width - left - 5 ))x$(( height - 60 ))+${left}+30"
}
curve=$(count cumulative_frequency.png "$(right_part cumulative_frequency.png)" \
  "(max(r, max(g, b)) - min(r, min(g, b))) > 0.35 ? 1 : 0")
cells=$(count correlation.png "$(right_part correlation.png)" "(r + g + b) < 1.2 ? 1 : 0")
# The r2 cells are shaded green by their value.
green=$(count correlation.png "$(right_part correlation.png)" "(g > r + 0.15 && g > b + 0.15) ? 1 : 0")
# The histogram of the two datasets' primary speeds: a line per dataset in
# its colour (the second drawn over the first on these equal records) and
# the legend at the plot's top right with a coloured mark for each, about
# 35 pixels each.
saturated="(max(r, max(g, b)) - min(r, min(g, b))) > 0.35 ? 1 : 0"
histogram_lines=$(count histogram.png "$(right_part histogram.png)" "$saturated")
histogram_width=$(identify -format %w "$folder/histogram.png")
legend_marks=$(count histogram.png "220x60+$(( histogram_width - 225 ))+40" "$saturated")
quantiles=$(count qq_plot.png "$(right_part qq_plot.png)" "$saturated")
boxes=$(count boxplot.png "$(right_part boxplot.png)" "$saturated")
bars=$(count wind_speed_distribution.png "$(right_part wind_speed_distribution.png)" "$saturated")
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
