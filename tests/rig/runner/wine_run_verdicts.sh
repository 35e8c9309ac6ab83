#!/usr/bin/env bash
# Proves the Windows-side test runner (scripts/wine-run.sh) gives the verdict
# ctest must see, every time, for test programs that end in each of the ways
# a real one can: passed, failed, crashed after its closing summary, and
# silent. Each probe is run several times, as ctest runs a test program.
#   wine_run_verdicts.sh RUNNER PROBE.exe
set -uo pipefail
runner="$1" probe="$2"
runs="${SMS_VERDICT_RUNS:-4}"
work="$(mktemp -d "${TMPDIR:-/tmp}/sms-verdicts.XXXXXX")"
trap 'rm -rf "$work"' EXIT
export SMS_TEST_PROGRAM=1
# The probes' own retries go to a log of this test's, not to the run's list.
export SMS_RETRY_LOG="$work/retries.log"
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# mode, expected verdict (pass|fail), text the output must hold
check() {
  local mode="$1" verdict="$2" needle="$3" i rc before=$failures
  for ((i = 1; i <= runs; i++)); do
    "$runner" "$probe" "$mode" >"$work/out" 2>&1
    rc=$?
    if [[ "$verdict" == pass && $rc -ne 0 ]]; then
      fail "$mode, run $i: exit code $rc, expected 0"; cat "$work/out"
    elif [[ "$verdict" == fail && $rc -eq 0 ]]; then
      fail "$mode, run $i: exit code 0, expected a failure"; cat "$work/out"
    fi
    if ! grep -qF -- "$needle" "$work/out"; then
      fail "$mode, run $i: the output lacks \"$needle\""; cat "$work/out"
    fi
  done
  if ((failures == before)); then echo "$mode: verdict $verdict in each of $runs runs"; fi
}

check pass pass '[  PASSED  ] 1 test.'
check fail fail '[  FAILED  ] RunnerProbe.Fails'
check crash-after fail 'crashed (Wine reported an unhandled exception above)'
: >"$SMS_RETRY_LOG"
check silent fail 'before writing anything; giving up'

# The silent runs' restarts are listed for the end of the test command's
# output: two restarts and the giving up, per run.
expected_again=$((2 * runs)) expected_gave_up=$runs
again="$(grep -c 'runner_probe.exe ended with exit code 0 before writing anything; starting it again' "$SMS_RETRY_LOG")"
gave_up="$(grep -c 'runner_probe.exe ended with exit code 0 before writing anything; giving up' "$SMS_RETRY_LOG")"
[[ "$again" == "$expected_again" ]] || fail "retry list holds $again restarts, expected $expected_again"
[[ "$gave_up" == "$expected_gave_up" ]] || fail "retry list holds $gave_up give-ups, expected $expected_gave_up"

if ((failures > 0)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "all verdicts right"
