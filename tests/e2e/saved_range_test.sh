#!/usr/bin/env bash
# A save whose counters are out of range (a damaged or hand-edited save) still plays:
# each value is logged once, brought into range and saved so, and the game plays
# stages from it. The dev build stops on any signed overflow, so these runs also
# show that nothing computed from the saved values overflows.
set -uo pipefail
game="$1"
edit="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

stage_line='^stage [0-9]+\.[1-5] (BABY|CHILD|TEEN|ADULT|PENSIONER) morality=-?[01]\.[0-9]{2} job=Jobs\.[A-Za-z]+$'

# A save one stage into a life: stage 1 (CHILD) with the saved job of that stage.
base="$work/base"
"$game" --headless --autoplay good --frames 2600 --seed 3 --data-dir "$base" >"$work/base.out" 2>&1 ||
  fail "the first run failed"
grep -q "^stage 1.1 BABY" "$work/base.out" || { fail "the first run did not finish a stage"; cat "$work/base.out"; }

# check <name> <expected first stage line prefix> <expected error lines> <key=value...>
check() {
  local name="$1" first="$2" errors="$3"
  shift 3
  local data="$work/$name"
  cp -r "$base" "$data"
  "$edit" "$data" "$@" || { fail "$name: cannot write the save"; return; }
  "$game" --headless --autoplay good --frames 5000 --seed 3 --data-dir "$data" >"$work/$name.out" 2>"$work/$name.err"
  local code=$?
  [ "$code" -eq 0 ] || fail "$name: exited $code"
  grep -q "runtime error" "$work/$name.err" && { fail "$name: the sanitizer reported"; grep "runtime error" "$work/$name.err" | head -3; }
  [ "$(grep -cE "$stage_line" "$work/$name.out")" -ge 2 ] || { fail "$name: fewer than two stages played"; cat "$work/$name.out"; }
  head -1 "$work/$name.out" | grep -q "^$first" || { fail "$name: first stage is not \"$first\""; head -3 "$work/$name.out"; }
  # Each out-of-range value is said once (not at every use), and nothing else fails.
  local reported
  reported="$(grep -c '^\[error\]' "$work/$name.err")"
  [ "$reported" -eq "$errors" ] || { fail "$name: $reported error lines, expected $errors"; cat "$work/$name.err"; }
  # The corrected values are saved: the next run reports nothing.
  "$game" --headless --frames 30 --seed 3 --data-dir "$data" >/dev/null 2>"$work/$name.again"
  grep -q '^\[error\]' "$work/$name.again" && { fail "$name: reported again on the next run"; cat "$work/$name.again"; }
}

# A stage outside the life cycle plays the stage of the saved job.
check stage-beyond "stage 1.2 CHILD" 1 progress_manager_stage=5
check stage-max "stage 1.2 CHILD" 1 progress_manager_stage=2147483647
check stage-negative "stage 1.2 CHILD" 1 progress_manager_stage=-7
check stage-min "stage 1.2 CHILD" 1 progress_manager_stage=-2147483648
check level-max "stage 1000000.2 CHILD" 1 progress_manager_level=2147483647
check level-negative "stage 1.2 CHILD" 1 progress_manager_level=-3
check level-min "stage 1.2 CHILD" 1 progress_manager_level=-2147483648
# Counts at the int limit are not wrong, only never incremented past it.
check counters-max "stage 1.2 CHILD" 0 stats_boot_count=2147483647 stats_boot_count_this_version=2147483647 \
  stats_session_count=2147483647 stats_session_count_this_version=2147483647 total_number_of_plays=2147483647
check counters-min "stage 1.2 CHILD" 5 stats_boot_count=-2147483648 stats_boot_count_this_version=-2147483648 \
  stats_session_count=-2147483648 stats_session_count_this_version=-2147483648 total_number_of_plays=-2147483648

[ "$failures" -eq 0 ] && echo "saved ranges: all cases passed"
exit "$failures"
