#!/usr/bin/env python3
"""Plays every level with the built-in player over several seeds (headless, in parallel, each run
in its own temporary data folder) and reports the difficulty curve: per block of ten levels the
median game seconds to win and the share of runs won; levels won in fewer than --need of the
seeds are listed and make the exit code 1. Writes the results as JSON and, when ImageMagick's
`convert` is there, the curve as a picture.

    python3 tools/level_curve.py [--game build/brawlick] [--levels 1-120] [--seeds 5]
                                 [--seconds 180] [--jobs N] [--json FILE] [--png FILE]
"""
import argparse
import concurrent.futures
import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile


def play(game, level, seed, seconds):
    with tempfile.TemporaryDirectory(prefix="brawlick-curve-") as data:
        run = subprocess.run([game, "--headless", "--autoplay", "--scene", str(level), "--seed", str(seed),
                              "--seconds", str(seconds), "--data-dir", data],
                             capture_output=True, text=True, timeout=seconds * 4 + 60)
    lines = [l for l in run.stdout.splitlines() if l.startswith("{")]
    if run.returncode != 0 or not lines:
        return {"level": level, "seed": seed, "result": "crash", "fight_time": None,
                "error": (run.stderr.strip().splitlines() or ["exit code %d" % run.returncode])[-1]}
    out = json.loads(lines[-1])
    return {"level": level, "seed": seed, "result": out["result"], "fight_time": out.get("fight_time"),
            "health": out.get("health")}


AUTHORING = os.path.join(os.path.dirname(os.path.abspath(__file__)), "authoring")
VARIANTS = os.path.join(AUTHORING, "campaign_variants.json")


def load_variants():
    if not os.path.exists(VARIANTS):
        return {}
    with open(VARIANTS) as f:
        return json.load(f)


def save_variants(variants):
    with open(VARIANTS + ".tmp", "w") as f:
        json.dump(dict(sorted(variants.items(), key=lambda kv: int(kv[0]))), f, indent=1)
        f.write("\n")
    os.replace(VARIANTS + ".tmp", VARIANTS)


def run_all(a, levels):
    with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
        jobs = [pool.submit(play, a.game, n, s, a.seconds) for n in levels for s in range(1, a.seeds + 1)]
        return sorted((j.result() for j in jobs), key=lambda r: (r["level"], r["seed"]))


def wins_by_level(results):
    wins = {}
    for r in results:
        wins[r["level"]] = wins.get(r["level"], 0) + (r["result"] == "win")
    return wins


def blocks(results, first, last):
    rows = []
    for lo in range(first - (first - 1) % 10, last + 1, 10):
        hi = min(lo + 9, last)
        runs = [r for r in results if lo <= r["level"] <= hi]
        wins = [r["fight_time"] for r in runs if r["result"] == "win"]
        rows.append({"levels": f"{lo}-{hi}", "won": len(wins) / len(runs) if runs else 0,
                     "median_time": statistics.median(wins) if wins else None})
    return rows


def draw(rows, png):
    """A bar per block (median seconds to win) with its share of runs won, drawn by ImageMagick."""
    if not shutil.which("convert"):
        print("no ImageMagick convert: skipping the picture", file=sys.stderr)
        return
    w, h, left, bottom, top = 1200, 600, 90, 90, 70
    peak = max([r["median_time"] or 0 for r in rows] + [10]) * 1.12  # room for the labels
    step = (w - left - 40) / max(len(rows), 1)
    cmds = ["fill #22304A", "font-size 26", f"text {left} 45 'Median seconds to win (bars) and share of seeds won (labels), per ten levels'",
            "stroke #22304A", f"line {left} {h - bottom} {w - 30} {h - bottom}", f"line {left} {top} {left} {h - bottom}", "stroke none"]
    for tick in range(0, int(peak) + 1, max(5, int(peak / 6) // 5 * 5 or 5)):
        y = h - bottom - (h - bottom - top) * tick / peak
        cmds += ["fill #22304A", "font-size 18", f"text {left - 50} {y + 6:.0f} '{tick}'"]
    for i, r in enumerate(rows):
        x0 = left + i * step + 8
        t = r["median_time"] or 0
        y = h - bottom - (h - bottom - top) * t / peak
        colour = "#2FBF5B" if r["won"] >= 0.6 else "#E5383B"
        cmds += [f"fill {colour}", f"rectangle {x0:.0f} {y:.0f} {x0 + step - 16:.0f} {h - bottom}",
                 "fill #22304A", "font-size 17", f"text {x0:.0f} {h - bottom + 25} '{r['levels']}'",
                 f"text {x0:.0f} {y - 8:.0f} '{round(r['won'] * 100)}%'"]
    os.makedirs(os.path.dirname(os.path.abspath(png)), exist_ok=True)
    subprocess.run(["convert", "-size", f"{w}x{h}", "xc:#EEF2F7", "-draw", " ".join(cmds), png], check=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--game", default="build/brawlick")
    ap.add_argument("--levels", default="1-120")
    ap.add_argument("--seeds", type=int, default=5)
    ap.add_argument("--need", type=int, default=3, help="wins needed out of the seeds")
    ap.add_argument("--seconds", type=int, default=180)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    ap.add_argument("--json")
    ap.add_argument("--png")
    ap.add_argument("--tune", type=int, default=0, metavar="ROUNDS",
                    help="for up to ROUNDS rounds, move each level won too rarely to its next variant in "
                         "tools/authoring/campaign_variants.json, regenerate the levels and play them again")
    a = ap.parse_args()
    first, _, last = a.levels.partition("-")
    first, last = int(first), int(last or first)
    results = run_all(a, range(first, last + 1))
    for _ in range(a.tune):
        short = [n for n, w in wins_by_level(results).items() if w < a.need and n > 10]
        if not short:
            break
        variants = load_variants()
        for n in short:
            variants[str(n)] = variants.get(str(n), 0) + 1
        save_variants(variants)
        subprocess.run([sys.executable, os.path.join(AUTHORING, "levels.py")], check=True)
        print("retuned levels " + ", ".join(map(str, short)), flush=True)
        again = run_all(a, short)
        results = [r for r in results if r["level"] not in short] + again
        results.sort(key=lambda r: (r["level"], r["seed"]))
    rows = blocks(results, first, last)
    print(f"{'levels':>9} {'won':>6} {'median s':>9}")
    for r in rows:
        t = "-" if r["median_time"] is None else f"{r['median_time']:.0f}"
        print(f"{r['levels']:>9} {r['won'] * 100:5.0f}% {t:>9}")
    short = {n: w for n, w in wins_by_level(results).items() if w < a.need}
    for r in results:
        if r["result"] == "crash":
            print(f"level {r['level']} seed {r['seed']} crashed: {r['error']}")
    if short:
        print("won in fewer than %d of %d seeds: %s" % (a.need, a.seeds, ", ".join(f"{n} ({w})" for n, w in sorted(short.items()))))
    if a.json:
        with open(a.json, "w") as f:
            json.dump({"runs": results, "blocks": rows}, f, indent=1)
    if a.png:
        draw(rows, a.png)
    return 1 if short else 0


if __name__ == "__main__":
    sys.exit(main())
