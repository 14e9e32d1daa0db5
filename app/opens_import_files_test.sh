#!/bin/sh
# Logger files opened as a new user opens them and saved as a workbook:
# each import and save must succeed and leave its workbook file.
#   opens_import_files_test.sh program testdata folder file...
# (files relative to testdata/import_formats)
set -eu
program=$1
data=$2/import_formats
folder=$3
shift 3
rm -rf "$folder"
mkdir -p "$folder"
status=0
for file in "$@"; do
  workbook="$folder/$(echo "$file" | tr '/.' '__').aeolyx"
  if ! "$program" -open "$data/$file" -save "$workbook" >"$folder/output.txt" 2>&1; then
    echo "opening $file failed: $(cat "$folder/output.txt")" >&2
    status=1
  elif [ ! -s "$workbook" ]; then
    echo "no workbook for $file" >&2
    status=1
  else
    echo "opened $file"
  fi
done
exit $status
