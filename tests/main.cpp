// Test entry point: quiet logs unless BRAWLICK_TEST_LOG is set, no window or audio device, and a
// throw-away home: whatever a test (or a game binary it runs) writes by default lands in a
// temporary folder removed at the end, never in the player's own data folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Log.h"

namespace {

class TemporaryHome : public ::testing::Environment {
public:
    // In SetUp, not on construction: listing the tests runs no environment and leaves nothing.
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "brawlick-tests-home-XXXXXX").string();
        if (::mkdtemp(pattern.data())) dir_ = pattern;
        if (dir_.empty()) return;
        setenv("HOME", dir_.c_str(), 1);
        setenv("XDG_DATA_HOME", (dir_ / ".local" / "share").c_str(), 1);
        setenv("BRAWLICK_TEST_HOME", dir_.c_str(), 1);
    }
    void TearDown() override {
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }

private:
    std::filesystem::path dir_;
};

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    if (!std::getenv("BRAWLICK_TEST_LOG")) Engine::Log::SetQuiet(true);
    ::testing::InitGoogleTest(&argc, argv);
    // Set up before any test: the environment is read when a data folder is first resolved.
    ::testing::AddGlobalTestEnvironment(new TemporaryHome);
    return RUN_ALL_TESTS();
}
