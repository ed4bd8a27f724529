#!/usr/bin/env bash
# The game on damaged copies of the content folder: each damage is named in an error
# line (file, and field or line), and the game either plays on with the default or
# stays on the start screen; it never crashes, aborts or starts a run that cannot end.
#   damaged_content_test.sh <lifepath> <content folder>
set -uo pipefail
game="$1"
content="$2"
work="$(mktemp -d)"
trap '[ -n "${KEEP:-}" ] || rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# damage <name> <python statements on the copy, with J(path)/W(path, value) for JSON>
damage() {
  local name="$1"
  rm -rf "$work/$name"
  cp -r "$content" "$work/$name"
  (cd "$work/$name" && python3 -c "
import json, os
def J(p): return json.load(open(p))
def W(p, v): open(p, 'w').write(json.dumps(v))
def R(p): return open(p).read()
def T(p, t): open(p, 'w').write(t)
$2
") || fail "$name: could not damage the copy"
}

# play <name> <frames> <expected exit code>: output in $work/<name>.out and .err
play() {
  local name="$1" frames="$2" expected="$3"
  "$game" --headless --autoplay good --seed 3 --frames "$frames" --data-dir "$work/$name.data" \
    --content "$work/$name" >"$work/$name.out" 2>"$work/$name.err"
  local code=$?
  [ "$code" -eq "$expected" ] || { fail "$name: exit $code, expected $expected"; head -5 "$work/$name.err"; }
}

stages() { grep -c '^stage' "$work/$1.out"; }
expect_error() {  # expect_error <name> <fixed text>
  grep -F -q -- "$2" "$work/$1.err" || { fail "$1: no error line with: $2"; head -5 "$work/$1.err"; }
}
expect_stages() {  # expect_stages <name> <at least>
  [ "$(stages "$1")" -ge "$2" ] || { fail "$1: $(stages "$1") stages played, expected at least $2"; head -5 "$work/$1.err"; }
}

# A speed beyond a float: named, and the default speed plays the stage.
damage speed "c = J('resources/ConfigParams.json'); c['playerSettings']['movementSpeed'] = 1e39; W('resources/ConfigParams.json', c)"
sed -i 's/1e+39/1e39/' "$work/speed/resources/ConfigParams.json"
play speed 2600 0
expect_error speed "resources/ConfigParams.json: field playerSettings.movementSpeed: expected a number within the range of a float"
expect_stages speed 1

# A wait of 1e30 seconds after the finish: named, and the default wait lets the next stage come.
damage wait "c = J('resources/ConfigParams.json'); c['levelCompleteAnimDelay'] = 1e30; W('resources/ConfigParams.json', c)"
play wait 5400 0
expect_error wait "field levelCompleteAnimDelay: 1e+30 is outside 0 to 10 - keeping 1"
expect_stages wait 2

# A number beyond a double makes the tuning unreadable: named with its line, once, and
# without a runner the start screen stays.
damage overflow "T('resources/ConfigParams.json', R('resources/ConfigParams.json').replace('\"gameplayCamLookDist\": 10', '\"gameplayCamLookDist\": 1e999'))"
play overflow 600 0
expect_error overflow "resources/ConfigParams.json: number out of range at line"
expect_error overflow "this stage cannot be played"
[ "$(grep -c 'number out of range' "$work/overflow.err")" -eq 1 ] || fail "overflow: the unreadable asset is not named exactly once"

# ... and in the first scene it ends the run with one line and exit code 2 instead of an abort.
damage overflow-main "T('scenes/Main.json', R('scenes/Main.json').replace('\"objects\": [', '\"objects\": [{\"name\": \"X\", \"position\": [1e999, 0, 0]},', 1))"
play overflow-main 60 2
expect_error overflow-main "scenes/Main.json: number out of range at line 2"

# A missing, a truncated and a far too deeply nested first stage: the start screen stays.
damage missing "os.remove('scenes/StageBaby.json')"
play missing 900 0
expect_error missing "scenes/StageBaby.json: no scene"
expect_error missing "this stage cannot be played: scenes not loaded (StageBaby)"
[ "$(stages missing)" -eq 0 ] || fail "missing: a stage was played without its scene"

damage truncated "T('scenes/StageBaby.json', R('scenes/StageBaby.json')[:3000])"
play truncated 900 0
expect_error truncated "scenes/StageBaby.json: malformed JSON at line"
expect_error truncated "this stage cannot be played"

damage deep "T('scenes/StageBaby.json', '{\"objects\": [' + '{\"name\": \"a\", \"children\": [' * 100000 + ']}' * 100000 + ']}')"
play deep 300 0
expect_error deep "scenes/StageBaby.json: nested deeper than 128 levels"

# A truncated second stage: the first one plays, then the start screen stays.
damage second "T('scenes/StageChild.json', R('scenes/StageChild.json')[:2000])"
play second 5400 0
expect_stages second 1
expect_error second "scenes/StageChild.json: malformed JSON"
expect_error second "this stage cannot be played"

# A stray quote and a nan weight in the question sheet cost their own rows only.
damage sheet "
lines = R('questions/questions.csv').split('\n')
lines[2] = '\"' + lines[2]
lines[5] = lines[5].replace(',1,', ',nan,', 1)
T('questions/questions.csv', '\n'.join(lines))"
play sheet 2600 0
expect_stages sheet 1
expect_error sheet "questions.csv:3: a quoted field"
expect_error sheet "questions.csv:6: "
expect_error sheet "is not a finite number"
[ "$(grep -c 'QuestionsCsvImporter' "$work/sheet.err")" -eq 2 ] || { fail "sheet: not one line per bad row"; grep QuestionsCsvImporter "$work/sheet.err"; }

[ "$failures" -eq 0 ] && echo "damaged content: all cases passed"
exit "$failures"
