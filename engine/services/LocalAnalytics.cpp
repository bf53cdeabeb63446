/*
 * Turns analytics events, event-log entries and ad revenue records into JSON objects and appends
 * them to an AnalyticsLog. Each method builds its own object and moves it into Append under a
 * source tag and a line name; ordered_json keeps the keys in the order they are assigned. The log
 * pointer is used unchecked, so all three classes need a log from construction on.
 */
#include "engine/services/LocalAnalytics.h"

#include "engine/core/Log.h"

namespace Engine {

using OJson = nlohmann::ordered_json;

void LocalAnalytics::Activate(const AnalyticsConfig& config) {
    activated_ = true;
    OJson p;
    p["session_timeout"] = config.sessionTimeoutSeconds;
    p["first_activation_as_update"] = config.handleFirstActivationAsUpdate;
    p["location_tracking"] = config.locationTracking;
    log_->Append("analytics", "activate", std::move(p));
}

void LocalAnalytics::ReportEvent(const std::string& name, const std::optional<std::string>& jsonParams) {
    OJson params;  // null without parameters
    if (jsonParams) {
        // With exceptions turned off, malformed text gives a discarded value instead of a throw.
        // Valid JSON of another kind is turned away too: [1,2] is logged as that text, while
        // {"level":3} stays an object.
        params = OJson::parse(*jsonParams, nullptr, false);
        if (params.is_discarded() || !params.is_object()) {
            Log::Warning("Analytics: parameters of \"" + name + "\" are not a JSON object; kept as text");
            params = *jsonParams;
        }
    }
    log_->Append("analytics", name, std::move(params));
}

void LocalAnalytics::Flush() { log_->Flush(); }

void LocalEventLog::LogEvent(const std::string& name, const std::string& paramName, int64_t value) {
    OJson p;
    p[paramName] = value;
    log_->Append("event_log", name, std::move(p));
}

void LocalEventLog::LogEvent(const std::string& name, const std::vector<EventParam>& params) {
    // Starting from an explicit object makes an empty list log {} rather than null. If a name
    // occurs twice, the last value wins.
    OJson p = OJson::object();
    for (const auto& param : params) std::visit([&](const auto& v) { p[param.name] = v; }, param.value);
    log_->Append("event_log", name, std::move(p));
}

void LocalAttribution::TrackAdRevenue(const AdRevenueRecord& r) {
    OJson p;
    p["source"] = r.source;
    p["revenue"] = r.revenue;
    p["currency"] = r.currency;
    p["network"] = r.network;
    p["ad_unit"] = r.adUnit;
    p["placement"] = r.placement;
    log_->Append("attribution", "ad_revenue", std::move(p));
}

}  // namespace Engine
