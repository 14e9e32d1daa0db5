#!/bin/sh
# One file of each family of the sodar, lidar, modelled-series, marker and
# spreadsheet formats opened as a new user would, and saved as a workbook.
#   import_formats_test.sh program testdata folder
set -eu
program=$1
data=$2/import_formats
folder=$3
rm -rf "$folder"
mkdir -p "$folder"
status=0
for file in modelled_series/vortex.txt remote_sensing/triton.txt sentinel/edf.txt aq500/sodar.txt \
            windcube/windcube2.txt wind_iris/DATA.CSV spreadsheet/book.xls spreadsheet/book.xlsx; do
  workbook="$folder/site.aeolyx"
  rm -f "$workbook"
  if ! "$program" -open "$data/$file" -save "$workbook"; then
    echo; echo "$file: the import failed" >&2; status=1; continue
  fi
  if [ ! -s "$workbook" ]; then
    echo "$file: no workbook was written" >&2; status=1
  fi
done
exit $status
