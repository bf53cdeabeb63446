#pragma once
// Timed key events as text: what --input-script plays and --record writes.
//
// One event a line:   <seconds> <down|up> <key>      e.g.   0.5 down D
// - seconds: a plain decimal from 0, digits with at most one point ("2", "0.25", ".5",
//   "1.016667"; no sign, exponent or "inf"),
//   never less than the previous event's; events of equal time keep their order;
// - down or up (any case); key: a name as KeyName gives it, any case ("D", "Left", "Space",
//   "LeftShift", "Digit1", ...);
// - the left mouse button instead of a key:  <seconds> <down|up> Mouse <x> <y>  with x, y the
//   pointer's screen position in pixels (from the top-left corner; plain decimals as seconds
//   are), e.g. "1.2 down Mouse 160 250" then "1.25 up Mouse 160 250" is a click there;
// - the pointer moving with the buttons as they are:  <seconds> move Mouse <x> <y>  (a drag
//   is a down, moves, then an up);
// - '#' starts a comment, for the whole line or after the event; blank lines are skipped.
//
// The clock is the application's frame clock, not the game's scaled one: frame f (counting
// from 0) starts at f × frameSeconds (1/60 s). An event at time t is applied just before the
// tick of the first frame whose start is at or after t, that is frame
//     f = max(0, ceil((t − 1e-6 s) / frameSeconds));
// the microsecond of slack lets times written to six decimals (as Format writes them) land on
// the frame they name, so a recorded frame time reads back as the same frame.
#include <string>
#include <vector>

#include "engine/input/Key.h"

namespace Engine {

struct ScriptKeyEvent {
    double seconds = 0;
    bool down = true;
    Key key = Key::None;
    bool mouse = false;  // the left mouse button at (x, y) rather than `key`
    bool move = false;   // with `mouse`: only the pointer moves to (x, y)
    float x = 0, y = 0;  // screen pixels
    bool operator==(const ScriptKeyEvent&) const = default;
};

struct ParsedInputScript {
    std::vector<ScriptKeyEvent> events;
    int errorLine = 0;  // 1-based line of the first problem; 0 when the text is sound
    std::string error;  // what is wrong on that line (one line, no file or line number)
    bool ok() const { return error.empty(); }
};

class InputScript {
public:
    static constexpr double kSlackSeconds = 1e-6;

    static ParsedInputScript Parse(const std::string& text);
    // Reads and parses a file; on failure `error` is one line "FILE:LINE: what" (or "FILE:
    // why it cannot be read") and the result is empty.
    static bool Load(const std::string& path, std::vector<ScriptKeyEvent>& events, std::string& error);

    // "1.5 down Space": seconds to the microsecond, trailing zeros dropped.
    static std::string FormatEvent(const ScriptKeyEvent& event);
    // A whole file: `comment` (when not empty) as a first "# ..." line, then one event a line.
    static std::string Format(const std::vector<ScriptKeyEvent>& events, const std::string& comment = "");

    // The frame an event at `seconds` is applied in (see the rule above).
    static long long FrameOf(double seconds, double frameSeconds);
};

}  // namespace Engine
