#!/usr/bin/env python3
"""Prints a mouse script (the --input-script format) that draws two strokes on the skin-drawing
canvas: a wave across the screen and a loop below it, each hovered to before it is pressed.
Sized for 1280x720 and 1024x768 (the wave leaves the narrower screen at its right edge).

    python3 tools/devtools_stroke.py > /tmp/stroke.txt
    build/brawlick --headless --scene skin_editor --data-dir "$(mktemp -d)" \\
        --input-script /tmp/stroke.txt --frames 300 --screenshot /tmp/canvas.png
"""
import math
import sys

FRAME = 1 / 60


def stroke(points, t, lines):
    """Hover at the first point, press, move one point a frame, rest and let go."""
    (x0, y0), (x1, y1) = points[0], points[-1]
    lines.append(f"{t:.4f} move Mouse {x0:.1f} {y0:.1f}")
    t += 0.1
    lines.append(f"{t:.4f} down Mouse {x0:.1f} {y0:.1f}")
    for x, y in points[1:]:
        t += FRAME
        lines.append(f"{t:.4f} move Mouse {x:.1f} {y:.1f}")
    t += 0.3
    lines.append(f"{t:.4f} up Mouse {x1:.1f} {y1:.1f}")
    return t + 0.05


def main():
    lines = ["# two strokes: a wave and a loop"]
    t = stroke([(160 + i * 8, 360 + 140 * math.sin(i / 12)) for i in range(120)], 0.05, lines)
    cx, cy = 640, 560
    stroke([(cx + 90 * math.cos(i / 78 * 2 * math.pi), cy + 60 * math.sin(i / 78 * 2 * math.pi)) for i in range(80)],
           t, lines)
    sys.stdout.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
