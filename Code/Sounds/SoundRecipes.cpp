/*
 * Synthesises the game's sound effects and its music loop as buffers of float samples. An effect
 * sums oscillators, filtered noise and short noise grains under decaying envelopes, then hands the
 * buffer to Finish. The music is built differently: small instrument functions return single
 * notes, and MusicLoop lays them on a grid of eighth-note steps, then echoes, mixes and normalises
 * them. Recipes pairs each clip name with its sample count and the function that makes it, so both
 * must come from the same length. Random draws come from generators with fixed seeds, so adding or
 * reordering draws changes the sound.
 */
#include "Code/Sounds/SoundRecipes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "Code/Sounds/SynthKit.h"

namespace Code::Sounds {

using namespace Kit;

namespace {

// Lengths in seconds, known before anything is synthesised (a clip's duration is read long
// before, or without, its samples).
namespace Seconds {
// Each value sizes the buffer in its function and gives the sample count in Recipes, so a change
// here moves both together. Crunches and gores keep their lengths in the tables below.
constexpr double Click = 0.07, BodyHit = 0.26, MetalHit = 1.8, Fireball = 1.0, Coins = 0.95, Wood = 0.3, Bonk = 0.45,
                 Explosion = 2.6, Whoosh = 0.65, Lightning = 3.0, Scream = 0.9;
}  // namespace Seconds

struct CrunchParams {
    uint64_t seed;
    // The centre scales the pitch of the cracks, grainRate is their average number per second, and
    // thudFreq is where the falling thud settles.
    double length, centre, grainRate, thudFreq;
};
// Crunch reads the row at variant - 1. A further row also needs a wider clamp in Crunch, and
// another name and a longer loop in Recipes.
constexpr CrunchParams kCrunches[] = {
    {11, 0.28, 2200.0, 70.0, 90.0},
    {23, 0.38, 1500.0, 55.0, 70.0},
    {37, 0.22, 3100.0, 95.0, 110.0},
};

struct GoreParams {
    uint64_t seed;
    // The squish filter sweeps between sweepLow and sweepHigh in Hz, shaped by peakAt. The wobble
    // is how many times a second the pitch around subFreq swings.
    double length, sweepLow, sweepHigh, peakAt, subFreq, wobble;
    int bubbles;
};
constexpr GoreParams kGores[] = {
    {101, 0.45, 250.0, 1300.0, 0.30, 75.0, 9.0, 4},
    {202, 0.60, 180.0, 900.0, 0.45, 58.0, 6.0, 6},
    {303, 0.38, 350.0, 1800.0, 0.20, 92.0, 13.0, 3},
};

constexpr int kMusicStepsPerBar = 8;  // eighth notes
// A beat lasts 60 / kMusicBpm seconds and an eighth note half of that; at 120 beats a minute a
// step would be 0.25 s. Turning one step into whole samples first lets every bar and the loop
// length be exact multiples of it.
size_t MusicStep() { return Samples(60.0 / kMusicBpm / 2.0); }

}  // namespace

std::vector<float> Click() {
    Buffer b(Samples(Seconds::Click));
    Rng rng(1);
    Osc tone, body;
    Svf tick;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = Time(i);
        // The tone starts at 2600 Hz and falls towards 1900; after 6 ms it is near 2157 Hz.
        const double freq = 1900.0 + 700.0 * std::exp(-t / 0.006);
        float v = 0.8f * static_cast<float>(AttackDecay(t, 0.0005, 0.007)) * tone.Sine(freq);
        v += 0.45f * static_cast<float>(AttackDecay(t, 0.0008, 0.012)) * body.Sine(950.0);
        v += 0.7f * static_cast<float>(AttackDecay(t, 0.0003, 0.0025)) * tick.Band(rng.White(), 5200.0, 1.2);
        b[i] = v;
    }
    return Finish(std::move(b), 0.8f, 0.0005, 0.01);
}

std::vector<float> BodyHit() {
    Buffer b(Samples(Seconds::BodyHit));
    Rng rng(2);
    Osc thump;
    Svf slap, mud;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = Time(i);
        // The pitch drops from 150 Hz towards 55, passing about 90 Hz after 35 ms.
        const double freq = 55.0 + 95.0 * std::exp(-t / 0.035);
        float v = 1.0f * static_cast<float>(AttackDecay(t, 0.002, 0.055)) * thump.Sine(freq);
        // The slap and the mud each draw their own noise sample, so the two layers are not
        // filtered copies of one signal.
        v += 0.55f * static_cast<float>(AttackDecay(t, 0.001, 0.015)) * slap.Low(rng.White(), 1100.0, 0.8);
        v += 0.5f * static_cast<float>(AttackDecay(t, 0.003, 0.045)) * mud.Low(rng.White(), 280.0, 0.9);
        b[i] = v;
    }
    return Finish(std::move(b), 0.85f, 0.001, 0.03);
}

std::vector<float> MetalHit() {
    Buffer b(Samples(Seconds::MetalHit));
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
    // Each mode runs over the whole buffer and adds to what the earlier ones left there.
    for (const Partial& p : partials) {
        Osc a(rng.Uniform() * 0.1), c(rng.Uniform() * 0.1);
        // For the first mode this gives 821.23 and 818.77 Hz, which beat about 2.5 times a second.
        // The gap grows with the ratio, so higher modes shimmer faster.
        const double fa = f0 * p.ratio * 1.0015, fc = f0 * p.ratio * 0.9985;
        for (size_t i = 0; i < b.size(); ++i) {
            const double env = AttackDecay(Time(i), 0.0008, p.tau);
            // The 0.5 shares the mode's amplitude between its two oscillators.
            b[i] += static_cast<float>(p.amp * env * 0.5) * (a.Sine(fa) + c.Sine(fc));
        }
    }
    // The strike itself: a bright noise transient.
    AddNoiseGrain(b, rng, 0, 0.004, 1.2f, 5000.0, 0.8);
    AddNoiseGrain(b, rng, 0, 0.012, 0.5f, 2600.0, 2.0);
    return Finish(std::move(b), 0.9f, 0.0005, 0.25);
}

std::vector<float> Fireball() {
    const double length = Seconds::Fireball;
    Buffer b(Samples(length));
    Rng rng(4);
    Svf air, roar;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = Time(i);
        const double env = Swell(t, length, 0.25);
        const double centre = 500.0 + 1500.0 * Swell(t, length, 0.35);
        float v = 0.9f * air.Band(rng.White(), centre, 1.3);
        v += 0.8f * roar.Low(rng.White(), 260.0, 0.8);
        b[i] = static_cast<float>(env) * v;
    }
    // Crackling flames: random short bright pops, thickest while the fire is loudest.
    double t = 0.02;
    // The pops are added after the loop above, which assigns samples and would overwrite them.
    // Stopping 50 ms before the end leaves the last pop room to die away.
    while (t < length - 0.05) {
        const double density = 0.3 + Swell(t, length, 0.3);
        const float amp = static_cast<float>(rng.Range(0.3, 1.4) * density);
        const double centre = rng.Range(2000.0, 6000.0);
        const double tau = rng.Range(0.0008, 0.0025);
        AddNoiseGrain(b, rng, Samples(t), tau, amp, centre, 1.5);
        // Random gaps with an exponential spread, averaging 1 / (45 * density) seconds: a draw of
        // 0.5 at density 1 gives about 15 ms. A draw of 0 takes the log of 1, not of 0, and the
        // 0.3 in density keeps the divisor above zero where the swell is at zero.
        t += -std::log(1.0 - rng.Uniform()) / (45.0 * density);
    }
    return Finish(std::move(b), 0.85f, 0.002, 0.04);
}

std::vector<float> Coins() {
    Buffer b(Samples(Seconds::Coins));
    Rng rng(5);
    // A rising arpeggio of small metallic tings.
    struct Ting {
        double at, freq, amp;
    };
    constexpr Ting tings[] = {
        {0.000, 1318.5, 0.8}, {0.060, 1661.2, 0.8}, {0.125, 1975.5, 0.9}, {0.200, 2637.0, 1.0}, {0.290, 3136.0, 0.6},
    };
    // The three arrays are read with the same index p, one entry per partial, so they must stay
    // the same length as the loop's count.
    constexpr double ratios[] = {1.0, 2.76, 5.40};
    constexpr double amps[] = {1.0, 0.45, 0.2};
    constexpr double taus[] = {0.22, 0.10, 0.05};
    for (const Ting& ting : tings) {
        const size_t start = Samples(ting.at);
        for (int p = 0; p < 3; ++p) {
            Osc osc;
            // Each ting rings on to the end of the buffer under the later ones, with its envelope
            // timed from its own start.
            for (size_t i = start; i < b.size(); ++i) {
                const double env = AttackDecay(Time(i - start), 0.0006, taus[p]);
                // The fourth ting's top partial, for example, is 2637 * 5.40, about 14240 Hz, at
                // amplitude 1.0 * 0.2.
                b[i] += static_cast<float>(ting.amp * amps[p] * env) * osc.Sine(ting.freq * ratios[p]);
            }
        }
        AddNoiseGrain(b, rng, start, 0.0015, static_cast<float>(0.5 * ting.amp), 7000.0, 1.0);
    }
    return Finish(std::move(b), 0.8f, 0.0005, 0.05);
}

std::vector<float> Wood() {
    Buffer b(Samples(Seconds::Wood));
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
            // Every mode starts 2% sharp and settles within a few hundredths of a second: the 480
            // Hz one begins at 489.6.
            const double freq = m.freq * (1.0 + 0.02 * std::exp(-t / 0.01));
            b[i] += static_cast<float>(m.amp * AttackDecay(t, 0.0006, m.tau)) * osc.Sine(freq);
        }
    }
    AddNoiseGrain(b, rng, 0, 0.002, 0.6f, 3000.0, 1.0);
    return Finish(std::move(b), 0.85f, 0.0005, 0.03);
}

std::vector<float> Bonk() {
    Buffer b(Samples(Seconds::Bonk));
    Rng rng(7);
    Osc fundamental, overtone, knock;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = Time(i);
        // Cartoon pitch drop: starts high and falls fast into a hollow tone.
        const double freq = 230.0 + 520.0 * std::exp(-t / 0.045);
        float v = 1.0f * static_cast<float>(AttackDecay(t, 0.001, 0.12)) * fundamental.Triangle(freq);
        // The overtone follows the same drop, slightly off a true octave: at 230 Hz it sounds
        // 462.3 instead of 460.
        v += 0.35f * static_cast<float>(AttackDecay(t, 0.001, 0.05)) * overtone.Sine(freq * 2.01);
        v += 0.5f * static_cast<float>(AttackDecay(t, 0.0005, 0.008)) * knock.Sine(1250.0);
        b[i] = v;
    }
    // This has to follow the loop, which assigns each sample instead of adding to it.
    AddNoiseGrain(b, rng, 0, 0.0015, 0.4f, 2500.0, 1.0);
    return Finish(std::move(b), 0.85f, 0.0005, 0.04);
}

std::vector<float> Crunch(int variant) {
    // Variants count from 1, and others are pulled into range: 0 gives the first row and 7 the
    // third.
    const CrunchParams& p = kCrunches[std::clamp(variant, 1, 3) - 1];
    Buffer b(Samples(p.length));
    Rng rng(p.seed);
    // Bone gives first: a dull thud under a sharp snap.
    Osc thud;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = Time(i);
        b[i] += 0.7f * static_cast<float>(AttackDecay(t, 0.001, 0.04)) *
                thud.Sine(p.thudFreq * (1.0 + 0.6 * std::exp(-t / 0.02)));
    }
    AddNoiseGrain(b, rng, 0, 0.005, 1.3f, p.centre * 1.3, 0.9);
    // Then it splinters: a dense run of cracks fading out.
    double t = rng.Range(0.004, 0.012);
    // Cracks stop 30 ms before the end so that the last one is not cut short.
    while (t < p.length - 0.03) {
        // The fade is tied to the clip's length: in the 0.28 s crunch, cracks are down to about
        // 37% after 98 ms.
        const double fade = std::exp(-t / (p.length * 0.35));
        const float amp = static_cast<float>(rng.Range(0.25, 1.0) * fade);
        const double centre = p.centre * rng.Range(0.6, 1.6);
        const double tau = rng.Range(0.0006, 0.003);
        AddNoiseGrain(b, rng, Samples(t), tau, amp, centre, 1.4);
        // Exponential gaps as in Fireball, but at a steady rate: 70 grains a second means about 14
        // ms between cracks on average.
        t += -std::log(1.0 - rng.Uniform()) / p.grainRate;
    }
    return Finish(std::move(b), 0.88f, 0.0005, 0.02);
}

std::vector<float> Gore(int variant) {
    // Same numbering from 1 and same clamping as in Crunch.
    const GoreParams& p = kGores[std::clamp(variant, 1, 3) - 1];
    Buffer b(Samples(p.length));
    Rng rng(p.seed);
    Svf squish, splat;
    Osc sub;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = Time(i);
        // A resonant, vowel-like sweep over noise reads as something wet being squeezed.
        const double centre = p.sweepLow + (p.sweepHigh - p.sweepLow) * Swell(t, p.length, p.peakAt);
        float v =
            1.0f * static_cast<float>(AttackDecay(t, 0.01, p.length * 0.4)) * squish.Band(rng.White(), centre, 5.0);
        v += 0.8f * static_cast<float>(AttackDecay(t, 0.002, 0.02)) * splat.Low(rng.White(), 1800.0, 0.7);
        // The frequency swings by a quarter either way, so the first gore's 75 Hz moves between
        // 56.25 and 93.75 Hz, nine times a second.
        v += 0.5f * static_cast<float>(AttackDecay(t, 0.004, 0.07)) *
             sub.Sine(p.subFreq * (1.0 + 0.25 * std::sin(kTwoPi * p.wobble * t)));
        b[i] = v;
    }
    // Bubbles: short sine blips whose pitch rises, like drops in liquid.
    for (int k = 0; k < p.bubbles; ++k) {
        // Starts are limited to the first three quarters of the clip: up to about 0.34 s of the
        // first gore's 0.45 s.
        const size_t start = Samples(rng.Range(0.03, p.length * 0.75));
        const double base = rng.Range(250.0, 700.0);
        const double dur = rng.Range(0.015, 0.04);
        const float amp = static_cast<float>(rng.Range(0.2, 0.4));
        Osc blip;
        // The blip lasts twice its decay time, and the half cosine below takes it from full level
        // down to nearly zero, so it ends without a click.
        const size_t length = Samples(dur * 2.0);
        // The second test cuts off a blip that would run past the end of the buffer.
        for (size_t i = 0; i < length && start + i < b.size(); ++i) {
            const double t = Time(i);
            const double fade = 0.5 + 0.5 * std::cos(std::numbers::pi * static_cast<double>(i) / length);
            // The pitch climbs from base to three times base: with base 400 Hz and dur 0.02 s it
            // nears 1200 Hz at 0.04 s.
            b[start + i] +=
                amp * static_cast<float>(AttackDecay(t, 0.002, dur) * fade) * blip.Sine(base * (1.0 + t / dur));
        }
    }
    return Finish(std::move(b), 0.85f, 0.001, 0.03);
}

std::vector<float> Explosion() {
    Buffer b(Samples(Seconds::Explosion));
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
        // The cutoff opens at 2720 Hz and is down to about 1076 Hz after 0.1 s, which turns the
        // blast from bright to dull.
        v += 1.3f * static_cast<float>(AttackDecay(t, 0.004, 0.4)) * body.Low(rng.White(), cutoff, 0.8);
        // Rolling rumble tail with slow swells.
        const double roll = 0.7 + 0.3 * std::sin(kTwoPi * 1.7 * t) * std::sin(kTwoPi * 0.6 * t + 1.0);
        // Two low-pass stages in a row cut the highs more steeply than one, and each stage has its
        // own filter object to keep its state. The roll factor stays between 0.4 and 1.0, so the
        // rumble swells without dropping out.
        const float deep = rumble2.Low(rumble.Low(rng.White(), 110.0, 0.7), 110.0, 0.7);
        v += 2.4f * static_cast<float>(AttackDecay(t, 0.06, 0.85) * roll) * deep;
        b[i] = v;
    }
    // The layer gains add up to 5.3, so the peaks are rounded off here before Finish.
    for (float& v : b) v = SoftClip(v, 1.5f);
    return Finish(std::move(b), 0.92f, 0.0008, 0.15);
}

std::vector<float> Whoosh() {
    const double length = Seconds::Whoosh;
    Buffer b(Samples(length));
    Rng rng(9);
    Svf air, body;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = Time(i);
        const double env = Swell(t, length, 0.45);
        const double centre = 350.0 + 1900.0 * Swell(t, length, 0.5);
        float v = 1.0f * air.Band(rng.White(), centre, 2.0);
        v += 0.4f * body.Low(rng.White(), 600.0, 0.7);
        // Squaring the envelope narrows the swell: a level of 0.5 becomes 0.25, while the peak
        // keeps its place.
        b[i] = static_cast<float>(env * env) * v;
    }
    return Finish(std::move(b), 0.8f, 0.002, 0.02);
}

std::vector<float> Lightning() {
    Buffer b(Samples(Seconds::Lightning));
    Rng rng(10);
    // The strike: a broadband crack followed by a few sub-strokes.
    AddNoiseGrain(b, rng, 0, 0.02, 0.8f, 3000.0, 0.5);
    double t = 0.01;
    // Seven strokes at random gaps of 8 to 30 ms, the last starting no later than 0.19 s.
    for (int k = 0; k < 7; ++k) {
        const double centre = rng.Range(1500.0, 5000.0);
        const auto amp = static_cast<float>(rng.Range(0.35, 0.75));
        const double tau = rng.Range(0.003, 0.01);
        AddNoiseGrain(b, rng, Samples(t), tau, amp, centre, 0.7);
        t += rng.Range(0.008, 0.03);
    }
    Svf sizzle, rumble, rumble2, mid;
    for (size_t i = 0; i < b.size(); ++i) {
        const double s = Time(i);
        float v = 0.35f * static_cast<float>(AttackDecay(s, 0.001, 0.07)) * sizzle.High(rng.White(), 3000.0);
        // The envelope's clock is shifted so that it reaches zero 50 ms into the clip; the thunder
        // below does the same at 120 ms.
        v += 0.9f * static_cast<float>(AttackDecay(s - 0.05, 0.08, 0.3)) * mid.Low(rng.White(), 700.0, 0.7);
        // Thunder rolls in a little later and swells irregularly.
        const double roll = 0.6 + 0.25 * std::sin(kTwoPi * 1.3 * s) + 0.15 * std::sin(kTwoPi * 3.7 * s + 2.0);
        // The roll factor stays between 0.2 and 1.0, and its two rates, 1.3 and 3.7 Hz, keep the
        // swells uneven.
        const float deep = rumble2.Low(rumble.Low(rng.White(), 160.0, 0.7), 160.0, 0.7);
        v += 6.0f * static_cast<float>(AttackDecay(s - 0.12, 0.25, 0.9) * roll) * deep;
        // Added, not assigned, because the strike and its strokes are already in the buffer.
        b[i] += v;
    }
    for (float& v : b) v = SoftClip(v, 1.3f);
    return Finish(std::move(b), 0.92f, 0.0008, 0.2);
}

std::vector<float> Scream() {
    const double length = Seconds::Scream;
    Buffer b(Samples(length));
    Rng rng(12);
    Osc glottis, vibrato;
    Svf f1, f2, f3, breath;
    double jitter = 0.0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = Time(i);
        // Pitch: a quick rise into a held, wobbling yell that sags at the end.
        double pitch = 300.0 + 280.0 * (1.0 - std::exp(-t / 0.07));
        // The sag starts at 0.55 s and grows in a straight line: 85 Hz at 0.725 s, 170 Hz at the
        // end. The divisor requires the clip to be longer than 0.55 s.
        pitch -= 170.0 * std::max(0.0, (t - 0.55) / (length - 0.55));
        // Moves 1% of the way to a new noise sample each time, which turns white noise into a slow
        // random drift. The value has to survive from one sample to the next, so it lives outside
        // the loop.
        jitter += 0.01 * (rng.White() - jitter);
        // Vibrato at 6.5 Hz fades in over the first 0.2 s to 3.5% either way, with the random
        // drift added on top.
        pitch *= 1.0 + 0.035 * vibrato.Sine(6.5) * std::min(1.0, t / 0.2) + 0.3 * jitter;
        const float source = glottis.Saw(pitch) + 0.1f * rng.White();
        // Formants glide from an open "aa" towards "oh"; broad enough to sound hoarse.
        const double m = std::clamp((t - 0.35) / 0.5, 0.0, 1.0);
        // As m goes from 0 at 0.35 s to 1 at 0.85 s, the formants move from 900, 1350 and 2900 Hz
        // to 650, 950 and 2700 Hz.
        const double F1 = 900.0 - 250.0 * m, F2 = 1350.0 - 400.0 * m, F3 = 2900.0 - 200.0 * m;
        float v = 1.0f * f1.Band(source, F1, 4.0) + 0.55f * f2.Band(source, F2, 5.0) + 0.3f * f3.Band(source, F3, 7.0);
        v += 0.12f * breath.Low(source, 1800.0, 0.7);
        v = SoftClip(1.5f * v, 1.8f);
        // The 10 s decay is far longer than the clip, so the level nearly holds. For the last 0.15
        // s a 0.3 s swell takes over, entered at its midpoint so that only its falling half is
        // heard.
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
        // The beater's drop, from 155 Hz towards 45 in a few hundredths of a second, gives the
        // kick its punch.
        b[i] = static_cast<float>(AttackDecay(t, 0.001, 0.16)) * osc.Sine(45.0 + 110.0 * std::exp(-t / 0.03));
        b[i] += 0.25f * static_cast<float>(AttackDecay(t, 0.0005, 0.002)) * rng.White();
    }
    FadeTail(b, 0.08);
    return b;
}

// The seed changes only the noise, so the fill's snare is the same drum without being an identical
// hit.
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
    // Six decay times bring an exponential down to about 0.25%, so this instrument has no tail
    // fade. The closed hat lasts 72 ms and the open one 0.3 s.
    Buffer b(Samples(tau * 6.0));
    Rng rng(seed);
    Svf hp;
    for (size_t i = 0; i < b.size(); ++i)
        b[i] = static_cast<float>(AttackDecay(Time(i), 0.0005, tau)) * hp.High(rng.White(), 7500.0, 0.8);
    return b;
}

Buffer Bass(double freq, double seconds) {
    const double release = 0.03;
    Buffer b(Samples(seconds + release));
    Osc saw, sub;
    Svf lp;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = Time(i);
        // Each note opens at 1650 Hz and closes towards 250, which gives the bass its pluck.
        const double cutoff = 250.0 + 1400.0 * std::exp(-t / 0.07);
        double env = AttackDecay(t, 0.003, 0.6);
        // After the note's nominal length a half cosine takes it to zero over the extra 30 ms the
        // buffer was given.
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
        // Vibrato waits until 0.12 s and is full at 0.22 s, so short notes stay mostly steady; its
        // depth is 0.5%.
        const double f = freq * (1.0 + 0.005 * vib.Sine(5.5) * std::clamp((t - 0.12) / 0.1, 0.0, 1.0));
        double env = 0.65 + 0.35 * std::exp(-t / 0.08);
        env *= AttackDecay(t, 0.005, 100.0);
        if (t > seconds) env *= 0.5 + 0.5 * std::cos(std::numbers::pi * (t - seconds) / release);
        // The saw is tuned 0.3% above the pulse, so the two drift against each other and thicken
        // the tone.
        const float v = 0.6f * pulse.Pulse(f, 0.3) + 0.4f * saw.Saw(f * 1.003);
        b[i] = static_cast<float>(env) * lp.Low(v, 3200.0, 0.9);
    }
    return b;
}

// Taking the array by reference makes the compiler insist on exactly three notes.
Buffer Pad(const int (&notes)[3], double seconds) {
    const double release = 0.4;
    Buffer b(Samples(seconds + release));
    for (int n : notes) {
        Osc a, c;
        const double f = MidiToHz(n);
        Svf lp;
        for (size_t i = 0; i < b.size(); ++i) {
            const double t = Time(i);
            double env = t < 0.3 ? 0.5 - 0.5 * std::cos(std::numbers::pi * t / 0.3) : 1.0;
            // The fade position is capped at 1; past that point the cosine would rise again and
            // bring the note back.
            if (t > seconds) env *= 0.5 + 0.5 * std::cos(std::numbers::pi * std::min(1.0, (t - seconds) / release));
            b[i] += static_cast<float>(env) * lp.Low(0.5f * (a.Saw(f * 0.997) + c.Saw(f * 1.003)), 1100.0, 0.7);
        }
    }
    return b;
}

}  // namespace

std::vector<float> MusicLoop() {
    constexpr int stepsPerBar = kMusicStepsPerBar;
    constexpr int steps = kMusicBars * stepsPerBar;
    const size_t step = MusicStep();
    // Converted back from the whole-sample step, so note lengths agree with the grid they are
    // placed on.
    const double stepSeconds = static_cast<double>(step) / kRate;
    Buffer drums(step * steps), bass(drums.size()), lead(drums.size()), pad(drums.size());

    // Am F C G, twice.
    constexpr int roots[] = {45, 41, 48, 43};
    constexpr int chords[][3] = {{57, 60, 64}, {53, 57, 60}, {55, 60, 64}, {55, 59, 62}};
    // Semitones above the chord's root, one per eighth note: 12 is an octave and 7 a fifth. The
    // last step of the first bar plays 45 + 7 = 52.
    constexpr int bassPattern[stepsPerBar] = {0, 0, 12, 0, 0, 12, 0, 7};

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
            // An open hat replaces the closed one on the last step of each fourth bar, marking the
            // end of the chord cycle.
            const bool open = s == 7 && bar % 4 == 3;
            MixWrapped(drums, open ? openHat : hat, at, s % 2 ? 0.22f : 0.14f);
            MixWrapped(bass, Bass(MidiToHz(roots[chord] + bassPattern[s]), stepSeconds * 0.8), at);
        }
        if (bar == kMusicBars - 1) {
            // Fill into the loop point, settled before the downbeat so the seam stays smooth.
            MixWrapped(drums, snareFill, barStart + 6 * step + step / 2, 0.4f);
            MixWrapped(drums, snareFill, barStart + 7 * step, 0.5f);
        }
        // With its 0.4 s release the pad ends about 0.2 s after the bar does, so neighbouring
        // chords cross over, the last one into the start of the loop.
        MixWrapped(pad, Pad(chords[chord], stepSeconds * stepsPerBar - 0.2), barStart);
    }

    // Start and length count in eighth notes, and midi is the note number: {3, 4, 3, 79} starts 3
    // * 8 + 4 = 28 steps into the loop and holds for three.
    struct Note {
        int bar, step, length, midi;
    };
    constexpr Note melody[] = {
        {0, 0, 2, 69}, {0, 2, 1, 72}, {0, 3, 2, 76}, {0, 5, 1, 74}, {0, 6, 2, 72}, {1, 0, 2, 69}, {1, 2, 1, 72},
        {1, 3, 2, 77}, {1, 5, 1, 76}, {1, 6, 2, 72}, {2, 0, 2, 67}, {2, 2, 1, 72}, {2, 3, 2, 76}, {2, 5, 1, 79},
        {2, 6, 2, 76}, {3, 0, 2, 74}, {3, 2, 1, 71}, {3, 3, 1, 74}, {3, 4, 3, 79}, {4, 0, 2, 69}, {4, 2, 1, 72},
        {4, 3, 2, 76}, {4, 5, 1, 81}, {4, 6, 2, 79}, {5, 0, 2, 77}, {5, 2, 1, 76}, {5, 3, 2, 72}, {5, 5, 1, 69},
        {5, 6, 2, 72}, {6, 0, 1, 76}, {6, 1, 1, 79}, {6, 2, 1, 76}, {6, 3, 1, 72}, {6, 4, 2, 74}, {6, 6, 2, 76},
        {7, 0, 3, 74}, {7, 3, 1, 71}, {7, 4, 2, 67}, {7, 6, 1, 71}, {7, 7, 1, 74},
    };
    for (const Note& n : melody) {
        const size_t at = (static_cast<size_t>(n.bar) * stepsPerBar + static_cast<size_t>(n.step)) * step;
        // Shortened by 0.04 s but followed by a 0.05 s release, each note overlaps the next by
        // about 10 ms, which keeps the line connected.
        MixWrapped(lead, Lead(MidiToHz(n.midi), stepSeconds * n.length - 0.04), at);
    }

    // Dotted-eighth echo on the lead, computed around the loop so the tail wraps to the start.
    {
        const size_t delay = step * 3 / 2;
        // Every pass rebuilds the lead from this untouched copy, so the dry notes are not added
        // again with each pass.
        const Buffer dry = lead;
        // The loop reads samples it has already written, so echoes repeat at 0.3, 0.09, 0.027 and
        // so on. In the first pass the opening samples read an end that has no echo yet; later
        // passes read the echoed one. Adding the size before subtracting the delay keeps the
        // unsigned index from going below zero.
        for (int pass = 0; pass < 3; ++pass)
            for (size_t i = 0; i < lead.size(); ++i)
                lead[i] = dry[i] + 0.3f * lead[(i + lead.size() - delay) % lead.size()];
    }

    Buffer mix(drums.size());
    for (size_t i = 0; i < mix.size(); ++i) mix[i] = 0.9f * drums[i] + 0.4f * bass[i] + 0.3f * lead[i] + 0.1f * pad[i];
    // The average is removed before clipping so that the curve bends both halves of the wave from
    // the same centre.
    double mean = 0.0;
    for (float v : mix) mean += v;
    mean /= static_cast<double>(mix.size());
    for (float& v : mix) v = SoftClip(v - static_cast<float>(mean), 1.2f);
    // Clipping an uneven wave can shift its average again, so it is removed a second time.
    // Normalising comes last because this subtraction moves the peak.
    mean = 0.0;
    for (float v : mix) mean += v;
    mean /= static_cast<double>(mix.size());
    for (float& v : mix) v -= static_cast<float>(mean);
    Normalize(mix, 0.9f);
    return mix;
}

// The table is built on the first call and then kept, so the returned reference stays good. Being
// local to the function, it is ready even for a caller that runs while globals are still being
// initialised, as the clip registration does.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> recipes = [] {
        auto length = [](double seconds) { return Samples(seconds); };
        // Only the functions are stored here; no samples are made while the table is built.
        std::vector<Recipe> all = {
            {"click", length(Seconds::Click), Click},
            {"body_hit", length(Seconds::BodyHit), BodyHit},
            {"metal_hit", length(Seconds::MetalHit), MetalHit},
            {"fireball", length(Seconds::Fireball), Fireball},
            {"coins", length(Seconds::Coins), Coins},
            {"wood", length(Seconds::Wood), Wood},
            {"bonk", length(Seconds::Bonk), Bonk},
        };
        const char* crunchNames[] = {"crunch_1", "crunch_2", "crunch_3"};
        // The lambda copies v, so each entry keeps its own variant after the loop has moved on.
        for (int v = 1; v <= 3; ++v)
            all.push_back({crunchNames[v - 1], length(kCrunches[v - 1].length), [v] { return Crunch(v); }});
        const char* goreNames[] = {"gore_1", "gore_2", "gore_3"};
        for (int v = 1; v <= 3; ++v)
            all.push_back({goreNames[v - 1], length(kGores[v - 1].length), [v] { return Gore(v); }});
        all.push_back({"explosion", length(Seconds::Explosion), Explosion});
        all.push_back({"whoosh", length(Seconds::Whoosh), Whoosh});
        all.push_back({"lightning", length(Seconds::Lightning), Lightning});
        all.push_back({"scream", length(Seconds::Scream), Scream});
        // The same product of step, bars and steps per bar sizes the buffers in MusicLoop, so the
        // listed length matches the samples it returns.
        all.push_back({"music_loop", MusicStep() * kMusicBars * kMusicStepsPerBar, MusicLoop});
        return all;
    }();
    return recipes;
}

}  // namespace Code::Sounds
