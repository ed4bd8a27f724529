#!/usr/bin/env bash
# The headless bot plays through the touch input. Each finished stage prints
#   stage <level>.<stage> <STAGETYPE> morality=<m> job=<job id>
# and each finished life "life <level> <heaven|hell> jobs=<five job ids>". Good play
# ends in heaven, evil play in hell, a seeded random bot repeats itself, and a second
# run on the same data folder goes on from the saved stage with the saved jobs.
set -uo pipefail
game="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0

fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

out="$work/out"
mkdir -p "$out"
play() {  # play <name> <flags...>: output in $out/<name>, errors in $out/<name>.err
  local name="$1"
  shift
  "$game" --headless "$@" >"$out/$name" 2>"$out/$name.err" || fail "$name: exited $?"
  if grep -q "^\[error\]" "$out/$name.err"; then fail "$name: errors logged"; grep "^\[error\]" "$out/$name.err" | head; fi
}

stage_line='^stage [0-9]+\.[1-5] (BABY|CHILD|TEEN|ADULT|PENSIONER) morality=-?[01]\.[0-9]{2} job=Jobs\.[A-Za-z]+$'
life_line='^life [0-9]+ (heaven|hell) jobs=Jobs\.Baby(,Jobs\.[A-Za-z]+){4}$'

# One stage, then a second run on the same folder: it goes on from the saved stage,
# and the job saved at the first stage's end starts the rest of that life.
play first --autoplay good --frames 2600 --seed 3 --data-dir "$work/saved"
grep -Eq "$stage_line" "$out/first" && [ "$(wc -l <"$out/first")" -eq 1 ] && grep -q "^stage 1.1 BABY" "$out/first" ||
  { fail "first run: not one baby stage line"; cat "$out/first"; }
first_job="$(sed -n 's/.* job=//p' "$out/first")"
play rest --autoplay good --lives 1 --seed 3 --data-dir "$work/saved"
grep -q "^stage 1.2 CHILD" "$out/rest" || { fail "second run does not go on from the saved stage"; cat "$out/rest"; }
grep -q "^life 1 heaven jobs=Jobs.Baby,$first_job," "$out/rest" ||
  { fail "the restarted life does not hold the saved job $first_job"; cat "$out/rest"; }

# Two good lives in heaven, one evil life in hell; every line well formed.
play good --autoplay good --lives 2 --seed 5 --data-dir "$work/good"
play evil --autoplay evil --lives 1 --seed 5 --data-dir "$work/evil"
for name in good evil; do
  if grep -Ev "$stage_line" "$out/$name" | grep -Evq "$life_line"; then fail "$name: malformed lines"; cat "$out/$name"; fi
done
[ "$(grep -c "^stage" "$out/good")" -eq 10 ] && [ "$(grep -Ec '^life [12] heaven ' "$out/good")" -eq 2 ] ||
  { fail "good: two lives of five stages ending in heaven"; cat "$out/good"; }
grep -Eq "^life 1 hell " "$out/evil" || { fail "evil: the life does not end in hell"; cat "$out/evil"; }
grep "^stage" "$out/good" | grep -q "morality=-\|morality=0.00" && { fail "good: a stage without a gain"; cat "$out/good"; }
grep "^stage" "$out/evil" | grep -vq "morality=-" && { fail "evil: a stage without a loss"; cat "$out/evil"; }

# The random bot picks by the seed: the same seed plays the same life.
play random1 --autoplay random --lives 1 --seed 11 --data-dir "$work/random1"
play random2 --autoplay random --lives 1 --seed 11 --data-dir "$work/random2"
cmp -s "$out/random1" "$out/random2" || { fail "random: one seed, two lives"; diff "$out/random1" "$out/random2"; }

# The hold bot follows the path through a whole life and on into the next.
play hold --autoplay hold --frames 14000 --seed 5 --data-dir "$work/hold"
expected="stage 1.1 BABY
stage 1.2 CHILD
stage 1.3 TEEN
stage 1.4 ADULT
stage 1.5 PENSIONER"
[ "$(grep '^stage' "$out/hold" | head -5 | cut -d' ' -f1-3)" = "$expected" ] && grep -Eq "^life 1 (heaven|hell) " "$out/hold" ||
  { fail "hold: a whole life"; cat "$out/hold"; }

[ "$failures" -eq 0 ] && echo "autoplay: all cases passed"
exit "$failures"
