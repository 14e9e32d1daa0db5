#!/usr/bin/env bash
# The tower distortion, in situ comparison and RSD comparison windows as a
# user opens them, under a real X server: the program started on a
# workbook of the repository's mast file (its profile asking for the tower
# distortion rose), Analyze > Tower Distortion..., In Situ Comparison...
# and RSD Comparison... chosen by their mnemonics, each pane and the main
# window with its panes grabbed
# through the X server. Checks pixels of the rose's pair lines, of the
# booms diagram's valid and outside sectors and of the RSD pane's filter
# panel at its foot; keeps the pictures in the output folder.
# Run inside scripts/xsession.
# Usage: $0 program testdata folder
. "$(dirname "$0")/../screenshot_start.sh"
start_on_mast "$(printf '[TowerDistortionAnalysis]\nShapePolarOrCartesian=0')"
tower=$(xw_open_from_menu "$frame" a "o" "^Tower Distortion$")
sleep 4
grab_window "$tower" tower_distortion.png
insitu=$(xw_open_from_menu "$frame" a "u" "^In Situ Comparison$")
sleep 4
grab_window "$insitu" in_situ_comparison.png
# The mast stands on both sides: the workbook has no LiDAR.
rsd=$(xw_open_from_menu "$frame" a "n" "^RSD Comparison$")
sleep 4
grab_window "$rsd" rsd_comparison.png
grab_window "$frame" main_window.png
kill $pid 2>/dev/null || true

# The part right of the left column (PERCENT of the width, 35 unless given).
right_part() {
  local width height left
  width=$(identify -format %w "$folder/$1")
  height=$(identify -format %h "$folder/$1")
  left=$(( width * ${2:-35} / 100 ))
  echo "$(( width - left - 5 ))x$(( height - 40 ))+${left}+20"
}
near() { echo "abs(r - $1 / 255) < 0.04 && abs(g - $2 / 255) < 0.04 && abs(b - $3 / 255) < 0.04 ? 1 : 0"; }
saturated="(max(r, max(g, b)) - min(r, min(g, b))) > 0.35 ? 1 : 0"
# The rose draws each pair's median line in the pair's colour.
rose=$(count tower_distortion.png "$(right_part tower_distortion.png)" "$saturated")
# The booms diagram paints the valid sector green and the rest red.
valid=$(count in_situ_comparison.png "$(right_part in_situ_comparison.png 30)" "$(near 168 220 184)")
outside=$(count in_situ_comparison.png "$(right_part in_situ_comparison.png 30)" "$(near 246 106 105)")
# The filter panel's rows stand at the foot of the RSD pane's left column:
# its lowest fifth holds text, the band just above the panel's place is
# the empty room between the speed list and the panel.
rsd_width=$(identify -format %w "$folder/rsd_comparison.png")
rsd_height=$(identify -format %h "$folder/rsd_comparison.png")
dark="(r + g + b) / 3 < 0.35 ? 1 : 0"
foot=$(count rsd_comparison.png "$(( rsd_width * 28 / 100 ))x$(( rsd_height / 5 - 4 ))+4+$(( rsd_height * 4 / 5 ))" "$dark")
echo "rose $rose coloured pixels, diagram $valid valid and $outside outside sector pixels, RSD foot $foot text pixels"
status=0
[ "$foot" -gt 400 ] || { echo "no filter panel at the foot of the RSD pane" >&2; status=1; }
[ "$rose" -gt 1500 ] || { echo "no rose lines drawn" >&2; status=1; }
[ "$valid" -gt 300 ] || { echo "no valid sector drawn" >&2; status=1; }
[ "$outside" -gt 3000 ] || { echo "no outside sector drawn" >&2; status=1; }
exit $status
