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

# Pixels of a colour condition in the pane's right part, where its plot is.
plot_pixels() {
  local width height left
  width=$(identify -format %w "$folder/$1")
  height=$(identify -format %h "$folder/$1")
  left=$(( width * 40 / 100 ))
  count "$1" "$(( width - left - 5 ))x$(( height - 60 ))+${left}+30" "$2"
}
saturated="(max(r, max(g, b)) - min(r, min(g, b))) > 0.35 ? 1 : 0"
orange="(r > 0.7 && g > 0.3 && g < 0.45 && b < 0.25) ? 1 : 0"
# The inflow angle's curve is paler.
pale="(max(r, max(g, b)) - min(r, min(g, b))) > 0.15 ? 1 : 0"

# Each pane is grabbed once it shows what is checked below.
turbulence=$(xw_open_from_menu "$frame" a "Down Down Down Down Down Down Return" "^Turbulence$")
grab_until "$turbulence" turbulence.png 300 plot_pixels turbulence.png "$saturated"
shear=$(xw_open_from_menu "$frame" a "Down Down Down Down Down Down Down Return" "^Wind Shear$")
grab_until "$shear" wind_shear.png 300 plot_pixels wind_shear.png "$saturated"
spacing=$(xw_open_from_menu "$frame" a "$(printf "Up %.0s" $(seq 9))Return" "^Turbine Spacing$")
grab_until "$spacing" turbine_spacing.png 3000 plot_pixels turbine_spacing.png "$orange"
xw_grab_pane "$frame" "$folder/main_window.png"
kill $pid 2>/dev/null || true

xw_start_on_file_workbook "$program" "$testdata/generic/mast_10min_vertical.csv" "$folder/inflow"
pid=$xw_pid
frame=$xw_frame
inflow=$(xw_open_from_menu "$frame" a "$(printf "Down %.0s" $(seq 11))Return" "^Inflow Angle$")
grab_until "$inflow" inflow_angle.png 300 plot_pixels inflow_angle.png "$pale"
kill $pid 2>/dev/null || true

series=$(plot_pixels turbulence.png "$saturated")
echo "turbulence by height: $series coloured pixels"
[ "$series" -gt 300 ] || { echo "no turbulence series drawn" >&2; exit 1; }

profile=$(plot_pixels wind_shear.png "$saturated")
echo "wind shear profile: $profile coloured pixels"
[ "$profile" -gt 300 ] || { echo "no shear profile drawn" >&2; exit 1; }

wedges=$(plot_pixels turbine_spacing.png "$orange")
echo "turbine spacing rose: $wedges orange pixels"
[ "$wedges" -gt 3000 ] || { echo "no spacing wedges drawn" >&2; exit 1; }

inflow_curve=$(plot_pixels inflow_angle.png "$pale")
echo "inflow angle: $inflow_curve coloured pixels"
[ "$inflow_curve" -gt 300 ] || { echo "no inflow angle curve drawn" >&2; exit 1; }
