#pragma once
// Building blocks of the game's synthesised sounds: seeded noise, a state-variable filter,
// band-limited oscillators, envelopes and the finishing pass every effect goes through.
// Everything is deterministic, so a recipe renders the same samples on every run.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace Code::Sounds {

inline constexpr int kSampleRate = 44100;

namespace Kit {

using Buffer = std::vector<float>;
constexpr double kRate = kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

inline size_t Samples(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }
inline double Time(size_t i) { return static_cast<double>(i) / kRate; }
inline double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// xorshift64* noise: cheap, deterministic per seed.
class Rng {
public:
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    double Range(double lo, double hi) { return lo + (hi - lo) * Uniform(); }
    float White() { return static_cast<float>(Uniform() * 2.0 - 1.0); }

private:
    uint64_t state_;
};

// Topology-preserving state-variable filter; stays stable while its cutoff moves every sample.
class Svf {
public:
    struct Out {
        float low, band, high;
    };
    Out Process(float x, double cutoff, double q) {
        cutoff = std::clamp(cutoff, 10.0, 0.45 * kRate);
        if (cutoff != cutoff_ || q != q_) {  // coefficients only when the filter moves
            cutoff_ = cutoff;
            q_ = q;
            g_ = std::tan(std::numbers::pi * cutoff / kRate);
            k_ = 1.0 / q;
        }
        const double g = g_;
        const double a1 = 1.0 / (1.0 + g * (g + k_));
        const double a2 = g * a1;
        const double a3 = g * a2;
        const double v3 = x - ic2_;
        const double v1 = a1 * ic1_ + a2 * v3;
        const double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - k_ * v1 - v2)};
    }
    float Low(float x, double cutoff, double q = 0.707) { return Process(x, cutoff, q).low; }
    float High(float x, double cutoff, double q = 0.707) { return Process(x, cutoff, q).high; }
    // Band-pass with unity gain at the centre frequency.
    float Band(float x, double centre, double q) {
        const float band = Process(x, centre, q).band;
        return static_cast<float>(band * k_);
    }

private:
    double ic1_ = 0.0, ic2_ = 0.0, k_ = 1.0, g_ = 0.0, cutoff_ = -1.0, q_ = -1.0;
};

inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// Phase-accumulating oscillator; frequency may change every sample. Phase 0 reads 0 for sine
// and triangle, so notes start without a step.
class Osc {
public:
    explicit Osc(double phase = 0.0) : phase_(phase) {}
    float Sine(double freq) {
        const double v = std::sin(kTwoPi * phase_);
        Advance(freq);
        return static_cast<float>(v);
    }
    float Triangle(double freq) {
        double p = phase_ + 0.25;
        p -= std::floor(p);
        const double v = 1.0 - 4.0 * std::abs(p - 0.5);
        Advance(freq);
        return static_cast<float>(v);
    }
    float Saw(double freq) {
        const double dt = std::min(freq / kRate, 0.5);
        const double v = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
        Advance(freq);
        return static_cast<float>(v);
    }
    float Pulse(double freq, double width) {
        const double dt = std::min(freq / kRate, 0.5);
        double v = phase_ < width ? 1.0 : -1.0;
        v += PolyBlep(phase_, dt);
        double shifted = phase_ + (1.0 - width);
        shifted -= std::floor(shifted);
        v -= PolyBlep(shifted, dt);
        Advance(freq);
        return static_cast<float>(v);
    }

private:
    void Advance(double freq) {
        phase_ += freq / kRate;
        phase_ -= std::floor(phase_);
    }
    double phase_;
};

// Smooth attack (raised cosine) then exponential decay with time constant `tau`.
inline double AttackDecay(double t, double attack, double tau) {
    if (t < 0.0) return 0.0;
    if (t < attack) return 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
    return std::exp(-(t - attack) / tau);
}

// 0 → 1 → 0 over [0, length], peaking at `peakAt` (fraction), each side a raised cosine.
inline double Swell(double t, double length, double peakAt) {
    if (t <= 0.0 || t >= length) return 0.0;
    const double peak = length * peakAt;
    const double x = t < peak ? t / peak : 1.0 - (t - peak) / (length - peak);
    return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

// Adds `from` into a circular buffer starting at `at`, wrapping past the end (used for loops).
inline void MixWrapped(Buffer& into, const Buffer& from, size_t at, float gain = 1.0f) {
    const size_t n = into.size();
    for (size_t i = 0; i < from.size(); ++i) into[(at + i) % n] += from[i] * gain;
}

// A burst of filtered noise decaying from `amp`, mixed at `at`.
inline void AddNoiseGrain(Buffer& into, Rng& rng, size_t at, double tau, float amp, double centre, double q) {
    Svf filter;
    const size_t length = Samples(tau * 6.0);
    for (size_t i = 0; i < length && at + i < into.size(); ++i) {
        const double env = AttackDecay(Time(i), 0.0004, tau);
        into[at + i] += amp * static_cast<float>(env) * filter.Band(rng.White(), centre, q);
    }
}

inline void Normalize(Buffer& b, float peak) {
    float max = 0.0f;
    for (float v : b) max = std::max(max, std::abs(v));
    if (max <= 0.0f) return;
    const float scale = peak / max;
    for (float& v : b) v *= scale;
}

// Common finishing: remove DC, fade both edges so the clip starts and ends silently, and set
// the peak level.
inline Buffer Finish(Buffer b, float peak, double fadeIn = 0.001, double fadeOut = 0.02) {
    // One-pole DC blocker (~8 Hz), then remove what mean is left.
    const double r = 1.0 - kTwoPi * 8.0 / kRate;
    double x1 = 0.0, y1 = 0.0;
    for (float& v : b) {
        const double y = v - x1 + r * y1;
        x1 = v;
        y1 = y;
        v = static_cast<float>(y);
    }
    double mean = 0.0;
    for (float v : b) mean += v;
    mean /= std::max<size_t>(b.size(), 1);
    for (float& v : b) v -= static_cast<float>(mean);

    const size_t in = std::min(Samples(fadeIn), b.size());
    for (size_t i = 0; i < in; ++i) b[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / in));
    const size_t out = std::min(Samples(fadeOut), b.size());
    for (size_t i = 0; i < out; ++i)
        b[b.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / out));
    Normalize(b, peak);
    return b;
}

// Fades the last `seconds` of a note to zero so it never ends on a step.
inline void FadeTail(Buffer& b, double seconds) {
    const size_t n = std::min(Samples(seconds), b.size());
    for (size_t i = 0; i < n; ++i)
        b[b.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / n));
}

inline float SoftClip(float x, float drive) { return std::tanh(x * drive) / std::tanh(drive); }

}  // namespace Kit
}  // namespace Code::Sounds
