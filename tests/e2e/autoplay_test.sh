#!/usr/bin/env bash
# The headless bot plays through the touch input: each stage it finishes prints one
# line, a whole life runs baby to pensioner, and a second run on the same data folder
# goes on from the saved stage.
set -uo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$game" --headless --autoplay hold --frames 2600 --seed 3 --data-dir "$work/saved" >"$work/first" 2>"$work/first.err" || fail "first run exited $?"
[ "$(cat "$work/first")" = "stage 1.1 BABY finished" ] || { fail "first run"; cat "$work/first" "$work/first.err"; }
"$game" --headless --autoplay hold --frames 2600 --seed 3 --data-dir "$work/saved" >"$work/second" 2>"$work/second.err" || fail "second run exited $?"
[ "$(cat "$work/second")" = "stage 1.2 CHILD finished" ] || { fail "second run does not go on from the saved stage"; cat "$work/second"; }

"$game" --headless --autoplay hold --frames 13500 --seed 5 --data-dir "$work/life" >"$work/life.out" 2>"$work/life.err" || fail "life run exited $?"
expected="stage 1.1 BABY finished
stage 1.2 CHILD finished
stage 1.3 TEEN finished
stage 1.4 ADULT finished
stage 1.5 PENSIONER finished"
[ "$(head -5 "$work/life.out")" = "$expected" ] || { fail "a whole life"; cat "$work/life.out" "$work/life.err"; }
if grep -q "^\[error\]" "$work/life.err"; then fail "errors logged during a life"; grep "^\[error\]" "$work/life.err" | head; fi

[ "$failures" -eq 0 ] && echo "autoplay: all cases passed"
exit "$failures"
