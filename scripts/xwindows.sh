# Functions for window tests run inside scripts/xsession: find a program's
# windows, read where their frames lie, check them against the screen and
# grab them. Source it: . scripts/xwindows.sh
# Each function reports what went wrong on standard error and returns 1.
. "$(dirname "${BASH_SOURCE[0]}")/background.sh"

# The id of the first visible window whose title matches the pattern, once
# it is there (at most SECONDS, 60 unless given).
#   xw_wait_window PATTERN [SECONDS]
# A search ends with an X error when a window it walks through goes away
# meanwhile (a splash closing), so it is asked again until the time is up.
xw_wait_window() {
  local id="" deadline=$((SECONDS + ${2:-60}))
  while [ -z "$id" ] && [ "$SECONDS" -lt "$deadline" ]; do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1) || true
    [ -n "$id" ] || sleep 0.2
  done
  [ -n "$id" ] || { echo "no window titled like '$1' appeared" >&2; return 1; }
  echo "$id"
}

# One search of xdotool's (the arguments given): the ids it found, one a
# line. Fails when the search ended with an X error: a window it walked
# through went away meanwhile, so it has not seen every window.
#   xw_search ARGUMENTS...
xw_search() {
  local out
  out=$(xdotool search "$@" 2>&1) || true
  grep -E '^[0-9]+$' <<<"$out" || true
  ! grep -q 'X Error' <<<"$out"
}

# Waits until no visible window's title matches PATTERN (60 s unless given):
# a search that ends without an X error finds none.
#   xw_wait_gone PATTERN [SECONDS]
xw_wait_gone() {
  local deadline=$((SECONDS + ${2:-60})) ids complete
  while :; do
    complete=yes
    ids=$(xw_search --onlyvisible --name "$1") || complete=
    [ -n "$complete" ] && [ -z "$ids" ] && return 0
    if [ "$SECONDS" -ge "$deadline" ]; then
      if [ -n "$ids" ]; then
        echo "a window titled like '$1' stayed" >&2
      else
        echo "no search for a window titled like '$1' ended without an X error" >&2
      fi
      return 1
    fi
    sleep 0.2
  done
}

# Activates the window and waits until it is active. Under load the window
# manager can miss a request, so it is asked again (five times at most).
#   xw_activate ID
xw_activate() {
  local attempt
  for attempt in 1 2 3 4 5; do
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 && return 0
    sleep 1
  done
  echo "could not activate window $1" >&2
  return 1
}

# Opens a window from a menu of the frame as a user would: Alt and the
# menu's letter, then the keys that choose the entry, and prints the id of
# the window titled like the pattern. On a loaded machine the menu can open
# after its first keys were sent, and those keys are lost; so when no window
# appears, the half-open menu is closed and the keys are sent again (three
# times at most). The entry's keys are sent once the menu's pop-up is on
# the screen: sent before, they would go to the frame.
#   xw_open_from_menu FRAME LETTER "KEYS" PATTERN
xw_open_from_menu() {
  local frame=$1 letter=$2 keys=$3 pattern=$4 id="" attempt pid before
  pid=$(xdotool getwindowpid "$frame") || { echo "window $frame has no process" >&2; return 1; }
  for attempt in 1 2 3; do
    xw_activate "$frame" 2>/dev/null || true
    xdotool key --window "$frame" Escape
    before=$(xw_windows_of "$pid")
    xdotool key --window "$frame" "alt+$letter"
    xw_wait_new_window "$pid" "$before" 10 >/dev/null || continue
    xdotool key $keys
    if id=$(xw_wait_window "$pattern" 30 2>/dev/null); then
      echo "$id"
      return 0
    fi
  done
  echo "no window titled like '$pattern' appeared" >&2
  return 1
}

# The visible top-level windows of a process, one id a line: its frame,
# floating panes and dialogs, and an open menu's or list's pop-up. A search
# ends with an X error, and lists nothing, when a window it walks through
# goes away meanwhile (a dialog closing): it is made again then (for five
# seconds at most).
#   xw_windows_of PID
xw_windows_of() {
  local out
  for _ in $(seq 50); do
    out=$(xw_search --onlyvisible --pid "$1") && break
    sleep 0.1
  done
  [ -z "$out" ] || echo "$out"
}

# Waits until a visible window of the process shows that is not among the
# ids given (what xw_windows_of printed before), and prints its id: a menu
# or a combo's list has opened once its pop-up is on the screen. At most
# SECONDS (10 unless given).
#   xw_wait_new_window PID "IDS" [SECONDS]
xw_wait_new_window() {
  local deadline=$((SECONDS + ${3:-10})) id
  while :; do
    for id in $(xw_windows_of "$1"); do
      grep -qxF "$id" <<<"$2" || { echo "$id"; return 0; }
    done
    [ "$SECONDS" -lt "$deadline" ] || { echo "no new window of process $1 showed" >&2; return 1; }
    sleep 0.1
  done
}

# Succeeds when the window is mapped and shows (not hidden, not closed).
#   xw_viewable ID
xw_viewable() {
  grep -q 'Map State: IsViewable' <<<"$(xwininfo -id "$1" 2>/dev/null || true)"
}

# Waits until the window no longer shows (hidden or closed), 30 s at most.
#   xw_wait_hidden ID
xw_wait_hidden() {
  local deadline=$((SECONDS + 30))
  while xw_viewable "$1"; do
    [ "$SECONDS" -lt "$deadline" ] || { echo "window $1 stayed on the screen" >&2; return 1; }
    sleep 0.1
  done
}

# Waits until the window shows and its frame lies still: the same place and
# size at two readings half a second apart (30 s at most). The window
# manager places a new window, and the program can size it again once it
# shows; where it lies is read after that.
#   xw_wait_settled ID
xw_wait_settled() {
  local deadline=$((SECONDS + 30)) last="" now
  while :; do
    now=""
    xw_viewable "$1" && now=$(xw_frame_geometry "$1" 2>/dev/null)
    [ -n "$now" ] && [ "$now" = "$last" ] && return 0
    [ "$SECONDS" -lt "$deadline" ] || { echo "window $1 did not come to rest" >&2; return 1; }
    last=$now
    sleep 0.5
  done
}

# Clicks at the point of the window (pixels from its top left) once it is
# the active window: keys sent after the click go to the active window, so
# they reach the widget clicked, in their order behind the click.
#   xw_click ID X Y
xw_click() {
  xw_activate "$1" || return 1
  xdotool mousemove --window "$1" "$2" "$3" click 1
}

# Chooses in a combo of the window as a user does: a click on the combo at
# the point given (see xw_click), then, once its list is open, the command
# (xdotool key Down Return, say), and a wait until the list has closed.
#   xw_choose ID X Y COMMAND...
xw_choose() {
  local window=$1 x=$2 y=$3 pid before list
  shift 3
  pid=$(xdotool getwindowpid "$window") || { echo "window $window has no process" >&2; return 1; }
  before=$(xw_windows_of "$pid")
  xw_click "$window" "$x" "$y" || return 1
  list=$(xw_wait_new_window "$pid" "$before" 60) || { echo "no list opened at $x,$y of window $window" >&2; return 1; }
  "$@"
  xw_wait_hidden "$list"
}

# "left top width height" of the window with its window manager's frame
# (the title bar included), in screen pixels.
#   xw_frame_geometry ID
xw_frame_geometry() {
  local x y w h extents left right top bottom
  x=$(xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left X: *//p')
  y=$(xwininfo -id "$1" | sed -n 's/^ *Absolute upper-left Y: *//p')
  w=$(xwininfo -id "$1" | sed -n 's/^ *Width: *//p')
  h=$(xwininfo -id "$1" | sed -n 's/^ *Height: *//p')
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ' ')
  IFS=, read -r left right top bottom <<<"${extents:-0,0,0,0}"
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

# Succeeds when the window with its frame lies wholly on the screen.
#   xw_check_on_screen ID
xw_check_on_screen() {
  local left top width height sw sh
  read -r left top width height <<<"$(xw_frame_geometry "$1")"
  sw=$(xwininfo -root | sed -n 's/^ *Width: *//p')
  sh=$(xwininfo -root | sed -n 's/^ *Height: *//p')
  if [ "$left" -lt 0 ] || [ "$top" -lt 0 ] || [ $((left + width)) -gt "$sw" ] || [ $((top + height)) -gt "$sh" ]; then
    echo "window $1 ($(xdotool getwindowname "$1")) lies at $left,$top ${width}x$height, off the ${sw}x$sh screen" >&2
    return 1
  fi
}

# Grabs the window by its id (a grab of the root shows Qt's dialogs black
# under Xvfb) into the PNG file and prints the file's path.
#   xw_grab ID PNG
xw_grab() {
  timeout 60 import -window "$1" "$2" || { echo "could not grab window $1" >&2; return 1; }
  echo "$2"
}

# Succeeds when the window's frame is centred over the owner's frame, within
# the pixels given (16 unless given).
#   xw_check_centred_over ID OWNER [PIXELS]
xw_check_centred_over() {
  local l t w h ol ot ow oh dx dy
  read -r l t w h <<<"$(xw_frame_geometry "$1")"
  read -r ol ot ow oh <<<"$(xw_frame_geometry "$2")"
  dx=$(((l + w / 2) - (ol + ow / 2)))
  dy=$(((t + h / 2) - (ot + oh / 2)))
  if [ "${dx#-}" -gt "${3:-16}" ] || [ "${dy#-}" -gt "${3:-16}" ]; then
    echo "window $1 ($(xdotool getwindowname "$1")) is off its owner's centre by $dx,$dy" >&2
    return 1
  fi
}

# Starts the program as a user would, on a workbook made from the
# repository's mast file, with a fresh profile below the folder (emptied
# first), and waits for its main window, activated and sized 1500 x 960.
# PROFILE, when given, is ini text added to the profile before the start,
# as a user's earlier sessions would have left it.
# Sets xw_pid and xw_frame; the program is stopped when the script exits.
#   xw_start_on_mast_workbook PROGRAM TESTDATA FOLDER [PROFILE]
xw_start_on_mast_workbook() {
  xw_start_on_file_workbook "$1" "$2/generic/mast_10min_demo.csv" "$3" "${4:-}"
}

# The same on a workbook made from another data file.
#   xw_start_on_file_workbook PROGRAM FILE FOLDER [PROFILE]
xw_start_on_file_workbook() {
  local program=$1 file=$2 folder=$3
  xw_fresh_folder "$folder"
  DISPLAY= QT_QPA_PLATFORM= "$program" -open "$file" -save "$folder/mast.aeolyx" >"$folder/import.txt" 2>&1
  xw_start_program "$program" "$folder/mast.aeolyx" "${4:-}"
}

# The same on a workbook of two datasets, the repository's generic mast
# file and its TOA5 mast file, written by the tests' workbook writer (the
# program's command line opens one file).
#   xw_start_on_two_mast_workbook PROGRAM WRITER TESTDATA FOLDER [PROFILE]
xw_start_on_two_mast_workbook() {
  local program=$1 writer=$2 data=$3 folder=$4
  xw_fresh_folder "$folder"
  "$writer" "$folder/masts.aeolyx" "$data/generic/mast_10min_demo.csv" "$data/campbell/toa5_mast_demo.csv" \
    >"$folder/import.txt" 2>&1 || { cat "$folder/import.txt" >&2; return 1; }
  xw_start_program "$program" "$folder/masts.aeolyx" "${5:-}"
}

# The folder emptied, with the program's profile and data below it.
#   xw_fresh_folder FOLDER
xw_fresh_folder() {
  rm -rf "$1"
  mkdir -p "$1"
  export XDG_CONFIG_HOME="$1/config" XDG_DATA_HOME="$1/data"
}

# The program started on the workbook; see xw_start_on_mast_workbook.
#   xw_start_program PROGRAM WORKBOOK [PROFILE]
xw_start_program() {
  local program=$1 workbook=$2 profile name
  if [ -n "${3:-}" ]; then
    profile="$XDG_CONFIG_HOME/ZK Zuderuveve/Aeolyte.ini"
    mkdir -p "$(dirname "$profile")"
    printf '%s\n' "$3" >>"$profile"
  fi
  # The program's temporary folders in the script's folder, which the next
  # run empties: the script ends the program with a signal, which leaves
  # them behind.
  mkdir -p "$(dirname "$workbook")/tmp"
  background_start env TMPDIR="$(dirname "$workbook")/tmp" "$program" "$workbook" \
    >"$(dirname "$workbook")/program.txt" 2>&1
  xw_pid=$background_pid
  # Stopped at the exit while it runs, never a process that got its number
  # after it ended.
  trap background_stop EXIT
  name=$(basename "$workbook")
  xw_frame=$(xw_wait_window "^${name//./\\.} - ") || return 1
  xw_activate "$xw_frame" || return 1
  xdotool windowsize --sync "$xw_frame" 1500 960
  xw_wait_settled "$xw_frame"
}

# Runs the command again, a second apart, until it succeeds, for at most
# SECONDS: a window is grabbed until it shows what a script checks, however
# long a loaded machine takes to draw it. Fails when the time is up.
#   xw_retry SECONDS COMMAND...
xw_retry() {
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 1
  done
}

# Succeeds when the picture is the same as the one this was last asked
# about under its name (a copy stays beside it, NAME_last.png): a window
# grabbed until two grabs in a row are the same has drawn what it draws.
#   xw_same_as_last PNG
xw_same_as_last() {
  local last=${1%.png}_last.png same=""
  [ -e "$last" ] && [ "$(compare -metric AE "$last" "$1" null: 2>&1 | cut -d' ' -f1)" = 0 ] && same=yes
  cp "$1" "$last"
  [ -n "$same" ]
}

# Grabs a docked pane by cropping the root window to it (a grab of the pane
# window alone misses its children under some servers) into the PNG file.
#   xw_grab_pane ID PNG
xw_grab_pane() {
  local x y w h
  x=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print $4}')
  y=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/ {print $4}')
  w=$(xwininfo -id "$1" | awk '/Width:/ {print $2}')
  h=$(xwininfo -id "$1" | awk '/Height:/ {print $2}')
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$2" || { echo "could not grab pane $1" >&2; return 1; }
}

# The number of pixels of a part (WxH+X+Y) of a picture that meet an fx
# condition (1 for a pixel that counts), counted over the part's colours.
#   xw_count PNG CROP CONDITION
xw_count() {
  convert "$1" -crop "$2" +repage -depth 8 -format %c histogram:info:- |
    "$(dirname "${BASH_SOURCE[0]}")/xw_count" "$3"
}

# Drags a floating window by its title bar, a little in from its left end,
# onto the middle of another, as a user does with the mouse: each step of
# the drag waits until the program has moved the window there, so that the
# drop lands where the last step put it.
#   xw_drag_title_onto DRAGGED TARGET
xw_drag_title_onto() {
  local dragged=$1 target=$2 tx ty tw th dx dy fromx fromy tox toy i x y
  read -r tx ty tw th < <(xw_inside "$target")
  read -r dx dy _ _ < <(xw_inside "$dragged")
  fromx=$((dx + 60)); fromy=$((dy + 6))
  tox=$((tx + tw / 2)); toy=$((ty + th / 2))
  xw_activate "$dragged" || return 1
  xdotool mousemove "$fromx" "$fromy" mousedown 1
  for i in $(seq 1 15); do
    x=$((fromx + (tox - fromx) * i / 15)); y=$((fromy + (toy - fromy) * i / 15))
    xdotool mousemove "$x" "$y"
    xw_retry 30 xw_follows "$dragged" $((x - fromx + dx)) $((y - fromy + dy)) ||
      { xdotool mouseup 1; echo "window $dragged did not follow the pointer to $x,$y" >&2; return 1; }
  done
  xdotool mouseup 1
}

# "left top width height" of a window's inside.
#   xw_inside ID
xw_inside() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/ {x = $4} /Absolute upper-left Y/ {y = $4}
    /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}

# Succeeds when the window's inside lies within 2 pixels of the point.
#   xw_follows ID X Y
xw_follows() {
  local x y
  read -r x y _ _ < <(xw_inside "$1")
  [ $((x - $2)) -ge -2 ] && [ $((x - $2)) -le 2 ] && [ $((y - $3)) -ge -2 ] && [ $((y - $3)) -le 2 ]
}
