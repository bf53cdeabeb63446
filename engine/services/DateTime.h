#pragma once
// Wall-clock time: the current UTC instant and its text forms. The prize wheel stores its last
// spin in the round-trip form ("2024-01-31T12:34:56.1234567Z": ISO 8601, seven fractional
// digits, UTC); the daily coins store the local date and time in one fixed, culture-free form
// ("2024-01-31 13:34:56") so the text always reads back. Ticks are 100 ns, as in the round-trip
// form. Tests can pin "now".
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Engine::DateTime {

using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
using TimePoint = std::chrono::time_point<std::chrono::system_clock, Ticks>;

// The current instant (the pinned one while a test has pinned it).
TimePoint UtcNow();
void PinNowForTests(TimePoint now);
void AdvancePinnedNow(Ticks by);
void UnpinNow();

// Round-trip UTC text: yyyy-MM-ddTHH:mm:ss.fffffffZ.
std::string FormatRoundTrip(TimePoint t);
// Reads the round-trip form back: 0 to 7 fractional digits; "Z", an offset "+HH:MM"/"-HH:MM"
// (converted to UTC) or no zone (taken as UTC). Nothing when the text is not such a time.
std::optional<TimePoint> ParseRoundTrip(const std::string& text);

// Local date and time to the second: yyyy-MM-dd HH:mm:ss in the device's time zone.
std::string FormatLocal(TimePoint t);
// Reads FormatLocal's text back as an instant (local zone). Nothing when the text is not a
// valid local time of that form.
std::optional<TimePoint> ParseLocal(const std::string& text);

// Seconds between two instants (b - a), as a double.
double SecondsBetween(TimePoint a, TimePoint b);

}  // namespace Engine::DateTime
