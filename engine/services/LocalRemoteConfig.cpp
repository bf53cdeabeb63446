/*
 * Serves configuration values from a local JSON file through two maps: a fetch fills fetched_, an
 * activation copies it to active_, and GetValue reads active_ alone. A fetched value therefore
 * stays invisible until Activate has answered. The three requests share Post, which delays the
 * work by responseFrames_ and drops it if the object has been destroyed meanwhile. Callers go
 * through fetch and then activation, waiting for each answer.
 */
#include "engine/services/LocalRemoteConfig.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/flow/Scheduler.h"

namespace Engine {

LocalRemoteConfig::LocalRemoteConfig(std::filesystem::path file) : file_(std::move(file)) {}

std::filesystem::path LocalRemoteConfig::File() const {
    return file_.empty() ? Paths::DataDir() / "remote_config.json" : file_;
}

// The queued work captures a raw this, so the weak token is tested first; once alive_ is gone f is
// skipped and the caller's done never runs.
void LocalRemoteConfig::Post(std::function<void()> f) {
    std::weak_ptr<bool> alive = alive_;
    Detach(Scheduler::Instance().AfterFrames(responseFrames_, [alive, f = std::move(f)] {
        if (alive.lock()) f();
    }));
}

void LocalRemoteConfig::CheckDependencies(std::function<void(DependencyStatus)> done) {
    Post([this, done = std::move(done)] {
        if (done) done(dependencies_);
    });
}

namespace {
// Parameters are single values; a document nested deeper than this is not a configuration
// (and writing such a value back out would recurse once per level).
constexpr int kMaxNesting = 32;
constexpr std::uintmax_t kMaxFileBytes = 1u << 20;

// Walks the tree with its own stack instead of recursion, so a hostile depth cannot exhaust the
// call stack. The root has depth 0: in {"a":[1]} the array is at 1 and the number at 2.
bool NestedDeeperThan(const nlohmann::json& doc, int limit) {
    std::vector<std::pair<const nlohmann::json*, int>> pending{{&doc, 0}};
    while (!pending.empty()) {
        auto [j, depth] = pending.back();
        pending.pop_back();
        if (depth > limit) return true;
        if (j->is_structured())
            for (const auto& child : *j) pending.push_back({&child, depth + 1});
    }
    return false;
}
}  // namespace

bool LocalRemoteConfig::ReadFile() {
    // Cleared before any early return, so a failed read leaves no values from an earlier fetch
    // behind.
    fetched_.clear();
    const std::filesystem::path path = File();
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        // The file is optional: without it the game keeps its own values.
        Log::Info("Remote configuration: no " + path.filename().string() + "; the built-in values are used");
        return true;
    }
    // On an error file_size returns the largest uintmax_t, which would pass for an oversized file;
    // the !ec test, evaluated second, lets the open below report the problem instead.
    if (std::filesystem::file_size(path, ec) > kMaxFileBytes && !ec) {
        Log::Error("Remote configuration: " + path.string() + " is larger than " + std::to_string(kMaxFileBytes) +
                   " bytes; no values are used");
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    if (!in.good() && !in.eof()) {
        Log::Error("Remote configuration: cannot read " + path.string() + "; no values are used");
        return false;
    }
    // The false argument turns exceptions off: bad text, including an empty file, gives a
    // discarded value.
    nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
    if (doc.is_discarded() || !doc.is_object() || NestedDeeperThan(doc, kMaxNesting)) {
        Log::Error("Remote configuration: " + path.string() +
                   " is not a JSON object of parameter values; no values are used");
        return false;
    }
    for (auto& [key, value] : doc.items()) {
        if (value.is_string()) fetched_[key] = value.get<std::string>();
        else if (value.is_null()) fetched_[key] = "";
        else fetched_[key] = value.dump();
    }
    return true;
}

void LocalRemoteConfig::Fetch(double /*cacheLifetimeSeconds: nothing is cached here*/,
                              std::function<void(TaskStatus)> done) {
    ++fetchCount_;
    lastFetch_ = FetchStatus::Pending;
    Post([this, done = std::move(done)] {
        const TaskStatus status = taskStatus_;
        // done receives the task status, not the outcome of the read: a malformed file still
        // reports RanToCompletion, and only LastFetchStatus shows the Failure.
        if (status == TaskStatus::RanToCompletion)
            lastFetch_ = ReadFile() ? FetchStatus::Success : FetchStatus::Failure;
        else lastFetch_ = FetchStatus::Failure;
        if (done) done(status);
    });
}

void LocalRemoteConfig::Activate(std::function<void(bool)> done) {
    Post([this, done = std::move(done)] {
        bool changed = false;
        // After a failed or pending fetch the active values stay as they were and done gets false.
        if (lastFetch_ == FetchStatus::Success) {
            // Compared before the copy, since afterwards the maps are equal.
            changed = active_ != fetched_;
            active_ = fetched_;
        }
        if (done) done(changed);
    });
}

std::optional<std::string> LocalRemoteConfig::GetValue(const std::string& key) const {
    auto it = active_.find(key);
    if (it == active_.end()) return std::nullopt;
    return it->second;
}

}  // namespace Engine
