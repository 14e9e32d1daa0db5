#!/usr/bin/env bash
# A start without a switch on a machine without a display: one sentence on
# the error stream, nothing on the output stream, exit code 1.
# Usage: starts_without_display_test.sh <aeolyte>
set -uo pipefail
out=$(mktemp) err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
"$1" >"$out" 2>"$err"
rc=$?
expected="Aeolyte cannot open its main window: no display was found (start it on a desktop, or see aeolyte -help for the command-line mode)."
[ "$rc" -eq 1 ] || { echo "exit code $rc, expected 1"; exit 1; }
[ ! -s "$out" ] || { echo "unexpected output: $(cat "$out")"; exit 1; }
[ "$(cat "$err")" = "$expected" ] || { echo "error stream: $(cat "$err")"; exit 1; }
