/*
 * Frequency analysis for audio samples, built on one in-place radix-2 FFT. Compute weights a
 * fixed-size window, transforms it and returns scaled magnitudes, while SpectralCentroid reduces a
 * clip of any length to one average frequency. The analysis window and its sum are calculated once
 * and reused.
 */
#include "engine/audio/Spectrum.h"

#include <cmath>
#include <numbers>

namespace Engine::Spectrum {

namespace {

bool IsPowerOfTwo(size_t n) { return n != 0 && (n & (n - 1)) == 0; }

const std::vector<float>& AnalysisWindow() {
    static const std::vector<float> window = BlackmanHarris(kWindowSize);
    return window;
}

}  // namespace

// The result is not scaled by the length. A size that is not a power of two returns false and
// leaves data untouched.
bool FFT(std::vector<std::complex<float>>& data) {
    const size_t n = data.size();
    if (!IsPowerOfTwo(n)) return false;

    // Bit-reversal permutation.
    for (size_t i = 1, j = 0; i < n; ++i) {
        // j counts in bit-reversed order by carrying from the top bit down: for n = 8, i = 3 (011)
        // pairs with j = 6 (110). Swapping only when i < j keeps a pair from being swapped back.
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(data[i], data[j]);
    }

    // Butterflies; twiddles in double so long transforms stay accurate.
    for (size_t len = 2; len <= n; len <<= 1) {
        const double angle = -2.0 * std::numbers::pi / static_cast<double>(len);
        const size_t half = len / 2;
        for (size_t k = 0; k < half; ++k) {
            const std::complex<float> w(static_cast<float>(std::cos(angle * static_cast<double>(k))),
                                        static_cast<float>(std::sin(angle * static_cast<double>(k))));
            // One twiddle factor serves every block of this length, so it is computed once per k.
            for (size_t start = 0; start < n; start += len) {
                const std::complex<float> even = data[start + k];
                const std::complex<float> odd = data[start + k + half] * w;
                data[start + k] = even + odd;
                data[start + k + half] = even - odd;
            }
        }
    }
    return true;
}

std::vector<float> BlackmanHarris(int n) {
    constexpr double a0 = 0.35875, a1 = 0.48829, a2 = 0.14128, a3 = 0.01168;
    std::vector<float> w(static_cast<size_t>(n > 0 ? n : 0));
    for (int i = 0; i < n; ++i) {
        // Dividing by n rather than n - 1 gives the periodic form of the window, suited to an FFT.
        const double x = 2.0 * std::numbers::pi * i / n;
        w[static_cast<size_t>(i)] =
            static_cast<float>(a0 - a1 * std::cos(x) + a2 * std::cos(2 * x) - a3 * std::cos(3 * x));
    }
    return w;
}

// Dividing by the window's sum undoes its attenuation: a constant input of 1 reads 1 in bin 0.
void Compute(std::span<const float> window, float out[kBins]) {
    const std::vector<float>& w = AnalysisWindow();
    static const float windowSum = [] {
        float sum = 0.0f;
        for (float v : AnalysisWindow()) sum += v;
        return sum;
    }();

    std::vector<std::complex<float>> data(kWindowSize);
    // A short input is treated as preceded by silence.
    const size_t offset = window.size() < kWindowSize ? kWindowSize - window.size() : 0;
    // A longer input keeps only its newest kWindowSize samples.
    const size_t skip = window.size() > kWindowSize ? window.size() - kWindowSize : 0;
    for (size_t i = offset; i < kWindowSize; ++i) {
        float v = window[skip + i - offset];
        // A single NaN would spread through the FFT into every bin.
        if (!std::isfinite(v)) v = 0.0f;
        data[i] = {v * w[i], 0.0f};
    }
    FFT(data);
    for (int k = 0; k < kBins; ++k) out[k] = std::abs(data[static_cast<size_t>(k)]) / windowSum;
}

float BinFrequency(int bin, int sampleRate) {
    return static_cast<float>(bin) * static_cast<float>(sampleRate) / static_cast<float>(kWindowSize);
}

// Pads with zeros to a power of two, then averages bin frequencies weighted by power: equal power
// at 100 Hz and 300 Hz gives 200 Hz. Silent or empty input returns 0.
float SpectralCentroid(std::span<const float> samples, int sampleRate) {
    size_t n = 1;
    while (n < samples.size()) n <<= 1;
    std::vector<std::complex<float>> data(n);
    for (size_t i = 0; i < samples.size(); ++i) data[i] = {samples[i], 0.0f};
    FFT(data);
    double weighted = 0.0, total = 0.0;
    // Skips bin 0, the constant offset, and the upper half, which mirrors the lower for real
    // input.
    for (size_t k = 1; k < n / 2; ++k) {
        const double power = std::norm(data[k]);
        weighted += power * static_cast<double>(k) * sampleRate / static_cast<double>(n);
        total += power;
    }
    return total > 0.0 ? static_cast<float>(weighted / total) : 0.0f;
}

}  // namespace Engine::Spectrum
