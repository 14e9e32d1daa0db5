#!/usr/bin/env bash
# Flag By Scatter Plot as a user opens it, under a real X server: the
# program started on a workbook of the repository's mast file, Flag > Flag
# By Scatter Plot... chosen from the menu, the window sized and grabbed
# through the X server, then a freehand loop dragged with the mouse round
# the middle of the plot and the window grabbed again. Checks pixels of the
# markers and of the filter panel in its place below the commands, and
# that the picked points are shown inverted inside the loop and nowhere
# else on the plot. Keeps the pictures in the output folder. Run inside
# scripts/xsession.
# Usage: $0 program testdata folder
. "$(dirname "$0")/../screenshot_start.sh"
start_on_mast
dialog=$(xw_open_from_menu "$xw_frame" l s "^Flag By Scatter Plot$")
xdotool windowsize --sync "$dialog" 1200 800
plot="$(( 1200 - 540 - 60 ))x$(( 800 - 120 ))+540+40"
# Below the three command buttons and above the results: the filter panel.
panel="270x170+0+515"
markers() { count flag_by_scatter_plot.png "$plot" "(max(r, max(g, b)) - min(r, min(g, b))) > 0.25 ? 1 : 0"; }
panel_text() { count flag_by_scatter_plot.png "$panel" "(r + g + b) < 1.2 ? 1 : 0"; }
# The picture the pick is compared with is the settled one: drawn, and
# the same as the grab before it (the plot is redrawn at the new size).
settled() {
  [ "$(markers)" -gt 200 ] && [ "$(panel_text)" -gt 300 ] && xw_same_as_last "$folder/flag_by_scatter_plot.png" &&
    echo 1 || echo 0
}
GRAB=xw_grab grab_until "$dialog" flag_by_scatter_plot.png 0 settled
rm -f "$folder/flag_by_scatter_plot_last.png"

# The speed against itself lies on the diagonal of the plot, which takes
# the window's right part: a loop round the plot's middle holds points.
left=620 top=290 right=820 bottom=470
# The pixels that differ from the settled picture in a region of another.
#   changed CROP [PNG]
changed() {
  compare -metric AE -crop "$1" "$folder/flag_by_scatter_plot.png" "$folder/${2:-flag_by_scatter_plot_picked.png}" \
    null: 2>&1 >/dev/null | cut -d' ' -f1 || true
}
# The window draws the loop's outline as the mouse drags it: a corner is
# passed once the outline reaches it, and the next side starts from there.
reached() {
  xw_grab "$dialog" "$folder/flag_by_scatter_plot_drag.png" >/dev/null &&
    [ "$(changed "7x7+$(( $1 - 3 ))+$(( $2 - 3 ))" flag_by_scatter_plot_drag.png)" -gt 0 ]
}
# Each side of the loop is dragged in two moves.
xw_activate "$dialog"
xdotool mousemove --window "$dialog" $left $top mousedown 1
px=$left py=$top
for corner in "$right $top" "$right $bottom" "$left $bottom" "$left $(( top + 10 ))"; do
  read -r x y <<<"$corner"
  xdotool mousemove --window "$dialog" $(( (x + px) / 2 )) $(( (y + py) / 2 ))
  xdotool mousemove --window "$dialog" "$x" "$y"
  xw_retry 60 reached "$x" "$y" || echo "the loop's outline did not reach $x,$y" >&2
  px=$x py=$y
done
xdotool mouseup 1
loop="$(( right - left + 1 ))x$(( bottom - top + 1 ))+${left}+${top}"
# Grabbed again once the picked points show inverted.
GRAB=xw_grab grab_until "$dialog" flag_by_scatter_plot_picked.png 50 changed "$loop"
kill "$xw_pid" 2>/dev/null || true

markers=$(markers)
panel_text=$(panel_text)
inside=$(changed "$loop")
all=$(changed "$plot")
echo "markers $markers, panel $panel_text, changed $inside inside the loop of $all on the plot"
status=0
[ "$markers" -gt 200 ] || { echo "no markers drawn" >&2; status=1; }
[ "$panel_text" -gt 300 ] || { echo "no filter panel below the commands" >&2; status=1; }
[ "$inside" -gt 50 ] || { echo "the picked points are not shown" >&2; status=1; }
[ $(( all - inside )) -le 10 ] || { echo "the plot changed outside the loop" >&2; status=1; }
exit $status
