#pragma once
// Remote configuration as the game sees it: check the provider's dependencies, fetch, activate
// the fetched values, read them by key. Answers arrive later on the main thread (through the
// frame scheduler), as a real service's continuations do.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace Engine {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailableOther
};
// How a fetch task ended, and what the service says of its last fetch.
enum class TaskStatus { RanToCompletion, Faulted, Canceled };
enum class FetchStatus { Success, Failure, Pending };

const char* DependencyStatusName(DependencyStatus s);
const char* TaskStatusName(TaskStatus s);
const char* FetchStatusName(FetchStatus s);

class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    virtual void CheckDependencies(std::function<void(DependencyStatus)> done) = 0;
    // cacheLifetimeSeconds 0: never answer from a cache.
    virtual void Fetch(double cacheLifetimeSeconds, std::function<void(TaskStatus)> done) = 0;
    virtual FetchStatus LastFetchStatus() const = 0;
    // Makes the last fetched values the ones read below; done(true) when anything changed.
    virtual void Activate(std::function<void(bool)> done) = 0;

    // Active values. A missing key reads as nothing / the default.
    virtual std::optional<std::string> GetValue(const std::string& key) const = 0;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    // Whole text an integer (surrounding blanks allowed); otherwise the default.
    int64_t GetInt(const std::string& key, int64_t defaultValue = 0) const;
    double GetDouble(const std::string& key, double defaultValue = 0) const;
    // "1", "true", "yes", "on" (any case) are true; "0", "false", "no", "off", "" false.
    bool GetBool(const std::string& key, bool defaultValue = false) const;
};

// Parsers shared by the getters and by callers that read string values.
std::optional<int64_t> ParseWholeInt(const std::string& text);
std::optional<double> ParseWholeDouble(const std::string& text);

}  // namespace Engine
