#!/usr/bin/env bash
# The balance lab: --simulate N plays N lives over --jobs K processes and reports. The
# same N and seed give the same report byte for byte, whatever K; the report has its
# table on stdout, a progress line on stderr and report.json, report.csv and
# jobtree.svg in --report; bad options are refused with exit code 2.
set -uo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

run() {  # run <name> <flags...>
  local name="$1"
  shift
  "$game" "$@" >"$work/$name.out" 2>"$work/$name.err" || { fail "$name: exited $?"; cat "$work/$name.err"; }
}

run three --simulate 12 --autoplay mixed --seed 4 --jobs 3 --report "$work/three"
run two --simulate 12 --autoplay mixed --seed 4 --jobs 2 --report "$work/two"
cmp -s "$work/three.out" "$work/two.out" || { fail "the table differs between 3 and 2 processes"; diff "$work/three.out" "$work/two.out"; }
for file in report.json report.csv jobtree.svg; do
  cmp -s "$work/three/$file" "$work/two/$file" || fail "$file differs between 3 and 2 processes"
done
grep -q "^simulate: 12/12 lives" "$work/three.err" || { fail "no progress line"; cat "$work/three.err"; }
grep -q "^heaven [0-9.]*%  hell [0-9.]*%$" "$work/three.out" || { fail "no heaven and hell shares"; cat "$work/three.out"; }
grep -q "^never reached: " "$work/three.out" || fail "no list of the jobs never reached"
head -c 4 "$work/three/jobtree.svg" | grep -q "<svg" || fail "jobtree.svg is not an SVG"
head -1 "$work/three/report.csv" | grep -qx "kind,stage,job,value" || fail "report.csv has no header"
python3 - "$work/three/report.json" <<'PY' || fail "report.json is not the report"
import json, sys
report = json.load(open(sys.argv[1]))
assert report["lives"] == 12 and report["finished"] == 12, report["lives"]
assert report["heaven"] + report["hell"] == 12
assert [s["stage"] for s in report["stages"]] == ["BABY", "CHILD", "TEEN", "ADULT", "PENSIONER"]
for stage in report["stages"]:
    assert abs(sum(j["lives"] for j in stage["jobs"]) - 12) == 0, stage["stage"]
assert sum(l["lives"] for l in report["links"] if l["fromStage"] == "BABY") == 12
PY

# Another seed, another report.
run other --simulate 12 --autoplay mixed --seed 5 --jobs 3
cmp -s "$work/three.out" "$work/other.out" && fail "seeds 4 and 5 gave the same report"

# Good lives all end in heaven.
run good --simulate 3 --autoplay good --seed 1 --jobs 3
grep -q "^heaven 100.0%  hell 0.0%$" "$work/good.out" || { fail "good lives not all in heaven"; cat "$work/good.out"; }

"$game" --simulate 3 --seed 1 >/dev/null 2>"$work/noauto.err"
[ $? -eq 2 ] && grep -q "needs --autoplay" "$work/noauto.err" || fail "--simulate without --autoplay is not refused"
"$game" --simulate 0 --autoplay good >/dev/null 2>&1
[ $? -eq 2 ] || fail "--simulate 0 is not refused"
"$game" --jobs 2 --autoplay good >/dev/null 2>&1
[ $? -eq 2 ] || fail "--jobs without --simulate is not refused"

[ "$failures" -eq 0 ] && echo "simulate: all cases passed"
exit "$failures"
