#pragma once
// A program's command line: parsed into Options, or into one line saying what is wrong. The
// engine knows no scenes: the program says which build indices and named scenes `--scene`
// takes, with their help text (SceneCatalog).
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

struct AppOptions {
    bool headless = false;
    int frames = -1;         // stop after this many frames (-1: no limit)
    double seconds = -1;     // stop after this much game time (-1: no limit)
    std::string screenshot;  // PNG of the last frame, rendered offscreen
    int scene = -1;          // build index to start in (-1: the game's own choice)
    std::string sceneName;   // a named developer scene instead ("gallery")
    std::optional<uint64_t> seed;
    std::string dataDir;
    bool touch = false;
    bool autoplay = false;
    std::string inputScript;  // timed key events to play (engine/input/InputScript.h)
    std::string record;       // where a windowed session's key events are written
    int width = 1280, height = 720;
    std::string language;  // "en" or "zh"; empty: the stored choice, else the system's
    bool help = false;
    bool verbose = false;  // print info lines too (otherwise only warnings and errors)
};

// Build indices a program has, for checking `--scene`: first..last, and what they are ("levels").
struct SceneRange {
    int first;
    int last;
    std::string what;
};

// A scene `--scene` takes by name, and a few words on what it shows (may be empty).
struct NamedScene {
    std::string name;
    std::string what;
};

// What `--scene` accepts. Without ranges any build index from 0 is taken.
struct SceneCatalog {
    std::vector<SceneRange> ranges;
    std::vector<NamedScene> named;
};

struct ParsedCommandLine {
    AppOptions options;
    std::string error;  // empty when the command line is sound
    bool ok() const { return error.empty(); }
};

class CommandLine {
public:
    // Without the program name. A build index outside the catalog's ranges, or a name it does
    // not hold, is a usage error listing what there is.
    static ParsedCommandLine Parse(const std::vector<std::string>& args, const SceneCatalog& scenes = {});
    static ParsedCommandLine Parse(int argc, const char* const* argv,  // argv[0] is skipped
                                   const SceneCatalog& scenes = {});
    // The help text, its `--scene` lines drawn from the catalog.
    static std::string Usage(const std::string& program = "brawlick", const SceneCatalog& scenes = {});
};

}  // namespace Engine
