#!/bin/sh
# A NetCDF export that the disk refuses (a file-size limit, with the signal
# ignored as for a full disk) ends with the command's error code and key:
# no crash on the way out, and no file left under the target's name.
#   export_on_full_disk_test.sh program testdata folder
set -eu
program=$1
data=$2
folder=$3
rm -rf "$folder"
mkdir -p "$folder"
"$program" -open "$data/campbell/toa5_mast_demo.csv" -save "$folder/site.aeolyx"
status=0
(trap '' XFSZ; ulimit -f 16; exec "$program" -open "$folder/site.aeolyx" -exportnds "$folder/site.nc") \
  >"$folder/output.txt" 2>&1 || status=$?
cat "$folder/output.txt"
echo
if [ "$status" -ne 1 ]; then
  echo "exit status $status, expected 1" >&2
  exit 1
fi
grep -q "ERROR_NETCDF_EXPORT_IO_RESULT_FAILURE" "$folder/output.txt"
test ! -e "$folder/site.nc"
