#pragma once
// Remote configuration from an optional local file, <data dir>/remote_config.json: one JSON
// object of parameter -> value. Values are text, as the remote service holds them; numbers and
// booleans are taken as their JSON text ("30", "true"). A missing file is a successful fetch of
// no values; a malformed one is a failed fetch, reported by an error line naming the file.
// Every answer comes a set number of frames later through the frame scheduler.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>

#include "engine/services/RemoteConfig.h"

namespace Engine {

class LocalRemoteConfig : public IRemoteConfig {
public:
    // Empty file: <data dir>/remote_config.json, looked up at each fetch.
    explicit LocalRemoteConfig(std::filesystem::path file = {});

    void CheckDependencies(std::function<void(DependencyStatus)> done) override;
    void Fetch(double cacheLifetimeSeconds, std::function<void(TaskStatus)> done) override;
    FetchStatus LastFetchStatus() const override { return lastFetch_; }
    void Activate(std::function<void(bool)> done) override;
    std::optional<std::string> GetValue(const std::string& key) const override;

    // Test settings.
    void SetDependencyStatus(DependencyStatus s) { dependencies_ = s; }
    // Makes the next fetches end with this task status (Faulted/Canceled: nothing is read).
    void SetFetchTaskStatus(TaskStatus s) { taskStatus_ = s; }
    void SetResponseFrames(int frames) { responseFrames_ = frames < 1 ? 1 : frames; }
    std::filesystem::path File() const;
    int FetchCount() const { return fetchCount_; }

private:
    void Post(std::function<void()> f);
    // Reads the file into fetched_; false when it exists but is not a JSON object.
    bool ReadFile();

    std::filesystem::path file_;
    std::map<std::string, std::string> fetched_, active_;
    DependencyStatus dependencies_ = DependencyStatus::Available;
    TaskStatus taskStatus_ = TaskStatus::RanToCompletion;
    FetchStatus lastFetch_ = FetchStatus::Pending;
    int responseFrames_ = 1;
    int fetchCount_ = 0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Engine
