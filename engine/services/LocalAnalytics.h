#pragma once
// Local analytics providers: all three write to one AnalyticsLog, each line marked with its
// source ("analytics", "event_log", "attribution"). Account keys are never written.
#include <memory>

#include "engine/services/Analytics.h"
#include "engine/services/AnalyticsLog.h"

namespace Engine {

class LocalAnalytics : public IAnalytics {
public:
    explicit LocalAnalytics(std::shared_ptr<AnalyticsLog> log) : log_(std::move(log)) {}
    // Records the activation (session settings, no key) as an "activate" line.
    void Activate(const AnalyticsConfig& config) override;
    // Parameters that are not a JSON object are kept as their text under "params".
    void ReportEvent(const std::string& name, const std::optional<std::string>& jsonParams = std::nullopt) override;
    void Flush() override;

    bool IsActivated() const { return activated_; }
    const std::shared_ptr<AnalyticsLog>& LogFile() const { return log_; }

private:
    std::shared_ptr<AnalyticsLog> log_;
    bool activated_ = false;
};

class LocalEventLog : public IEventLog {
public:
    explicit LocalEventLog(std::shared_ptr<AnalyticsLog> log) : log_(std::move(log)) {}
    void LogEvent(const std::string& name, const std::string& paramName, int64_t value) override;
    void LogEvent(const std::string& name, const std::vector<EventParam>& params) override;

private:
    std::shared_ptr<AnalyticsLog> log_;
};

class LocalAttribution : public IAdAttribution {
public:
    explicit LocalAttribution(std::shared_ptr<AnalyticsLog> log) : log_(std::move(log)) {}
    // An "ad_revenue" line with the record's fields.
    void TrackAdRevenue(const AdRevenueRecord& record) override;

private:
    std::shared_ptr<AnalyticsLog> log_;
};

}  // namespace Engine
