#!/usr/bin/env bash
# Runs a Windows program under the project's Wine prefix:
#   wine-run.sh PROGRAM.exe [ARGS...]
# The exit code is the program's own. Output goes through a file: Wine's
# helper processes (services, desktop) outlive the program and would otherwise
# hold the caller's pipe open, so a caller such as ctest would never see EOF.
#
# A start that fails before the program writes a single byte (Wine could not
# bring the process up at all) is tried again, at most twice, and the output
# says so with the exit code of each such start. A program that wrote anything
# and failed is never run again.
set -uo pipefail
source "$(dirname "$0")/wine-env.sh"
sms_wine_prefix_ready || sms_make_wine_prefix
out="$(mktemp "${TMPDIR:-/tmp}/sms-wine-run.XXXXXX")"
trap 'rm -f "$out"' EXIT
run=("$WINELOADER" "$@")
# A window test that ctest gave no test display of its own (a ctest run
# without scripts/ctest.sh's displays) waits for its turn on the one display.
if [[ "${SMS_WINDOW_TEST:-}" == 1 && -z "${CTEST_RESOURCE_GROUP_0_DISPLAYS:-}" ]]; then
  run=(flock -o "$SMS_BUILD/wine/.display.lock" "${run[@]}")
fi
for attempt in 1 2 3; do
  "${run[@]}" >"$out" 2>&1 </dev/null
  rc=$?
  [[ $rc -ne 0 && ! -s "$out" && $attempt -lt 3 ]] || break
  printf 'wine-run: %s ended with exit code %d before writing anything; starting it again\n' \
    "$(basename "$1")" "$rc"
done
cat "$out"
exit $rc
