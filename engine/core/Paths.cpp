/*
 * Works out the asset and data folders and builds file paths under them. Both folders are settled
 * on first use and remembered, so a setter called earlier wins over the environment, and setting
 * an empty path makes the next call look again. UseScratchDataDir points the data folder at a
 * temporary one for the rest of the run.
 */
#include "engine/core/Paths.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>

namespace Engine::Paths {

namespace {
std::filesystem::path g_assetDir;
std::filesystem::path g_dataDir;

std::filesystem::path DefaultDataDir() {
    // A variable that is set but empty counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "brawlick";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "brawlick";
    return std::filesystem::current_path() / "brawlick-data";
}
}  // namespace

std::filesystem::path AssetDir() {
    if (g_assetDir.empty()) {
        if (const char* env = std::getenv("BRAWLICK_ASSETS"); env && *env) g_assetDir = env;
        else g_assetDir = BRAWLICK_ASSET_DIR;
    }
    return g_assetDir;
}

void SetAssetDir(const std::filesystem::path& dir) { g_assetDir = dir; }

std::filesystem::path DataDir() {
    if (g_dataDir.empty()) g_dataDir = DefaultDataDir();
    std::error_code ec;
    // Repeated on each call; on failure the path is still returned and nothing is thrown.
    std::filesystem::create_directories(g_dataDir, ec);
    return g_dataDir;
}

void SetDataDir(const std::filesystem::path& dir) { g_dataDir = dir; }

std::filesystem::path UseScratchDataDir(const std::string& prefix) {
    static std::filesystem::path scratch;
    if (scratch.empty()) {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        // mkdtemp writes the chosen name over the X's, so the pattern must be a modifiable string.
        if (!::mkdtemp(pattern.data())) return DataDir();
        scratch = pattern;
        // Registered after `scratch` was constructed, so at exit it runs before that static is
        // destroyed.
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(scratch, ec);
        });
    }
    SetDataDir(scratch);
    return scratch;
}

std::filesystem::path TemplateFile(const std::string& name) { return AssetDir() / "templates" / (name + ".json"); }

std::filesystem::path SceneFile(int buildIndex) {
    char buf[16];
    // Pads to three digits: 7 gives 007.json, while 1234 keeps all four.
    std::snprintf(buf, sizeof buf, "%03d.json", buildIndex);
    return AssetDir() / "scenes" / buf;
}

bool TemplateExists(const std::string& name) {
    // Names come from authored data: refuse anything that climbs out of the templates folder.
    if (name.empty() || name.find("..") != std::string::npos || name.front() == '/') return false;
    // With an error code, a failed lookup reads as false instead of throwing.
    std::error_code ec;
    return std::filesystem::is_regular_file(TemplateFile(name), ec);
}

}  // namespace Engine::Paths
