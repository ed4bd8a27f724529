#!/usr/bin/env bash
# The game executable's picture flags: --screenshot writes a PNG of the last of
# --frames frames (offscreen when headless) at the --window size; bad sizes, a
# screenshot without frames and an unwritable file fail with exit code 2; with no
# display the game runs headless.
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

png_size() {  # the width and height in a PNG's header
  local bytes
  bytes=($(od -An -tu1 -j16 -N8 "$1"))
  echo "$(( (bytes[0] << 24) | (bytes[1] << 16) | (bytes[2] << 8) | bytes[3] ))x$(( (bytes[4] << 24) | (bytes[5] << 16) | (bytes[6] << 8) | bytes[7] ))"
}

is_png() { [ "$(od -An -tx1 -N8 "$1" | tr -d ' ')" = "89504e470d0a1a0a" ]; }

expect "a headless screenshot" 0 "$game" --headless --frames 5 --data-dir "$work/data" --screenshot "$work/shot.png"
if [ -s "$work/shot.png" ] && is_png "$work/shot.png"; then
  [ "$(png_size "$work/shot.png")" = "720x1280" ] || fail "default screenshot is $(png_size "$work/shot.png"), not 720x1280"
else
  fail "no PNG written by --screenshot"
fi

expect "a screenshot at --window 360x640" 0 "$game" --headless --frames 2 --window 360x640 --data-dir "$work/data" \
  --screenshot "$work/small/shot.png"
[ -s "$work/small/shot.png" ] && [ "$(png_size "$work/small/shot.png")" = "360x640" ] ||
  fail "--window 360x640 did not give a 360x640 picture in a new folder"

expect "--screenshot without --frames" 2 "$game" --headless --data-dir "$work/data" --screenshot "$work/never.png"
expect "--screenshot with --frames 0" 2 "$game" --headless --frames 0 --data-dir "$work/data" --screenshot "$work/never.png"
for size in 10x10 720 abcxdef 720x1280x3 -720x1280 99999x100; do
  expect "--window $size" 2 "$game" --headless --frames 1 --window "$size" --data-dir "$work/data"
done

touch "$work/a-file"
expect "an unwritable screenshot" 2 "$game" --headless --frames 1 --data-dir "$work/data" --screenshot "$work/a-file/shot.png"
grep -q "shot.png" "$work/err" || fail "the unwritable screenshot's error does not name the file"

expect "no display" 0 env -u DISPLAY -u WAYLAND_DISPLAY "$game" --frames 3 --data-dir "$work/data" --log-level info
grep -q "no display" "$work/err" || fail "no display: no line saying the game runs headless"

# The language: --language wins over the locale of the environment, which counts when
# no flag is given (the loading screen's text differs between English and German).
expect "a German screenshot from the environment" 0 env LC_ALL=de_DE.UTF-8 "$game" --headless --frames 30 \
  --data-dir "$work/lang-env" --seed 5 --screenshot "$work/de-env.png"
expect "a German screenshot from --language" 0 env LC_ALL=C "$game" --headless --frames 30 --language de \
  --data-dir "$work/lang-flag" --seed 5 --screenshot "$work/de-flag.png"
expect "an English screenshot by --language over a German locale" 0 env LC_ALL=de_DE.UTF-8 "$game" --headless \
  --frames 30 --language en --data-dir "$work/lang-en" --seed 5 --screenshot "$work/en.png"
if is_png "$work/de-env.png" && is_png "$work/de-flag.png" && is_png "$work/en.png"; then
  cmp -s "$work/de-env.png" "$work/de-flag.png" || fail "German from LC_ALL and from --language de look different"
  cmp -s "$work/de-flag.png" "$work/en.png" && fail "English and German screenshots are the same picture"
else
  fail "a language screenshot was not written"
fi

[ "$failures" -eq 0 ] && echo "game screenshot: all cases passed"
exit "$failures"
