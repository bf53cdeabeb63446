#pragma once
// Waits shown to the player as "hh:mm:ss": whole seconds, hours not wrapped at 24 (a clock set
// back shows a longer wait as it is), nothing below zero.
#include <cstdint>
#include <string>

namespace Code {

std::string HoursMinutesSeconds(int64_t seconds);

}  // namespace Code
