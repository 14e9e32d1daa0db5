#!/usr/bin/env bash
# The data coverage, DMap, long term patterns and seasonality profile
# windows as a user opens them, under a real X server: the program started
# on a workbook of the repository's mast file, Analyze > Data Coverage...,
# Analyze > DMap... and Analyze > Long Term Patterns... (left on its
# diurnal profile by year by an earlier session) chosen from the menu by
# their mnemonics, Analyze > Seasonality Profile... by the arrow keys, each
# pane and the main window grabbed through the X server. Checks pixels of
# the coverage rows, of the map's cells and of the profile's lines; keeps
# the pictures in the output folder.
# Then Analyze > Time Series... and Analyze > Diurnal Profile... by their
# mnemonics, for the help's pictures, with a check of their curves.
# Run inside scripts/xsession.
# Usage: $0 program testdata folder
. "$(dirname "$0")/../screenshot_start.sh"
start_on_mast "[DlgAnalyzeLongTerm]
DisplayMode=5"

right_part() {
  local width height left
  width=$(identify -format %w "$folder/$1")
  height=$(identify -format %h "$folder/$1")
  left=$(( width * 40 / 100 ))
  echo "$(( width - left - 5 ))x$(( height - 60 ))+${left}+30"
}
saturated="(max(r, max(g, b)) - min(r, min(g, b))) > 0.35 ? 1 : 0"
# The rows are drawn in their columns' colours where the columns hold data.
coverage_rows() { count data_coverage.png "$(right_part data_coverage.png)" "$saturated"; }
# The map's cells take the scheme's colours, a cell a step.
map_cells() { count dmap.png "$(right_part dmap.png)" "$saturated"; }
# The profile's lines (the one year's under "All", in black) cross the
# middle of the plot, where no text stands.
middle_part() {
  local width height
  width=$(identify -format %w "$folder/$1")
  height=$(identify -format %h "$folder/$1")
  echo "$(( width * 40 / 100 ))x$(( height * 60 / 100 ))+$(( width * 50 / 100 ))+$(( height * 20 / 100 ))"
}
profile_lines() { count long_term_patterns.png "$(middle_part long_term_patterns.png)" "max(r, max(g, b)) < 0.3 ? 1 : 0"; }
seasonality_curves() { count seasonality_profile.png "$(right_part seasonality_profile.png)" "$saturated"; }
# The time series' curves, drawn from the left column's edge on across the
# panes, and the diurnal profile's line of each speed sensor.
series_curves() { count time_series.png "$(right_part time_series.png)" "$saturated"; }
profile_curves() { count diurnal_profile.png "$(right_part diurnal_profile.png)" "$saturated"; }

# Each pane is grabbed once it shows what is checked below.
coverage=$(xw_open_from_menu "$frame" a "d" "^Data Coverage$")
grab_until "$coverage" data_coverage.png 3000 coverage_rows
dmap=$(xw_open_from_menu "$frame" a "m" "^DMap$")
grab_until "$dmap" dmap.png 20000 map_cells
patterns=$(xw_open_from_menu "$frame" a "l" "^Long Term Patterns$")
grab_until "$patterns" long_term_patterns.png 200 profile_lines
# Seasonality Profile has no mnemonic: the menu opens on its first entry
# and Up wraps round to its end, Tables, Representative Year, then it.
seasonality=$(xw_open_from_menu "$frame" a "Up Up Up Return" "^Seasonality Profile$")
grab_until "$seasonality" seasonality_profile.png 1000 seasonality_curves
series=$(xw_open_from_menu "$frame" a "t" "^Time Series$")
grab_until "$series" time_series.png 1000 series_curves
diurnal=$(xw_open_from_menu "$frame" a "i" "^Diurnal Profile$")
grab_until "$diurnal" diurnal_profile.png 500 profile_curves
grab_window "$frame" main_window.png
kill $pid 2>/dev/null || true

rows=$(coverage_rows)
cells=$(map_cells)
lines=$(profile_lines)
# The seasonality curves on the mast's two days start at 15:30 of the
# first, its first value: the first third of that day (a tenth of the
# pane's width from the plots' left edge on) holds no curve.
width=$(identify -format %w "$folder/seasonality_profile.png")
height=$(identify -format %h "$folder/seasonality_profile.png")
curves=$(seasonality_curves)
before=$(count seasonality_profile.png "$(( width / 10 ))x$(( height - 100 ))+$(( width * 32 / 100 ))+30" "$saturated")
series_curves=$(series_curves)
profile_curves=$(profile_curves)
echo "coverage rows $rows coloured pixels, map $cells coloured pixels, profile $lines coloured pixels," \
  "seasonality curves $curves coloured pixels and $before before the first value," \
  "time series $series_curves and diurnal profile $profile_curves coloured pixels"
status=0
[ "$series_curves" -gt 1000 ] || { echo "no time series drawn" >&2; status=1; }
[ "$profile_curves" -gt 500 ] || { echo "no diurnal profile drawn" >&2; status=1; }
[ "$curves" -gt 1000 ] || { echo "no seasonality curves drawn" >&2; status=1; }
[ "$before" -lt 20 ] || { echo "seasonality curves drawn before the first value" >&2; status=1; }
[ "$rows" -gt 3000 ] || { echo "no coverage rows drawn" >&2; status=1; }
[ "$cells" -gt 20000 ] || { echo "no map cells drawn" >&2; status=1; }
[ "$lines" -gt 200 ] || { echo "no profile lines drawn" >&2; status=1; }
exit $status
