#pragma once
// Analytics services as the game sees them: a primary service (events by name with an optional
// JSON object of parameters), a second service that logs events with typed parameters, and an
// attribution service that receives ad revenue. Providers live behind these interfaces so the
// game runs offline; a mobile SDK would implement the same ones.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace Engine {

// How the primary service is started. The key is an account value: providers never log it.
struct AnalyticsConfig {
    std::string apiKey;
    int sessionTimeoutSeconds = 300;
    bool handleFirstActivationAsUpdate = false;
    bool locationTracking = false;
};

class IAnalytics {
public:
    virtual ~IAnalytics() = default;
    virtual void Activate(const AnalyticsConfig& config) = 0;
    // jsonParams, when given, is one JSON object whose members are the event's parameters.
    virtual void ReportEvent(const std::string& name, const std::optional<std::string>& jsonParams = std::nullopt) = 0;
    // Sends whatever is buffered now.
    virtual void Flush() = 0;
};

// One named parameter of the second service; the order of a list is kept.
struct EventParam {
    std::string name;
    std::variant<int64_t, double, std::string> value;
};

class IEventLog {
public:
    virtual ~IEventLog() = default;
    virtual void LogEvent(const std::string& name, const std::string& paramName, int64_t value) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<EventParam>& params) = 0;
};

// Revenue of one shown ad, as the attribution service records it.
struct AdRevenueRecord {
    std::string source;  // names the mediation platform
    double revenue = 0;
    std::string currency;  // "USD"
    std::string network;
    std::string adUnit;
    std::string placement;
};

class IAdAttribution {
public:
    virtual ~IAdAttribution() = default;
    virtual void TrackAdRevenue(const AdRevenueRecord& record) = 0;
};

}  // namespace Engine
