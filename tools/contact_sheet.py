#!/usr/bin/env python3
"""Draws one small picture of every level and two-player arena (headless, two seconds into an
autoplayed fight, each run in its own temporary data folder) and tiles them into one contact
sheet with ImageMagick's `montage`, so the variety of the levels shows at a glance.

    python3 tools/contact_sheet.py [--game build/brawlick] [--out docs/levels/contact_sheet.png]
                                   [--scenes 1-129] [--columns 10] [--jobs N]
"""
import argparse
import concurrent.futures
import os
import shutil
import subprocess
import sys
import tempfile


def shoot(game, scene, folder, width, height):
    png = os.path.join(folder, f"{scene:03d}.png")
    with tempfile.TemporaryDirectory(prefix="brawlick-sheet-") as data:
        subprocess.run([game, "--headless", "--autoplay", "--scene", str(scene), "--seed", "1", "--frames", "150",
                        "--width", str(width), "--height", str(height), "--screenshot", png, "--data-dir", data],
                       capture_output=True, timeout=120)
    return png if os.path.exists(png) else None


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--game", default="build/brawlick")
    ap.add_argument("--out", default="docs/levels/contact_sheet.png")
    ap.add_argument("--scenes", default="1-129")
    ap.add_argument("--columns", type=int, default=10)
    ap.add_argument("--jobs", type=int, default=os.cpu_count() or 2)
    a = ap.parse_args()
    if not shutil.which("montage"):
        sys.exit("contact_sheet: ImageMagick's montage is needed (BRAWLICK_WITH_X=1 bash scripts/setup.sh installs it)")
    first, _, last = a.scenes.partition("-")
    scenes = range(int(first), int(last or first) + 1)
    with tempfile.TemporaryDirectory(prefix="brawlick-sheet-") as folder:
        with concurrent.futures.ThreadPoolExecutor(a.jobs) as pool:
            shots = list(pool.map(lambda n: (n, shoot(a.game, n, folder, 320, 180)), scenes))
        missing = [n for n, png in shots if not png]
        if missing:
            sys.exit("contact_sheet: no picture of scene(s) " + ", ".join(map(str, missing)))
        args = []
        for n, png in shots:
            args += ["-label", f"{n}" if n <= 120 else f"arena {n - 120}", png]
        os.makedirs(os.path.dirname(os.path.abspath(a.out)), exist_ok=True)
        subprocess.run(["montage"] + args + ["-tile", f"{a.columns}x", "-geometry", "320x180+4+4",
                                             "-pointsize", "16", "-background", "#DDE3EC", a.out], check=True)
    print(a.out)


if __name__ == "__main__":
    main()
