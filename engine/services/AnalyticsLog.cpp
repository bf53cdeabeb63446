#include "engine/services/AnalyticsLog.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/services/DateTime.h"

namespace Engine {

AnalyticsLog::AnalyticsLog(std::filesystem::path file) : file_(std::move(file)) {}

AnalyticsLog::~AnalyticsLog() { Flush(); }

std::filesystem::path AnalyticsLog::File() const {
    if (!pending_.empty() && !pendingFile_.empty()) return pendingFile_;
    return file_.empty() ? Paths::DataDir() / "analytics.jsonl" : file_;
}

void AnalyticsLog::Append(const std::string& source, const std::string& event, nlohmann::ordered_json params) {
    nlohmann::ordered_json line;
    line["event"] = event;
    line["params"] = std::move(params);
    line["time"] = DateTime::FormatRoundTrip(DateTime::UtcNow());
    line["source"] = source;
    // Events belong to the data folder they happened in, even when it changes before a flush.
    if (pending_.empty()) pendingFile_ = File();
    // Invalid UTF-8 in a name or value is replaced rather than refused: the event still counts.
    pending_.push_back(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    while (pending_.size() > kMaxPending) pending_.pop_front();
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
    // Never through a link: the log is appended where it is found, not wherever a link points.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    bool ok = fd >= 0;
    int err = ok ? 0 : errno;
    for (size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            ok = false;
            err = errno;
        } else {
            done += size_t(n);
        }
    }
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        if (!failureLogged_) {
            failureLogged_ = true;
            Log::Warning("Analytics: cannot write " + path.string() + ": " + std::strerror(err) +
                         "; events are kept for the next try");
        }
        return false;
    }
    failureLogged_ = false;
    pending_.clear();
    return true;
}

}  // namespace Engine
