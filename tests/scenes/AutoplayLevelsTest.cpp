// The built-in player wins every level in most seeds within three minutes of game time: a guard on
// level balance and on the whole flow (set-up, fight, finish) of the real scenes. Each level is
// its own test, so they run in parallel; the sanitizer build plays a fixed sample of them.
#include <gtest/gtest.h>

#include "Code/Data/Catalog.h"
#include "Code/Game.h"
#include "Code/Input/InputAutoplay.h"
#include "Code/Stickman.h"
#include "engine/core/Random.h"
#include "tests/support/LevelScene.h"

namespace {

class AutoplayLevels : public TestSupport::LevelScene, public ::testing::WithParamInterface<int> {
protected:
    static constexpr int kSeconds = 180;
    void SetUp() override {
        LevelScene::SetUp();
        Code::InputAutoplay::Enabled = true;
    }
    void TearDown() override {
        Code::InputAutoplay::Enabled = false;
        LevelScene::TearDown();
    }
    // Plays level `index` with `seed`; true when it was won within 180 s of game time.
    bool Won(int index, uint64_t seed) {
        Engine::Runtime::Reset();
        Engine::Random::Seed(seed);
        LoadLevelAsPlayed(index);
        if (HasFatalFailure()) return false;
        for (int frame = 0; frame < kSeconds * 60; ++frame) {
            Frame();
            const Code::Game* game = scene().Find<Code::Game>();
            if (game && game->IsFinished()) return game->Result().IsSuccess;
            if (Engine::Time::GameTime() > kSeconds) break;
        }
        return false;
    }
};

}  // namespace

TEST_P(AutoplayLevels, WinsInAtLeastThreeOfFiveSeeds) {
    const int level = GetParam();
    int wins = 0;
    for (uint64_t seed = 1; seed <= 5; ++seed) wins += Won(level, seed);
    EXPECT_GE(wins, 3) << "level " << level;
}

#ifdef BRAWLICK_SANITIZED
// Every block of ten once, the first levels and each boss of the sample included.
INSTANTIATE_TEST_SUITE_P(Levels, AutoplayLevels,
                         ::testing::Values(1, 3, 5, 10, 17, 30, 44, 58, 70, 83, 96, 100, 109, 120));
#else
INSTANTIATE_TEST_SUITE_P(Levels, AutoplayLevels, ::testing::Range(1, 121));
#endif
