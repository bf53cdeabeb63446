/*
 * Checks the synthesized sound clips in two ways: by measures that stand for how they should
 * sound, such as loudness, brightness, pitch and decay, and by exact length and hash. The tests
 * fetch finished clips by name from the clip library, and some also call the recipes directly to
 * compare a new rendering with another one or with the library's. The helpers cut a time range out
 * of a clip and reduce it to one number, which is then held against a broad limit. The tables of
 * names tie the parts together, so a recipe that is added or changed needs its rows updated too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "Code/Sounds/SoundRecipes.h"
#include "Code/Sounds/SynthKit.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Spectrum.h"

namespace {

using Engine::AudioClip;
using Engine::FindClip;

// Centroid and Periodicity assume this rate for all samples they get, which holds because
// LibraryHoldsEveryClipOnce requires it of each listed clip.
constexpr int kRate = Code::Sounds::kSampleRate;

// Times are in seconds and must not be negative. Those past the end are cut back, so the result
// may be short or empty. At 44100 samples a second, 0.2 to 0.25 gives about 2205 samples. The span
// points into the clip and copies nothing.
std::span<const float> Slice(const AudioClip& clip, double from, double to) {
    const auto begin = std::min(clip.Samples().size(), static_cast<size_t>(from * clip.sampleRate));
    const auto end = std::clamp(static_cast<size_t>(to * clip.sampleRate), begin, clip.Samples().size());
    return std::span<const float>(clip.Samples()).subspan(begin, end - begin);
}

double Rms(std::span<const float> s) {
    double sum = 0.0;
    for (float v : s) sum += static_cast<double>(v) * v;
    // An empty slice counts as silent, which avoids dividing zero by zero.
    return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

float Peak(std::span<const float> s) {
    float peak = 0.0f;
    for (float v : s) peak = std::max(peak, std::abs(v));
    return peak;
}

float Centroid(std::span<const float> s) { return Engine::Spectrum::SpectralCentroid(s, kRate); }

// The name has to exist in the library, as the pointer is used without a check.
float Centroid(const char* name) { return Centroid(FindClip(name)->Samples()); }

// Loudest RMS over windows of `window` seconds.
double MaxWindowRms(const AudioClip& clip, double window) {
    double best = 0.0;
    // Windows overlap by half, so a short burst on the border of one lies well inside the next.
    // The window must be above zero for the loop to end, and a clip shorter than the window gives
    // 0.
    for (double t = 0.0; t + window <= clip.Length(); t += window / 2)
        best = std::max(best, Rms(Slice(clip, t, t + window)));
    return best;
}

// Strength of the strongest repetition with a period between the two frequencies (1 = periodic).
double Periodicity(std::span<const float> s, double lowHz, double highHz) {
    double best = 0.0;
    // A period of `lag` samples is a pitch of kRate / lag. At 44100 samples a second, 250 to 800
    // Hz means trying lags from 176 down to 55, so the higher frequency gives the first lag.
    for (size_t lag = static_cast<size_t>(kRate / highHz); lag <= static_cast<size_t>(kRate / lowHz); ++lag) {
        double xy = 0.0, xx = 0.0, yy = 0.0;
        for (size_t i = 0; i + lag < s.size(); ++i) {
            xy += static_cast<double>(s[i]) * s[i + lag];
            xx += static_cast<double>(s[i]) * s[i];
            yy += static_cast<double>(s[i + lag]) * s[i + lag];
        }
        // Dividing by the energy of both parts makes the result independent of loudness. Silence
        // has no energy and is skipped, and negative matches lose to the starting 0.
        if (xx > 0.0 && yy > 0.0) best = std::max(best, xy / std::sqrt(xx * yy));
    }
    return best;
}

struct ClipExpectation {
    const char* name;
    double minSeconds, maxSeconds;
};

constexpr ClipExpectation kClips[] = {
    {"click", 0.03, 0.15},   {"body_hit", 0.1, 0.5},    {"metal_hit", 0.6, 2.0}, {"fireball", 0.5, 1.5},
    {"coins", 0.4, 1.5},     {"wood", 0.1, 0.5},        {"bonk", 0.2, 0.7},      {"crunch_1", 0.15, 0.6},
    {"crunch_2", 0.15, 0.6}, {"crunch_3", 0.15, 0.6},   {"gore_1", 0.25, 0.8},   {"gore_2", 0.25, 0.8},
    {"gore_3", 0.25, 0.8},   {"explosion", 1.5, 4.0},   {"whoosh", 0.3, 1.0},    {"lightning", 1.5, 4.0},
    {"scream", 0.4, 1.5},    {"music_loop", 4.0, 20.0},
};

TEST(SoundRecipesTest, LibraryHoldsEveryClipOnce) {
    // Equal counts, with each name found below, mean that a new recipe without a row in kClips
    // fails here.
    EXPECT_EQ(Code::Sounds::Recipes().size(), std::size(kClips));
    for (const ClipExpectation& expected : kClips) {
        const AudioClip* clip = FindClip(expected.name);
        ASSERT_NE(clip, nullptr) << expected.name;
        EXPECT_EQ(clip->name, expected.name);
        EXPECT_EQ(clip->sampleRate, kRate);
        // The address has to stay the same because clips are compared by pointer, as the sound
        // player's tests do.
        EXPECT_EQ(FindClip(expected.name), clip) << "built once, found at the same place";
    }
    EXPECT_EQ(FindClip("no_such_clip"), nullptr);
    EXPECT_EQ(FindClip(""), nullptr);
}

TEST(SoundRecipesTest, EveryClipIsCleanPcm) {
    for (const ClipExpectation& expected : kClips) {
        SCOPED_TRACE(expected.name);
        const AudioClip& clip = *FindClip(expected.name);
        EXPECT_GE(clip.Length(), expected.minSeconds);
        EXPECT_LE(clip.Length(), expected.maxSeconds);
        double sum = 0.0;
        bool finite = true;
        for (float v : clip.Samples()) {
            finite = finite && std::isfinite(v);
            sum += v;
        }
        // This has to come before the peak: std::max keeps the old value when compared with a
        // not-a-number, so Peak would pass over a broken sample.
        ASSERT_TRUE(finite);
        const float peak = Peak(clip.Samples());
        EXPECT_LE(peak, 0.99f) << "no clipping";
        EXPECT_GE(peak, 0.5f) << "not too quiet";
        EXPECT_LT(std::abs(sum / static_cast<double>(clip.Samples().size())), 0.002) << "no DC offset";
    }
}

TEST(SoundRecipesTest, EffectsStartAndEndInSilence) {
    for (const ClipExpectation& expected : kClips) {
        // The loop is left out because its notes ring across the end on purpose; its own test
        // checks that join.
        if (std::string(expected.name) == "music_loop") continue;
        SCOPED_TRACE(expected.name);
        const AudioClip& clip = *FindClip(expected.name);
        EXPECT_LT(std::abs(clip.Samples().front()), 0.01f);
        // The second sample may be louder than the first but still small, so the sound has to ramp
        // up instead of jumping, which would be heard as a tick.
        EXPECT_LT(std::abs(clip.Samples()[1]), 0.05f);
        EXPECT_LT(std::abs(clip.Samples().back()), 0.01f);
        // The tail has died away rather than being cut.
        EXPECT_LT(Peak(Slice(clip, clip.Length() - 0.003, clip.Length())), 0.05f);
    }
}

// FNV-1a over the bits of every sample: two renderings hash alike only when they are the same
// sample for sample.
uint64_t SampleHash(const std::vector<float>& samples) {
    uint64_t hash = 1469598103934665603ull;
    for (float v : samples) {
        uint32_t bits = 0;
        // Hashes the bits and not the value, so even 0.0 and -0.0 count as different.
        std::memcpy(&bits, &v, sizeof bits);
        for (int k = 0; k < 4; ++k) {
            // The bytes are taken by shifting, lowest first, so the result does not depend on the
            // byte order of the machine.
            hash ^= (bits >> (8 * k)) & 0xFFu;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

// Holds a clip's exact length and hash. A wanted change to a recipe, however small, means new
// numbers in its row.
struct Rendering {
    const char* name;
    size_t samples;
    uint64_t hash;
};

// Every clip as it sounded when the sounds were tuned by ear, sample for sample.
constexpr Rendering kTunedRenderings[] = {
    {"click", 3087, 0xd4bad9337999be61ull},      {"body_hit", 11466, 0xfe75ef0615fbbabfull},
    {"metal_hit", 79380, 0xd49debebf0acc8a3ull}, {"fireball", 44100, 0xdd8f60a739f4785eull},
    {"coins", 41895, 0x81f32dbff756260cull},     {"wood", 13230, 0x67b26ee22cedc418ull},
    {"bonk", 19845, 0xa3b4330cb133f139ull},      {"crunch_1", 12348, 0xd227ebfbd53636c6ull},
    {"crunch_2", 16758, 0x3632bf1b641d14d1ull},  {"crunch_3", 9702, 0xb02927a58f989769ull},
    {"gore_1", 19845, 0x0efad991cf891409ull},    {"gore_2", 26460, 0x1d1e81135bc36e1aull},
    {"gore_3", 16758, 0x37860f8c948f0200ull},    {"explosion", 114660, 0xe56c9ec0c47ccc41ull},
    {"whoosh", 28665, 0x3d88ceadb0bf27e4ull},    {"lightning", 132300, 0x29742230020b751bull},
    {"scream", 39690, 0x55b6c94134b15dfeull},    {"music_loop", 705600, 0x605fcfb38ea29ec3ull},
};

TEST(SoundRecipesTest, ClipsSoundExactlyAsTuned) {
    for (const Rendering& tuned : kTunedRenderings) {
        SCOPED_TRACE(tuned.name);
        const AudioClip* clip = FindClip(tuned.name);
        ASSERT_NE(clip, nullptr);
        // Asked before Samples(), so the count is read without this test having requested the
        // samples first.
        EXPECT_EQ(clip->SampleCount(), tuned.samples) << "the length is known before synthesis";
        const std::vector<float>& samples = clip->Samples();
        EXPECT_EQ(samples.size(), tuned.samples);
        EXPECT_EQ(SampleHash(samples), tuned.hash);
    }
}

TEST(SoundRecipesTest, EveryRecipeDeclaresTheLengthItMakes) {
    for (const Code::Sounds::Recipe& recipe : Code::Sounds::Recipes()) {
        SCOPED_TRACE(recipe.name);
        const AudioClip* clip = FindClip(recipe.name);
        ASSERT_NE(clip, nullptr) << "registered with the clip library";
        // Calls the recipe for a new rendering instead of measuring the library's copy, so the
        // declared count is checked against what is really made.
        EXPECT_EQ(recipe.make().size(), recipe.sampleCount);
        EXPECT_EQ(clip->SampleCount(), recipe.sampleCount);
    }
}

// Each pair is rendered separately and compared sample for sample, so a recipe that drew on a
// shared random generator, whose state moves on between calls, would fail.
TEST(SoundRecipesTest, SynthesisIsDeterministic) {
    EXPECT_EQ(Code::Sounds::Click(), Code::Sounds::Click());
    EXPECT_EQ(Code::Sounds::Fireball(), Code::Sounds::Fireball());
    EXPECT_EQ(Code::Sounds::Crunch(2), Code::Sounds::Crunch(2));
    EXPECT_EQ(Code::Sounds::Gore(3), Code::Sounds::Gore(3));
    EXPECT_EQ(Code::Sounds::Explosion(), FindClip("explosion")->Samples());
}

TEST(SoundRecipesTest, VariantsAreDistinct) {
    for (const char* family : {"crunch_", "gore_"}) {
        for (int a = 1; a <= 3; ++a) {
            for (int b = a + 1; b <= 3; ++b) {
                const AudioClip& x = *FindClip(family + std::to_string(a));
                const AudioClip& y = *FindClip(family + std::to_string(b));
                SCOPED_TRACE(x.name + " vs " + y.name);
                double xy = 0.0, xx = 0.0, yy = 0.0;
                // The clips differ in length, so just the part they share is compared.
                for (size_t i = 0; i < std::min(x.Samples().size(), y.Samples().size()); ++i) {
                    xy += static_cast<double>(x.Samples()[i]) * y.Samples()[i];
                    xx += static_cast<double>(x.Samples()[i]) * x.Samples()[i];
                    yy += static_cast<double>(y.Samples()[i]) * y.Samples()[i];
                }
                // This is 1 for the same waveform at any volume and near 0 for unrelated ones. The
                // absolute value makes an upside-down copy count as the same.
                EXPECT_LT(std::abs(xy) / std::sqrt(xx * yy), 0.5) << "different waveforms";
                const double lengthDiff = std::abs(x.Length() - y.Length()) / std::max(x.Length(), y.Length());
                const double cx = Centroid(x.Samples()), cy = Centroid(y.Samples());
                const double centroidDiff = std::abs(cx - cy) / std::max(cx, cy);
                // A tenth of difference in either length or brightness is enough. crunch_1 and
                // crunch_2, with 12348 and 16758 samples, differ by 0.26 in length and pass on
                // that alone.
                EXPECT_GT(std::max(lengthDiff, centroidDiff), 0.1) << "audibly different, not just reseeded";
            }
        }
    }
    // The variants are not simply aliases of one sound.
    EXPECT_NE(Code::Sounds::Crunch(1), Code::Sounds::Crunch(3));
    EXPECT_NE(Code::Sounds::Gore(1), Code::Sounds::Gore(2));
}

TEST(SoundRecipesTest, SpectralCharacter) {
    struct Band {
        const char* name;
        float minHz, maxHz;
    };
    constexpr Band bands[] = {
        {"body_hit", 0, 250},      {"explosion", 0, 250}, {"wood", 250, 900},    {"bonk", 250, 900},
        {"metal_hit", 1200, 4000}, {"coins", 1500, 5000}, {"click", 1000, 5000}, {"whoosh", 1000, 5000},
        {"fireball", 1000, 5000},  {"scream", 600, 2000}, {"gore_1", 150, 1000}, {"crunch_1", 150, 1000},
    };
    for (const Band& band : bands) {
        const float c = Centroid(band.name);
        EXPECT_GE(c, band.minHz) << band.name;
        EXPECT_LE(c, band.maxHz) << band.name;
    }
    // Bright metal, dull thud, deep boom.
    EXPECT_GT(Centroid("metal_hit"), 5.0f * Centroid("body_hit"));
    // The bands above would allow 1200 Hz against 250 Hz, a ratio of just 4.8, so the factor of
    // five is asked for separately.
    EXPECT_GT(Centroid("metal_hit"), 5.0f * Centroid("explosion"));
    EXPECT_GT(Centroid("metal_hit"), Centroid("wood"));
    EXPECT_GT(Centroid("wood"), Centroid("body_hit"));
}

TEST(SoundRecipesTest, MetalRingsWhileWoodAndFleshDieQuickly) {
    // Compares the sound a fifth of a second in with its first 50 ms. As a ratio it tells how fast
    // the clip decays, whatever its overall volume.
    auto ring = [](const char* name) {
        const AudioClip& clip = *FindClip(name);
        return Rms(Slice(clip, 0.2, 0.25)) / Rms(Slice(clip, 0.0, 0.05));
    };
    EXPECT_GT(ring("metal_hit"), 0.3);
    EXPECT_LT(ring("wood"), 0.05);
    EXPECT_LT(ring("body_hit"), 0.05);
    // Still audible half a second in.
    const AudioClip& metal = *FindClip("metal_hit");
    EXPECT_GT(Rms(Slice(metal, 0.5, 0.6)), 0.01);
}

TEST(SoundRecipesTest, BoomsHaveALowRumblingTail) {
    for (const char* name : {"explosion", "lightning"}) {
        SCOPED_TRACE(name);
        const AudioClip& clip = *FindClip(name);
        // Starts at 0.8 s, well after the opening burst, so the bright start cannot hide a missing
        // or thin rumble.
        const auto tail = Slice(clip, 0.8, 1.6);
        EXPECT_GT(Rms(tail), 0.03) << "the rumble carries on";
        EXPECT_LT(Centroid(tail), 250.0f) << "and it is low";
    }
    // Thunder opens with a bright crack.
    EXPECT_GT(Centroid(Slice(*FindClip("lightning"), 0.0, 0.05)), 1500.0f);
}

TEST(SoundRecipesTest, SwooshesSwellRatherThanHit) {
    for (const char* name : {"whoosh", "fireball"}) {
        const AudioClip& clip = *FindClip(name);
        // A swelling sound must still be soft in its first 30 ms, under 0.3 of its loudest
        // stretch. The hits below must have reached at least half of theirs by then.
        EXPECT_LT(Rms(Slice(clip, 0.0, 0.03)), 0.3 * MaxWindowRms(clip, 0.05)) << name;
    }
    for (const char* name : {"click", "body_hit", "metal_hit", "wood", "crunch_1"}) {
        const AudioClip& clip = *FindClip(name);
        EXPECT_GE(Rms(Slice(clip, 0.0, 0.03)), 0.5 * MaxWindowRms(clip, 0.03)) << name;
    }
}

TEST(SoundRecipesTest, ScreamIsAPitchedVoiceAndWhooshIsNot) {
    // The 60 ms slice holds 15 periods of the lowest pitch tried, 250 Hz, so a steady voice has
    // many repeats to match even at the longest lag.
    const auto voice = Slice(*FindClip("scream"), 0.3, 0.36);
    EXPECT_GT(Periodicity(voice, 250.0, 800.0), 0.7);
    const auto air = Slice(*FindClip("whoosh"), 0.25, 0.31);
    EXPECT_LT(Periodicity(air, 250.0, 800.0), 0.5);
}

TEST(SoundRecipesTest, MusicLoopLastsWholeBarsAndLoopsSeamlessly) {
    const AudioClip& music = *FindClip("music_loop");
    const double barSeconds = 60.0 / Code::Sounds::kMusicBpm * Code::Sounds::kMusicBeatsPerBar;
    // Rounded rather than cut off, as the product may come out a hair below the whole number and
    // lose a sample.
    EXPECT_EQ(music.Samples().size(), static_cast<size_t>(std::lround(barSeconds * Code::Sounds::kMusicBars * kRate)));

    // Notes ring across the loop point (the end is not silence), and stepping from the last
    // sample to the first is no bigger a jump than any step in the 10 ms before it.
    const auto& s = music.Samples();
    EXPECT_GT(Rms(Slice(music, music.Length() - 0.005, music.Length())), 0.005);
    float largestStep = 0.0f;
    // 441 samples are 10 ms at 44100 a second. The music's own steps there set the limit, so the
    // join is judged against what the ear is hearing at that moment.
    for (size_t i = s.size() - 441; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
    EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
}

TEST(SoundRecipesTest, MusicHasDrumsBassAndLead) {
    const auto& s = FindClip("music_loop")->Samples();
    // The transform is given a power of two, so the length is rounded up: 705600 samples become
    // 1048576, and the places after the music stay zero.
    size_t n = 1;
    while (n < s.size()) n <<= 1;
    std::vector<std::complex<float>> data(n);
    for (size_t i = 0; i < s.size(); ++i) data[i] = s[i];
    ASSERT_TRUE(Engine::Spectrum::FFT(data));
    auto bandPower = [&](double lo, double hi) {
        double sum = 0.0;
        // Bin k stands for k * kRate / n Hz, so 30 Hz starts at bin 713. The upper bin is left
        // out, which keeps bands that touch from counting it twice.
        for (size_t k = static_cast<size_t>(lo * n / kRate); k < static_cast<size_t>(hi * n / kRate); ++k)
            sum += std::norm(data[k]);
        return sum;
    };
    // The shares below are divided by this sum, so they depend neither on the volume nor on the
    // zeros added at the end.
    const double total = bandPower(20, 20000);
    EXPECT_GT(bandPower(30, 150) / total, 0.2) << "kick and bass";
    EXPECT_GT(bandPower(250, 2000) / total, 0.05) << "lead and pad";
    EXPECT_GT(bandPower(6000, 16000) / total, 0.001) << "hats";

    // The beat: every bar opens with a kick, so the first 50 ms of each bar are bass-heavy.
    const AudioClip& music = *FindClip("music_loop");
    const double bar = 60.0 / Code::Sounds::kMusicBpm * Code::Sounds::kMusicBeatsPerBar;
    for (int b = 0; b < Code::Sounds::kMusicBars; ++b) {
        // A kick pulls the centroid down even while the lead and hats play, so a bar that opened
        // without one would come out brighter than 400 Hz.
        EXPECT_LT(Centroid(Slice(music, b * bar, b * bar + 0.05)), 400.0f) << "bar " << b;
    }
}

}  // namespace
