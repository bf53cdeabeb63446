#pragma once
// The one seedable generator behind all game randomness, so a run can be replayed with --seed.
// xoshiro256** seeded through splitmix64: the same seed gives the same draws on every platform.
#include <cstdint>

namespace Engine {

class Random {
public:
    // Restarts the sequence. Until the first call the generator starts from a random seed.
    static void Seed(uint64_t seed);
    // Uniform in [0, 1).
    static float Value();
    // Uniform in [minInclusive, maxInclusive]; both ends can be drawn.
    static float Range(float minInclusive, float maxInclusive);
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // Raw 64 random bits (the other draws are built on these).
    static uint64_t NextBits();
};

}  // namespace Engine
