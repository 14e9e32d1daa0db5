#!/usr/bin/env bash
# `-help` under small limits of address space (ulimit -v): it prints the
# usage and exits 0, or the loader cannot map the program's libraries
# (exit 127); it never aborts (an uncaught exception before main, as when
# the thread pool started its workers at start-up) and it prints the usage
# within 320 MB. Skipped (exit 77) for a program built with
# AddressSanitizer, which reserves terabytes of address space.
# Usage: help_with_little_address_space_test.sh <aeolyte>
set -uo pipefail
program=$1
# ldd's whole list first: "grep -q" leaving at the first line would break
# ldd's pipe, which pipefail reads as no match.
libraries=$(ldd "$program")
if grep -q libasan <<<"$libraries"; then
  echo "skipped: $program is built with AddressSanitizer"
  exit 77
fi
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
printed=""
for megabytes in 128 192 256 320; do
  prlimit --as=$((megabytes * 1024 * 1024)) "$program" -help >"$out" 2>"$err"
  rc=$?
  if [ "$rc" -eq 0 ] && grep -q '^Usage:' "$out" "$err"; then
    printed=${printed:-$megabytes}
  elif [ "$rc" -ne 127 ] || ! grep -q 'error while loading shared libraries' "$err"; then
    echo "$megabytes MB: exit $rc, error stream:"
    cat "$err"
    exit 1
  fi
done
[ -n "$printed" ] || { echo "no usage within 320 MB of address space"; exit 1; }
echo "the usage printed from $printed MB of address space on"
