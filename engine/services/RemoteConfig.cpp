/*
 * Turns configuration text into typed values, and status enums into names. The getters are built
 * on the virtual GetValue, so a provider has to supply only text, and they return the caller's
 * default when the key is missing or the text is not understood. The number parsers trim
 * surrounding blanks, insist that the whole text is used, and report failure as an empty optional,
 * which keeps a bad value apart from a real zero.
 */
#include "engine/services/RemoteConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace Engine {

const char* DependencyStatusName(DependencyStatus s) {
    switch (s) {
        case DependencyStatus::Available: return "Available";
        case DependencyStatus::UnavailableDisabled: return "UnavailableDisabled";
        case DependencyStatus::UnavailableInvalid: return "UnavailableInvalid";
        case DependencyStatus::UnavailableMissing: return "UnavailableMissing";
        case DependencyStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "?";
}

const char* TaskStatusName(TaskStatus s) {
    switch (s) {
        case TaskStatus::RanToCompletion: return "RanToCompletion";
        case TaskStatus::Faulted: return "Faulted";
        case TaskStatus::Canceled: return "Canceled";
    }
    return "?";
}

const char* FetchStatusName(FetchStatus s) {
    switch (s) {
        case FetchStatus::Success: return "Success";
        case FetchStatus::Failure: return "Failure";
        case FetchStatus::Pending: return "Pending";
    }
    return "?";
}

namespace {
// The casts are needed because isspace is undefined for negative char values. Text made up of
// blanks gives an empty string.
std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}
}  // namespace

std::optional<int64_t> ParseWholeInt(const std::string& text) {
    std::string t = Trim(text);
    // from_chars does not accept a plus sign, so one is removed first: "+5" gives 5, and a lone
    // "+" gives nothing.
    if (!t.empty() && t[0] == '+') t.erase(0, 1);
    if (t.empty()) return std::nullopt;
    int64_t v = 0;
    auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
    // A number outside the int64_t range sets ec, and "30.5" stops at the dot before the end; both
    // give nothing rather than a partial value.
    if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    return v;
}

std::optional<double> ParseWholeDouble(const std::string& text) {
    std::string t = Trim(text);
    if (t.empty()) return std::nullopt;
    char* end = nullptr;
    double v = std::strtod(t.c_str(), &end);
    // strtod stops at the first character it cannot use, so "1.5x" ends early and is refused,
    // while "1e3" is used up and gives 1000. The decimal point it expects follows the C locale.
    if (end != t.c_str() + t.size()) return std::nullopt;
    return v;
}

std::string IRemoteConfig::GetString(const std::string& key, const std::string& defaultValue) const {
    auto v = GetValue(key);
    return v ? *v : defaultValue;
}

int64_t IRemoteConfig::GetInt(const std::string& key, int64_t defaultValue) const {
    auto v = GetValue(key);
    if (!v) return defaultValue;
    auto n = ParseWholeInt(*v);
    return n ? *n : defaultValue;
}

double IRemoteConfig::GetDouble(const std::string& key, double defaultValue) const {
    auto v = GetValue(key);
    if (!v) return defaultValue;
    auto n = ParseWholeDouble(*v);
    return n ? *n : defaultValue;
}

bool IRemoteConfig::GetBool(const std::string& key, bool defaultValue) const {
    auto v = GetValue(key);
    if (!v) return defaultValue;
    std::string t = Trim(*v);
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (t == "1" || t == "true" || t == "yes" || t == "on") return true;
    // A key that is present but empty reads as false even if the default is true; the default is
    // left for missing keys and other words, such as "maybe".
    if (t.empty() || t == "0" || t == "false" || t == "no" || t == "off") return false;
    return defaultValue;
}

}  // namespace Engine
