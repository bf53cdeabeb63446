/*
 * Checks audio sources by moving a hand-held clock and then asking whether they play, at what
 * time, and with what spectrum. Most tests run silent, with no device; the device tests open a
 * real mixer through SDL's dummy driver. Audio is state shared by the whole process, so every test
 * starts with a shutdown and then initialises it again. The fixtures install their clock between
 * those two steps and take it away after the final shutdown.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <numbers>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"

namespace {

using Engine::Audio;
using Engine::AudioClip;
using Engine::AudioSource;
using Engine::FindClip;
using Engine::Spectrum::kBins;

// Filled with -1 first, so a bin that GetSpectrumData leaves unwritten fails the checks for zero
// or for a non-negative value.
std::vector<float> Spectrum(AudioSource& source) {
    std::vector<float> out(kBins, -1.0f);
    source.GetSpectrumData(out.data());
    return out;
}

// The bins are expected to be non-negative, so a total of exactly zero means that every bin is
// zero.
float Total(const std::vector<float>& bins) { return std::accumulate(bins.begin(), bins.end(), 0.0f); }

// A clip of `silence` seconds of nothing, then `tone` seconds of a sine centred on `bin`.
AudioClip ToneAfterSilence(double silence, double tone, int bin) {
    // The tone sits exactly on a bin centre, so the peak falls in one known bin; bin 6 is 6 *
    // 344.53 = about 2067 Hz.
    const double freq = Engine::Spectrum::BinFrequency(bin, 44100);
    // The casts drop any part of a sample: 0.5 s gives 22050 samples.
    const auto quiet = static_cast<size_t>(silence * 44100), loud = static_cast<size_t>(tone * 44100);
    std::vector<float> samples(quiet, 0.0f);
    for (size_t i = 0; i < loud; ++i)
        samples.push_back(static_cast<float>(0.8 * std::sin(2.0 * std::numbers::pi * freq * i / 44100.0)));
    return AudioClip("test_tone", 44100, std::move(samples));
}

// Silent mode with a clock the test moves by hand.
class SilentAudioTest : public ::testing::Test {
protected:
    // The shutdown comes first because Init changes nothing when audio is already initialised.
    // Init returns whether a device is open, so false is the expected answer here, and a true
    // would end the test before its body runs.
    void SetUp() override {
        Audio::Shutdown();
        Audio::SetClock([this] { return now; });
        ASSERT_FALSE(Audio::Init(false));
    }
    // The clock captures this fixture, so it has to be replaced before the fixture is destroyed; a
    // later test would otherwise call into a dead object.
    void TearDown() override {
        Audio::Shutdown();
        Audio::SetClock({});
    }
    // Seconds, as the clock reports them. Playback moves on only when a test changes this value.
    double now = 100.0;
};

// The message count covers both Init calls, so the ignored second call must not log a line of its
// own.
TEST(AudioInitTest, DisabledAudioRunsSilentWithOneInfoLine) {
    Audio::Shutdown();
    std::vector<Engine::LogMessage> messages;
    // Subscribed before Init to catch its line. The callback writes to the local list by
    // reference, so the subscription is disposed before that list goes away.
    auto subscription = Engine::Log::Messages().Subscribe([&](const Engine::LogMessage& m) { messages.push_back(m); });
    EXPECT_FALSE(Audio::Init(false));
    EXPECT_FALSE(Audio::Init(true)) << "already initialised: nothing changes";
    EXPECT_FALSE(Audio::IsDeviceOpen());
    subscription.Dispose();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].type, Engine::LogType::Info);
    Audio::Shutdown();
}

TEST_F(SilentAudioTest, OneShotPlaysForTheClipsLength) {
    for (const char* name : {"click", "body_hit", "explosion", "scream"}) {
        SCOPED_TRACE(name);
        const AudioClip* clip = FindClip(name);
        AudioSource source;
        EXPECT_FALSE(source.IsPlaying());
        source.PlayOneShot(clip, 1.0f);
        EXPECT_TRUE(source.IsPlaying());
        // The two steps look at the source at 0.99 and then 1.01 of the clip's length, so the end
        // is pinned to within one percent on either side.
        now += clip->Length() * 0.99;
        EXPECT_TRUE(source.IsPlaying());
        now += clip->Length() * 0.02;
        EXPECT_FALSE(source.IsPlaying());
    }
}

TEST_F(SilentAudioTest, OverlappingOneShotsLastUntilTheLongestEnds) {
    AudioSource source;
    source.PlayOneShot(FindClip("explosion"), 1.0f);
    now += 0.5;
    // Starting many short sounds must not push out the long one that began 0.5 s earlier, even
    // when they outnumber what a mixer could hold.
    for (int i = 0; i < 40; ++i) source.PlayOneShot(FindClip("click"), 0.5f);
    now += 1.0;
    EXPECT_TRUE(source.IsPlaying());
    // The clock is now 1.5 s plus a full explosion past the first start, so the explosion is over,
    // and the clicks are too.
    now += FindClip("explosion")->Length();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(SilentAudioTest, PlayAndStopOfTheAssignedClip) {
    AudioSource source;
    source.Play();
    EXPECT_FALSE(source.IsPlaying()) << "no clip assigned";
    source.PlayOneShot(nullptr, 1.0f);
    EXPECT_FALSE(source.IsPlaying());

    source.clip = FindClip("coins");
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    now += 0.3;
    // Time counts from the latest Play, so the second Play brings it back to zero without a Stop
    // in between.
    EXPECT_NEAR(source.Time(), 0.3, 1e-9);
    source.Play();  // restarts
    EXPECT_NEAR(source.Time(), 0.0, 1e-9);
    now += source.clip->Length() + 0.01;
    EXPECT_FALSE(source.IsPlaying());
    // A clip that has run out reports exactly 0, not its length.
    EXPECT_EQ(source.Time(), 0.0);

    source.Play();
    source.PlayOneShot(FindClip("explosion"), 1.0f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying()) << "stop silences one-shots too";
}

TEST_F(SilentAudioTest, LoopingMusicKeepsPlayingAndWraps) {
    AudioSource music;
    music.clip = FindClip("music_loop");
    music.loop = true;
    music.Play();
    const double length = music.clip->Length();
    // Three whole loops and 1.25 s more: the position is the remainder, 1.25, which needs a loop
    // longer than that.
    now += 3.0 * length + 1.25;
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_NEAR(music.Time(), 1.25, 1e-6);
    const auto wrapped = Spectrum(music);
    // Going back two loops leaves one loop plus 1.25 s. The comparison is exact, so both times
    // must select the same samples.
    now -= 2.0 * length;
    EXPECT_EQ(Spectrum(music), wrapped) << "same position in the loop, same spectrum";
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
}

TEST_F(SilentAudioTest, SpectrumFollowsThePlaybackPosition) {
    // The source is given a pointer to this clip, so the clip is declared first and outlives the
    // source.
    const AudioClip clip = ToneAfterSilence(0.5, 0.5, 6);
    AudioSource source;
    for (float v : Spectrum(source)) EXPECT_EQ(v, 0.0f) << "nothing playing";

    source.PlayOneShot(&clip, 1.0f);
    now += 0.25;
    EXPECT_EQ(Total(Spectrum(source)), 0.0f) << "still in the silent lead-in";

    // The clock is now 0.75 s after the start, a quarter of a second into the tone; the next step,
    // to 1.25 s, passes the end of the 1 s clip.
    now += 0.5;
    const auto bins = Spectrum(source);
    EXPECT_EQ(std::max_element(bins.begin(), bins.end()) - bins.begin(), 6);
    // A sine reads as half its amplitude in its own bin, so 0.8 gives 0.4.
    EXPECT_NEAR(bins[6], 0.4f, 0.02f);

    now += 0.5;
    EXPECT_FALSE(source.IsPlaying());
    for (float v : Spectrum(source)) EXPECT_EQ(v, 0.0f) << "finished";
}

TEST_F(SilentAudioTest, SpectrumOfPlayingMusicHasBass) {
    AudioSource music;
    music.clip = FindClip("music_loop");
    music.loop = true;
    music.Play();
    double bass = 0.0;
    int heard = 0;
    // Steps through 200 frames of 0.02 s, the first 4 s of the loop. Every frame must be audible,
    // while the bass in bin 1, around 345 Hz, is judged only by its average, so quiet moments
    // between notes are allowed.
    for (int frame = 0; frame < 200; ++frame) {
        now += 0.02;
        const auto bins = Spectrum(music);
        for (float v : bins) ASSERT_TRUE(std::isfinite(v) && v >= 0.0f);
        heard += Total(bins) > 0.0f ? 1 : 0;
        bass += bins[1];
    }
    EXPECT_EQ(heard, 200);
    EXPECT_GT(bass / 200, 0.005);
    music.Stop();
    for (float v : Spectrum(music)) EXPECT_EQ(v, 0.0f) << "stopped";
}

TEST_F(SilentAudioTest, VolumeScalesSoundAndIsClamped) {
    AudioSource source;
    source.clip = FindClip("music_loop");
    source.loop = true;
    source.Play();
    now += 2.3;
    // The clock stands still between the two readings, so they cover the same samples and differ
    // by the volume alone.
    const auto full = Spectrum(source);
    source.SetVolume(0.5f);
    const auto half = Spectrum(source);
    for (int k = 0; k < kBins; ++k) EXPECT_NEAR(half[k], 0.5f * full[k], 1e-5f) << k;
    source.SetVolume(0.0f);
    EXPECT_EQ(Total(Spectrum(source)), 0.0f);
    EXPECT_TRUE(source.IsPlaying()) << "muted, not stopped";

    struct Case {
        float in, out;
    };
    // Values outside 0 to 1 go to the nearer end, and NaN, which has no nearer end, becomes 0.
    for (const Case c : {Case{0.3f, 0.3f}, Case{1.5f, 1.0f}, Case{-0.2f, 0.0f}, Case{std::nanf(""), 0.0f}}) {
        source.SetVolume(c.in);
        EXPECT_EQ(source.GetVolume(), c.out) << c.in;
    }
}

TEST_F(SilentAudioTest, OneShotScaleMultipliesTheSourceVolume) {
    const AudioClip clip = ToneAfterSilence(0.0, 1.0, 10);
    AudioSource a, b;
    a.SetVolume(0.8f);
    b.SetVolume(0.8f);
    a.PlayOneShot(&clip, 1.0f);
    b.PlayOneShot(&clip, 0.25f);
    now += 0.5;
    // Both started at the same moment, so they are at the same sample. The gains are 0.8 * 1 = 0.8
    // and 0.8 * 0.25 = 0.2, a ratio of 0.25.
    EXPECT_NEAR(Spectrum(b)[10], 0.25f * Spectrum(a)[10], 1e-5f);
}

TEST_F(SilentAudioTest, MovedSourceKeepsItsSounds) {
    AudioSource first;
    first.PlayOneShot(FindClip("explosion"), 1.0f);
    AudioSource second = std::move(first);
    EXPECT_TRUE(second.IsPlaying());
    EXPECT_FALSE(first.IsPlaying());  // NOLINT(bugprone-use-after-move): moved-from is empty
}

// Sets SDL_AUDIODRIVER for one test and puts the previous value back afterwards.
class AudioDriverScope {
public:
    explicit AudioDriverScope(const char* driver) {
        // The old value is copied into a string before setenv runs, since the pointer from getenv
        // may not survive a change to the environment.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous_ = old;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverScope() {
        if (previous_) setenv("SDL_AUDIODRIVER", previous_->c_str(), 1);
        else unsetenv("SDL_AUDIODRIVER");
    }

private:
    // Empty means the variable was not set at all, which the destructor restores with unsetenv; a
    // variable set to an empty string is kept apart from that.
    std::optional<std::string> previous_;
};

TEST(AudioInitTest, MissingDeviceRunsSilentWithoutFailing) {
    Audio::Shutdown();
    // Has to be in place before Init(true), which is when the driver is chosen. Being a local, it
    // is undone after the Shutdown at the end.
    AudioDriverScope driver("no_such_driver");
    std::vector<Engine::LogMessage> messages;
    auto subscription = Engine::Log::Messages().Subscribe([&](const Engine::LogMessage& m) { messages.push_back(m); });
    EXPECT_FALSE(Audio::Init(true));
    subscription.Dispose();
    EXPECT_FALSE(Audio::IsDeviceOpen());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].type, Engine::LogType::Info);

    AudioSource source;
    source.PlayOneShot(FindClip("explosion"), 1.0f);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    Audio::Shutdown();
}

// With SDL's dummy driver a real mixer device opens without any sound hardware.
class DeviceAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        Audio::Shutdown();
        Audio::SetClock([this] { return now; });
        // Only recorded here; each test asserts it first, since nothing after that makes sense
        // without a device.
        opened = Audio::Init(true);
    }
    void TearDown() override {
        Audio::Shutdown();
        Audio::SetClock({});
    }
    // As a member it is set before SetUp runs and restored after TearDown, so the driver name
    // covers both Init and Shutdown.
    AudioDriverScope driver{"dummy"};
    double now = 10.0;
    bool opened = false;
};

TEST_F(DeviceAudioTest, PlaysOnMixerChannels) {
    ASSERT_TRUE(opened);
    EXPECT_TRUE(Audio::IsDeviceOpen());
    // Compared as a difference, so the check does not depend on what was converted earlier: two
    // plays of one clip add one conversion.
    const int convertedBefore = Audio::ConvertedClipCount();
    AudioSource source;
    source.SetVolume(0.6f);
    source.PlayOneShot(FindClip("explosion"), 1.0f);
    source.PlayOneShot(FindClip("explosion"), 0.5f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(Audio::ConvertedClipCount(), convertedBefore + 1) << "converted once, then cached";
    now += 0.1;
    EXPECT_GT(Total(Spectrum(source)), 0.0f);

    // More overlapping sounds than channels: the oldest are cut, nothing fails.
    for (int i = 0; i < Audio::kChannels + 8; ++i) source.PlayOneShot(FindClip("lightning"), 1.0f);
    EXPECT_TRUE(source.IsPlaying());
    source.SetVolume(0.2f);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(DeviceAudioTest, ShutdownEndsEverySound) {
    ASSERT_TRUE(opened);
    AudioSource music;
    music.clip = FindClip("music_loop");
    music.loop = true;
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    // Shut down while the source is still alive and looping. The source must notice that its sound
    // is gone, and must remain usable afterwards.
    Audio::Shutdown();
    EXPECT_FALSE(Audio::IsDeviceOpen());
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(Audio::ConvertedClipCount(), 0);
    music.Play();  // silent now, still tracked
    EXPECT_TRUE(music.IsPlaying());
}

}  // namespace
