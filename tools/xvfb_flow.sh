#!/usr/bin/env bash
# A new player's first minutes, in a real window on a virtual X display with real key presses
# and clicks: a fresh data folder opens level 1 with its key hints showing, holding D starts the fight and walks into the
# bot, the level is won, the finish popup comes up 3 s later, its next button opens level 2;
# closing and reopening the game continues at level 2 with the coins kept; there the player walks
# to the stick on the floor, stops beside it, holds Space to pick it up and wins with it; a third
# start goes into a fight, Esc pauses it (the log says so and the screen stops changing), and the
# settings popup's quit button ends the game with the progress kept. Then, from a save at level
# 5: the level is won, its next button leads to the prize wheel (never spun yet), the spin
# button turns it, the result popup is dismissed and the wheel's close button goes back to the
# game at level 6, whose menu's coins button opens the coins window; its button takes the
# daily fifty coins.
#
#   tools/xvfb_flow.sh [path/to/brawlick] [output folder]
set -uo pipefail
cd "$(dirname "$0")/.."
GAME="${1:-build/brawlick}"
OUT="${2:-/tmp/brawlick-flow}"
rm -rf "$OUT" && mkdir -p "$OUT"
DATA="$OUT/data"
LOG="$OUT/game.log"
fail() { echo "FAIL: $*"; [ -f "$LOG" ] && { echo "--- game log:"; tail -n 30 "$LOG"; }; exit 1; }
pass() { echo "PASS: $*"; }
[ -x "$GAME" ] || fail "no game binary at $GAME"
BRAWLICK_WITH_X=1 bash scripts/setup.sh >/dev/null || fail "could not install the X tools"

DISP=""
for n in $(seq "${BRAWLICK_DISPLAY_FROM:-141}" 190); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then DISP=":$n"; break; fi
done
[ -n "$DISP" ] || fail "no free X display number"
Xvfb "$DISP" -screen 0 1280x720x24 -nolisten tcp >"$OUT/xvfb.log" 2>&1 &
XVFB=$!
GAME_PID=""
cleanup() { [ -n "$GAME_PID" ] && kill "$GAME_PID" 2>/dev/null; kill "$XVFB" 2>/dev/null; wait 2>/dev/null; }
trap cleanup EXIT
export DISPLAY="$DISP"
for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

start_game() {  # start_game [extra game flags]
  # --verbose: the info lines this script waits for ("scene N loaded", "level N won", ...).
  SDL_AUDIODRIVER=dummy "$GAME" --verbose --data-dir "$DATA" "$@" >>"$LOG" 2>&1 &
  GAME_PID=$!
  for _ in $(seq 100); do
    WIN=$(xdotool search --pid "$GAME_PID" 2>/dev/null | head -n 1)
    [ -n "$WIN" ] && break
    sleep 0.1
  done
  [ -n "${WIN:-}" ] || fail "the game window did not open"
  xdotool windowmove "$WIN" 0 0 2>/dev/null
  xdotool windowfocus "$WIN" 2>/dev/null
}
wait_log() {  # wait_log PATTERN SECONDS
  for _ in $(seq $(( $2 * 10 ))); do grep -q "$1" "$LOG" && return 0; sleep 0.1; done
  return 1
}
stop_game() {
  kill -TERM "$GAME_PID" 2>/dev/null
  wait "$GAME_PID" 2>/dev/null
  local rc=$?
  GAME_PID=""
  return $rc
}

start_game
wait_log "scene 1 loaded" 10 || fail "a fresh data folder did not open level 1"
pass "a fresh data folder opens level 1"
wait_log "key hints shown" 1 || fail "level 1 showed no key hints before the first key"
sleep 0.5
xwd -root -silent > "$OUT/level1_hints.xwd" 2>/dev/null
pass "level 1 shows its key hints from the start"
sleep 0.5
# Walk at the bot with D held, hopping back up and kicking now and then, as a new player does.
xdotool keydown d
won=""
for _ in $(seq 45); do
  if wait_log "level 1 won" 2; then won=1; break; fi
  xdotool key w; sleep 0.2; xdotool key s
done
xdotool keyup d
[ -n "$won" ] || fail "level 1 was not won in 90 s of play"
pass "pressing D started the fight, and walking, jumping and kicking won level 1"
sleep 4.6  # 3 s of the game clock, which runs at 0.8
xwd -root -silent > "$OUT/finish.xwd" 2>/dev/null
# The finish popup's next button (1280x720 window at the origin).
xdotool mousemove 715 575; sleep 0.3; xdotool mousedown 1; sleep 0.15; xdotool mouseup 1
wait_log "scene 2 loaded" 10 || fail "the next button did not open level 2"
pass "the finish popup's next button opened level 2"
sleep 1
stop_game || fail "the game did not close cleanly"
pass "closed cleanly"
grep -q '"Level":2' "$DATA/store.json" 2>/dev/null || grep -q 'Level\\":2' "$DATA/store.json" || fail "the saved level is not 2"
: >"$LOG.second"
LOG_FIRST="$LOG"; LOG="$LOG.second"
cp -r "$DATA" "$OUT/data-at-level-2"  # the save the recorded session below starts from
start_game --record "$OUT/level2.keys" --seed 7
wait_log "scene 2 loaded" 10 || fail "reopening did not continue at level 2"
pass "reopening continues at level 2"
grep -q 'Skulls\\":50' "$DATA/store.json" || fail "the coins were not kept"
pass "the 50 coins of the first bot are kept"
sleep 1
# Level 2 teaches the kick: only S works until the first kick starts the fight. Then the stick
# lies 2.5 units ahead: walk up to it, stop, let the arms settle, then hold Space (the hands keep
# what they hold while it is down) and go for the bot.
xdotool key s; sleep 0.5
xdotool keydown d; sleep 1.9; xdotool keyup d
sleep 1.5
xwd -root -silent > "$OUT/beside.xwd" 2>/dev/null
xdotool keydown space; sleep 0.8
wait_log "player took weapons/bokken" 2 || fail "holding Space beside the stick did not pick it up"
pass "holding Space beside the stick on level 2 picked it up"
xwd -root -silent > "$OUT/armed.xwd" 2>/dev/null
xdotool keydown d
won=""
for _ in $(seq 45); do
  if wait_log "level 2 won" 2; then won=1; break; fi
  xdotool key w
done
xdotool keyup d; xdotool keyup space
[ -n "$won" ] || fail "level 2 was not won with the stick in 90 s of play"
pass "level 2 won with the stick in hand"
stop_game
LEVEL_SAVED=$(grep -o 'Level\\":[0-9]*' "$DATA/store.json" | head -n 1 | grep -o '[0-9]*$')
[ -n "$LEVEL_SAVED" ] || fail "no saved level after level 2"

: >"$LOG.third"; LOG="$LOG.third"
start_game
wait_log "scene $LEVEL_SAVED loaded" 10 || fail "the third start did not open the saved level $LEVEL_SAVED"
sleep 1
xdotool key s; sleep 0.3  # a kick starts the fight on any level (level 2 teaches it)
xdotool keydown d; sleep 0.5; xdotool keyup d
sleep 0.5
xdotool key Escape
wait_log "game paused" 3 || fail "Esc in a fight did not pause the game"
sleep 0.8  # the popup's fade, after which time stands still
xwd -root -silent > "$OUT/paused-a.xwd" 2>/dev/null
sleep 1
xwd -root -silent > "$OUT/paused-b.xwd" 2>/dev/null
cmp -s "$OUT/paused-a.xwd" "$OUT/paused-b.xwd" || fail "the screen kept changing while paused"
pass "Esc in a fight paused it (the screen stood still for a second)"
# The settings popup's quit button: the top-right corner of the card, (930, 177) in a 1280x720
# window (card 1040x720 on the 1920x1080 reference, scaled by 720/1080; button 110 wide, 30 in).
xdotool mousemove 930 177; sleep 0.3; xdotool mousedown 1; sleep 0.15; xdotool mouseup 1
for _ in $(seq 50); do kill -0 "$GAME_PID" 2>/dev/null || break; sleep 0.1; done
kill -0 "$GAME_PID" 2>/dev/null && fail "the quit button did not end the game"
wait "$GAME_PID"; rc=$?; GAME_PID=""
[ "$rc" = 0 ] || fail "the game quit with exit code $rc"
grep -q "quit: progress saved" "$LOG" || fail "quitting did not save"
grep -q 'Level\\":'"$LEVEL_SAVED" "$DATA/store.json" || fail "the saved level $LEVEL_SAVED was lost on quitting"
pass "the quit button ended the game with level $LEVEL_SAVED kept"

# ---- level 5, the prize wheel and the daily coins (a 1280x720 window: the 1920x1080 canvas
# is drawn at 2/3 scale, so a canvas point (x, y from the top) is at (x*2/3, y*2/3)).
click() { xdotool mousemove "$1" "$2"; sleep 0.3; xdotool mousedown 1; sleep 0.15; xdotool mouseup 1; }
: >"$LOG.wheel"; LOG="$LOG.wheel"
DATA="$OUT/data-wheel"
start_game --scene 5
wait_log "scene 5 loaded" 10 || fail "level 5 did not open"
# Up to three tries: a lost fight ends the game, which then opens level 5 again.
won=""
for try in 1 2 3; do
  sleep 1
  xdotool keydown d
  for _ in $(seq 30); do
    if wait_log "level 5 won" 2; then won=1; break; fi
    grep -q "level 5 lost" "$LOG" && break
    xdotool key w; sleep 0.2; xdotool key s
  done
  xdotool keyup d
  [ -n "$won" ] && break
  stop_game
  cat "$LOG" >>"$LOG.lost"; : >"$LOG"
  start_game --scene 5
  wait_log "scene 5 loaded" 10 || fail "level 5 did not open again"
done
[ -n "$won" ] || fail "level 5 was not won in three tries"
pass "level 5 won"
sleep 4.6
click 715 575  # the finish popup's next button
wait_log "scene 130 loaded" 10 || fail "the next button after level 5 did not open the prize wheel"
pass "the first level past 5 detours through the prize wheel"
sleep 1
xwd -root -silent > "$OUT/wheel-before.xwd" 2>/dev/null
click 640 643  # the spin button, centred at the bottom
wait_log "wheel stopped on sector 2" 25 || fail "the first spin did not stop on sector 2"
pass "the first spin turned the wheel and stopped on sector 2"
sleep 0.5
xwd -root -silent > "$OUT/wheel-after.xwd" 2>/dev/null
click 640 480   # the result popup's OK button
sleep 0.5
click 1216 60   # the wheel's close button: back to the game after the first spin
wait_log "scene 6 loaded" 10 || fail "closing the wheel did not go back to level 6"
pass "closing the wheel went back to the saved level 6"
sleep 1
click 1206 418  # the menu's coins button
sleep 1
click 640 516   # the daily card's take button, the carousel's first and current card
wait_log "daily coins taken: +50" 5 || fail "the coins window's button did not pay the daily coins"
sleep 0.5
xwd -root -silent > "$OUT/coins-window.xwd" 2>/dev/null
stop_game
grep -q 'daily_50_coins_last_time' "$DATA/store.json" || fail "the time of the daily coins was not stored"
pass "the coins window paid the daily 50 coins and stored the time"
echo "ALL PASS"
