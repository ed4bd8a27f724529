#!/usr/bin/env bash
# The desktop module: a headless run without a screenshot never loads it (nor SDL); a
# screenshot loads it from beside the executable only, so a module planted in the
# working folder or on LD_LIBRARY_PATH is not taken; a missing or broken module ends a
# run that needs it with one error line and exit code 2, and one that does not need it
# plays on.
set -uo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

expect() {  # expect <description> <expected exit code> <command...>
  local description="$1" expected="$2"
  shift 2
  "$@" >"$work/out" 2>"$work/err"
  local code=$?
  if [ "$code" -ne "$expected" ]; then
    fail "$description: exit $code, expected $expected"; cat "$work/err"
  fi
}

expect "a headless run" 0 env LD_DEBUG=files LD_DEBUG_OUTPUT="$work/ld" "$game" --headless --frames 30 \
  --data-dir "$work/data"
cat "$work"/ld.* >"$work/loaded"
grep -q "lifepath-desktop\|libSDL2" "$work/loaded" && fail "a headless run loaded the desktop module or SDL"
rm -f "$work"/ld.*
expect "a headless screenshot" 0 env LD_DEBUG=files LD_DEBUG_OUTPUT="$work/ld" "$game" --headless --frames 2 \
  --data-dir "$work/data" --screenshot "$work/shot.png"
cat "$work"/ld.* >"$work/loaded"
grep -q "$(dirname "$game")/lifepath-desktop.so" "$work/loaded" ||
  fail "a screenshot did not load the module from beside the executable"
[ -s "$work/shot.png" ] || fail "no screenshot written"

# A copy of the executable with no module beside it, and decoys where a search would look.
mkdir -p "$work/alone" "$work/decoys"
cp "$game" "$work/alone/lifepath"
printf 'not a library' >"$work/decoys/lifepath-desktop.so"
expect "a screenshot without the module" 2 env -C "$work/decoys" LD_LIBRARY_PATH="$work/decoys" \
  "$work/alone/lifepath" --headless --frames 2 --data-dir "$work/data" --screenshot "$work/never.png"
[ "$(wc -l <"$work/err")" -eq 1 ] || fail "a missing module gave $(wc -l <"$work/err") lines, not one"
grep -q "desktop module $work/alone/lifepath-desktop.so is missing" "$work/err" ||
  fail "a missing module's error does not say which file is missing: $(cat "$work/err")"
[ -e "$work/never.png" ] && fail "a screenshot was written without the module"
expect "a headless life without the module" 0 "$work/alone/lifepath" --headless --frames 30 --data-dir "$work/data"

cp "$work/decoys/lifepath-desktop.so" "$work/alone/lifepath-desktop.so"
expect "a broken module" 2 "$work/alone/lifepath" --headless --frames 2 --data-dir "$work/data" \
  --screenshot "$work/never.png"
grep -q "cannot load the desktop module" "$work/err" || fail "a broken module's error: $(cat "$work/err")"
expect "a window with a broken module" 2 env DISPLAY=:99999 "$work/alone/lifepath" --frames 2 --data-dir "$work/data"
grep -q "cannot open the window: cannot load the desktop module" "$work/err" ||
  fail "a window wanted with a broken module: $(cat "$work/err")"

[ "$failures" -eq 0 ] && echo "desktop module: all checks passed"
exit "$failures"
