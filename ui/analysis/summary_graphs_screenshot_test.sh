#!/usr/bin/env bash
# The summary graphs as a user first sees them, under a real X server: the
# program started on a workbook of the repository's mast file opens its
# default pane, docked at the right of the wide main window, and the main
# window is grabbed through the X server. Checks pixels of the coverage
# strip's row, the rose's circle and the frames of the plots in the pane;
# keeps the picture in the output folder. Run inside scripts/xsession.
# Usage: $0 program testdata folder
. "$(dirname "$0")/../screenshot_start.sh"
start_on_mast
# Pixels of a colour condition in a part of a picture.
count() { xw_count "$folder/summary_graphs.png" "$1" "$2"; }
# Rows of a part whose pixels are dark over most of its width.
dark_rows() {
  convert "$folder/summary_graphs.png" -crop "$1" +repage -colorspace gray -threshold 40% -negate \
    -scale "1x$(( ${1#*x} ))!" -depth 8 txt:- | awk -F'[(,)]' 'NR > 1 && $3 + 0 > 0.6 * 255 {n++} END {print n + 0}'
}
# The parts of the picture, once grabbed.
parts() {
  width=$(identify -format %w "$folder/summary_graphs.png")
  height=$(identify -format %h "$folder/summary_graphs.png")
  # The pane holds the right part of the window below the tool bar; the
  # strip takes its top, the four graphs share the rest in two columns.
  left=$(( width * 47 / 100 ))
  top=60
  pane_w=$(( width - left ))
  pane_h=$(( height - top - 30 ))
  strip="${pane_w}x$(( pane_h / 10 ))+${left}+$(( top + 15 ))"
  half_w=$(( pane_w / 2 ))
  half_h=$(( (pane_h - pane_h / 10) / 2 ))
  graphs_top=$(( top + pane_h / 10 ))
  rose="${half_w}x${half_h}+$(( left + half_w ))+${graphs_top}"
  shear="$(( half_w - 20 ))x${half_h}+$(( left + 10 ))+${graphs_top}"
  monthly="$(( half_w - 20 ))x${half_h}+$(( left + 10 ))+$(( graphs_top + half_h ))"
}
measure() {
  parts
  # The strip's row: the dataset's blue over the covered steps.
  row=$(count "$strip" "(b - r) > 0.25 && (b - g) > 0.1 ? 1 : 0")
  # The rose: its outer circle and grid in dark grey, its lines in green.
  rose_dark=$(count "$rose" "(r + g + b) < 1.2 ? 1 : 0")
  rose_lines=$(count "$rose" "(g - r) > 0.2 && (g - b) > 0.1 ? 1 : 0")
  # The frames of the plot areas: dark rows across most of the graph.
  shear_frame=$(dark_rows "$shear")
  monthly_frame=$(dark_rows "$monthly")
}
# The graphs are recomputed after the resize: the window is grabbed until
# each shows.
drawn() {
  measure
  [ "$row" -gt 2000 ] && [ "$rose_dark" -gt 800 ] && [ "$rose_lines" -gt 100 ] && [ "$shear_frame" -ge 2 ] &&
    [ "$monthly_frame" -ge 2 ] && echo 1 || echo 0
}
GRAB=xw_grab grab_until "$frame" summary_graphs.png 0 drawn
kill $pid 2>/dev/null || true
measure
echo "picture ${width}x${height}: strip row $row, rose dark $rose_dark and lines $rose_lines," \
     "frame rows shear $shear_frame monthly $monthly_frame"
status=0
[ "$row" -gt 2000 ] || { echo "no coverage row in the strip" >&2; status=1; }
[ "$rose_dark" -gt 800 ] || { echo "no rose circle" >&2; status=1; }
[ "$rose_lines" -gt 100 ] || { echo "no rose lines" >&2; status=1; }
[ "$shear_frame" -ge 2 ] || { echo "no shear plot frame" >&2; status=1; }
[ "$monthly_frame" -ge 2 ] || { echo "no monthly plot frame" >&2; status=1; }
exit $status
