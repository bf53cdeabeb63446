// A process killed at any moment while it saves never leaves a store that fails to load nor
// loses progress it had written: a child saves with ever more coins and is killed (SIGKILL) at
// random points, over and over; after each kill the store must parse as it is, with the record
// at least as far as any record seen before.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "Code/LocalStorage.h"
#include "Code/Saving.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/game/StoreSandbox.h"

namespace {

using Code::LocalStorage;
using Code::Saving;

class SaveCrashTest : public TestSupport::StoreSandbox {};

// The child: from what the store holds now, add coins and a level and save, forever. Every
// other save dawdles between the finished temporary file and its rename, the worst moment.
[[noreturn]] void SaveForever(unsigned seed) {
    Engine::Log::SetQuiet(true);
    std::minstd_rand rng(seed);
    Engine::KeyValueStore::SetCrashPointForTests([&rng] {
        if (rng() % 2) std::this_thread::sleep_for(std::chrono::microseconds(rng() % 300));
    });
    LocalStorage::Unload();
    Engine::KeyValueStore::ResetShared();
    Saving& save = LocalStorage::GetSave();
    for (;;) {
        save.AddCoins(100, false);  // 100 or more is written at once
        if (save.Skulls % 1000 == 0) save.IncreaseLevel();
    }
}

TEST_F(SaveCrashTest, KilledAtRandomPointsTheStoreAlwaysLoadsAndProgressNeverGoesBack) {
#ifdef BRAWLICK_SANITIZED
    constexpr int kKills = 50;  // each fork of a sanitized process costs tens of milliseconds
#else
    constexpr int kKills = 200;
#endif
    std::mt19937 rng(20270101);
    std::uniform_int_distribution<int> delayMicros(0, 4000);
    int lastCoins = 0, lastUserLevel = 1;
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(unsigned(rng()));
        std::this_thread::sleep_for(std::chrono::microseconds(200 + delayMicros(rng)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child ended on its own";

        // What the next start finds, read as it is on disk.
        TestSupport::LogCapture errors;
        Engine::KeyValueStore store(StoreFile());
        EXPECT_TRUE(errors.lines.empty()) << errors.lines.front();
        EXPECT_TRUE(store.SetAsideFile().empty());
        const std::string text = store.GetString(LocalStorage::Key, "");
        if (text.empty()) {
            EXPECT_EQ(lastCoins, 0) << "a record once written never disappears";
            continue;
        }
        Saving record;
        std::string error;
        ASSERT_TRUE(record.FromJson(text, error)) << error;
        EXPECT_GE(record.Skulls, lastCoins);
        EXPECT_GE(record.UserLevel, lastUserLevel);
        lastCoins = record.Skulls;
        lastUserLevel = record.UserLevel;
        if (HasFailure()) return;
    }
    EXPECT_GT(lastCoins, 0) << "the children did save";
}

}  // namespace
