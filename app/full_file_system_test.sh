#!/bin/sh
# On small file systems of the test's own (tmpfs in a private mount
# namespace): a NetCDF export and a save to a full disk, and a save into a
# read-only folder, end with the command's key and the reason in the
# program's words (a full disk, the read-only folder named, no file said to
# be replaced where there was none, no library named), and leave nothing in
# the folder; a save over a writable file on a read-only disk names the
# disk too, not the file's mode, and leaves the file as it was. Skipped (exit 77) where the test cannot mount a file system.
#   full_file_system_test.sh program testdata folder
set -eu
program=$1
data=$2
folder=$3
rm -rf "$folder"
mkdir -p "$folder/full" "$folder/read_only" "$folder/sealed"
"$program" -open "$data/campbell/toa5_mast_demo.csv" -save "$folder/site.aeolyx"
# The small file systems hold 32 KiB, which the mast's workbook passes on
# any processor: ISA-L deflates it by the processor's code, and the copy
# in testdata/workbooks saved again is 48,256 bytes on the baseline and
# SSE4.2 code and 48,662 with AVX2. Its export passes it too.
if ! unshare -rm mount -t tmpfs -o size=32k tmpfs "$folder/full" 2>"$folder/why.txt"; then
  echo "skipped: this test cannot mount a tmpfs here ($(cat "$folder/why.txt"))"
  exit 77
fi
cat >"$folder/inside.sh" <<'INSIDE'
set -u
program=$1
folder=$2
mount -t tmpfs -o size=32k tmpfs "$folder/full"
mount -t tmpfs -o ro,size=32k tmpfs "$folder/read_only"
mount -t tmpfs tmpfs "$folder/sealed"
cp "$folder/site.aeolyx" "$folder/sealed/site.aeolyx"
chmod 644 "$folder/sealed/site.aeolyx"
mount -o remount,ro "$folder/sealed"
"$program" -open "$folder/site.aeolyx" -exportnds "$folder/full/site.nc" >"$folder/export.txt" 2>&1
echo $? >"$folder/export.status"
"$program" -open "$folder/site.aeolyx" -save "$folder/full/copy.aeolyx" >"$folder/save.txt" 2>&1
echo $? >"$folder/save.status"
"$program" -open "$folder/site.aeolyx" -save "$folder/read_only/copy.aeolyx" >"$folder/read_only.txt" 2>&1
echo $? >"$folder/read_only.status"
"$program" -open "$folder/site.aeolyx" -save "$folder/sealed/site.aeolyx" >"$folder/sealed.txt" 2>&1
echo $? >"$folder/sealed.status"
cmp -s "$folder/site.aeolyx" "$folder/sealed/site.aeolyx"
echo $? >"$folder/sealed.same"
ls -A "$folder/full" "$folder/read_only" >"$folder/left.txt"
INSIDE
unshare -rm sh "$folder/inside.sh" "$program" "$folder"
failed=0
# expect <run> <text>: the run ended with 1 and its output holds the text.
expect() {
  if [ "$(cat "$folder/$1.status")" != 1 ] || ! grep -qF "$2" "$folder/$1.txt"; then
    echo "$1: expected exit 1 and \"$2\"; exit $(cat "$folder/$1.status"), output:" >&2
    cat "$folder/$1.txt" >&2
    failed=1
  fi
}
expect export "ERROR_NETCDF_EXPORT_IO_RESULT_FAILURE"
expect export "$folder/full/site.nc: the disk is full"
expect save "ERROR_CLI_FAILURE"
expect save "Could not write the workbook to \`$folder/full/copy.aeolyx\`: the disk is full"
expect read_only "ERROR_SAVE_FOLDER_WRITE_PROTECTED"
expect read_only "$folder/read_only/copy.aeolyx: the folder $folder/read_only is on a read-only disk"
expect sealed "ERROR_SAVE_FOLDER_WRITE_PROTECTED"
expect sealed "$folder/sealed/site.aeolyx: the folder $folder/sealed is on a read-only disk"
if [ "$(cat "$folder/sealed.same")" != 0 ]; then
  echo "sealed: the file on the read-only disk changed" >&2
  failed=1
fi
# refuse <run> <text>: the output does not hold the text.
refuse() {
  if grep -qiF "$2" "$folder/$1.txt"; then
    echo "$1: the output holds \"$2\":" >&2
    cat "$folder/$1.txt" >&2
    failed=1
  fi
}
refuse save "cereal"
refuse read_only "did not replace"
refuse read_only "write-protected"
refuse sealed "did not replace"
refuse sealed "write-protected"
# Nothing of the refused files is left in either folder.
if grep -v -e '^$' -e ':$' "$folder/left.txt"; then
  echo "files were left behind" >&2
  failed=1
fi
exit $failed
