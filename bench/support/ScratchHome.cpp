// Every benchmark runs with a throw-away data folder: whatever the game saves while it is timed
// (the record, preferences, analytics) lands in a temporary folder removed at exit, never in the
// player's own. Set before main, through the environment the data folder is resolved from.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

struct ScratchHome {
    ScratchHome() {
        std::string pattern = (std::filesystem::temp_directory_path() / "brawlick-bench-data-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        Dir() = pattern;
        ::setenv("XDG_DATA_HOME", pattern.c_str(), 1);
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(Dir(), ec);
        });
    }
    static std::filesystem::path& Dir() {
        static std::filesystem::path dir;
        return dir;
    }
};

const ScratchHome scratchHome;

}  // namespace
