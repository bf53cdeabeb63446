/*
 * Translates between script text and lists of timed key and mouse events, and maps event times to
 * frame numbers. Parse checks a line word by word and stops at the first problem; Load adds the
 * file reading and puts the path and line number in front of the message. FormatEvent and Format
 * write the syntax that Parse reads, so a change to one side needs the same change on the other.
 * No state is kept between calls.
 */
#include "engine/input/InputScript.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace Engine {

namespace {

// Any whitespace separates words, including the '\r' of Windows line ends, which Load's binary
// read leaves in the text.
std::vector<std::string> Tokens(const std::string& line) {
    std::vector<std::string> out;
    std::istringstream in(line);
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

// Only `a` is lowered, so `b` must be passed in lower case.
bool EqualsIgnoringCase(const std::string& a, const char* b) {
    if (a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

// Plain decimals only: digits with at most one point ("2", "0.25", ".5"), so "1e3", "0x10",
// "inf" and signs are refused rather than read as something surprising.
bool ParseSeconds(const std::string& text, double& out) {
    int digits = 0, points = 0;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) ++digits;
        else if (c == '.') ++points;
        else return false;
    }
    if (digits == 0 || points > 1) return false;
    // strtod reports overflow through errno but does not clear it on success, so an old error has
    // to be reset first. `out` is written only when the whole text was accepted.
    errno = 0;
    char* end = nullptr;
    const double v = std::strtod(text.c_str(), &end);
    if (errno != 0 || *end != '\0' || !std::isfinite(v)) return false;
    out = v;
    return true;
}

std::string Trimmed(double seconds) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", seconds);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // The decimal point stops the zero stripping, so 100 becomes "100." and then "100", while 1.5
    // becomes "1.5".
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

}  // namespace

ParsedInputScript InputScript::Parse(const std::string& text) {
    ParsedInputScript r;
    std::istringstream in(text);
    std::string line;
    int number = 0;
    // Drops the events read so far, so a failed result carries an error and no events. Callers
    // break out of the loop right after it.
    auto fail = [&](const std::string& what) {
        r.errorLine = number;
        r.error = what;
        r.events.clear();
    };
    while (std::getline(in, line)) {
        ++number;
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        const std::vector<std::string> t = Tokens(line);
        if (t.empty()) continue;
        if (t.size() < 3) {
            std::string got;
            for (const std::string& w : t) got += (got.empty() ? "" : " ") + w;
            fail("expected '<seconds> <down|up> <key>', got '" + got + "'");
            break;
        }
        ScriptKeyEvent e;
        if (!ParseSeconds(t[0], e.seconds)) {
            double magnitude = 0;
            // The text is parsed again without its sign just to pick the message: "-1" is called
            // negative, "-x" not a number.
            fail(t[0][0] == '-' && ParseSeconds(t[0].substr(1), magnitude)
                     ? "time '" + t[0] + "' is negative"
                     : "time '" + t[0] + "' is not a number of seconds (like 0.5)");
            break;
        }
        // Strictly less, so events at equal times are accepted in file order.
        if (!r.events.empty() && e.seconds < r.events.back().seconds) {
            fail("time " + t[0] + " is before the previous event's " + Trimmed(r.events.back().seconds) +
                 " (times must not decrease)");
            break;
        }
        if (EqualsIgnoringCase(t[1], "down")) e.down = true;
        else if (EqualsIgnoringCase(t[1], "up")) e.down = false;
        else if (EqualsIgnoringCase(t[1], "move")) e.move = true;
        else {
            fail("unknown action '" + t[1] + "' (expected down, up or move)");
            break;
        }
        if (e.move && !EqualsIgnoringCase(t[2], "mouse")) {
            fail("only the mouse moves ('<seconds> move Mouse <x> <y>')");
            break;
        }
        // Handled before the key lookup, because "Mouse" is not in the key name table.
        if (EqualsIgnoringCase(t[2], "mouse")) {
            double x = 0, y = 0;
            // Coordinates share the number format of times, so a negative position is refused.
            if (t.size() < 5 || !ParseSeconds(t[3], x) || !ParseSeconds(t[4], y)) {
                fail(std::string("expected '<seconds> ") + (e.move ? "move" : "<down|up>") +
                     " Mouse <x> <y>' with x and y in pixels");
                break;
            }
            if (t.size() > 5) {
                fail("unexpected '" + t[5] + "' after the position (comments start with #)");
                break;
            }
            e.mouse = true;
            // `down` starts out true in ScriptKeyEvent, and a move presses nothing.
            if (e.move) e.down = false;
            e.x = float(x);
            e.y = float(y);
            r.events.push_back(e);
            continue;
        }
        if (!KeyFromName(t[2], e.key)) {
            fail("unknown key '" + t[2] + "'");
            break;
        }
        if (t.size() > 3) {
            fail("unexpected '" + t[3] + "' after the key (comments start with #)");
            break;
        }
        r.events.push_back(e);
    }
    return r;
}

bool InputScript::Load(const std::string& path, std::vector<ScriptKeyEvent>& events, std::string& error) {
    // Cleared first, so every failing return leaves the list empty.
    events.clear();
    std::error_code ec;
    // On some platforms a folder opens like a file and fails only when read, so it is tested
    // beforehand.
    if (std::filesystem::is_directory(path, ec)) {
        error = path + ": cannot be read (a folder, not a file)";
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot be read (" + std::strerror(errno) + ")";
        return false;
    }
    std::stringstream buffer;
    buffer << in.rdbuf();
    if (in.bad()) {
        error = path + ": cannot be read";
        return false;
    }
    ParsedInputScript parsed = Parse(buffer.str());
    if (!parsed.ok()) {
        error = path + ":" + std::to_string(parsed.errorLine) + ": " + Log::OneLine(parsed.error);
        return false;
    }
    events = std::move(parsed.events);
    return true;
}

std::string InputScript::FormatEvent(const ScriptKeyEvent& e) {
    // The move test comes first; a parsed move has `down` false and would otherwise be written as
    // "up".
    const std::string head = Trimmed(e.seconds) + (e.mouse && e.move ? " move " : e.down ? " down " : " up ");
    if (e.mouse) return head + "Mouse " + Trimmed(e.x) + " " + Trimmed(e.y);
    const char* name = KeyName(e.key);
    return head + (*name ? name : "None");
}

std::string InputScript::Format(const std::vector<ScriptKeyEvent>& events, const std::string& comment) {
    std::string out;
    if (!comment.empty()) {
        // A line break inside the comment would put its remainder on a line of its own, where
        // Parse would take it for an event.
        std::string oneLine = comment;
        for (char& c : oneLine)
            if (c == '\n' || c == '\r') c = ' ';
        out += "# " + oneLine + "\n";
    }
    for (const ScriptKeyEvent& e : events) out += FormatEvent(e) + "\n";
    return out;
}

long long InputScript::FrameOf(double seconds, double frameSeconds) {
    // At 1/60 s per frame, 1.016667 s is 61.00002 frames; the slack brings it to 60.99996, which
    // rounds up to 61 instead of 62. Time 0 comes out just below zero and is held at frame 0.
    // `frameSeconds` must be positive.
    const double frame = std::ceil((seconds - kSlackSeconds) / frameSeconds);
    return frame > 0 ? static_cast<long long>(frame) : 0;
}

}  // namespace Engine
