#!/usr/bin/env bash
# A headless good life logs, at debug level, every sound and haptic pulse it plays, in
# order. Each moment of the run must have played its own sound: the start tap and the
# running music, the gates and items, every new job, every stage's end and heaven.
set -uo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$game" --headless --autoplay good --lives 1 --seed 5 --data-dir "$work/data" --log-level debug \
  >"$work/out" 2>"$work/err" || fail "the game exited $?"
grep -q "^life 1 heaven" "$work/out" || { fail "the good life does not end in heaven"; cat "$work/out"; }
grep "^\[error\]" "$work/err" && fail "errors logged"

# The events, one per line: "sound <clip>" or "haptic <kind>".
sed -nE 's/^\[debug\] Audio: (play|one-shot) Sounds\/([A-Za-z]+) .*/sound \2/p; s/^\[debug\] Haptics: pulse (.*)/haptic \1/p' \
  "$work/err" >"$work/events"
count() { grep -cx "$1" "$work/events"; }
first() { grep -nx "$1" "$work/events" | head -1 | cut -d: -f1; }
last() { grep -nx "$1" "$work/events" | tail -1 | cut -d: -f1; }

[ "$(count 'sound StartTap')" -ge 1 ] || fail "no start tap"
[ "$(count 'sound MusicMain')" -ge 1 ] || fail "no running music"
[ "$(count 'sound GateGood')" -ge 5 ] || fail "fewer good-gate sounds than stages"
[ "$(count 'sound ItemGood')" -ge 5 ] || fail "no item sounds"
[ "$(count 'sound StageComplete')" -eq 5 ] || fail "not one stage-end sound per stage"
[ "$(count 'sound NewJob')" -eq 4 ] || fail "not one new-job sound per job change"
[ "$(count 'sound Heaven')" -eq 1 ] || fail "heaven did not sound once"
[ "$(count 'sound Hell')" -eq 0 ] || fail "a good life sounded hell"
[ "$(count 'haptic medium')" -ge 5 ] || fail "no gate pulses"
[ "$(count 'haptic light')" -ge 5 ] || fail "no pick-up pulses"

# In order: the tap starts the run, the first gate and item come before the first
# stage's end, a new job follows a stage's end, and heaven is the last sound.
[ "$(first 'sound StartTap')" -lt "$(first 'sound GateGood')" ] || fail "a gate sounded before the start tap"
[ "$(first 'sound ItemGood')" -lt "$(first 'sound StageComplete')" ] || fail "no item before the first stage end"
[ "$(first 'sound StageComplete')" -lt "$(first 'sound NewJob')" ] || fail "a new job before any stage end"
[ "$(last 'sound StageComplete')" -lt "$(last 'sound Heaven')" ] || fail "heaven before the last stage end"
[ "$(grep '^sound' "$work/events" | tail -1)" = "sound Heaven" ] || fail "heaven is not the last sound"
# Every item's sound comes right after its pick-up pulse.
items="$(grep -c '^sound Item' "$work/events")"
pairs="$(grep -B1 '^sound Item' "$work/events" | grep -cx 'haptic light')"
[ "$pairs" -eq "$items" ] || fail "item sounds without their pulse ($pairs of $items)"

if [ "$failures" -ne 0 ]; then
  echo "--- events"
  uniq -c "$work/events" | head -60
  echo "$failures failed"
  exit 1
fi
echo "sound events: $(wc -l <"$work/events") in order"
