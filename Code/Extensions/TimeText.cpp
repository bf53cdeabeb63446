/*
 * Formats a count of seconds as text with at least two digits per part: 90061 gives "25:01:01".
 */
#include "Code/Extensions/TimeText.h"

#include <cstdio>

namespace Code {

std::string HoursMinutesSeconds(int64_t t) {
    if (t < 0) t = 0;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", static_cast<long long>(t / 3600),
                  static_cast<long long>(t % 3600 / 60), static_cast<long long>(t % 60));
    return buffer;
}

}  // namespace Code
