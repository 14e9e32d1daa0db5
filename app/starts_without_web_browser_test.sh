#!/usr/bin/env bash
# The command line starts without the web browser: neither the binary nor
# any shared library it needs has Qt WebEngine among its needed libraries,
# and a run with the arguments given (if any) loads no part of it.
# Usage: starts_without_web_browser_test.sh <binary> [arguments of a run]
set -uo pipefail
binary=$1
shift
engine='libQt6WebEngine[A-Za-z]*\.so'
needed=$(readelf -d "$binary" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p')
[ -n "$needed" ] || { echo "no needed libraries read from $binary"; exit 2; }
if direct=$(grep -E "$engine" <<<"$needed"); then
  echo "$binary links Qt WebEngine: $direct"
  exit 1
fi
if through=$(ldd "$binary" | grep -E "$engine"); then
  echo "$binary links Qt WebEngine through a library: $through"
  exit 1
fi
if [ $# -gt 0 ]; then
  log=$(mktemp)
  trap 'rm -f "$log"' EXIT
  LD_DEBUG=files "$binary" "$@" >/dev/null 2>"$log"
  rc=$?
  [ "$rc" -eq 0 ] || { echo "$binary $* ended with exit code $rc"; exit 1; }
  if loaded=$(grep -E "file=[^ ]*$engine" "$log" | head -3); then
    echo "$binary $* loads Qt WebEngine: $loaded"
    exit 1
  fi
  grep -q 'file=' "$log" || { echo "the run listed no loaded library (LD_DEBUG)"; exit 2; }
fi
echo "$binary starts without Qt WebEngine"
