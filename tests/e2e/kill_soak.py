#!/usr/bin/env python3
"""kill -9 soak: the headless random bot plays on one data folder and is killed at
random moments, again and again. After every kill:

- the preference store is a sound SQLite file, and every save bucket in it decodes
  with the decoder below (Base64, gzip, JSON: written here from the stored format,
  not taken from the game);
- the saved job state is in step with the saved stage counter (the job history holds
  one job per stage of the life played so far; right after a life's last stage it may
  still hold the whole life, whose reset the next start completes);
- the saved stage is exactly the one after the last stage the killed run printed as
  finished, with that line's job and morality (a line is printed only once its stage
  end is on disk; a kill may not take back what was printed, nor keep what was not);
- the next start of the game exits 0 without an error line and leaves the job state
  strictly in step.

Usage: kill_soak.py GAME [--kills N] [--lanes L] [--seed S]
"""

import argparse
import base64
import gzip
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
import threading
import time

INITIAL_JOB = "Jobs.Baby"
STAGES_PER_LIFE = 5
GAMEPLAY = "BUCKET_GAMEPLAY"
SUBMODULE = "BUCKET_GAMEPLAYSUBMODULE"
# Every bucket the game registers, by its storage key.
BUCKETS = {
    "BUCKET_DEVICE", "BUCKET_USE_STATS", "BUCKET_DEBUG", "BUCKET_GAME_CORE", "BUCKET_CORE", "GDPR", "Audio",
    "BUCKET_RATING", "BUCKET_HAPTIC_MANAGER", "BUCKET_CLIENT_AB", "BUCKET_ANALYTICS_PROVIDER_LOCAL_STORAGE",
    "BUCKET_ANALYTICS", SUBMODULE, GAMEPLAY,
}
STAGE_LINE = re.compile(r"^stage (\d+)\.([1-5]) (BABY|CHILD|TEEN|ADULT|PENSIONER) morality=(-?\d\.\d\d) job=(\S+)$")
LIFE_LINE = re.compile(r"^life (\d+) (heaven|hell) jobs=(\S+)$")


class SoakFailure(Exception):
    folder = None

    def with_folder(self, folder):
        self.folder = folder
        return self


def decode_bucket(key, text):
    """The bucket's table: an envelope {"version", "compressed": true, "data": Base64
    of gzip of the table's JSON}, or (when compressing failed) the table itself."""
    try:
        stored = json.loads(text)
    except ValueError as error:
        raise SoakFailure(f"bucket {key}: not JSON ({error}): {text[:80]!r}")
    if not isinstance(stored, dict):
        raise SoakFailure(f"bucket {key}: not a JSON object: {text[:80]!r}")
    if stored.get("compressed") is not True:
        return stored
    if set(stored) != {"version", "compressed", "data"} or not isinstance(stored["version"], str):
        raise SoakFailure(f"bucket {key}: unexpected envelope members {sorted(stored)}")
    try:
        raw = gzip.decompress(base64.b64decode(stored["data"], validate=True))
        table = json.loads(raw.decode("utf-8"))
    except (ValueError, OSError, EOFError) as error:
        raise SoakFailure(f"bucket {key}: its data does not decode: {error}")
    if not isinstance(table, dict):
        raise SoakFailure(f"bucket {key}: its data is not a JSON object")
    return table


def saved_list(table, key):
    text = table.get(key)
    if text is None:
        return []
    holder = json.loads(text)
    if not isinstance(holder, dict) or not isinstance(holder.get("savedList"), list):
        raise SoakFailure(f"{key}: not a list holder: {text[:80]!r}")
    return holder["savedList"]


def read_state(data_dir):
    """What the game would find on its next start: the store copied aside (so this
    reader changes nothing of the game's files) and opened with SQLite, which replays
    a committed log and drops an uncommitted one, as the game's next start would."""
    if not os.path.isdir(data_dir):
        return None  # killed before the folder was made
    for name in os.listdir(data_dir):
        if ".damaged" in name:
            raise SoakFailure(f"a store was set aside: {name}")
    with tempfile.TemporaryDirectory() as scratch:
        for suffix in ("", "-wal"):
            source = os.path.join(data_dir, "preferences.db" + suffix)
            if os.path.exists(source):
                shutil.copyfile(source, os.path.join(scratch, "preferences.db" + suffix))
        path = os.path.join(scratch, "preferences.db")
        if not os.path.exists(path):
            return None  # killed before the store was made
        db = sqlite3.connect(path)
        try:
            check = db.execute("PRAGMA integrity_check").fetchone()[0]
            if check != "ok":
                raise SoakFailure(f"the store is damaged: {check}")
            tables = {row[0] for row in db.execute("SELECT name FROM sqlite_schema WHERE type = 'table'")}
            rows = db.execute("SELECT key, type, value FROM prefs").fetchall() if "prefs" in tables else []
        finally:
            db.close()
    buckets = {}
    for key, kind, value in rows:
        if key.endswith("_DAMAGED"):
            raise SoakFailure(f"a damaged bucket was kept aside: {key}")
        if key in BUCKETS:
            if kind != 2 or not isinstance(value, str):
                raise SoakFailure(f"bucket {key}: stored as type {kind}, not text")
            buckets[key] = decode_bucket(key, value)
    progress = buckets.get(SUBMODULE, {})
    gameplay = buckets.get(GAMEPLAY, {})
    state = {
        "level": progress.get("progress_manager_level", 0),
        "stage": progress.get("progress_manager_stage", 0),
        "job": gameplay.get("CURRENT_JOB", INITIAL_JOB),
        "history": saved_list(gameplay, "JOB_HISTORY"),
        "encountered": saved_list(gameplay, "JOBS_ENCOUNTERED"),
        "last_life": saved_list(gameplay, "TEMP_JOB_HISTORY"),
        "morality": saved_list(gameplay, "MORALITY_CHANGES"),
        "buckets": sorted(buckets),
    }
    for name in ("level", "stage"):
        if not isinstance(state[name], int) or state[name] < 0:
            raise SoakFailure(f"saved {name} {state[name]!r} is not a counter")
    if state["stage"] >= STAGES_PER_LIFE:
        raise SoakFailure(f"saved stage {state['stage']} is beyond the life")
    return state


def check_in_step(state, allow_pending_reset):
    """The job state against the stage counter; answers whether a finished life still
    waits for its reset."""
    history, stage, job = state["history"], state["stage"], state["job"]
    if not history:
        if (state["level"], stage) != (0, 0) or job != INITIAL_JOB:
            raise SoakFailure(f"no job history at level {state['level']} stage {stage} with job {job}")
        return False
    if history[0] != INITIAL_JOB or job != history[-1] or len(set(history)) != len(history):
        raise SoakFailure(f"job {job} with history {history}")
    missing = [entry for entry in history[1:] if entry not in state["encountered"]]
    if missing:
        raise SoakFailure(f"jobs {missing} of the history were never encountered")
    if state["last_life"] and (len(state["last_life"]) != STAGES_PER_LIFE or state["last_life"][0] != INITIAL_JOB):
        raise SoakFailure(f"the last life {state['last_life']} is not a whole life")
    if len(history) == stage + 1:
        return False
    if allow_pending_reset and stage == 0 and len(history) == STAGES_PER_LIFE:
        return True
    raise SoakFailure(f"{len(history)} jobs in the history at stage {stage + 1} of the life: {history}")


def expected_after(line):
    """The saved place after the stage a stage line reports: (level, stage) from 0."""
    level, stage = int(line.group(1)), int(line.group(2))
    return (level, 0) if stage == STAGES_PER_LIFE else (level - 1, stage)


def step_after(place):
    """The saved place one stage end later: a stage committed whose line the kill cut off
    (the line is printed once the writer has said the commit is on disk)."""
    level, stage = place
    return (level + 1, 0) if stage + 1 == STAGES_PER_LIFE else (level, stage + 1)


class Run:
    """The game in the background, its stdout lines collected as they come."""

    def __init__(self, command, stderr_path):
        self.lines = []
        self.stderr_path = stderr_path
        self._stderr = open(stderr_path, "w")
        self.process = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=self._stderr, text=True)
        self._changed = threading.Condition()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        for line in self.process.stdout:
            with self._changed:
                self.lines.append(line.rstrip("\n"))
                self._changed.notify_all()
        with self._changed:
            self._changed.notify_all()

    def wait_for_line(self, pattern, timeout):
        deadline = time.monotonic() + timeout
        with self._changed:
            while not any(pattern.match(line) for line in self.lines):
                remaining = deadline - time.monotonic()
                if remaining <= 0 or self.process.poll() is not None:
                    return False
                self._changed.wait(min(remaining, 0.05))
        return True

    def kill(self):
        if self.process.poll() is None:
            os.kill(self.process.pid, signal.SIGKILL)
        return self.finish()

    def finish(self, timeout=120):
        code = self.process.wait(timeout=timeout)
        self._reader.join()
        self._stderr.close()
        return code

    def error_lines(self):
        with open(self.stderr_path) as err:
            return [line.rstrip("\n") for line in err if line.startswith("[error]") or "ERROR: " in line]


STATS = ("kills", "after_a_stage", "in_a_life_end", "anywhere", "stages", "lives", "pending_resets",
         "store_missing", "unannounced")


def soak_lane(game, kills, rng, data_dir, log, stats):
    """One data folder, killed `kills` times."""
    printed = None  # the last stage line of any killed run, as a match
    saved_before = None
    for number in range(1, kills + 1):
        kill = f"{os.path.basename(data_dir)} kill {number}"
        mode = "after_a_stage" if rng.random() < 0.5 else "anywhere"
        if saved_before and saved_before["stage"] == STAGES_PER_LIFE - 1 and rng.random() < 0.6:
            mode = "in_a_life_end"  # the next line ends a life: aim at the few frames before its reset
        run = Run([game, "--headless", "--autoplay", "random", "--seed", str(rng.randrange(1 << 30)), "--frames",
                   "200000", "--data-dir", data_dir], os.path.join(log, os.path.basename(data_dir) + ".killed.err"))
        if mode == "anywhere":
            # Starting up, loading, running, at the finish.
            time.sleep(rng.uniform(0.0, 1.4))
        else:
            if not run.wait_for_line(STAGE_LINE, 60):
                run.kill()
                raise SoakFailure(f"{kill}: no stage finished within 60 s: {run.lines}")
            time.sleep(rng.uniform(0.0, 0.4 if mode == "after_a_stage" else 0.05))
        code = run.kill()
        if code not in (0, -signal.SIGKILL):
            raise SoakFailure(f"{kill}: the killed run exited {code}: {run.error_lines()}")
        stats["kills"] += 1
        stats[mode] += 1
        if run.error_lines():
            raise SoakFailure(f"{kill}: the killed run logged errors: {run.error_lines()}")

        stages = [m for m in map(STAGE_LINE.match, run.lines) if m]
        lives = [m for m in map(LIFE_LINE.match, run.lines) if m]
        unknown = [line for line in run.lines if not STAGE_LINE.match(line) and not LIFE_LINE.match(line)]
        if unknown:
            raise SoakFailure(f"{kill}: unexpected output {unknown}")
        stats["stages"] += len(stages)
        stats["lives"] += len(lives)
        if stages:
            printed = stages[-1]

        try:
            state = read_state(data_dir)
            pending = state is not None and check_in_step(state, allow_pending_reset=True)
        except SoakFailure as failure:
            raise SoakFailure(f"{kill}, after {len(run.lines)} lines {run.lines[-2:]}: {failure}")
        if state is None:
            if printed:
                raise SoakFailure(f"{kill}: the store is gone after '{printed.group(0)}'")
            stats["store_missing"] += 1
            saved_before = None
        else:
            stats["pending_resets"] += pending
            place = (state["level"], state["stage"])
            before = (saved_before["level"], saved_before["stage"]) if saved_before else None
            unannounced = (printed and place == step_after(expected_after(printed))) or \
                (not printed and before is not None and place == step_after(before))
            stats["unannounced"] += unannounced
            if unannounced:
                pass  # the newer stage end is whole on disk (check_in_step); its line never came
            elif printed:
                if place != expected_after(printed):
                    raise SoakFailure(f"{kill}: saved level {place[0] + 1} stage {place[1] + 1} after "
                                      f"'{printed.group(0)}'")
                finished_life = printed.group(3) == "PENSIONER"
                if stages and (not finished_life or pending):
                    # The line's own stage end: its job and this stage's morality record.
                    if state["job"] != printed.group(5):
                        raise SoakFailure(f"{kill}: saved job {state['job']} after '{printed.group(0)}'")
                    last = state["morality"][-1] if state["morality"] else 0.0
                    if abs(last - float(printed.group(4))) > 0.0051:
                        raise SoakFailure(f"{kill}: saved morality {state['morality']} after "
                                          f"'{printed.group(0)}'")
                if finished_life and not pending and state["last_life"][-1:] != [printed.group(5)]:
                    raise SoakFailure(f"{kill}: the reset life {state['last_life']} does not end with "
                                      f"'{printed.group(0)}'")
                if lives and lives[-1].group(3).split(",") != state["last_life"]:
                    raise SoakFailure(f"{kill}: '{lives[-1].group(0)}' but the saved life is {state['last_life']}")
                if lives and pending:
                    raise SoakFailure(f"{kill}: '{lives[-1].group(0)}' printed but the life is not reset")
            elif before is not None and place != before:
                raise SoakFailure(f"{kill}: the place moved to {place} without a stage line")
            if not stages and not unannounced and saved_before and not pending and \
                    state["history"] != saved_before["history"]:
                raise SoakFailure(f"{kill}: the history changed without a stage line: "
                                  f"{saved_before['history']} -> {state['history']}")

        # The next start: exits 0, logs no error, and leaves everything in step.
        boot = Run([game, "--headless", "--frames", "8", "--data-dir", data_dir],
                   os.path.join(log, os.path.basename(data_dir) + ".boot.err"))
        code = boot.finish()
        if code != 0 or boot.error_lines():
            with open(boot.stderr_path) as err:
                raise SoakFailure(f"{kill}: the next start exited {code}:\n{err.read()}")
        try:
            saved_before = read_state(data_dir)
            if saved_before is None:
                raise SoakFailure("it left no store")
            check_in_step(saved_before, allow_pending_reset=False)
        except SoakFailure as failure:
            raise SoakFailure(f"{kill}, after the next start: {failure}")
        if state and (saved_before["level"], saved_before["stage"]) != (state["level"], state["stage"]):
            raise SoakFailure(f"{kill}: the next start moved the place")


def soak(game, kills, lanes, seed, work):
    """`lanes` data folders side by side, `kills` kills in all. Answers the counts, or
    raises the first failure with the lane's folder."""
    rng = random.Random(seed)
    stats = [dict.fromkeys(STATS, 0) for _ in range(lanes)]
    failures = []
    folders = [os.path.join(work, f"lane{lane + 1}") for lane in range(lanes)]

    def lane(index):
        try:
            share = kills // lanes + (index < kills % lanes)
            soak_lane(game, share, random.Random(rng_seeds[index]), folders[index], work, stats[index])
        except SoakFailure as failure:
            failures.append((folders[index], failure))
        except Exception as failure:  # a broken soak is a failure too, with its lane
            failures.append((folders[index], SoakFailure(f"{type(failure).__name__}: {failure}")))

    rng_seeds = [rng.randrange(1 << 30) for _ in range(lanes)]
    threads = [threading.Thread(target=lane, args=(index,)) for index in range(lanes)]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    if failures:
        raise failures[0][1].with_folder(failures[0][0])
    return {name: sum(lane[name] for lane in stats) for name in STATS}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("game", help="the lifepath executable")
    parser.add_argument("--kills", type=int, default=30, help="how many kills in all (default 30)")
    parser.add_argument("--lanes", type=int, default=3, help="data folders killed side by side (default 3)")
    parser.add_argument("--seed", type=int, default=None, help="seed of the kill moments (default: random)")
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    lanes = max(1, min(args.lanes, args.kills))

    work = tempfile.mkdtemp(prefix="kill-soak-")
    started = time.monotonic()
    try:
        stats = soak(args.game, args.kills, lanes, seed, work)
    except SoakFailure as failure:
        print(f"FAIL (seed {seed}): {failure}")
        print(f"the data folder and the runs' error output are kept in {failure.folder} and {work}")
        return 1
    shutil.rmtree(work, ignore_errors=True)
    print(f"kill soak (seed {seed}, {lanes} lanes): {stats['kills']} kills ({stats['after_a_stage']} just after a "
          f"stage end, {stats['in_a_life_end']} aimed at a life's end, {stats['anywhere']} anywhere); "
          f"{stats['stages']} stages and {stats['lives']} lives finished; {stats['pending_resets']} kills left a "
          f"life waiting for its reset, {stats['store_missing']} came before the store existed; "
          f"all checks passed in {time.monotonic() - started:.1f} s")
    return 0


if __name__ == "__main__":
    sys.exit(main())
