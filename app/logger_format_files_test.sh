#!/bin/sh
# One file of each of the Nomad, Meteo-32, AESO, C99, Layoutra, NDF and
# Kintech formats opened as a new user opens it and saved as a workbook:
# each import and save must succeed and leave its workbook file.
#   logger_format_files_test.sh program testdata folder
set -eu
program=$1
data=$2/import_formats
folder=$3
rm -rf "$folder"
mkdir -p "$folder"
status=0
for file in nomad/nomad_fixed_width.txt nomad/nomad2_export.csv meteo32/SITE01.ROW meteo32/meteo32_processed.txt \
    aeso/AESO_metered_volumes_20240105.csv c99/buoy_2012.C99 layoutra/mast_mm.csv ndf/mast.ndf \
    kintech/orbit_site.wnd kintech/zenith_site.wnd; do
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
