#!/usr/bin/env python3
"""Kills the game with SIGKILL at random moments of play, on one data folder, until it has been
killed --kills times, and checks after every run that the store is whole: SQLite's integrity
check passes, nothing was set aside, the coins never go down and the next run starts (the
folder lock was let go).

    scripts/kill_soak.py build/release/marksman --kills 100 --data-dir /tmp/kill_soak
"""
import argparse
import glob
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import time


def coins(db_path):
    db = sqlite3.connect(f"file:{db_path}?mode=ro", uri=True)
    try:
        ok = db.execute("PRAGMA integrity_check").fetchone()[0]
        row = db.execute("SELECT value FROM kv WHERE key = 'total_coins'").fetchone()
        return ok, (row[0] if row else None)
    finally:
        db.close()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("game")
    ap.add_argument("--kills", type=int, default=100)
    ap.add_argument("--data-dir", default="/tmp/kill_soak")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--window", type=float, default=0.8, help="latest kill, seconds after the start")
    args = ap.parse_args()
    rng = random.Random(args.seed)
    shutil.rmtree(args.data_dir, ignore_errors=True)
    store = os.path.join(args.data_dir, "store.db")
    last, damaged, lowered, refused, killed = None, 0, 0, 0, 0
    runs = 0
    while killed < args.kills and runs < 4 * args.kills:
        i = runs
        runs += 1
        mission = rng.randint(1, 10)
        p = subprocess.Popen([args.game, "--headless", "--autoplay", "--mission", str(mission), "--seed", str(i + 1),
                              "--frames", "36000", "--data-dir", args.data_dir],
                             stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        time.sleep(rng.uniform(0.05, args.window))  # a headless mission takes about a second
        if p.poll() is None:
            p.kill()
            killed += 1
        _, err = p.communicate()
        if "already running" in err:
            refused += 1
        if not os.path.exists(store):
            continue
        ok, value = coins(store)
        if ok != "ok" or glob.glob(store + ".corrupt-*"):
            damaged += 1
            print(f"run {i}: store damaged: {ok}", file=sys.stderr)
        if value is not None and last is not None and value < last:
            lowered += 1
            print(f"run {i}: coins went from {last} to {value}", file=sys.stderr)
        last = value if value is not None else last
    print(f"runs {runs}, killed during play {killed}, damaged stores {damaged}, coins lowered {lowered}, "
          f"refused as already running {refused}, coins at the end {last}")
    return 1 if damaged or lowered or refused else 0


if __name__ == "__main__":
    sys.exit(main())
