#!/usr/bin/env python3
"""Plays each two-player arena with the built-in players on both sides over several seeds
(headless, in parallel, each run in its own temporary data folder) and reports how often each
side won the arena's first round: P1 (left) and P2 (right) as shares of the decided rounds, the
rounds left undecided and the median game seconds a round took. An arena is fair when each side wins between --low and --high of its
decided rounds; the exit code is 1 when one is not. The default of 100 seeds keeps chance out of
the verdict: over 20 seeds even a fair coin falls outside 40-60% about one time in four.

    python3 tools/arena_fairness.py [--game build/brawlick] [--arenas 121-129] [--seeds 100]
                                    [--seconds 120] [--jobs N] [--low 0.4] [--high 0.6] [--json FILE]
"""
import argparse
import concurrent.futures
import json
import os
import statistics
import subprocess
import sys
import tempfile


def play(game, arena, seed, seconds):
    """The first round's result ("win" is P1's, "none" when no round was decided in time) and the
    game seconds it took (None when undecided)."""
    with tempfile.TemporaryDirectory(prefix="brawlick-fairness-") as data:
        run = subprocess.run([game, "--headless", "--autoplay", "--scene", str(arena), "--seed", str(seed),
                              "--seconds", str(seconds), "--data-dir", data],
                             capture_output=True, text=True, timeout=seconds * 4 + 60)
    lines = [l for l in run.stdout.splitlines() if l.startswith("{")]
    if run.returncode != 0 or not lines:
        raise RuntimeError("arena %d seed %d: %s" % (arena, seed, (run.stderr.strip().splitlines() or
                                                                   ["exit code %d" % run.returncode])[-1]))
    first = json.loads(lines[-1]).get("first_round")
    if first is None:
        return "none", None
    if first["scene"] != arena:
        raise RuntimeError("arena %d seed %d: first round reported on scene %s" % (arena, seed, first["scene"]))
    return first["result"], first["time"]


def parse_range(text):
    lo, _, hi = text.partition("-")
    return list(range(int(lo), int(hi or lo) + 1))


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--game", default=os.path.join("build", "brawlick"))
    ap.add_argument("--arenas", default="121-129", type=parse_range)
    ap.add_argument("--seeds", default=100, type=int)
    ap.add_argument("--seconds", default=120, type=float)
    ap.add_argument("--jobs", default=max(1, (os.cpu_count() or 2) // 2), type=int)
    ap.add_argument("--low", default=0.4, type=float)
    ap.add_argument("--high", default=0.6, type=float)
    ap.add_argument("--json", help="also write the per-arena counts to this file")
    a = ap.parse_args()
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        jobs = {(n, s): pool.submit(play, a.game, n, s, a.seconds) for n in a.arenas for s in range(1, a.seeds + 1)}
        results = {key: job.result() for key, job in jobs.items()}
    report, unfair = [], []
    print("arena  P1 wins  P2 wins  undecided  P1 share  P2 share  median s")
    for n in a.arenas:
        outcomes = [results[(n, s)][0] for s in range(1, a.seeds + 1)]
        times = [results[(n, s)][1] for s in range(1, a.seeds + 1) if results[(n, s)][1] is not None]
        median = statistics.median(times) if times else None
        p1, p2 = outcomes.count("win"), outcomes.count("lose")
        decided = p1 + p2
        share1 = p1 / decided if decided else None
        fair = share1 is not None and a.low <= share1 <= a.high
        if not fair:
            unfair.append(n)
        shown = lambda v: "   -" if v is None else "%3.0f%%" % (100 * v)
        print("%5d  %7d  %7d  %9d  %8s  %8s  %8s%s" % (n, p1, p2, a.seeds - decided, shown(share1),
                                                       shown(None if share1 is None else 1 - share1),
                                                       "-" if median is None else "%.1f" % median, "" if fair else "  unfair"))
        report.append({"arena": n, "p1_wins": p1, "p2_wins": p2, "undecided": a.seeds - decided,
                       "seeds": a.seeds, "p1_share": share1, "median_seconds": median})
    if a.json:
        with open(a.json, "w") as f:
            json.dump(report, f, indent=1)
            f.write("\n")
    if unfair:
        print("outside %.0f-%.0f%%: %s" % (100 * a.low, 100 * a.high, ", ".join(map(str, unfair))))
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
