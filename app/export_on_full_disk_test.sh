#!/bin/sh
# A NetCDF export and a save that the disk refuses (a file-size limit, with
# the signal ignored as for a full disk) end with the command's error code
# and key and the reason in the program's words (no library named): no
# crash on the way out, and no file left under the target's name.
#   export_on_full_disk_test.sh program testdata folder
set -eu
program=$1
data=$2
folder=$3
rm -rf "$folder"
mkdir -p "$folder"
"$program" -open "$data/campbell/toa5_mast_demo.csv" -save "$folder/site.aeolyx"
# limited <run> <flag> <target>: the command under the limit ends with 1;
# its output goes to <run>.txt. The limit, 16 of the shell's 512-byte
# blocks (8 KiB), is passed by the mast's workbook on any processor: ISA-L
# deflates it by the processor's code, and the copy in testdata/workbooks
# saved again is 48,256 bytes on the baseline and SSE4.2 code and 48,662
# with AVX2. Its export passes it too.
limited() {
  status=0
  (trap '' XFSZ; ulimit -f 16; exec "$program" -open "$folder/site.aeolyx" "$2" "$3") \
    >"$folder/$1.txt" 2>&1 || status=$?
  cat "$folder/$1.txt"
  echo
  if [ "$status" -ne 1 ]; then
    echo "$1: exit status $status, expected 1" >&2
    exit 1
  fi
  if grep -qi "cereal" "$folder/$1.txt"; then
    echo "$1: the reason names a library" >&2
    exit 1
  fi
  test ! -e "$3"
}
too_large="the file would be larger than the system allows"
limited export -exportnds "$folder/site.nc"
grep -q "ERROR_NETCDF_EXPORT_IO_RESULT_FAILURE" "$folder/export.txt"
grep -qF "$folder/site.nc: $too_large" "$folder/export.txt"
limited save -save "$folder/copy.aeolyx"
grep -q "ERROR_CLI_FAILURE" "$folder/save.txt"
grep -qF "Could not write the workbook to \`$folder/copy.aeolyx\`: $too_large" "$folder/save.txt"
