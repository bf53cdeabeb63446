/*
 * Checks the spectrum code on its own, without sources or a device, by feeding it signals whose
 * answer is known in advance. The transform is compared with a direct sum, the window with its
 * coefficients, and the finished bins with sines placed on, between and near the ends of the bins.
 * Sine makes the input, SpectrumOf turns it into bins and PeakBin finds the strongest one. Nothing
 * is shared between tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <numbers>
#include <vector>

#include "engine/audio/Spectrum.h"

namespace {

using Engine::Spectrum::kBins;
using Engine::Spectrum::kWindowSize;

constexpr int kRate = 44100;

// The default phase keeps the sine from starting at zero, so the results do not lean on a signal
// that is lined up with the start of the window.
std::vector<float> Sine(double freq, double amplitude, int count, double phase = 0.3) {
    std::vector<float> out(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i)
        out[static_cast<size_t>(i)] =
            static_cast<float>(amplitude * std::sin(2.0 * std::numbers::pi * freq * i / kRate + phase));
    return out;
}

std::vector<float> SpectrumOf(const std::vector<float>& window) {
    std::vector<float> out(kBins);
    Engine::Spectrum::Compute(window, out.data());
    return out;
}

// On a tie the lowest bin wins, because max_element returns the first of equal values.
int PeakBin(const std::vector<float>& bins) {
    return static_cast<int>(std::max_element(bins.begin(), bins.end()) - bins.begin());
}

TEST(SpectrumTest, FftMatchesDirectDft) {
    for (size_t n : {1u, 2u, 4u, 8u, 64u, 256u}) {
        std::vector<std::complex<float>> data(n);
        // A fixed seed gives the same input on every run. The generator relies on unsigned
        // arithmetic wrapping around.
        uint32_t seed = 12345;
        for (auto& v : data) {
            seed = seed * 1664525u + 1013904223u;
            // Dropping 8 bits leaves 24, which a float holds exactly; dividing by 2 to the 24th
            // and subtracting 0.5 gives values from -0.5 up to just below 0.5.
            const float re = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
            seed = seed * 1664525u + 1013904223u;
            const float im = static_cast<float>(seed >> 8) / 16777216.0f - 0.5f;
            v = {re, im};
        }
        // The transform overwrites its argument, so the input is kept for the direct sum.
        const auto input = data;
        ASSERT_TRUE(Engine::Spectrum::FFT(data));
        for (size_t k = 0; k < n; ++k) {
            std::complex<double> expected = 0.0;
            for (size_t t = 0; t < n; ++t) {
                const double angle = -2.0 * std::numbers::pi * static_cast<double>(k * t) / static_cast<double>(n);
                // This fixes the convention as well as the values: a negative exponent and no
                // division by n. The sum is done in double so that its own rounding stays far
                // below the tolerance.
                expected += std::complex<double>(input[t]) * std::polar(1.0, angle);
            }
            EXPECT_NEAR(data[k].real(), expected.real(), 1e-4) << "n=" << n << " k=" << k;
            EXPECT_NEAR(data[k].imag(), expected.imag(), 1e-4) << "n=" << n << " k=" << k;
        }
    }
}

TEST(SpectrumTest, FftRejectsSizesThatAreNotPowersOfTwo) {
    for (size_t n : {0u, 3u, 6u, 100u}) {
        std::vector<std::complex<float>> data(n, {1.0f, 2.0f});
        const auto before = data;
        EXPECT_FALSE(Engine::Spectrum::FFT(data)) << n;
        // A refused array must come back untouched. Size 0 counts as refused too, though there the
        // comparison has nothing to look at.
        EXPECT_EQ(data, before) << n;
    }
}

TEST(SpectrumTest, BlackmanHarrisWindowShape) {
    const auto w = Engine::Spectrum::BlackmanHarris(kWindowSize);
    ASSERT_EQ(w.size(), static_cast<size_t>(kWindowSize));
    // The four coefficients with alternating signs add up to 0.00006.
    EXPECT_NEAR(w[0], 0.35875 - 0.48829 + 0.14128 - 0.01168, 1e-6);  // nearly zero at the edge
    EXPECT_NEAR(w[kWindowSize / 2], 1.0, 1e-6);                      // one at the centre
    // The mirror of i is size - i, not size - 1 - i: the window is periodic, and entry 0 has no
    // partner, which is why the loop starts at 1.
    for (int i = 1; i < kWindowSize; ++i) EXPECT_NEAR(w[i], w[kWindowSize - i], 1e-6) << i;
}

TEST(SpectrumTest, BinFrequencies) {
    EXPECT_FLOAT_EQ(Engine::Spectrum::BinFrequency(0, kRate), 0.0f);
    // One bin is 44100 / 128 = 344.53 Hz wide, and 63 of them make 21705.5 Hz.
    EXPECT_NEAR(Engine::Spectrum::BinFrequency(1, kRate), 344.53f, 0.01f);
    EXPECT_NEAR(Engine::Spectrum::BinFrequency(63, kRate), 21705.5f, 0.1f);
}

TEST(SpectrumTest, SineLandsInItsBinWithAboutHalfItsAmplitude) {
    for (int bin : {4, 5, 10, 20, 40, 59}) {
        for (double amplitude : {1.0, 0.25}) {
            const auto bins = SpectrumOf(Sine(Engine::Spectrum::BinFrequency(bin, kRate), amplitude, kWindowSize));
            EXPECT_EQ(PeakBin(bins), bin) << bin;
            // A real sine splits evenly between a positive and a negative frequency, and only the
            // positive half is read, hence 0.5. The tolerance scales with the amplitude so that
            // the quiet case is held to the same relative accuracy.
            EXPECT_NEAR(bins[static_cast<size_t>(bin)], 0.5 * amplitude, 0.01 * amplitude) << bin;
        }
    }
    // Near either end the mirror image overlaps the main lobe; the peak still lands right.
    for (int bin : {1, 2, 62, 63}) {
        const auto bins = SpectrumOf(Sine(Engine::Spectrum::BinFrequency(bin, kRate), 1.0, kWindowSize));
        EXPECT_EQ(PeakBin(bins), bin) << bin;
        EXPECT_GT(bins[static_cast<size_t>(bin)], 0.3f) << bin;
        EXPECT_LT(bins[static_cast<size_t>(bin)], 0.7f) << bin;
    }
}

TEST(SpectrumTest, SineBetweenBinsPeaksAtANeighbour) {
    for (double bin : {3.5, 12.5, 30.25}) {
        const auto bins = SpectrumOf(Sine(bin * kRate / kWindowSize, 1.0, kWindowSize));
        const int peak = PeakBin(bins);
        // At 3.5 either 3 or 4 is accepted, each 0.5 away; at 30.25 only 30 is close enough.
        EXPECT_LE(std::abs(peak - bin), 0.5) << bin;
        // Scalloping loss of the window stays small.
        EXPECT_GT(bins[static_cast<size_t>(peak)], 0.4f) << bin;
    }
}

TEST(SpectrumTest, LeakageStaysInsideTheMainLobe) {
    // A bin-centred sine spreads only to its neighbours, by the window's own coefficients.
    const int bin = 20;
    const auto bins = SpectrumOf(Sine(Engine::Spectrum::BinFrequency(bin, kRate), 1.0, kWindowSize));
    const float peak = bins[bin];
    // Each cosine term of the window puts half its coefficient on either side: 0.48829 / 2 /
    // 0.35875 is about 0.68 one bin away, and 0.14128 gives about 0.20 two bins away. The last
    // term, 0.01168, gives about 0.016 at three bins, under the 0.02 allowed below.
    EXPECT_NEAR(bins[bin + 1] / peak, 0.48829 / 2 / 0.35875, 0.01);
    EXPECT_NEAR(bins[bin + 2] / peak, 0.14128 / 2 / 0.35875, 0.01);
    EXPECT_NEAR(bins[bin - 2] / peak, 0.14128 / 2 / 0.35875, 0.01);
    EXPECT_LT(bins[bin + 3] / peak, 0.02);
    for (int k = 0; k < kBins; ++k) {
        // The window has no further terms, so from four bins away only rounding is left.
        if (std::abs(k - bin) >= 4) {
            EXPECT_LT(bins[static_cast<size_t>(k)], 1e-3f * peak) << k;
        }
    }

    // Off-centre, the side lobes beyond the main lobe are still far below 1% of the peak.
    const auto off = SpectrumOf(Sine(20.5 * kRate / kWindowSize, 1.0, kWindowSize));
    const float offPeak = *std::max_element(off.begin(), off.end());
    for (int k = 0; k < kBins; ++k) {
        // With the sine at 20.5 this tests bins up to 15 and from 26 on; those between belong to
        // the main lobe.
        if (std::abs(k - 20.5) >= 5.0) {
            EXPECT_LT(off[static_cast<size_t>(k)], 1e-3f * offPeak) << k;
        }
    }
}

TEST(SpectrumTest, ConstantSignalReadsInBinZero) {
    const auto bins = SpectrumOf(std::vector<float>(kWindowSize, 1.0f));
    // A constant has no mirrored half, so it reads its full value, not half of it. Bins 1 to 3 are
    // left unchecked because the window spreads some of it there.
    EXPECT_NEAR(bins[0], 1.0f, 1e-4f);
    for (int k = 4; k < kBins; ++k) EXPECT_LT(bins[static_cast<size_t>(k)], 1e-4f) << k;
}

TEST(SpectrumTest, SilenceAndGarbageReadZero) {
    for (float v : SpectrumOf(std::vector<float>(kWindowSize, 0.0f))) EXPECT_EQ(v, 0.0f);
    std::vector<float> bad(kWindowSize, std::nanf(""));
    bad[5] = std::numeric_limits<float>::infinity();
    // One bad sample reaches every bin through the transform, so the result as a whole has to read
    // zero, not NaN.
    for (float v : SpectrumOf(bad)) EXPECT_EQ(v, 0.0f);
}

TEST(SpectrumTest, ShortInputIsPaddedWithEarlierSilence) {
    // Only the newest half of the window holds a sine: still found in its bin, at lower level.
    const auto bins = SpectrumOf(Sine(Engine::Spectrum::BinFrequency(16, kRate), 1.0, kWindowSize / 2));
    EXPECT_EQ(PeakBin(bins), 16);
    // The newest half carries half of the window's weight, so the expected level is around 0.25,
    // well inside these bounds.
    EXPECT_GT(bins[16], 0.1f);
    EXPECT_LT(bins[16], 0.45f);
}

TEST(SpectrumTest, SpectralCentroid) {
    EXPECT_NEAR(Engine::Spectrum::SpectralCentroid(Sine(1000.0, 0.5, 8192), kRate), 1000.0f, 15.0f);
    auto mix = Sine(500.0, 0.5, 8192);
    const auto high = Sine(2000.0, 0.5, 8192);
    for (size_t i = 0; i < mix.size(); ++i) mix[i] += high[i];
    // Two equally strong sines balance at their midpoint, (500 + 2000) / 2 = 1250.
    EXPECT_NEAR(Engine::Spectrum::SpectralCentroid(mix, kRate), 1250.0f, 25.0f);
    // Silence has no weight to divide by, and the answer is 0, not NaN.
    EXPECT_EQ(Engine::Spectrum::SpectralCentroid(std::vector<float>(1000, 0.0f), kRate), 0.0f);
}

}  // namespace
