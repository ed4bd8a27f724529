#!/usr/bin/env bash
# The game executable: a headless run exits 0 and saves; missing or broken content
# ends it with one error line and exit code 2; a second game on a data folder in use
# is refused the same way; a closed terminal (SIGHUP) quits through the quit sequence;
# started where no one can see it (no display, no --autoplay), it says so in one line
# and plays one life as the good bot.
set -uo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

expect() {  # expect <description> <expected exit code> <command...>
  local description="$1" expected="$2"
  shift 2
  "$@" >"$work/out" 2>"$work/err"
  local code=$?
  if [ "$code" -ne "$expected" ]; then
    echo "FAIL: $description: exit $code, expected $expected"; cat "$work/err"; failures=$((failures + 1))
  fi
}

expect "a headless run of 30 frames" 0 "$game" --headless --frames 30 --data-dir "$work/data" --seed 7
[ -s "$work/data/preferences.db" ] || { echo "FAIL: no preference store written"; failures=$((failures + 1)); }
expect "a second run on the same data folder" 0 "$game" --headless --frames 5 --data-dir "$work/data"

# A game that runs until it is told to quit holds the data folder.
"$game" --headless --frames 0 --data-dir "$work/data" >"$work/first.out" 2>"$work/first.err" &
first=$!
for _ in $(seq 100); do
  [ "$(cat "$work/data/lifepath.lock" 2>/dev/null)" = "$first" ] && break
  sleep 0.1
done
expect "a second game on the same data folder" 2 "$game" --headless --frames 5 --data-dir "$work/data"
grep -q "is in use by another lifepath (process $first)" "$work/err" && [ "$(wc -l <"$work/err")" -eq 1 ] ||
  { echo "FAIL: the refusal does not name the running game in one line"; cat "$work/err"; failures=$((failures + 1)); }
kill -HUP "$first"
wait "$first"
code=$?
[ "$code" -eq 0 ] || { echo "FAIL: SIGHUP: exit $code, expected 0"; cat "$work/first.err"; failures=$((failures + 1)); }
expect "a game on the folder once the first has quit" 0 "$game" --headless --frames 5 --data-dir "$work/data"

expect "--help" 0 "$game" --help
grep -q -- "--frames" "$work/out" || { echo "FAIL: --help does not list --frames"; failures=$((failures + 1)); }
expect "an unknown flag" 2 "$game" --no-such-flag

mkdir -p "$work/content/scenes"
expect "a missing first scene" 2 "$game" --headless --frames 1 --data-dir "$work/data" --content "$work/content"
[ "$(wc -l <"$work/err")" -eq 1 ] || { echo "FAIL: missing scene: not one error line"; cat "$work/err"; failures=$((failures + 1)); }
printf '{"objects": [ {"name": "Bootstrap", ' >"$work/content/scenes/Main.json"
expect "a broken first scene" 2 "$game" --headless --frames 1 --data-dir "$work/data" --content "$work/content"
grep -q "Main" "$work/err" || { echo "FAIL: broken scene: the error does not name the scene"; failures=$((failures + 1)); }
[ "$(wc -l <"$work/err")" -eq 1 ] || { echo "FAIL: broken scene: not one error line"; cat "$work/err"; failures=$((failures + 1)); }

# No display and no bot asked for: one line on stderr, then a good life with its lines,
# and the game quits by itself (a timeout guards against the old silent wait).
expect "no display and no --autoplay" 0 timeout 120 env -u DISPLAY -u WAYLAND_DISPLAY "$game" \
  --data-dir "$work/unseen" --seed 3
[ "$(wc -l <"$work/err")" -eq 1 ] && grep -q "no display.*--autoplay good --lives 1" "$work/err" ||
  { echo "FAIL: unseen: not the one line saying how it plays"; cat "$work/err"; failures=$((failures + 1)); }
[ "$(grep -c "^stage 1\.[1-5] " "$work/out")" -eq 5 ] && grep -q "^life 1 heaven jobs=" "$work/out" ||
  { echo "FAIL: unseen: not one good life played"; cat "$work/out"; failures=$((failures + 1)); }
# Asked for --headless, it keeps the start screen as before.
expect "--headless without --autoplay" 0 env -u DISPLAY -u WAYLAND_DISPLAY "$game" --headless --frames 30 \
  --data-dir "$work/unseen2"
[ ! -s "$work/out" ] && [ ! -s "$work/err" ] ||
  { echo "FAIL: --headless: the bot played or something was said"; cat "$work/out" "$work/err"; failures=$((failures + 1)); }

[ "$failures" -eq 0 ] && echo "executable: all cases passed"
exit "$failures"
