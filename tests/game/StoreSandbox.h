#pragma once
// A fresh data folder per test: the shared store, the save record and the record's outside
// effects all start from nothing and are dropped again afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Code/LocalStorage.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/storage/KeyValueStore.h"

namespace TestSupport {

inline std::filesystem::path MakeTempDir(const char* prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    char* made = ::mkdtemp(pattern.data());
    EXPECT_NE(made, nullptr);
    return pattern;
}

// Collects the log lines of one type while it lives.
class LogCapture {
public:
    explicit LogCapture(Engine::LogType type = Engine::LogType::Error) {
        sub_ = Engine::Log::Messages().Subscribe([this, type](const Engine::LogMessage& m) {
            if (m.type == type) lines.push_back(m.text);
        });
    }
    ~LogCapture() { sub_.Dispose(); }
    std::vector<std::string> lines;

private:
    Engine::Subscription sub_;
};

class StoreSandbox : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = MakeTempDir("brawlick-save");
        Engine::Paths::SetDataDir(dir_);
        Restart();
        Code::Saving::Hooks() = {};
    }
    void TearDown() override {
        Code::Saving::Hooks() = {};
        Code::LocalStorage::Unload();
        Engine::KeyValueStore::ResetShared();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        Engine::Paths::SetDataDir({});  // back to the default folder, resolved on next use
    }
    // What a new process sees: the store reopened from disk and no record in memory.
    static void Restart() {
        Code::LocalStorage::Unload();
        Engine::KeyValueStore::ResetShared();
    }
    static Engine::KeyValueStore& Store() { return Engine::KeyValueStore::Shared(); }
    std::filesystem::path StoreFile() const { return dir_ / "store.json"; }

    std::filesystem::path dir_;
};

}  // namespace TestSupport
