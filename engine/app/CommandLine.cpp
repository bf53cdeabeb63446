/*
 * Turns the program's arguments into AppOptions or one error text, and writes the help text. Parse
 * walks the arguments once, splits off an inline value, checks it with the strict number helpers
 * and stops at the first error, so r.options is complete only when r.ok(). The SceneCatalog passed
 * in decides which scenes are accepted, and the same catalogue feeds the error text and Usage,
 * which keeps the three in step. A new option needs a branch in Parse and a line in Usage.
 */
#include "engine/app/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>

namespace Engine {

namespace {
// Numbers on the command line are plain decimal digits: no sign, no spaces, no hex, no exponent.
bool IsDigits(const std::string& text) {
    // The empty test is needed because all_of is true for an empty string. Comparing characters
    // directly also avoids std::isdigit, which is undefined for negative char values.
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Accepts lo to hi, both included, and leaves out alone on failure.
bool ParseInt(const std::string& text, long long lo, long long hi, long long& out) {
    // Eighteen digits always fit a long long, whose maximum has nineteen, so stoll cannot throw
    // here. Leading zeros count towards the eighteen.
    if (!IsDigits(text) || text.size() > 18) return false;
    const long long v = std::stoll(text);
    if (v < lo || v > hi) return false;
    out = v;
    return true;
}

// Covers the full 64-bit range, which the digit limit of ParseInt would cut short.
bool ParseUnsigned64(const std::string& text, uint64_t& out) {
    if (!IsDigits(text)) return false;
    // strtoull sets errno on overflow but does not clear it on success, so an old value would look
    // like a failure. 18446744073709551615 passes and the next number up is refused.
    errno = 0;
    const unsigned long long v = std::strtoull(text.c_str(), nullptr, 10);
    if (errno != 0) return false;
    out = v;
    return true;
}

// "2", "2.5", "0.25": digits with at most one decimal point between digits.
bool ParsePositiveSeconds(const std::string& text, double& out) {
    // Splits at the first point and wants digits on both sides: ".5" and "5." have an empty side,
    // and "1.2.3" leaves "2.3", which is not all digits.
    const size_t dot = text.find('.');
    const bool plain =
        dot == std::string::npos ? IsDigits(text) : IsDigits(text.substr(0, dot)) && IsDigits(text.substr(dot + 1));
    if (!plain) return false;
    const double v = std::strtod(text.c_str(), nullptr);
    // A very long run of digits becomes infinity in strtod, and "0.0" passes the digit check, so
    // both are refused here.
    if (!std::isfinite(v) || v <= 0) return false;
    out = v;
    return true;
}

// Ranges 0-0 "menu" and 1-9 "levels" give "0 menu, 1-9 levels"; a range of one scene is shown as a
// single number.
std::string ListRanges(const std::vector<SceneRange>& scenes) {
    std::string list;
    for (const SceneRange& r : scenes) {
        if (!list.empty()) list += ", ";
        list += std::to_string(r.first);
        if (r.last != r.first) list += "-" + std::to_string(r.last);
        list += " " + r.what;
    }
    return list;
}

// "gallery, arena, combat", or with what each shows: "gallery (shapes and widgets), arena".
std::string ListNames(const std::vector<NamedScene>& named, bool withWhat) {
    std::string list;
    for (const NamedScene& n : named) {
        if (!list.empty()) list += ", ";
        list += n.name;
        if (withWhat && !n.what.empty()) list += " (" + n.what + ")";
    }
    return list;
}

// The match is exact, upper and lower case included.
bool IsNamedScene(const std::vector<NamedScene>& named, const std::string& value) {
    return std::any_of(named.begin(), named.end(), [&value](const NamedScene& n) { return n.name == value; });
}

// Names just what the catalogue offers: the ranges if there are any, else a plain build index,
// plus the named scenes if there are any.
std::string SceneError(const SceneCatalog& scenes, const std::string& value) {
    std::string error = scenes.ranges.empty() ? "--scene expects a build index (0 or more)"
                                              : "--scene expects one of the scenes " + ListRanges(scenes.ranges);
    if (!scenes.named.empty()) error += " or a developers' scene (" + ListNames(scenes.named, false) + ")";
    return error + ", got '" + value + "'";
}

// Words joined into lines of at most `width` characters, every line after the first indented.
std::string Wrap(const std::string& text, size_t width, const std::string& indent) {
    std::string out, line;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find(' ', start);
        if (end == std::string::npos) end = text.size();
        const std::string word = text.substr(start, end - start);
        // The 1 is the space before the word. With width 10, "start in" has 8 characters and
        // "scene" would make 14, so it opens a new line. A word longer than width gets a line to
        // itself uncut, and the indent is not counted.
        if (!line.empty() && line.size() + 1 + word.size() > width) {
            out += line + "\n" + indent;
            line.clear();
        }
        line += (line.empty() ? "" : " ") + word;
        start = end + 1;
    }
    return out + line;
}

bool IsKnownScene(const std::vector<SceneRange>& scenes, long long index) {
    // A catalogue without ranges sets no limits, so the index is accepted as it is.
    if (scenes.empty()) return true;
    return std::any_of(scenes.begin(), scenes.end(),
                       [index](const SceneRange& r) { return index >= r.first && index <= r.last; });
}
}  // namespace

ParsedCommandLine CommandLine::Parse(int argc, const char* const* argv, const SceneCatalog& scenes) {
    std::vector<std::string> args;
    // Skips the program name. A null entry becomes an empty string, which is then reported as an
    // unknown option.
    for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
    return Parse(args, scenes);
}

// Options are taken from left to right, so a repeated one overrides the earlier. Both lambdas
// below work on this pass's flag, value and i by reference and report through r.error, which ends
// the loop.
ParsedCommandLine CommandLine::Parse(const std::vector<std::string>& args, const SceneCatalog& scenes) {
    ParsedCommandLine r;
    AppOptions& o = r.options;
    for (size_t i = 0; i < args.size() && r.ok(); ++i) {
        std::string flag = args[i];
        std::string value;
        bool inlineValue = false;
        // --flag=value is accepted as well as --flag value.
        if (flag.rfind("--", 0) == 0) {
            // Cuts at the first '=', so "--data-dir=a=b" gives the folder "a=b".
            if (size_t eq = flag.find('='); eq != std::string::npos) {
                value = flag.substr(eq + 1);
                flag = flag.substr(0, eq);
                // Kept apart from value because "--frames=" has an inline value that is empty; it
                // must be reported, not filled from the next argument.
                inlineValue = true;
            }
        }
        // A value is never another option: "--data-dir --frames 5" lacks its folder.
        auto takeValue = [&](const char* what) -> bool {
            if (!inlineValue) {
                if (i + 1 >= args.size()) {
                    r.error = flag + " needs " + what;
                    return false;
                }
                // Moving i on here is what keeps the loop from reading the value as an option of
                // its own.
                value = args[++i];
            }
            // Checked for inline values too, so "--scene=--touch" is refused. A single dash is
            // allowed at the start of a value.
            if (value.rfind("--", 0) == 0) {
                r.error = flag + " needs " + what + ", got the option '" + value + "'";
                return false;
            }
            return true;
        };
        auto noValue = [&]() -> bool {
            // Switches refuse a value, so "--headless=0" is an error and does not quietly turn
            // headless on.
            if (inlineValue) {
                r.error = flag + " takes no value";
                return false;
            }
            return true;
        };
        long long n = 0;
        if (flag == "--help" || flag == "-h") {
            if (noValue()) o.help = true;
        } else if (flag == "--headless") {
            if (noValue()) o.headless = true;
        } else if (flag == "--touch") {
            if (noValue()) o.touch = true;
        } else if (flag == "--verbose") {
            if (noValue()) o.verbose = true;
        } else if (flag == "--autoplay") {
            if (noValue()) o.autoplay = true;
        } else if (flag == "--frames") {
            if (!takeValue("a number of frames")) break;
            // The upper limit of a billion fits an int, so the cast loses nothing.
            if (ParseInt(value, 1, 1000000000LL, n)) o.frames = static_cast<int>(n);
            else r.error = "--frames expects a whole number of frames from 1, got '" + value + "'";
        } else if (flag == "--seconds") {
            if (!takeValue("a number of seconds")) break;
            if (!ParsePositiveSeconds(value, o.seconds))
                r.error = "--seconds expects a positive number, got '" + value + "'";
        } else if (flag == "--screenshot") {
            if (!takeValue("a file name")) break;
            if (value.empty() || value.rfind("--", 0) == 0) r.error = "--screenshot needs a file name";
            else o.screenshot = value;
        } else if (flag == "--input-script" || flag == "--record") {
            if (!takeValue("a file name")) break;
            if (value.empty() || value.rfind("--", 0) == 0) r.error = flag + " needs a file name";
            else (flag == "--record" ? o.record : o.inputScript) = value;
        } else if (flag == "--scene") {
            if (!takeValue("a build index or a scene name")) break;
            // Names are tried before numbers. Each branch clears what the other sets, so after
            // "--scene 3 --scene arena" only the name is left, given that arena is in the
            // catalogue.
            if (IsNamedScene(scenes.named, value)) {
                o.sceneName = value;
                o.scene = -1;
            } else if (ParseInt(value, 0, 100000, n) && IsKnownScene(scenes.ranges, n)) {
                o.scene = static_cast<int>(n);
                o.sceneName.clear();
            } else r.error = SceneError(scenes, value);
        } else if (flag == "--seed") {
            if (!takeValue("a number")) break;
            uint64_t s = 0;
            // The seed stays unset unless given, so 0 is a seed like any other and differs from no
            // seed.
            if (ParseUnsigned64(value, s)) o.seed = s;
            else r.error = "--seed expects a whole number from 0, got '" + value + "'";
        } else if (flag == "--data-dir") {
            if (!takeValue("a folder")) break;
            if (value.empty()) r.error = "--data-dir needs a folder";
            else o.dataDir = value;
        } else if (flag == "--lang") {
            if (!takeValue("a language (en or zh)")) break;
            if (value == "en" || value == "zh") o.language = value;
            else r.error = "--lang expects en or zh, got '" + value + "'";
        } else if (flag == "--width" || flag == "--height") {
            if (!takeValue("a size in pixels")) break;
            // The bounds hold for each side by itself; giving one leaves the other at its default.
            if (!ParseInt(value, 16, 16384, n)) {
                r.error = flag + " expects pixels from 16 to 16384, got '" + value + "'";
            } else if (flag == "--width") {
                o.width = static_cast<int>(n);
            } else {
                o.height = static_cast<int>(n);
            }
        } else {
            // Quotes the argument as typed, with its "=value" part, which flag has lost by now.
            r.error = "unknown option '" + args[i] + "'";
        }
    }
    // Checked after the loop, because the two options may come in either order. An earlier error
    // is kept.
    if (r.ok() && o.headless && !o.record.empty())
        r.error =
            "--record records a window's keys and cannot be used with --headless "
            "(replay a recording with --headless --input-script FILE)";
    return r;
}

std::string CommandLine::Usage(const std::string& program, const SceneCatalog& scenes) {
    // Lines up with the column where the descriptions start: "  --scene " is 10 characters and the
    // padded N or N|NAME after it is 12. Change one and the wrapped lines no longer match.
    const std::string indent(22, ' ');
    std::string scene = "start in scene N";
    if (!scenes.ranges.empty()) scene += " (" + ListRanges(scenes.ranges) + ")";
    if (!scenes.named.empty()) scene += ", or a developers' scene: " + ListNames(scenes.named, true);
    return "usage: " + program + " [options]\n  --scene " + (scenes.named.empty() ? "N           " : "N|NAME      ") +
           Wrap(scene, 76, indent) + "\n" +
           R"(  --headless          no window, no audio; time advances 1/60 s per frame without waiting
  --frames N          stop after N frames
  --seconds S         stop after S seconds of game time (with --frames: whichever comes first)
  --screenshot FILE   render the last frame offscreen to a PNG (works headless)
  --width W --height H  screen size in pixels (default 1280 x 720; also the screenshot's)
  --seed N            seed the game's random numbers, so a run can be replayed
  --data-dir DIR      keep the player's data (save, preferences, logs) in DIR
  --lang en|zh        the language of the game's texts (stored; default: the system's)
  --touch             the phone build's touch controls (the mouse acts as a finger)
  --autoplay          a built-in player walks to the nearest bot and swings
  --input-script FILE play timed key events from FILE, headless or in a window: one
                      '<seconds> <down|up> <key>' a line (0.5 down D; keys as A, Left, Space,
                      LeftShift, Digit1, ...), # starts a comment; seconds count frames, not
                      game time: frame n starts at n/60 s and takes the events due by then
  --record FILE       write the window's key events to FILE in that format (first line a #
                      comment naming the run and its seed), to replay headless with the same
                      --seed, --scene and starting save; while recording, or playing a
                      script in a window, every frame is a fixed 1/60 s step as headless
                      (still paced in real time)
  --verbose           also print the info lines (scene loads, pads, audio device, ...);
                      without it only warnings and errors are printed
  --help              this text
Headless runs without --frames or --seconds go on until the game quits.
)";
}

}  // namespace Engine
