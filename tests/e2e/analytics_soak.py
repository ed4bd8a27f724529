#!/usr/bin/env python3
"""Analytics kill -9 soak: the headless bot plays against lifepath-backend on one
data folder and is killed with SIGKILL at random moments, again and again,
restarting each time. The game logs each event's id at debug level when it is
created ("event <id> created") and once it is on disk ("event <id> on disk"); the
record stream's records likewise ("record <id> created"). At the end a last run is
left to finish, and then:

- every event id that reached disk is stored in the backend's SQLite exactly once
  (analytics_events), and so is every record id that reached disk
  (analytics_records);
- nothing is stored that the game did not create;
- no page file is left damaged, and the last run logged no error.

An event killed in memory before the worker wrote it (a window of a few ms) is the
one loss a kill may cause; the count is printed.

Usage: analytics_soak.py GAME BACKEND SETTINGS [--kills N] [--seed S] [--longest SECONDS]
"""

import argparse
import json
import os
import random
import re
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

CREATED = re.compile(r"\] OrvaneProvider: event ([0-9a-f]{32}) created")
ON_DISK = re.compile(r"\] AnalyticLocalStorage: event ([0-9a-f]{32}) on disk")
RECORD_CREATED = re.compile(r"\] AnalyticsManager: record ([0-9a-f]{32}) created")


def start_backend(backend, work, settings):
    log = open(os.path.join(work, "backend.log"), "w")
    process = subprocess.Popen([backend, "--port", "0", "--data-dir", os.path.join(work, "backend"), "--settings",
                                settings], stdout=subprocess.PIPE, stderr=log, text=True)
    line = process.stdout.readline()
    match = re.match(r"^lifepath-backend listening port=(\d+) ca=(.+)$", line.strip())
    if not match:
        process.kill()
        raise SystemExit(f"FAIL: the backend did not start: {line!r}")
    return process, f"https://127.0.0.1:{match.group(1)}/", match.group(2)


def scan(text, ids):
    for line in text.splitlines():
        for key, pattern in (("created", CREATED), ("disk", ON_DISK), ("records", RECORD_CREATED)):
            match = pattern.search(line)
            if match:
                ids[key].add(match.group(1))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("backend")
    parser.add_argument("settings")
    parser.add_argument("--kills", type=int, default=50)
    parser.add_argument("--seed", type=int, default=int(time.time()))
    parser.add_argument("--longest", type=float, default=1.5, help="longest run before a kill, seconds")
    args = parser.parse_args()
    rng = random.Random(args.seed)
    print(f"seed {args.seed}, {args.kills} kills")

    work = tempfile.mkdtemp(prefix="analytics_soak.")
    # The record stream on, every record sent at once.
    with open(args.settings) as source:
        settings = json.load(source)
    settings["firehoseSettings"] = {"enabled": True, "countToSend": 1, "apiEndPoint": ""}
    settings_file = os.path.join(work, "settings.json")
    with open(settings_file, "w") as out:
        json.dump(settings, out)

    backend, url, ca = start_backend(args.backend, work, settings_file)
    ids = {"created": set(), "disk": set(), "records": set()}
    failures = []
    data = os.path.join(work, "game")
    base = [args.game, "--headless", "--data-dir", data, "--backend-url", url, "--backend-ca", ca, "--log-level",
            "debug"]
    try:
        for kill in range(args.kills):
            err_path = os.path.join(work, f"run{kill}.err")
            with open(err_path, "w") as err:
                game = subprocess.Popen(base + ["--autoplay", "random", "--lives", "50", "--seed", str(kill)],
                                        stdout=subprocess.DEVNULL, stderr=err)
                try:
                    game.wait(timeout=rng.uniform(0.05, args.longest))
                except subprocess.TimeoutExpired:
                    game.send_signal(signal.SIGKILL)
                    game.wait()
            with open(err_path) as err:
                scan(err.read(), ids)

        # The last run finishes: it uploads what the killed ones left on disk.
        last_err = ""
        for attempt in range(4):
            result = subprocess.run(base + ["--frames", "900"], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE,
                                    text=True, timeout=300)
            last_err = result.stderr
            scan(last_err, ids)
            if result.returncode != 0:
                failures.append(f"the last run exited {result.returncode}")
                break
            pages = [name for name in os.listdir(data) if name.startswith(("cached_analytics_", "cached_records_"))
                     and name.split("_")[-1].isdigit()]
            if not pages:
                break
        errors = [line for line in last_err.splitlines() if line.startswith("[error]")]
        if errors:
            failures.append("the last run logged errors:\n  " + "\n  ".join(errors[:5]))
        damaged = [name for name in os.listdir(data) if name.endswith(".damaged")]
        if damaged:
            failures.append(f"damaged pages: {damaged}")
    finally:
        backend.send_signal(signal.SIGTERM)
        try:
            backend.wait(timeout=20)
        except subprocess.TimeoutExpired:
            backend.kill()

    database = sqlite3.connect(os.path.join(work, "backend", "backend.sqlite"))
    stored = {}
    for (event_id,) in database.execute("SELECT client_event_id FROM analytics_events WHERE client_event_id IS NOT NULL"):
        stored[event_id] = stored.get(event_id, 0) + 1
    records = {}
    for (record_id,) in database.execute("SELECT record_id FROM analytics_records WHERE record_id IS NOT NULL"):
        records[record_id] = records.get(record_id, 0) + 1
    database.close()

    missing = (ids["disk"] & ids["created"]) - set(stored)
    if missing:
        failures.append(f"{len(missing)} events on disk never stored, e.g. {sorted(missing)[:3]}")
    missing_records = (ids["disk"] & ids["records"]) - set(records)
    if missing_records:
        failures.append(f"{len(missing_records)} records on disk never stored, e.g. {sorted(missing_records)[:3]}")
    twice = [event_id for event_id, count in stored.items() if count != 1]
    if twice:
        failures.append(f"{len(twice)} events stored more than once")
    unknown = set(stored) - ids["created"]
    if unknown:
        failures.append(f"{len(unknown)} stored events the game never created")
    unknown_records = set(records) - ids["records"]
    if unknown_records:
        failures.append(f"{len(unknown_records)} stored records the game never created")
    if not ids["disk"] & (ids["created"] | ids["records"]):
        failures.append("no event or record reached disk: the soak proves nothing")
    lost = ids["created"] - ids["disk"] - set(stored)
    print(f"events: {len(ids['created'])} created, {len(ids['disk'])} on disk, {len(stored)} stored, "
          f"{len(lost)} killed in memory; records: {len(ids['records'])} created, {len(records)} stored")
    if failures:
        print("FAIL:\n" + "\n".join(failures))
        print(f"data kept in {work}")
        return 1
    shutil.rmtree(work, ignore_errors=True)
    print("PASS")
    return 0


if __name__ == "__main__":
    sys.exit(main())
