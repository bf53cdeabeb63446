#include "engine/core/Random.h"

#include <random>

namespace Engine {

namespace {

struct State {
    uint64_t s[4];
};

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void Fill(State& st, uint64_t seed) {
    uint64_t x = seed;
    for (auto& word : st.s) word = SplitMix64(x);
}

State& Generator() {
    static State state = [] {
        State st;
        std::random_device device;
        Fill(st, (uint64_t(device()) << 32) ^ device());
        return st;
    }();
    return state;
}

inline uint64_t Rotl(uint64_t v, int k) { return (v << k) | (v >> (64 - k)); }

}  // namespace

void Random::Seed(uint64_t seed) { Fill(Generator(), seed); }

uint64_t Random::NextBits() {
    uint64_t* s = Generator().s;
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

float Random::Value() {
    // 24 bits fill a float's mantissa exactly, so the result is never rounded up to 1.
    return float(NextBits() >> 40) * (1.0f / 16777216.0f);
}

float Random::Range(float minInclusive, float maxInclusive) {
    // Dividing by 2^24 - 1 rather than 2^24 makes the upper end reachable.
    const float u = float(NextBits() >> 40) / 16777215.0f;
    const float v = minInclusive + (maxInclusive - minInclusive) * u;
    // Rounding of the product must not step past the ends.
    if (minInclusive <= maxInclusive) return v < minInclusive ? minInclusive : (v > maxInclusive ? maxInclusive : v);
    return v > minInclusive ? minInclusive : (v < maxInclusive ? maxInclusive : v);
}

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = uint64_t(int64_t(maxExclusive) - int64_t(minInclusive));
    // Rejecting the top 2^64 mod span values keeps every result equally likely.
    const uint64_t excess = (UINT64_MAX % span + 1) % span;
    uint64_t bits = NextBits();
    while (excess != 0 && bits > UINT64_MAX - excess) bits = NextBits();
    return int(int64_t(minInclusive) + int64_t(bits % span));
}

}  // namespace Engine
