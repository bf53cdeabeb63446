// The seedable generator: reproducible sequences and the ranges of each draw.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/Random.h"

namespace {

using Engine::Random;

TEST(RandomTest, KnownSequenceForASeed) {
    // xoshiro256** over splitmix64 seeding: the same bits on every platform.
    Random::Seed(0);
    // The three draws continue one stream, so their order matters and nothing may draw in between.
    EXPECT_EQ(Random::NextBits(), 0x99ec5f36cb75f2b4ull);
    EXPECT_EQ(Random::NextBits(), 0xbf6e1f784956452aull);
    EXPECT_EQ(Random::NextBits(), 0x1a5f849d4933e6e0ull);
    Random::Seed(12345);
    EXPECT_EQ(Random::NextBits(), 0xbe6a36374160d49bull);
}

TEST(RandomTest, SameSeedSameDraws) {
    // Odd turns draw a float and even turns an integer, so both kinds of draw must repeat within
    // one stream. Seeding inside the lambda makes each call independent of what ran before.
    auto draw = [](uint64_t seed) {
        Random::Seed(seed);
        std::vector<float> v;
        for (int i = 0; i < 50; ++i) v.push_back(i % 2 ? Random::Value() : float(Random::Range(0, 1000)));
        return v;
    };
    EXPECT_EQ(draw(7), draw(7));
    EXPECT_NE(draw(7), draw(8));
}

TEST(RandomTest, DrawsStayInTheirRanges) {
    Random::Seed(99);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        const float v = Random::Value();
        ASSERT_GE(v, 0.f);
        ASSERT_LT(v, 1.f);
        // The float draw may return its upper bound, whereas the integer draw excludes it: -3 to 4
        // gives only -3 to 3, the seven values counted below.
        const float f = Random::Range(-2.5f, 4.f);
        ASSERT_GE(f, -2.5f);
        ASSERT_LE(f, 4.f);
        const int n = Random::Range(-3, 4);
        ASSERT_GE(n, -3);
        ASSERT_LT(n, 4);
        seen.insert(n);
    }
    EXPECT_EQ(seen.size(), 7u);  // every value of a small range turns up
}

TEST(RandomTest, DegenerateRanges) {
    Random::Seed(1);
    // An empty or reversed integer range yields lo. For the INT32_MIN pair, computing hi - 1 would
    // overflow.
    const std::vector<std::pair<int, int>> empty = {{5, 5}, {5, 2}, {INT32_MIN, INT32_MIN}};
    for (auto [lo, hi] : empty) EXPECT_EQ(Random::Range(lo, hi), lo);
    EXPECT_EQ(Random::Range(3.f, 3.f), 3.f);
    for (int i = 0; i < 100; ++i) {
        // The span here is 2^32 - 1, too large for an int.
        const int wide = Random::Range(INT32_MIN, INT32_MAX);
        EXPECT_LT(wide, INT32_MAX);
        // Reversed float bounds still give a value between the two, unlike reversed integers,
        // which give lo.
        const float reversed = Random::Range(4.f, 1.f);
        EXPECT_GE(reversed, 1.f);
        EXPECT_LE(reversed, 4.f);
    }
}

}  // namespace
