/*
 * Turns each event into one line of JSON, queues it in memory and appends the queue to a file in
 * batches. Append triggers Flush once enough lines wait, and the destructor flushes what remains.
 * The queue is emptied only after both write and close succeed, so a failure leaves it for the
 * next attempt.
 */
#include "engine/services/AnalyticsLog.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/services/DateTime.h"

namespace Engine {

AnalyticsLog::AnalyticsLog(std::filesystem::path file) : file_(std::move(file)) {}

AnalyticsLog::~AnalyticsLog() { Flush(); }

std::filesystem::path AnalyticsLog::File() const {
    return file_.empty() ? Paths::DataDir() / "analytics.jsonl" : file_;
}

void AnalyticsLog::Append(const std::string& source, const std::string& event, nlohmann::ordered_json params) {
    nlohmann::ordered_json line;
    line["event"] = event;
    line["params"] = std::move(params);
    line["time"] = DateTime::FormatRoundTrip(DateTime::UtcNow());
    line["source"] = source;
    // Invalid UTF-8 in a name or value is replaced rather than refused: the event still counts.
    pending_.push_back(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    while (pending_.size() > kMaxPending) pending_.pop_front();
    // After a failed flush the count stays at or above the threshold, so each further event tries
    // the file again.
    if (pending_.size() >= flushEvery_) Flush();
}

bool AnalyticsLog::Flush() {
    if (pending_.empty()) return true;
    std::string text;
    for (const auto& l : pending_) {
        text += l;
        text += '\n';
    }
    const std::filesystem::path path = File();
    std::FILE* f = std::fopen(path.c_str(), "ab");
    bool ok = f != nullptr;
    int err = ok ? 0 : errno;
    if (ok) {
        ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
        if (!ok) err = errno;
        // Buffered bytes may reach the disk only at close, so its failure counts too, but an
        // earlier write error keeps its own code.
        if (std::fclose(f) != 0 && ok) {
            ok = false;
            err = errno;
        }
    }
    if (!ok) {
        if (!failureLogged_) {
            failureLogged_ = true;
            Log::Warning("Analytics: cannot write " + path.string() + ": " + std::strerror(err) +
                         "; events are kept for the next try");
        }
        return false;
    }
    // A success rearms the warning, so a later outage is logged again.
    failureLogged_ = false;
    pending_.clear();
    return true;
}

}  // namespace Engine
