#!/usr/bin/env bash
# The game and its local backend, as scripts/run starts them, on a fresh data folder:
# the first start creates the player over HTTPS (one "POST users" in the backend's log
# with locale, vendor_id and client_ab_groups), stores the credentials and fetches the
# settings; a second start sends one signed "GET users/<id>" and no create; a good
# life played against the backend leaves the player, the settings and the consent
# record (the bot agrees to the terms in the consent pop-up) in its SQLite file; a
# consent given offline reaches the backend at a later start; a settings file changed
# while the backend runs is what it serves next.
#
# Usage: backend_test.sh <lifepath> <lifepath-backend> <settings file>
set -uo pipefail
game="$1"
backend="$2"
settings_example="$3"
work="$(mktemp -d)"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

backend_pid=""
stop_backend() {
  [ -n "$backend_pid" ] && kill "$backend_pid" 2>/dev/null && wait "$backend_pid" 2>/dev/null
  backend_pid=""
}
trap 'stop_backend; rm -rf "$work"' EXIT

cp "$settings_example" "$work/settings.json"
mkfifo "$work/ready"
"$backend" --port 0 --data-dir "$work/backend" --settings "$work/settings.json" --verbose \
  >"$work/ready" 2>"$work/backend.log" &
backend_pid=$!
line=""
if ! read -r -t 30 line <"$work/ready" || [[ ! "$line" =~ ^lifepath-backend\ listening\ port=([0-9]+)\ ca=(.+)$ ]]; then
  echo "FAIL: the backend did not start"; cat "$work/backend.log"; exit 1
fi
url="https://127.0.0.1:${BASH_REMATCH[1]}/"
ca="${BASH_REMATCH[2]}"

play() {  # play <name> <flags...>
  local name="$1"
  shift
  LANG=de_DE.UTF-8 "$game" --headless --data-dir "$work/game" --backend-url "$url" --backend-ca "$ca" "$@" \
    >"$work/$name.out" 2>"$work/$name.err" || fail "$name: exited $?"
  if grep -q "^\[error\]" "$work/$name.err"; then fail "$name: errors logged"; grep "^\[error\]" "$work/$name.err" | head; fi
}

count() { grep -c "$1" "$work/backend.log"; }

# First start.
play first --frames 900
[ "$(count 'POST users -> 201')" -eq 1 ] || { fail "first start: not one create"; cat "$work/backend.log"; }
grep -Eq 'users: created player [0-9a-f]+ locale="de" vendor_id="[0-9A-F]{32}" client_ab_groups=\{"start_screen_hint":"[AB]"\}' \
  "$work/backend.log" || { fail "first start: the create lacks locale, vendor_id or client_ab_groups"; cat "$work/backend.log"; }
[ "$(count 'GET games-settings -> 200')" -ge 1 ] || fail "first start: no settings fetched"
player="$(sed -n 's/.*users: created player \([0-9a-f]*\) .*/\1/p' "$work/backend.log" | head -1)"
[ -n "$player" ] || fail "no player id in the backend's log"
[ -s "$work/game/credentials.json" ] || fail "first start: no credentials stored"

# Second start: the stored player, read with a signed call.
play second --frames 600
[ "$(count 'POST users -> 201')" -eq 1 ] || fail "second start: created the player again"
[ "$(count "GET users/$player -> 200")" -eq 1 ] || { fail "second start: not one GET users/$player"; cat "$work/backend.log"; }

# A changed settings file is served at once, without a restart.
sed -i 's/"abGroup": "default"/"abGroup": "changed-live"/' "$work/settings.json"
play third --frames 600
sqlite3 "$work/backend/backend.sqlite" "SELECT fields FROM documents WHERE object_id = 'settings'" | grep -q '"abGroup":"changed-live"' ||
  fail "the changed settings file was not taken"

# A good life against the backend; its SQLite file holds the player and the settings.
play life --autoplay good --lives 1 --seed 4
grep -Eq '^life 1 heaven ' "$work/life.out" || { fail "the good life did not end in heaven"; cat "$work/life.out"; }
db="$work/backend/backend.sqlite"
[ "$(sqlite3 "$db" "SELECT count(*) FROM documents WHERE object_type = 'player' AND object_id = '$player'")" = 1 ] ||
  fail "the player is not in the backend's database"
[ "$(sqlite3 "$db" "SELECT count(*) FROM players WHERE player_id = '$player'")" = 1 ] || fail "the player has no key row"
sqlite3 "$db" "SELECT fields FROM documents WHERE object_id = 'settings' AND object_type = 'game'" | grep -q '"gameID":"palvern"' ||
  fail "the settings are not in the backend's database"
sqlite3 "$db" "SELECT fields FROM documents WHERE object_id = '$player'" | grep -q '"locale":"de"' ||
  fail "the player's record lacks its locale"

# The consent pop-up was answered through the touch input (LANG's territory, DE, is a
# consent country): the player's record holds the terms and the device's answers.
consent="$(sqlite3 "$db" "SELECT fields FROM documents WHERE object_type = 'gdpr_consent_record' AND owner_id = '$player'")"
echo "$consent" | grep -q '"consent_id":"terms_v1","device_time":[0-9]*,"status":"consented"' ||
  { fail "no consented terms in the player's consent record"; echo "record: $consent"; }
echo "$consent" | grep -q '"consent_id":"device_constent"' || fail "no device answer in the consent record"

# Offline first: the consent answer waits with the saved requests and goes out once
# the backend can be reached.
LANG=fr_FR.UTF-8 "$game" --headless --data-dir "$work/offline" --backend-url "https://127.0.0.1:9/" --backend-ca "$ca" \
  --autoplay good --frames 1500 >"$work/offline.out" 2>"$work/offline.err" || fail "offline: exited $?"
LANG=fr_FR.UTF-8 "$game" --headless --data-dir "$work/offline" --backend-url "$url" --backend-ca "$ca" \
  --frames 900 >"$work/online.out" 2>"$work/online.err" || fail "online: exited $?"
late="$(sed -n 's/.*users: created player \([0-9a-f]*\) .*/\1/p' "$work/backend.log" | grep -v "^$player$" | head -1)"
[ -n "$late" ] || fail "online: the offline player was never created"
sqlite3 "$db" "SELECT fields FROM documents WHERE object_type = 'gdpr_consent_record' AND owner_id = '$late'" |
  grep -q '"consent_id":"terms_v1","device_time":[0-9]*,"status":"consented"' ||
  { fail "the consent given offline did not reach the backend"; grep -i gdpr "$work/backend.log" | tail -5; }

[ "$failures" -eq 0 ] && echo "backend: all cases passed"
exit "$failures"
