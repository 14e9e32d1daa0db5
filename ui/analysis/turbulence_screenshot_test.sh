#!/usr/bin/env bash
# The turbulence and wind shear windows as a user opens them, under a real
# X server: the program started on a workbook of the repository's mast
# file, Analyze > Turbulence... and then Analyze > Wind Shear... chosen from
# the menu with the arrow keys (the entries have no mnemonic), each pane
# and the main window grabbed through the X server. Checks pixels of the
# series of turbulence by height and of the shear profile; keeps the
# pictures in the output folder. Then Analyze > Inflow Angle... on the mast
# file with a vertical speed column, for the help's picture, with a check
# of its curve.
# Run inside scripts/xsession.
# Usage: $0 program testdata folder
. "$(dirname "$0")/../screenshot_start.sh"
start_on_mast
# Time Series, Scatter Plot, Histogram, Diurnal Profile, Wind Rose, (a
# separator), Data Coverage, then Turbulence.
turbulence=$(xw_open_from_menu "$frame" a "Down Down Down Down Down Down Return" "^Turbulence$")
sleep 4
xw_grab_pane "$turbulence" "$folder/turbulence.png"
# One entry further down: Wind Shear.
shear=$(xw_open_from_menu "$frame" a "Down Down Down Down Down Down Down Return" "^Wind Shear$")
sleep 4
xw_grab_pane "$shear" "$folder/wind_shear.png"
# Turbine Spacing, up from the menu's end: Tables, Representative Year,
# Seasonality Profile, DMap, Boxplot, Q-Q Plot, Correlation, Cumulative
# Frequency, then it (Ratios is hidden outside master mode).
spacing=$(xw_open_from_menu "$frame" a "$(printf "Up %.0s" $(seq 9))Return" "^Turbine Spacing$")
sleep 4
xw_grab_pane "$spacing" "$folder/turbine_spacing.png"
xw_grab_pane "$frame" "$folder/main_window.png"
kill $pid 2>/dev/null || true

# Inflow Angle, eleven entries down (a workbook with a vertical speed
# column enables it), in a folder of its own.
xw_start_on_file_workbook "$program" "$testdata/generic/mast_10min_vertical.csv" "$folder/inflow"
pid=$xw_pid
frame=$xw_frame
sleep 1
inflow=$(xw_open_from_menu "$frame" a "$(printf "Down %.0s" $(seq 11))Return" "^Inflow Angle$")
sleep 4
xw_grab_pane "$inflow" "$folder/inflow_angle.png"
kill $pid 2>/dev/null || true

# Saturated pixels in the part right of the left column: the markers and
# fitted curves by height are drawn in the dataset's colour.
width=$(identify -format %w "$folder/turbulence.png")
height=$(identify -format %h "$folder/turbulence.png")
left=$(( width * 40 / 100 ))
crop="$(( width - left - 5 ))x$(( height - 60 ))+${left}+30"
saturated="(max(r, max(g, b)) - min(r, min(g, b))) > 0.35 ? 1 : 0"
series=$(xw_count "$folder/turbulence.png" "$crop" "$saturated")
echo "turbulence by height: $series coloured pixels"
[ "$series" -gt 300 ] || { echo "no turbulence series drawn" >&2; exit 1; }

# The profile's markers and fitted curve, in the dataset's colour, right of
# the option column.
width=$(identify -format %w "$folder/wind_shear.png")
height=$(identify -format %h "$folder/wind_shear.png")
left=$(( width * 40 / 100 ))
crop="$(( width - left - 5 ))x$(( height - 60 ))+${left}+30"
profile=$(xw_count "$folder/wind_shear.png" "$crop" "$saturated")
echo "wind shear profile: $profile coloured pixels"
[ "$profile" -gt 300 ] || { echo "no shear profile drawn" >&2; exit 1; }

# The spacing rose's wedges, in their orange, right of the option column.
width=$(identify -format %w "$folder/turbine_spacing.png")
height=$(identify -format %h "$folder/turbine_spacing.png")
left=$(( width * 40 / 100 ))
crop="$(( width - left - 5 ))x$(( height - 60 ))+${left}+30"
wedges=$(xw_count "$folder/turbine_spacing.png" "$crop" "(r > 0.7 && g > 0.3 && g < 0.45 && b < 0.25) ? 1 : 0")
echo "turbine spacing rose: $wedges orange pixels"
[ "$wedges" -gt 3000 ] || { echo "no spacing wedges drawn" >&2; exit 1; }

# The inflow curve, in the column's muted colour, right of the option
# column; the grid and the texts are grey or black.
width=$(identify -format %w "$folder/inflow_angle.png")
height=$(identify -format %h "$folder/inflow_angle.png")
left=$(( width * 40 / 100 ))
crop="$(( width - left - 5 ))x$(( height - 60 ))+${left}+30"
inflow_curve=$(xw_count "$folder/inflow_angle.png" "$crop" "(max(r, max(g, b)) - min(r, min(g, b))) > 0.15 ? 1 : 0")
echo "inflow angle: $inflow_curve coloured pixels"
[ "$inflow_curve" -gt 300 ] || { echo "no inflow angle curve drawn" >&2; exit 1; }
