/*
 * Renders the game's sound effects and its music loop from code, using oscillators, filtered noise
 * and envelopes. One-shot effects sum their layers into a buffer and pass it through Finish, which
 * removes offset, fades the edges and sets the peak. The music loop is mixed into circular buffers
 * instead and levelled on its own, because edge fades would be heard at the loop seam. Noise comes
 * from generators with fixed seeds, so adding or removing a draw changes what follows it in that
 * clip. ClipLibrary renders everything on first use and keeps it, and FindClip looks clips up by
 * name.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>

namespace Engine::Synth {

namespace {

using Buffer = std::vector<float>;
constexpr double kRate = kSampleRate;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Rounds to the nearest sample. The result is unsigned, so the duration must not be negative.
size_t Samples(double seconds) { return static_cast<size_t>(std::lround(seconds * kRate)); }
double Time(size_t i) { return static_cast<double>(i) / kRate; }
// Equal temperament around note 69 at 440 Hz; twelve semitones halve or double the result, so note
// 57 gives 220 Hz.
double MidiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }

// xorshift64* noise: cheap, deterministic per seed.
class Rng {
public:
    // A xorshift state of zero would stay zero forever. The added 1 keeps seed 0 usable, giving a
    // state of 1.
    explicit Rng(uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    uint64_t Next() {
        state_ ^= state_ >> 12;
        state_ ^= state_ << 25;
        state_ ^= state_ >> 27;
        return state_ * 0x2545F4914F6CDD1Dull;
    }
    // Takes the top 53 bits and scales them by 2^-53, so the result can be 0 but never reaches 1.
    // The grain loops in Fireball and Crunch depend on that: they take log(1 - Uniform()), which
    // must stay finite.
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
    // Runs one sample through the filter and returns all three responses. The two integrator
    // states carry over between calls, so each signal needs its own instance and exactly one call
    // per sample. The resonance q must not be zero.
    Out Process(float x, double cutoff, double q) {
        // The upper limit keeps the tangent's argument at 0.45 pi, below the pole at half the
        // sample rate where the coefficient would blow up.
        cutoff = std::clamp(cutoff, 10.0, 0.45 * kRate);
        // The stored cutoff starts at -1 while a clamped cutoff is at least 10, so the first call
        // always computes the coefficients. After that a fixed filter skips the costly tangent.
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
        // Trapezoidal integrator update. It has to follow v1 and v2, which are computed from the
        // old states.
        ic1_ = 2.0 * v1 - ic1_;
        ic2_ = 2.0 * v2 - ic2_;
        return {static_cast<float>(v2), static_cast<float>(v1), static_cast<float>(x - k_ * v1 - v2)};
    }
    float Low(float x, double cutoff, double q = 0.707) { return Process(x, cutoff, q).low; }
    float High(float x, double cutoff, double q = 0.707) { return Process(x, cutoff, q).high; }
    // Band-pass with unity gain at the centre frequency.
    float Band(float x, double centre, double q) {
        // The raw band output peaks at q, and k_ is 1 / q, so the product peaks at 1: with q = 5 a
        // gain of 5 is scaled by 0.2. Process must run first because it is what refreshes k_.
        const float band = Process(x, centre, q).band;
        return static_cast<float>(band * k_);
    }

private:
    double ic1_ = 0.0, ic2_ = 0.0, k_ = 1.0, g_ = 0.0, cutoff_ = -1.0, q_ = -1.0;
};

// Polynomial correction that rounds off a waveform's jump to reduce aliasing. t is the phase in
// cycles and dt the phase step per sample; the result is non-zero only within one sample either
// side of the wrap.
double PolyBlep(double t, double dt) {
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
    // Phase is counted in cycles from 0 to 1, not in radians. Each waveform call reads the phase
    // and then advances it, so calling two shapes on one oscillator per sample would double its
    // speed.
    explicit Osc(double phase = 0.0) : phase_(phase) {}
    float Sine(double freq) {
        const double v = std::sin(kTwoPi * phase_);
        Advance(freq);
        return static_cast<float>(v);
    }
    float Triangle(double freq) {
        // The quarter-cycle shift makes the wave start at zero and rise: phase 0 gives p = 0.25
        // and a value of 0, phase 0.25 gives p = 0.5 and a value of 1.
        double p = phase_ + 0.25;
        p -= std::floor(p);
        const double v = 1.0 - 4.0 * std::abs(p - 0.5);
        Advance(freq);
        return static_cast<float>(v);
    }
    float Saw(double freq) {
        // Capping the step at half a cycle keeps the correction zones before and after the wrap
        // from overlapping.
        const double dt = std::min(freq / kRate, 0.5);
        // At phase 0 the naive value is -1 and the correction is also -1, so the output is 0, the
        // middle of the jump. A note with a positive frequency therefore starts without a click.
        const double v = 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt);
        Advance(freq);
        return static_cast<float>(v);
    }
    float Pulse(double freq, double width) {
        const double dt = std::min(freq / kRate, 0.5);
        double v = phase_ < width ? 1.0 : -1.0;
        v += PolyBlep(phase_, dt);
        // Moves the falling edge to phase 0 so the same correction can be used there: with width
        // 0.3, phase 0.3 becomes 0.3 + 0.7 = 1 and wraps to 0. Widths other than 0.5 leave a
        // constant offset of 2 * width - 1 in the wave.
        double shifted = phase_ + (1.0 - width);
        shifted -= std::floor(shifted);
        v -= PolyBlep(shifted, dt);
        Advance(freq);
        return static_cast<float>(v);
    }

private:
    void Advance(double freq) {
        phase_ += freq / kRate;
        // Subtracting the floor keeps the phase in range even when one step covers more than a
        // whole cycle.
        phase_ -= std::floor(phase_);
    }
    double phase_;
};

// Smooth attack (raised cosine) then exponential decay with time constant `tau`.
double AttackDecay(double t, double attack, double tau) {
    // Negative time is silent, so a caller can delay a layer by subtracting its start time, as
    // Lightning does.
    if (t < 0.0) return 0.0;
    if (t < attack) return 0.5 - 0.5 * std::cos(std::numbers::pi * t / attack);
    // Starts at 1 where the attack ends, so the two parts meet without a step. It never reaches
    // zero, which is why clips and notes need a closing fade or enough length to die away.
    return std::exp(-(t - attack) / tau);
}

// 0 → 1 → 0 over [0, length], peaking at `peakAt` (fraction), each side a raised cosine.
double Swell(double t, double length, double peakAt) {
    if (t <= 0.0 || t >= length) return 0.0;
    const double peak = length * peakAt;
    // Rescales each side to 0..1 on its own, so the peak can sit off centre. With length 1 and
    // peakAt 0.25, t = 0.625 is halfway down the fall and gives x = 0.5, a level of 0.5.
    const double x = t < peak ? t / peak : 1.0 - (t - peak) / (length - peak);
    return 0.5 - 0.5 * std::cos(std::numbers::pi * x);
}

// Adds `from` into a circular buffer starting at `at`, wrapping past the end (used for loops).
void MixWrapped(Buffer& into, const Buffer& from, size_t at, float gain = 1.0f) {
    // The target must not be empty when there is something to add, since its size is the modulus.
    // A source longer than the target laps round and adds onto itself.
    const size_t n = into.size();
    for (size_t i = 0; i < from.size(); ++i) into[(at + i) % n] += from[i] * gain;
}

// A burst of filtered noise decaying from `amp`, mixed at `at`.
void AddNoiseGrain(Buffer& into, Rng& rng, size_t at, double tau, float amp, double centre, double q) {
    // A fresh filter per grain keeps one burst's ringing out of the next. The generator is passed
    // by reference, so grains continue the caller's noise sequence instead of repeating the same
    // burst.
    Svf filter;
    // Six time constants bring the decay down to roughly exp(-6), about 0.0025 of the peak, so the
    // cut is barely a step.
    const size_t length = Samples(tau * 6.0);
    // Grains that run past the end are cut off, not wrapped; a start beyond the buffer adds
    // nothing.
    for (size_t i = 0; i < length && at + i < into.size(); ++i) {
        const double env = AttackDecay(Time(i), 0.0004, tau);
        into[at + i] += amp * static_cast<float>(env) * filter.Band(rng.White(), centre, q);
    }
}

void Normalize(Buffer& b, float peak) {
    float max = 0.0f;
    for (float v : b) max = std::max(max, std::abs(v));
    // A silent or empty buffer is left as it is, which also avoids dividing by zero.
    if (max <= 0.0f) return;
    const float scale = peak / max;
    for (float& v : b) v *= scale;
}

// Common finishing: remove DC, fade both edges so the clip starts and ends silently, and set
// the peak level.
Buffer Finish(Buffer b, float peak, double fadeIn = 0.001, double fadeOut = 0.02) {
    // One-pole DC blocker (~8 Hz), then remove what mean is left.
    const double r = 1.0 - kTwoPi * 8.0 / kRate;
    // The blocker starts from rest, so the first sample passes through unchanged and slow drift is
    // then filtered away.
    double x1 = 0.0, y1 = 0.0;
    for (float& v : b) {
        const double y = v - x1 + r * y1;
        x1 = v;
        y1 = y;
        v = static_cast<float>(y);
    }
    double mean = 0.0;
    for (float v : b) mean += v;
    // The lower bound of 1 avoids dividing by zero for an empty buffer.
    mean /= std::max<size_t>(b.size(), 1);
    for (float& v : b) v -= static_cast<float>(mean);

    // The fades must come after the mean is removed, because subtracting an offset later would
    // lift the silent ends away from zero. The weight at i = 0 is 0, so the first sample is
    // exactly silent.
    const size_t in = std::min(Samples(fadeIn), b.size());
    for (size_t i = 0; i < in; ++i)
        b[i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / in));
    // Counts back from the end, so the last sample gets weight 0.
    const size_t out = std::min(Samples(fadeOut), b.size());
    for (size_t i = 0; i < out; ++i)
        b[b.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / out));
    // Levelling comes last because the filter and the fades both change the peak. Scaling leaves
    // the zeroed ends at zero.
    Normalize(b, peak);
    return b;
}

// Fades the last `seconds` of a note to zero so it never ends on a step.
void FadeTail(Buffer& b, double seconds) {
    const size_t n = std::min(Samples(seconds), b.size());
    for (size_t i = 0; i < n; ++i)
        b[b.size() - 1 - i] *= static_cast<float>(0.5 - 0.5 * std::cos(std::numbers::pi * i / n));
}

// Dividing by tanh(drive) maps an input of 1 to exactly 1. Larger inputs level off at 1 /
// tanh(drive), about 1.10 for a drive of 1.5, so the result can still slightly exceed 1. Drive
// must not be zero.
float SoftClip(float x, float drive) { return std::tanh(x * drive) / std::tanh(drive); }

}  // namespace

std::vector<float> Click() {
    Buffer b(Samples(0.07));
    Rng rng(1);
    Osc tone, body;
    Svf tick;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = Time(i);
        // The main tone falls from 2600 Hz towards 1900 Hz with a 6 ms time constant.
        const double freq = 1900.0 + 700.0 * std::exp(-t / 0.006);
        float v = 0.8f * static_cast<float>(AttackDecay(t, 0.0005, 0.007)) * tone.Sine(freq);
        v += 0.45f * static_cast<float>(AttackDecay(t, 0.0008, 0.012)) * body.Sine(950.0);
        v += 0.7f * static_cast<float>(AttackDecay(t, 0.0003, 0.0025)) * tick.Band(rng.White(), 5200.0, 1.2);
        b[i] = v;
    }
    return Finish(std::move(b), 0.8f, 0.0005, 0.01);
}

std::vector<float> BodyHit() {
    Buffer b(Samples(0.26));
    Rng rng(2);
    Osc thump;
    Svf slap, mud;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = Time(i);
        // The pitch drops from 150 Hz towards 55 Hz, which gives the thump its weight.
        const double freq = 55.0 + 95.0 * std::exp(-t / 0.035);
        float v = 1.0f * static_cast<float>(AttackDecay(t, 0.002, 0.055)) * thump.Sine(freq);
        v += 0.55f * static_cast<float>(AttackDecay(t, 0.001, 0.015)) * slap.Low(rng.White(), 1100.0, 0.8);
        // Each noise layer draws its own samples, so the two filters work on unrelated noise.
        v += 0.5f * static_cast<float>(AttackDecay(t, 0.003, 0.045)) * mud.Low(rng.White(), 280.0, 0.9);
        b[i] = v;
    }
    return Finish(std::move(b), 0.85f, 0.001, 0.03);
}

std::vector<float> MetalHit() {
    Buffer b(Samples(1.8));
    Rng rng(3);
    struct Partial {
        double ratio, amp, tau;
    };
    // Inharmonic modes of a struck plate, each doubled with a small detune for shimmer.
    constexpr Partial partials[] = {
        {1.00, 1.00, 0.70}, {1.47, 0.45, 0.45}, {2.32, 0.60, 0.42}, {2.76, 0.70, 0.45},
        {4.07, 0.50, 0.30}, {5.40, 0.45, 0.22}, {6.90, 0.35, 0.15}, {8.93, 0.30, 0.11},
    };
    constexpr double f0 = 820.0;
    for (const Partial& p : partials) {
        // Random start phases of up to a tenth of a cycle keep the partials from lining up.
        // Starting off zero is harmless here because the envelope itself starts at 0.
        Osc a(rng.Uniform() * 0.1), c(rng.Uniform() * 0.1);
        // The pair sits 0.15% either side of the mode and beats at 0.3% of its frequency: about
        // 2.5 Hz at 820 Hz, faster for the higher modes.
        const double fa = f0 * p.ratio * 1.0015, fc = f0 * p.ratio * 0.9985;
        for (size_t i = 0; i < b.size(); ++i) {
            const double env = AttackDecay(Time(i), 0.0008, p.tau);
            b[i] += static_cast<float>(p.amp * env * 0.5) * (a.Sine(fa) + c.Sine(fc));
        }
    }
    // The strike itself: a bright noise transient.
    AddNoiseGrain(b, rng, 0, 0.004, 1.2f, 5000.0, 0.8);
    AddNoiseGrain(b, rng, 0, 0.012, 0.5f, 2600.0, 2.0);
    // The longest mode is still near 8% of its level at 1.8 s (exp(-1.8 / 0.7)), hence the long
    // fade-out.
    return Finish(std::move(b), 0.9f, 0.0005, 0.25);
}

std::vector<float> Fireball() {
    const double length = 1.0;
    Buffer b(Samples(length));
    Rng rng(4);
    Svf air, roar;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = Time(i);
        const double env = Swell(t, length, 0.25);
        // The centre moves from 500 Hz up to 2000 Hz and back. It peaks at 0.35 s, after the
        // loudness peak at 0.25 s, so the brightness trails the swell.
        const double centre = 500.0 + 1500.0 * Swell(t, length, 0.35);
        float v = 0.9f * air.Band(rng.White(), centre, 1.3);
        v += 0.8f * roar.Low(rng.White(), 260.0, 0.8);
        b[i] = static_cast<float>(env) * v;
    }
    // Crackling flames: random short bright pops, thickest while the fire is loudest.
    double t = 0.02;
    // Stopping 50 ms early leaves room for the longest grain, 6 * 2.5 ms = 15 ms.
    while (t < length - 0.05) {
        const double density = 0.3 + Swell(t, length, 0.3);
        const float amp = static_cast<float>(rng.Range(0.3, 1.4) * density);
        AddNoiseGrain(b, rng, Samples(t), rng.Range(0.0008, 0.0025), amp, rng.Range(2000.0, 6000.0), 1.5);
        // Exponentially distributed gaps make the pops irregular, with a mean of 1 / (45 *
        // density) seconds: about 74 ms at density 0.3 and 17 ms at 1.3.
        t += -std::log(1.0 - rng.Uniform()) / (45.0 * density);
    }
    return Finish(std::move(b), 0.85f, 0.002, 0.04);
}

std::vector<float> Coins() {
    Buffer b(Samples(0.95));
    Rng rng(5);
    // A rising arpeggio of small metallic tings.
    struct Ting {
        double at, freq, amp;
    };
    constexpr Ting tings[] = {
        {0.000, 1318.5, 0.8}, {0.060, 1661.2, 0.8}, {0.125, 1975.5, 0.9}, {0.200, 2637.0, 1.0}, {0.290, 3136.0, 0.6},
    };
    constexpr double ratios[] = {1.0, 2.76, 5.40};
    constexpr double amps[] = {1.0, 0.45, 0.2};
    // Higher partials die sooner, so each ting starts bright and mellows.
    constexpr double taus[] = {0.22, 0.10, 0.05};
    for (const Ting& ting : tings) {
        const size_t start = Samples(ting.at);
        for (int p = 0; p < 3; ++p) {
            Osc osc;
            // Each ting rings on to the end of the clip under the later ones. The highest partial
            // is 3136 * 5.40, about 16.9 kHz, and a plain sine above half the sample rate would
            // fold back to a wrong pitch.
            for (size_t i = start; i < b.size(); ++i) {
                const double env = AttackDecay(Time(i - start), 0.0006, taus[p]);
                b[i] += static_cast<float>(ting.amp * amps[p] * env) * osc.Sine(ting.freq * ratios[p]);
            }
        }
        AddNoiseGrain(b, rng, start, 0.0015, static_cast<float>(0.5 * ting.amp), 7000.0, 1.0);
    }
    return Finish(std::move(b), 0.8f, 0.0005, 0.05);
}

std::vector<float> Wood() {
    Buffer b(Samples(0.3));
    Rng rng(6);
    struct Mode {
        double freq, amp, tau;
    };
    // A hollow block: a low cavity mode under the shell's ringing modes.
    constexpr Mode modes[] = {{210.0, 0.55, 0.060}, {480.0, 1.0, 0.045}, {1150.0, 0.45, 0.022}, {2240.0, 0.25, 0.011}};
    for (const Mode& m : modes) {
        Osc osc;
        for (size_t i = 0; i < b.size(); ++i) {
            const double t = Time(i);
            // Every mode starts 2% sharp and settles within a few tens of milliseconds, for
            // example from 214.2 Hz to 210 Hz.
            const double freq = m.freq * (1.0 + 0.02 * std::exp(-t / 0.01));
            b[i] += static_cast<float>(m.amp * AttackDecay(t, 0.0006, m.tau)) * osc.Sine(freq);
        }
    }
    AddNoiseGrain(b, rng, 0, 0.002, 0.6f, 3000.0, 1.0);
    return Finish(std::move(b), 0.85f, 0.0005, 0.03);
}

std::vector<float> Bonk() {
    Buffer b(Samples(0.45));
    Rng rng(7);
    Osc fundamental, overtone, knock;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = Time(i);
        // Cartoon pitch drop: starts high and falls fast into a hollow tone.
        const double freq = 230.0 + 520.0 * std::exp(-t / 0.045);
        float v = 1.0f * static_cast<float>(AttackDecay(t, 0.001, 0.12)) * fundamental.Triangle(freq);
        // The ratio is just off a true octave, so the overtone drifts slowly against the
        // fundamental.
        v += 0.35f * static_cast<float>(AttackDecay(t, 0.001, 0.05)) * overtone.Sine(freq * 2.01);
        v += 0.5f * static_cast<float>(AttackDecay(t, 0.0005, 0.008)) * knock.Sine(1250.0);
        b[i] = v;
    }
    AddNoiseGrain(b, rng, 0, 0.0015, 0.4f, 2500.0, 1.0);
    return Finish(std::move(b), 0.85f, 0.0005, 0.04);
}

std::vector<float> Crunch(int variant) {
    struct Params {
        uint64_t seed;
        double length, centre, grainRate, thudFreq;
    };
    constexpr Params table[] = {
        {11, 0.28, 2200.0, 70.0, 90.0},
        {23, 0.38, 1500.0, 55.0, 70.0},
        {37, 0.22, 3100.0, 95.0, 110.0},
    };
    // Variants count from 1. Values outside 1 to 3 use the nearest entry, so 0 plays the first and
    // 9 the third.
    const Params& p = table[std::clamp(variant, 1, 3) - 1];
    Buffer b(Samples(p.length));
    Rng rng(p.seed);
    // Bone gives first: a dull thud under a sharp snap.
    Osc thud;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = Time(i);
        // The thud starts at 1.6 times its resting pitch, 144 Hz falling to 90 Hz for the first
        // variant.
        b[i] += 0.7f * static_cast<float>(AttackDecay(t, 0.001, 0.04)) * thud.Sine(p.thudFreq * (1.0 + 0.6 * std::exp(-t / 0.02)));
    }
    AddNoiseGrain(b, rng, 0, 0.005, 1.3f, p.centre * 1.3, 0.9);
    // Then it splinters: a dense run of cracks fading out.
    double t = rng.Range(0.004, 0.012);
    // The 30 ms margin holds the longest crack, 6 * 3 ms = 18 ms.
    while (t < p.length - 0.03) {
        const double fade = std::exp(-t / (p.length * 0.35));
        const float amp = static_cast<float>(rng.Range(0.25, 1.0) * fade);
        AddNoiseGrain(b, rng, Samples(t), rng.Range(0.0006, 0.003), amp, p.centre * rng.Range(0.6, 1.6), 1.4);
        // Random gaps averaging 1 / grainRate seconds, about 14 ms at a rate of 70.
        t += -std::log(1.0 - rng.Uniform()) / p.grainRate;
    }
    return Finish(std::move(b), 0.88f, 0.0005, 0.02);
}

std::vector<float> Gore(int variant) {
    struct Params {
        uint64_t seed;
        double length, sweepLow, sweepHigh, peakAt, subFreq, wobble;
        int bubbles;
    };
    constexpr Params table[] = {
        {101, 0.45, 250.0, 1300.0, 0.30, 75.0, 9.0, 4},
        {202, 0.60, 180.0, 900.0, 0.45, 58.0, 6.0, 6},
        {303, 0.38, 350.0, 1800.0, 0.20, 92.0, 13.0, 3},
    };
    const Params& p = table[std::clamp(variant, 1, 3) - 1];
    Buffer b(Samples(p.length));
    Rng rng(p.seed);
    Svf squish, splat;
    Osc sub;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = Time(i);
        // A resonant, vowel-like sweep over noise reads as something wet being squeezed.
        const double centre = p.sweepLow + (p.sweepHigh - p.sweepLow) * Swell(t, p.length, p.peakAt);
        float v = 1.0f * static_cast<float>(AttackDecay(t, 0.01, p.length * 0.4)) * squish.Band(rng.White(), centre, 5.0);
        v += 0.8f * static_cast<float>(AttackDecay(t, 0.002, 0.02)) * splat.Low(rng.White(), 1800.0, 0.7);
        // The wobble swings the pitch by a quarter either way, 56 to 94 Hz around a 75 Hz base.
        v += 0.5f * static_cast<float>(AttackDecay(t, 0.004, 0.07)) * sub.Sine(p.subFreq * (1.0 + 0.25 * std::sin(kTwoPi * p.wobble * t)));
        b[i] = v;
    }
    // Bubbles: short sine blips whose pitch rises, like drops in liquid.
    for (int k = 0; k < p.bubbles; ++k) {
        // Starting within the first three quarters leaves room for the longest blip, 80 ms, in all
        // three variants.
        const size_t start = Samples(rng.Range(0.03, p.length * 0.75));
        const double base = rng.Range(250.0, 700.0);
        const double dur = rng.Range(0.015, 0.04);
        const float amp = static_cast<float>(rng.Range(0.2, 0.4));
        Osc blip;
        const size_t length = Samples(dur * 2.0);
        for (size_t i = 0; i < length && start + i < b.size(); ++i) {
            const double t = Time(i);
            // Brings the blip to zero over its own length, since the decay alone would still be
            // well above silence after two time constants.
            const double fade = 0.5 + 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / length);
            // The pitch climbs in a straight line to three times its base, because the blip lasts
            // 2 * dur.
            b[start + i] += amp * static_cast<float>(AttackDecay(t, 0.002, dur) * fade) * blip.Sine(base * (1.0 + t / dur));
        }
    }
    return Finish(std::move(b), 0.85f, 0.001, 0.03);
}

std::vector<float> Explosion() {
    Buffer b(Samples(2.6));
    Rng rng(8);
    Osc thump;
    Svf body, rumble, rumble2;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = Time(i);
        const float white = rng.White();
        // Initial blast: a short broadband burst.
        float v = 0.5f * static_cast<float>(AttackDecay(t, 0.001, 0.012)) * white;
        // Pressure thump sinking in pitch.
        v += 1.1f * static_cast<float>(AttackDecay(t, 0.003, 0.3)) * thump.Sine(32.0 + 45.0 * std::exp(-t / 0.12));
        // Fireball body: noise whose brightness collapses quickly.
        const double cutoff = 120.0 + 2600.0 * std::exp(-t / 0.1);
        v += 1.3f * static_cast<float>(AttackDecay(t, 0.004, 0.4)) * body.Low(rng.White(), cutoff, 0.8);
        // Rolling rumble tail with slow swells.
        const double roll = 0.7 + 0.3 * std::sin(kTwoPi * 1.7 * t) * std::sin(kTwoPi * 0.6 * t + 1.0);
        // Two low-passes in series cut more steeply than one. Little of the noise survives, which
        // the large gain on the next line makes up for.
        const float deep = rumble2.Low(rumble.Low(rng.White(), 110.0, 0.7), 110.0, 0.7);
        v += 2.4f * static_cast<float>(AttackDecay(t, 0.06, 0.85) * roll) * deep;
        b[i] = v;
    }
    // The summed layers can go well past 1, so the peaks are rounded off here. This has to precede
    // Finish, which clears any offset the clipping adds and sets the final level.
    for (float& v : b) v = SoftClip(v, 1.5f);
    return Finish(std::move(b), 0.92f, 0.0008, 0.15);
}

std::vector<float> Whoosh() {
    const double length = 0.65;
    Buffer b(Samples(length));
    Rng rng(9);
    Svf air, body;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = Time(i);
        const double env = Swell(t, length, 0.45);
        const double centre = 350.0 + 1900.0 * Swell(t, length, 0.5);
        float v = 1.0f * air.Band(rng.White(), centre, 2.0);
        v += 0.4f * body.Low(rng.White(), 600.0, 0.7);
        // Squaring the envelope narrows the swell: a level of 0.5 becomes 0.25.
        b[i] = static_cast<float>(env * env) * v;
    }
    return Finish(std::move(b), 0.8f, 0.002, 0.02);
}

std::vector<float> Lightning() {
    Buffer b(Samples(3.0));
    Rng rng(10);
    // The strike: a broadband crack followed by a few sub-strokes.
    AddNoiseGrain(b, rng, 0, 0.02, 0.8f, 3000.0, 0.5);
    double t = 0.01;
    for (int k = 0; k < 7; ++k) {
        AddNoiseGrain(b, rng, Samples(t), rng.Range(0.003, 0.01), static_cast<float>(rng.Range(0.35, 0.75)),
                      rng.Range(1500.0, 5000.0), 0.7);
        // The gaps are 8 to 30 ms, so the last of the seven strokes starts no later than 0.01 + 6
        // * 0.03 = 0.19 s.
        t += rng.Range(0.008, 0.03);
    }
    Svf sizzle, rumble, rumble2, mid;
    for (size_t i = 0; i < b.size(); ++i) {
        const double s = Time(i);
        float v = 0.35f * static_cast<float>(AttackDecay(s, 0.001, 0.07)) * sizzle.High(rng.White(), 3000.0);
        // This layer is silent until 0.05 s, but its filter runs from the start and has settled by
        // the time the envelope opens.
        v += 0.9f * static_cast<float>(AttackDecay(s - 0.05, 0.08, 0.3)) * mid.Low(rng.White(), 700.0, 0.7);
        // Thunder rolls in a little later and swells irregularly.
        const double roll = 0.6 + 0.25 * std::sin(kTwoPi * 1.3 * s) + 0.15 * std::sin(kTwoPi * 3.7 * s + 2.0);
        const float deep = rumble2.Low(rumble.Low(rng.White(), 160.0, 0.7), 160.0, 0.7);
        // The thunder enters at 0.12 s and peaks 0.25 s later. Its high gain offsets the loss in
        // the two filters.
        v += 6.0f * static_cast<float>(AttackDecay(s - 0.12, 0.25, 0.9) * roll) * deep;
        b[i] += v;
    }
    for (float& v : b) v = SoftClip(v, 1.3f);
    return Finish(std::move(b), 0.92f, 0.0008, 0.2);
}

std::vector<float> Scream() {
    const double length = 0.9;
    Buffer b(Samples(length));
    Rng rng(12);
    Osc glottis, vibrato;
    Svf f1, f2, f3, breath;
    double jitter = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = Time(i);
        // Pitch: a quick rise into a held, wobbling yell that sags at the end.
        double pitch = 300.0 + 280.0 * (1.0 - std::exp(-t / 0.07));
        // No effect before 0.55 s; from there it takes off up to 170 Hz by the end.
        pitch -= 170.0 * std::max(0.0, (t - 0.55) / (length - 0.55));
        // Moves 1% of the way towards a new random value per sample, turning white noise into a
        // slow wander of the pitch.
        jitter += 0.01 * (rng.White() - jitter);
        // Vibrato depth is 3.5% and fades in over the first 0.2 s.
        pitch *= 1.0 + 0.035 * vibrato.Sine(6.5) * std::min(1.0, t / 0.2) + 0.3 * jitter;
        const float source = glottis.Saw(pitch) + 0.1f * rng.White();
        // Formants glide from an open "aa" towards "oh"; broad enough to sound hoarse.
        const double m = std::clamp((t - 0.35) / 0.5, 0.0, 1.0);
        const double F1 = 900.0 - 250.0 * m, F2 = 1350.0 - 400.0 * m, F3 = 2900.0 - 200.0 * m;
        // The three formant filters run in parallel on the same source, each with its own state.
        float v = 1.0f * f1.Band(source, F1, 4.0) + 0.55f * f2.Band(source, F2, 5.0) + 0.3f * f3.Band(source, F3, 7.0);
        v += 0.12f * breath.Low(source, 1800.0, 0.7);
        v = SoftClip(1.5f * v, 1.8f);
        // The last 0.15 s uses the falling half of a 0.3 s swell. At t = 0.75 the swell is at 0.15
        // of 0.3, its peak of 1, so it joins without a jump and reaches 0 at 0.9.
        const double env = AttackDecay(t, 0.04, 10.0) * (t > length - 0.15 ? Swell(t - (length - 0.3), 0.3, 0.5) : 1.0);
        b[i] = static_cast<float>(env) * v;
    }
    return Finish(std::move(b), 0.85f, 0.002, 0.03);
}

namespace {

// Music instruments; each returns one note, starting at zero so notes can begin anywhere.
Buffer Kick() {
    Buffer b(Samples(0.35));
    Osc osc;
    Rng rng(21);
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = Time(i);
        b[i] = static_cast<float>(AttackDecay(t, 0.001, 0.16)) * osc.Sine(45.0 + 110.0 * std::exp(-t / 0.03));
        b[i] += 0.25f * static_cast<float>(AttackDecay(t, 0.0005, 0.002)) * rng.White();
    }
    // At 0.35 s the decay is still near 11%, so the end needs a fade. Finish is not used for
    // instruments, and their levels are balanced in the mix.
    FadeTail(b, 0.08);
    return b;
}

Buffer Snare(uint64_t seed) {
    Buffer b(Samples(0.25));
    Osc tone;
    Rng rng(seed);
    Svf bright;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = Time(i);
        b[i] = 0.5f * static_cast<float>(AttackDecay(t, 0.001, 0.04)) * tone.Sine(185.0 + 40.0 * std::exp(-t / 0.01));
        b[i] += 0.8f * static_cast<float>(AttackDecay(t, 0.001, 0.06)) * bright.High(rng.White(), 1800.0, 0.6);
    }
    FadeTail(b, 0.05);
    return b;
}

Buffer Hat(uint64_t seed, double tau) {
    // Six time constants let the hat die out by itself, so no tail fade is applied: 72 ms for tau
    // 0.012, 300 ms for 0.05.
    Buffer b(Samples(tau * 6.0));
    Rng rng(seed);
    Svf hp;
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<float>(AttackDecay(Time(i), 0.0005, tau)) * hp.High(rng.White(), 7500.0, 0.8);
    return b;
}

Buffer Bass(double freq, double seconds) {
    const double release = 0.03;
    // The note is held for `seconds` and the release is added on top, so the buffer is longer than
    // the requested length.
    Buffer b(Samples(seconds + release));
    Osc saw, sub;
    Svf lp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = Time(i);
        const double cutoff = 250.0 + 1400.0 * std::exp(-t / 0.07);
        double env = AttackDecay(t, 0.003, 0.6);
        // The factor is 1 when the release starts and falls to 0 at the end of the buffer.
        if (t > seconds) env *= 0.5 + 0.5 * std::cos(std::numbers::pi * (t - seconds) / release);
        const float v = lp.Low(saw.Saw(freq), cutoff, 1.8) + 0.6f * sub.Sine(freq);
        b[i] = static_cast<float>(env) * v;
    }
    return b;
}

Buffer Lead(double freq, double seconds) {
    const double release = 0.05;
    Buffer b(Samples(seconds + release));
    Osc pulse, saw, vib;
    Svf lp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = Time(i);
        // Vibrato of 0.5% waits 0.12 s and reaches full depth at 0.22 s, so short notes stay
        // steady.
        const double f = freq * (1.0 + 0.005 * vib.Sine(5.5) * std::clamp((t - 0.12) / 0.1, 0.0, 1.0));
        double env = 0.65 + 0.35 * std::exp(-t / 0.08);
        // The very long decay time leaves this as little more than a 5 ms attack; the line above
        // shapes the level.
        env *= AttackDecay(t, 0.005, 100.0);
        if (t > seconds) env *= 0.5 + 0.5 * std::cos(std::numbers::pi * (t - seconds) / release);
        const float v = 0.6f * pulse.Pulse(f, 0.3) + 0.4f * saw.Saw(f * 1.003);
        b[i] = static_cast<float>(env) * lp.Low(v, 3200.0, 0.9);
    }
    return b;
}

Buffer Pad(const int (&notes)[3], double seconds) {
    const double release = 0.4;
    Buffer b(Samples(seconds + release));
    for (int n : notes) {
        // Each chord note has its own detuned pair and filter, added into the shared buffer.
        Osc a, c;
        const double f = MidiToHz(n);
        Svf lp;
        for (size_t i = 0; i < b.size(); ++i) {
            const double t = Time(i);
            double env = t < 0.3 ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / 0.3) : 1.0;
            if (t > seconds) env *= 0.5 + 0.5 * std::cos(std::numbers::pi * std::min(1.0, (t - seconds) / release));
            b[i] += static_cast<float>(env) * lp.Low(0.5f * (a.Saw(f * 0.997) + c.Saw(f * 1.003)), 1100.0, 0.7);
        }
    }
    return b;
}

}  // namespace

std::vector<float> MusicLoop() {
    constexpr int stepsPerBar = 8;  // eighth notes
    constexpr int steps = kMusicBars * stepsPerBar;
    // An eighth note rounded to whole samples, 0.25 s at 120 bpm for example. All positions are
    // multiples of this value, so rounding cannot build up and the loop length is exact.
    const size_t step = Samples(60.0 / kMusicBpm / 2.0);
    // Taken back from the rounded step so that note lengths follow the real grid.
    const double stepSeconds = static_cast<double>(step) / kRate;
    Buffer drums(step * steps), bass(drums.size()), lead(drums.size()), pad(drums.size());

    // Am F C G, twice.
    constexpr int roots[] = {45, 41, 48, 43};
    constexpr int chords[][3] = {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}};
    // Semitones above the bar's root, one per eighth: over root 45, step 2 plays 57 and step 7
    // plays 52.
    constexpr int bassPattern[stepsPerBar] = {0, 0, 12, 0, 0, 12, 0, 7};

    // The drums are rendered once and mixed in many times; pitched notes are rendered as they are
    // placed.
    const Buffer kick = Kick();
    const Buffer snare = Snare(31), snareFill = Snare(32);
    const Buffer hat = Hat(41, 0.012), openHat = Hat(42, 0.05);

    for (int bar = 0; bar < kMusicBars; ++bar) {
        const size_t barStart = static_cast<size_t>(bar) * stepsPerBar * step;
        const int chord = bar % 4;
        for (int s = 0; s < stepsPerBar; ++s) {
            const size_t at = barStart + static_cast<size_t>(s) * step;
            if (s == 0 || s == 3 || s == 4) MixWrapped(drums, kick, at, 1.0f);
            if (s == 2 || s == 6) MixWrapped(drums, snare, at, 0.55f);
            // The open hat sounds only on the last eighth of every fourth bar.
            const bool open = s == 7 && bar % 4 == 3;
            MixWrapped(drums, open ? openHat : hat, at, s % 2 ? 0.22f : 0.14f);
            // Holding the note for 80% of the step separates the repeated notes.
            MixWrapped(bass, Bass(MidiToHz(roots[chord] + bassPattern[s]), stepSeconds * 0.8), at);
        }
        if (bar == kMusicBars - 1) {
            // Fill into the loop point, settled before the downbeat so the seam stays smooth.
            MixWrapped(drums, snareFill, barStart + 6 * step + step / 2, 0.4f);
            MixWrapped(drums, snareFill, barStart + 7 * step, 0.5f);
        }
        // Held 0.2 s short of the bar but with a 0.4 s release, so each chord overlaps the next by
        // 0.2 s. The last one wraps onto the start of the loop.
        MixWrapped(pad, Pad(chords[chord], stepSeconds * stepsPerBar - 0.2), barStart);
    }

    struct Note {
        // Positions and lengths are in eighth notes, with the step counted from the start of its
        // bar.
        int bar, step, length, midi;
    };
    constexpr Note melody[] = {
        {0, 0, 2, 69}, {0, 2, 1, 72}, {0, 3, 2, 76}, {0, 5, 1, 74}, {0, 6, 2, 72},
        {1, 0, 2, 69}, {1, 2, 1, 72}, {1, 3, 2, 77}, {1, 5, 1, 76}, {1, 6, 2, 72},
        {2, 0, 2, 67}, {2, 2, 1, 72}, {2, 3, 2, 76}, {2, 5, 1, 79}, {2, 6, 2, 76},
        {3, 0, 2, 74}, {3, 2, 1, 71}, {3, 3, 1, 74}, {3, 4, 3, 79},
        {4, 0, 2, 69}, {4, 2, 1, 72}, {4, 3, 2, 76}, {4, 5, 1, 81}, {4, 6, 2, 79},
        {5, 0, 2, 77}, {5, 2, 1, 76}, {5, 3, 2, 72}, {5, 5, 1, 69}, {5, 6, 2, 72},
        {6, 0, 1, 76}, {6, 1, 1, 79}, {6, 2, 1, 76}, {6, 3, 1, 72}, {6, 4, 2, 74}, {6, 6, 2, 76},
        {7, 0, 3, 74}, {7, 3, 1, 71}, {7, 4, 2, 67}, {7, 6, 1, 71}, {7, 7, 1, 74},
    };
    for (const Note& n : melody) {
        const size_t at = (static_cast<size_t>(n.bar) * stepsPerBar + static_cast<size_t>(n.step)) * step;
        // With 0.04 s taken off and a 0.05 s release added, a note runs about 10 ms into the next.
        MixWrapped(lead, Lead(MidiToHz(n.midi), stepSeconds * n.length - 0.04), at);
    }

    // Dotted-eighth echo on the lead, computed around the loop so the tail wraps to the start.
    {
        const size_t delay = step * 3 / 2;
        // The passes overwrite the lead, so the unechoed notes are kept apart and added afresh
        // each time rather than piling up.
        const Buffer dry = lead;
        // Each pass feeds the lead's already echoed samples back at 0.3, so repeats fall to 0.3,
        // 0.09, 0.027. The first `delay` samples read the end of the loop, which still holds the
        // previous pass; repeating the pass carries those echoes across the seam. The size is
        // added before subtracting to keep the unsigned index from underflowing.
        for (int pass = 0; pass < 3; ++pass)
            for (size_t i = 0; i < lead.size(); ++i)
                lead[i] = dry[i] + 0.3f * lead[(i + lead.size() - delay) % lead.size()];
    }

    Buffer mix(drums.size());
    for (size_t i = 0; i < mix.size(); ++i)
        mix[i] = 0.9f * drums[i] + 0.4f * bass[i] + 0.3f * lead[i] + 0.1f * pad[i];
    // The offset is removed first so that the clipper works evenly on both halves of the wave.
    double mean = 0.0;
    for (float v : mix) mean += v;
    mean /= static_cast<double>(mix.size());
    for (float& v : mix) v = SoftClip(v - static_cast<float>(mean), 1.2f);
    // Uneven peaks can leave a new offset after clipping, so the mean is removed again.
    // Subtracting one constant moves both ends equally and leaves the seam intact.
    mean = 0.0;
    for (float v : mix) mean += v;
    mean /= static_cast<double>(mix.size());
    for (float& v : mix) v -= static_cast<float>(mean);
    Normalize(mix, 0.9f);
    return mix;
}

}  // namespace Engine::Synth

namespace Engine {

const std::vector<AudioClip>& ClipLibrary() {
    // Built once, on the first call, which renders every clip and so takes far longer than later
    // ones. The language makes this initialisation thread-safe. The vector is never changed
    // afterwards, so references and pointers into it stay valid.
    static const std::vector<AudioClip> library = [] {
        using Maker = std::function<std::vector<float>()>;
        const std::pair<const char*, Maker> makers[] = {
            {"click", Synth::Click},
            {"body_hit", Synth::BodyHit},
            {"metal_hit", Synth::MetalHit},
            {"fireball", Synth::Fireball},
            {"coins", Synth::Coins},
            {"wood", Synth::Wood},
            {"bonk", Synth::Bonk},
            {"crunch_1", [] { return Synth::Crunch(1); }},
            {"crunch_2", [] { return Synth::Crunch(2); }},
            {"crunch_3", [] { return Synth::Crunch(3); }},
            {"gore_1", [] { return Synth::Gore(1); }},
            {"gore_2", [] { return Synth::Gore(2); }},
            {"gore_3", [] { return Synth::Gore(3); }},
            {"explosion", Synth::Explosion},
            {"whoosh", Synth::Whoosh},
            {"lightning", Synth::Lightning},
            {"scream", Synth::Scream},
            {"music_loop", Synth::MusicLoop},
        };
        std::vector<AudioClip> clips;
        for (const auto& [name, make] : makers) clips.push_back(AudioClip{name, Synth::kSampleRate, make()});
        return clips;
    }();
    return library;
}

// Linear search that returns the first match, or null for an unknown name, which callers must
// check. The pointer refers into the library and must not be freed. If nothing has used the
// library yet, this call triggers the full render.
const AudioClip* FindClip(std::string_view name) {
    for (const AudioClip& clip : ClipLibrary())
        if (clip.name == name) return &clip;
    return nullptr;
}

}  // namespace Engine
