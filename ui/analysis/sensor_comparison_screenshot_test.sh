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

right_part() {
  local width height left
  width=$(identify -format %w "$folder/$1")
  height=$(identify -format %h "$folder/$1")
  left=$(( width * ${2:-35} / 100 ))
  echo "$(( width - left - 5 ))x$(( height - 40 ))+${left}+20"
}
near() { echo "abs(r - $1 / 255) < 0.04 && abs(g - $2 / 255) < 0.04 && abs(b - $3 / 255) < 0.04 ? 1 : 0"; }
saturated="(max(r, max(g, b)) - min(r, min(g, b))) > 0.35 ? 1 : 0"
rose_pixels() { count tower_distortion.png "$(right_part tower_distortion.png)" "$saturated"; }
valid_pixels() { count in_situ_comparison.png "$(right_part in_situ_comparison.png 30)" "$(near 168 220 184)"; }
outside_pixels() { count in_situ_comparison.png "$(right_part in_situ_comparison.png 30)" "$(near 246 106 105)"; }
diagram_drawn() { [ "$(valid_pixels)" -gt 300 ] && [ "$(outside_pixels)" -gt 3000 ] && echo 1 || echo 0; }
foot_pixels() {
  local width height
  width=$(identify -format %w "$folder/rsd_comparison.png")
  height=$(identify -format %h "$folder/rsd_comparison.png")
  count rsd_comparison.png "$(( width * 28 / 100 ))x$(( height / 5 - 4 ))+4+$(( height * 4 / 5 ))" \
    "(r + g + b) / 3 < 0.35 ? 1 : 0"
}

# Each pane is grabbed once it shows what is checked below.
tower=$(xw_open_from_menu "$frame" a "o" "^Tower Distortion$")
grab_until "$tower" tower_distortion.png 1500 rose_pixels
insitu=$(xw_open_from_menu "$frame" a "u" "^In Situ Comparison$")
grab_until "$insitu" in_situ_comparison.png 0 diagram_drawn
rsd=$(xw_open_from_menu "$frame" a "n" "^RSD Comparison$")
grab_until "$rsd" rsd_comparison.png 400 foot_pixels
grab_window "$frame" main_window.png
kill $pid 2>/dev/null || true

rose=$(rose_pixels)
valid=$(valid_pixels)
outside=$(outside_pixels)
foot=$(foot_pixels)
echo "rose $rose coloured pixels, diagram $valid valid and $outside outside sector pixels, RSD foot $foot text pixels"
status=0
[ "$foot" -gt 400 ] || { echo "no filter panel at the foot of the RSD pane" >&2; status=1; }
[ "$rose" -gt 1500 ] || { echo "no rose lines drawn" >&2; status=1; }
[ "$valid" -gt 300 ] || { echo "no valid sector drawn" >&2; status=1; }
[ "$outside" -gt 3000 ] || { echo "no outside sector drawn" >&2; status=1; }
exit $status
