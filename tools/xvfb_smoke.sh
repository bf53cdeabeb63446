#!/usr/bin/env bash
# Runs the game in a real window on a virtual X display and checks that real input reaches it:
# opens the gallery, presses a key and clicks the mouse through the X server (XTEST), reads the
# game's input log, saves a picture of the window, then closes the game as a window manager
# would and checks that it quit cleanly.
#
#   tools/xvfb_smoke.sh [path/to/brawlick] [output folder]
#
# Defaults: build/brawlick and /tmp/brawlick-xvfb. Installs xvfb, xdotool and x11-apps (xwd)
# when they are missing. Prints PASS or FAIL lines; exits non-zero on the first failure.
set -uo pipefail
cd "$(dirname "$0")/.."

GAME="${1:-build/brawlick}"
OUT="${2:-/tmp/brawlick-xvfb}"
mkdir -p "$OUT"
LOG="$OUT/game.log"

fail() { echo "FAIL: $*"; [ -f "$LOG" ] && { echo "--- game log:"; tail -n 40 "$LOG"; }; exit 1; }
pass() { echo "PASS: $*"; }

[ -x "$GAME" ] || fail "no game binary at $GAME (build it first, or pass its path)"

need=()
command -v Xvfb >/dev/null || need+=(xvfb)
command -v xdotool >/dev/null || need+=(xdotool)
command -v xwd >/dev/null || need+=(x11-apps)
if [ ${#need[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  echo "installing ${need[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq && $SUDO apt-get install -y -qq --no-install-recommends "${need[@]}" >/dev/null \
    || fail "could not install ${need[*]}"
fi

# A free display number.
DISP=""
for n in $(seq 90 140); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then DISP=":$n"; break; fi
done
[ -n "$DISP" ] || fail "no free X display number"

Xvfb "$DISP" -screen 0 1280x800x24 -nolisten tcp >"$OUT/xvfb.log" 2>&1 &
XVFB=$!
GAME_PID=""
cleanup() {
  [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null
  kill "$XVFB" 2>/dev/null
  wait 2>/dev/null
}
trap cleanup EXIT
export DISPLAY="$DISP"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb did not start on $DISP"
pass "Xvfb on $DISP"

# The game, windowed, with its input log on; no audio device is needed.
BRAWLICK_LOG_INPUT=1 SDL_AUDIODRIVER=dummy "$GAME" --verbose --scene gallery >"$LOG" 2>&1 &
GAME_PID=$!
WID=$(timeout 15 xdotool search --sync --onlyvisible --name '^Brawlick$' 2>/dev/null | head -n 1)
[ -n "$WID" ] || fail "the game window did not appear"
pass "window $WID is up"
sleep 1.0  # let a few frames run

# Real input through the X server: focus the window, press Space, click the gallery's button
# (right-hand panel, upper part) and the middle of the screen.
xdotool windowfocus --sync "$WID" 2>/dev/null || xdotool windowfocus "$WID"
xdotool key space
sleep 0.3
read -r W H < <(xdotool getwindowgeometry "$WID" | awk '/Geometry/ {split($2, g, "x"); print g[1], g[2]}')
[ -n "${W:-}" ] || { W=1280; H=720; }
BX=$((W * 905 / 1000)); BY=$((H * 245 / 1000))
xdotool mousemove --window "$WID" "$BX" "$BY" click 1
sleep 0.3
xdotool mousemove --window "$WID" $((W / 2)) $((H / 2)) click 1
sleep 0.5

grep -q "input: key down Space" "$LOG" || fail "the key press did not reach the input layer"
pass "key press reached the input layer"
grep -q "input: mouse down button 0" "$LOG" || fail "the mouse click did not reach the input layer"
grep -q "input: mouse up button 0" "$LOG" || fail "the mouse release did not reach the input layer"
pass "mouse clicks reached the input layer"
# The UI toolkit logs the clicks it dispatches as "ui: click ..." while Input::Logging() is on.
if grep -q "ui: click" "$LOG"; then
  pass "the UI saw the click: $(grep -m 1 'ui: click' "$LOG")"
else
  echo "NOTE: no 'ui: click' line in the log (the UI toolkit does not log its clicks yet)"
fi

# F11 toggles full screen (the virtual screen is 1280x800, the window 1280x720) and back.
xdotool key F11
sleep 0.6
grep -q "Application: full screen" "$LOG" || fail "F11 did not switch to full screen"
read -r FW FH < <(xdotool getwindowgeometry "$WID" | awk '/Geometry/ {split($2, g, "x"); print g[1], g[2]}')
xdotool key F11
sleep 0.6
grep -q "Application: windowed" "$LOG" || fail "a second F11 did not switch back"
pass "F11 toggles full screen (${FW:-?}x${FH:-?} and back)"

# A picture of the window, converted to PNG with nothing but Python's standard library.
xwd -silent -id "$WID" -out "$OUT/window.xwd" || fail "xwd could not capture the window"
python3 - "$OUT/window.xwd" "$OUT/window.png" <<'PY' || fail "could not convert the capture to PNG"
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
f = struct.unpack(">25I", data[:100])
header_size, width, height = f[0], f[4], f[5]
byte_order, bpp, bpl, ncolors = f[7], f[11], f[12], f[19]
rmask, gmask, bmask = f[14], f[15], f[16]
if bpp != 32:
    sys.exit("expected 32 bits per pixel, got %d" % bpp)
pixels = data[header_size + ncolors * 12:]
def shift(mask):
    s = 0
    while mask and not (mask >> s) & 1:
        s += 1
    return s
rs, gs, bs = shift(rmask), shift(gmask), shift(bmask)
fmt = "<" if byte_order == 0 else ">"
rows = []
for y in range(height):
    line = pixels[y * bpl: y * bpl + width * 4]
    values = struct.unpack(fmt + "%dI" % width, line)
    row = bytearray(b"\0")
    for v in values:
        row += bytes(((v >> rs) & 255, (v >> gs) & 255, (v >> bs) & 255))
    rows.append(bytes(row))
def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b"")
open(sys.argv[2], "wb").write(png)
PY
pass "window captured to $OUT/window.png"

# Close it: SDL turns SIGTERM into the same quit event as the window's close button.
kill -TERM "$GAME_PID"
for _ in $(seq 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$GAME_PID" 2>/dev/null; then fail "the game did not quit when asked"; fi
wait "$GAME_PID"
RC=$?
GAME_PID=""
[ "$RC" -eq 0 ] || fail "the game exited with code $RC"
pass "the game quit cleanly"
echo "log: $LOG"
