# The start the screenshot scripts of the window families share, sourced
# first thing with the script's own arguments: the program, the testdata
# folder, the output folder and, for a workbook of two datasets, the
# workbook writer. Then one of the starts below opens the program on its
# workbook under the X server of scripts/xsession and sets pid and frame
# (the program's process and main window).
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/../scripts/xwindows.sh"
program=$1
testdata=$2
folder=$3
writer=${4:-}

# The repository's mast workbook, with the profile lines given.
start_on_mast() {
  xw_start_on_mast_workbook "$program" "$testdata" "$folder" "$@"
  pid=$xw_pid
  frame=$xw_frame
}

# A workbook of two mast datasets, made by the workbook writer, in the
# folder given.
start_on_two_masts() {
  xw_start_on_two_mast_workbook "$program" "$writer" "$testdata" "$1"
  pid=$xw_pid
  frame=$xw_frame
}

# Pixels of a colour condition in a part of a picture of the output folder.
count() { xw_count "$folder/$1" "$2" "$3"; }
# A window grabbed through the X server into the output folder.
grab_window() { xw_grab_pane "$1" "$folder/$2"; }

# Grabs the window (xw_grab_pane, or the grabber given in GRAB) into the
# output folder until the counter, a command that prints a number of the
# picture's pixels, prints more than the least; for at most GRAB_SECONDS
# (three minutes unless set). When the time is up it fails, naming what it
# waited for; the last grab stays, to be looked at.
#   grab_until ID PNG LEAST COUNTER...
grab_until() {
  local seconds=${GRAB_SECONDS:-180}
  xw_retry "$seconds" grab_shows "$@" && return 0
  echo "window $1 did not show more than $3 by '${*:4}' within $seconds s (the last grab: $folder/$2)" >&2
  return 1
}
grab_shows() {
  local id=$1 picture=$2 least=$3
  shift 3
  ${GRAB:-xw_grab_pane} "$id" "$folder/$picture" >/dev/null && [ "$("$@")" -gt "$least" ]
}
