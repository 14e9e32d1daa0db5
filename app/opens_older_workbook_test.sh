#!/bin/sh
# An older workbook opened as a new user opens it and saved as a current
# one; the saved workbook opens again, and its export holds the older
# file's columns with their values (the shorter one padded with missing
# values).
#   opens_older_workbook_test.sh program older-workbook folder
set -eu
program=$1
older=$2
folder=$3
rm -rf "$folder"
mkdir -p "$folder"
saved="$folder/new.aeolyx"
"$program" -open "$older" -save "$saved" >"$folder/open.txt" 2>&1 || {
  echo "opening the older workbook failed: $(cat "$folder/open.txt")" >&2
  exit 1
}
if [ "$(head -n 1 "$saved")" != "Aeolyte" ]; then
  echo "the saved file is no current workbook" >&2
  exit 1
fi
"$program" -open "$saved" -exportnds "$folder/new.nc" >"$folder/export.txt" 2>&1 || {
  echo "the saved workbook did not open again: $(cat "$folder/export.txt")" >&2
  exit 1
}
if ! command -v ncdump >/dev/null 2>&1; then
  [ -s "$folder/new.nc" ] && exit 0
  echo "no export of the saved workbook" >&2
  exit 1
fi
dump=$(ncdump -v channel_id,data_point "$folder/new.nc")
status=0
for expected in 'time_step = 12 ;' 'channel_id = "Speed 80", "Speed 80 SD", "Dir 78" ;' \
  '0.5, 1.5, 2.5, 3.5, 4.5, 5.5, -999999, -999999'; do
  case "$dump" in
    *"$expected"*) ;;
    *) echo "the export lacks: $expected" >&2; status=1 ;;
  esac
done
exit $status
