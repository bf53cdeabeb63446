/*
 * Converts between 100 ns instants and two text forms, UTC round-trip and local time to the
 * second. Both parsers check the fixed layout first, then the calendar, and only then build an
 * instant. They return nothing on bad text instead of throwing. UtcNow reads a pinned value when
 * one is set, which the test functions share through one static.
 */
#include "engine/services/DateTime.h"

#include <cstdio>
#include <ctime>

namespace Engine::DateTime {

using namespace std::chrono;

namespace {

std::optional<TimePoint>& Pinned() {
    static std::optional<TimePoint> pinned;
    return pinned;
}

// Checks its own bounds and leaves `out` untouched on failure. Signs and spaces are refused, since
// only the characters 0 to 9 pass.
bool Digits(const std::string& s, size_t pos, size_t count, int& out) {
    if (pos + count > s.size()) return false;
    int v = 0;
    for (size_t i = pos; i < pos + count; ++i) {
        if (s[i] < '0' || s[i] > '9') return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}

// Date and time-of-day fields checked against the calendar; the civil day as days since 1970.
bool CivilDay(int y, int mo, int d, int h, int mi, int sec, sys_days& day) {
    if (h > 23 || mi > 59 || sec > 59) return false;
    year_month_day ymd{year{y}, month{unsigned(mo)}, std::chrono::day{unsigned(d)}};
    // Catches days the month does not have: 2023-02-29 fails while 2024-02-29 passes.
    if (!ymd.ok()) return false;
    day = sys_days{ymd};
    return true;
}

}  // namespace

TimePoint UtcNow() {
    if (Pinned()) return *Pinned();
    return time_point_cast<Ticks>(system_clock::now());
}

void PinNowForTests(TimePoint now) { Pinned() = now; }
// Does nothing while the real clock is in use.
void AdvancePinnedNow(Ticks by) {
    if (Pinned()) *Pinned() += by;
}
void UnpinNow() { Pinned().reset(); }

std::string FormatRoundTrip(TimePoint t) {
    // Floor rounds towards the past, so the rest of the day is never negative. One tick before
    // 1970 becomes 1969-12-31 with 23:59:59.9999999 left over.
    const sys_days day = floor<days>(t);
    const year_month_day ymd{day};
    const Ticks rest = t - day;
    const int64_t ticks = rest.count();
    const int64_t secOfDay = ticks / 10'000'000;
    const int64_t frac = ticks % 10'000'000;
    char buf[48];
    std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02d:%02d:%02d.%07lldZ", int(ymd.year()), unsigned(ymd.month()),
                  unsigned(ymd.day()), int(secOfDay / 3600), int(secOfDay / 60 % 60), int(secOfDay % 60),
                  static_cast<long long>(frac));
    return buf;
}

std::optional<TimePoint> ParseRoundTrip(const std::string& s) {
    int y, mo, d, h, mi, sec;
    // The length test must come before the first direct index. It guarantees 19 characters, enough
    // for everything up to the seconds.
    if (!Digits(s, 0, 4, y) || s.size() < 19 || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
        !Digits(s, 8, 2, d) || s[10] != 'T' || !Digits(s, 11, 2, h) || s[13] != ':' || !Digits(s, 14, 2, mi) ||
        s[16] != ':' || !Digits(s, 17, 2, sec))
        return std::nullopt;
    size_t pos = 19;
    int64_t frac = 0;
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        int count = 0;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            // More than seven digits would be finer than a tick, so such text is refused rather
            // than rounded.
            if (++count > 7) return std::nullopt;
            frac = frac * 10 + (s[pos] - '0');
            ++pos;
        }
        if (count == 0) return std::nullopt;
        // Scales a short fraction to ticks: ".25" reads as 25 and five multiplications make it
        // 2,500,000, a quarter of a second.
        for (int i = count; i < 7; ++i) frac *= 10;
    }
    int64_t offsetMinutes = 0;
    if (pos < s.size()) {
        if (s[pos] == 'Z' && pos + 1 == s.size()) {
            ++pos;
        } else if ((s[pos] == '+' || s[pos] == '-') && pos + 6 == s.size() && s[pos + 3] == ':') {
            int oh, om;
            if (!Digits(s, pos + 1, 2, oh) || !Digits(s, pos + 4, 2, om) || oh > 14 || om > 59) return std::nullopt;
            offsetMinutes = (s[pos] == '+' ? 1 : -1) * (oh * 60 + om);
            pos += 6;
        } else {
            return std::nullopt;
        }
    }
    sys_days day;
    if (!CivilDay(y, mo, d, h, mi, sec, day)) return std::nullopt;
    TimePoint t = time_point_cast<Ticks>(day) + hours{h} + minutes{mi} + seconds{sec} + Ticks{frac};
    // The text holds local time at its offset, so the offset is subtracted: 12:00+02:00 gives 120
    // minutes and becomes 10:00 UTC.
    return t - minutes{offsetMinutes};
}

std::string FormatLocal(TimePoint t) {
    // Floor keeps instants before 1970 in the right second: half a second before the epoch is
    // second -1, not 0.
    const std::time_t secs = std::time_t(floor<seconds>(t).time_since_epoch().count());
    std::tm tm{};
    localtime_r(&secs, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

std::optional<TimePoint> ParseLocal(const std::string& s) {
    int y, mo, d, h, mi, sec;
    if (s.size() != 19 || !Digits(s, 0, 4, y) || s[4] != '-' || !Digits(s, 5, 2, mo) || s[7] != '-' ||
        !Digits(s, 8, 2, d) || s[10] != ' ' || !Digits(s, 11, 2, h) || s[13] != ':' || !Digits(s, 14, 2, mi) ||
        s[16] != ':' || !Digits(s, 17, 2, sec))
        return std::nullopt;
    sys_days day;
    if (!CivilDay(y, mo, d, h, mi, sec, day)) return std::nullopt;
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = sec;
    tm.tm_isdst = -1;  // let the zone decide whether summer time applies
    const std::time_t secs = std::mktime(&tm);
    // mktime returns -1 on failure, but -1 is also the real second before the epoch, which falls
    // in 1969 or 1970 depending on the zone. Those years are therefore let through.
    if (secs == std::time_t(-1) && !(y == 1969 || y == 1970)) return std::nullopt;
    return TimePoint{time_point_cast<Ticks>(sys_seconds{seconds{secs}})};
}

double SecondsBetween(TimePoint a, TimePoint b) { return duration<double>(b - a).count(); }

}  // namespace Engine::DateTime
