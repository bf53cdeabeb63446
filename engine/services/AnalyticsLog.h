#pragma once
// The local analytics record: one JSON object per line,
//   {"event": name, "params": {...} or null, "time": UTC round-trip text, "source": provider}
// appended to <data dir>/analytics.jsonl. Lines are buffered and written on Flush, every
// `flushEvery` events and when the log is destroyed. Writing never throws: a failure is logged
// once (a warning: analytics trouble is not the player's business) and the lines wait for the
// next flush, up to a cap beyond which the oldest are dropped. Lines are written to the folder
// that was the data folder when they were logged, and never through a symbolic link.
#include <cstddef>
#include <deque>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

namespace Engine {

class AnalyticsLog {
public:
    // Empty file: <data dir>/analytics.jsonl, resolved when lines are written.
    explicit AnalyticsLog(std::filesystem::path file = {});
    AnalyticsLog(const AnalyticsLog&) = delete;
    AnalyticsLog& operator=(const AnalyticsLog&) = delete;
    ~AnalyticsLog();

    void Append(const std::string& source, const std::string& event, nlohmann::ordered_json params);
    // Writes the buffered lines; false when the file could not be written (they stay buffered).
    bool Flush();

    void SetFlushEvery(size_t events) { flushEvery_ = events == 0 ? 1 : events; }
    size_t Pending() const { return pending_.size(); }
    std::filesystem::path File() const;

    static constexpr size_t kDefaultFlushEvery = 20;
    static constexpr size_t kMaxPending = 1000;

private:
    std::filesystem::path file_;
    std::filesystem::path pendingFile_;  // where the buffered lines go
    std::deque<std::string> pending_;
    size_t flushEvery_ = kDefaultFlushEvery;
    bool failureLogged_ = false;
};

}  // namespace Engine
