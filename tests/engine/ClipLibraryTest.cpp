// Clips made on first use: known length before, one synthesis however many readers, the
// background warmer handing clips over cleanly, and silent playback never making anything.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/Log.h"

namespace {

using Engine::AudioClip;
using Engine::ClipLibrary;

// A recipe that counts its runs and takes a little while, so readers overlap it.
struct CountingRecipe {
    // Not owned. A recipe is copied into its clip, and an atomic cannot be copied, so the copies
    // share one counter through this pointer; the counter has to outlive every clip that may still
    // run the recipe.
    std::atomic<int>* runs;
    size_t count;
    std::vector<float> operator()() const {
        // Counted before the work starts, so a second run that merely overlaps the first is
        // counted as well.
        runs->fetch_add(1);
        std::vector<float> out(count);
        for (size_t i = 0; i < count; ++i) out[i] = static_cast<float>(i % 100) / 100.0f;
        return out;
    }
};

TEST(AudioClipTest, LengthIsKnownBeforeTheSamplesAreMade) {
    std::atomic<int> runs{0};
    const AudioClip clip("lazy", 1000, 2500, CountingRecipe{&runs, 2500});
    // None of the questions up to the run count may start the synthesis: the length comes from the
    // declared numbers, 2500 / 1000 = 2.5 s. The first call to Samples does the work, and the
    // second returns what is there.
    EXPECT_FALSE(clip.IsReady());
    EXPECT_DOUBLE_EQ(clip.Length(), 2.5);
    EXPECT_EQ(clip.SampleCount(), 2500u);
    EXPECT_EQ(runs.load(), 0);
    EXPECT_EQ(clip.Samples().size(), 2500u);
    EXPECT_TRUE(clip.IsReady());
    clip.Samples();
    EXPECT_EQ(runs.load(), 1) << "made once";
}

TEST(AudioClipTest, ManyThreadsReadingAtOnceGetOneSynthesis) {
    std::atomic<int> runs{0};
    const AudioClip clip("shared", 44100, 200000, CountingRecipe{&runs, 200000});
    std::vector<const float*> seen(8, nullptr);
    std::vector<std::thread> readers;
    // Each thread writes to its own slot, so the list needs no lock. The index is captured by
    // value because the loop changes it while threads are starting.
    for (size_t t = 0; t < seen.size(); ++t) readers.emplace_back([&, t] { seen[t] = clip.Samples().data(); });
    // All threads are joined before the slots are read, which also makes their writes visible
    // here.
    for (std::thread& r : readers) r.join();
    EXPECT_EQ(runs.load(), 1);
    // Equal addresses show that the readers share one buffer, not equal copies.
    for (const float* p : seen) EXPECT_EQ(p, clip.Samples().data());
    // The recipe repeats every 100 samples, and 199999 % 100 = 99 gives 0.99. As the last sample,
    // it is written at the very end of the synthesis.
    EXPECT_FLOAT_EQ(clip.Samples()[199999], 0.99f) << "every reader sees the finished buffer";
}

TEST(AudioClipTest, ARecipeOfTheWrongLengthIsFittedAndReported) {
    struct Case {
        size_t declared, made;
    };
    // One recipe makes too few samples, 60 of 100, and is filled up; the other makes 150 and is
    // cut. Both end at the declared count, so the length given out beforehand stays true.
    for (const Case c : {Case{100, 60}, Case{100, 150}}) {
        std::atomic<int> runs{0};
        const AudioClip clip("misfit", 44100, c.declared, CountingRecipe{&runs, c.made});
        std::vector<Engine::LogMessage> errors;
        auto sub = Engine::Log::Messages().Subscribe([&](const Engine::LogMessage& m) {
            if (m.type == Engine::LogType::Error) errors.push_back(m);
        });
        // Quiet does not stop messages from reaching subscribers, which the count of one below
        // depends on. It is switched back before the assertion, since a failed ASSERT leaves the
        // function at once.
        Engine::Log::SetQuiet(true);
        EXPECT_EQ(clip.Samples().size(), c.declared);
        clip.Samples();
        Engine::Log::SetQuiet(false);
        sub.Dispose();
        ASSERT_EQ(errors.size(), 1u) << "reported once";
        EXPECT_NE(errors[0].text.find("misfit"), std::string::npos);
        if (c.made < c.declared) {
            EXPECT_EQ(clip.Samples().back(), 0.0f) << "padded with silence";
        }
    }
}

TEST(AudioClipTest, GivenSamplesAreReadyAtOnce) {
    const AudioClip clip("given", 100, std::vector<float>{0.1f, 0.2f, 0.3f});
    EXPECT_TRUE(clip.IsReady());
    EXPECT_EQ(clip.SampleCount(), 3u);
    // 3 samples at 100 per second last 0.03 s.
    EXPECT_DOUBLE_EQ(clip.Length(), 0.03);
}

// Test clips registered once per process, whatever order the tests run in.
struct TestClips {
    // Shared by both recipes, so once both clips are made, each a single time, it reads 2.
    std::atomic<int> runs{0};
    const AudioClip* first = nullptr;
    const AudioClip* second = nullptr;
};
TestClips& Registered() {
    // The static runs its initialiser once, because a second Register under the same name returns
    // null. The object is never deleted: the recipes in the library keep pointing at its counter
    // until the process ends.
    static TestClips* clips = [] {
        auto* c = new TestClips();
        c->first = ClipLibrary::Register("clip_library_test_first", 44100, 4410, CountingRecipe{&c->runs, 4410});
        c->second = ClipLibrary::Register("clip_library_test_second", 44100, 8820, CountingRecipe{&c->runs, 8820});
        return c;
    }();
    return *clips;
}

TEST(ClipLibraryTest, FindsRegisteredClipsByNameAndRefusesADuplicate) {
    TestClips& clips = Registered();
    ASSERT_NE(clips.first, nullptr);
    EXPECT_EQ(ClipLibrary::Find("clip_library_test_first"), clips.first);
    EXPECT_EQ(Engine::FindClip("clip_library_test_second"), clips.second);
    EXPECT_EQ(ClipLibrary::Find("no_such_clip"), nullptr);
    Engine::Log::SetQuiet(true);
    EXPECT_EQ(ClipLibrary::Register("clip_library_test_first", 44100, 1, [] { return std::vector<float>(1); }),
              nullptr);
    Engine::Log::SetQuiet(false);
    // The refused clip declared 1 sample, so 4410 shows that the first entry was not replaced.
    EXPECT_EQ(ClipLibrary::Find("clip_library_test_first")->SampleCount(), 4410u) << "the first one stays";
}

TEST(ClipLibraryTest, SilentPlaybackNeverSynthesises) {
    TestClips& clips = Registered();
    // A clip cannot be unmade, so if the warmer test ran earlier, as it can when tests are
    // shuffled, there is nothing left to observe.
    if (clips.second->IsReady()) GTEST_SKIP() << "made already by the warmer test in this process";
    Engine::Audio::Shutdown();
    double now = 10.0;
    // The clock refers to a local variable, so it is reset at the end, before that variable is
    // gone.
    Engine::Audio::SetClock([&now] { return now; });
    ASSERT_FALSE(Engine::Audio::Init(false));
    {
        Engine::AudioSource source;
        source.PlayOneShot(clips.second, 1.0f);
        EXPECT_TRUE(source.IsPlaying());
        now += clips.second->Length() * 1.01;
        EXPECT_FALSE(source.IsPlaying()) << "timed by its known length";
    }
    // The clip was started and timed to its end, yet its samples were never asked for.
    EXPECT_FALSE(clips.second->IsReady());
    Engine::Audio::Shutdown();
    Engine::Audio::SetClock({});
}

TEST(ClipLibraryTest, TheWarmerMakesEveryClipAndHandsThemOver) {
    TestClips& clips = Registered();
    ClipLibrary::WarmInBackground();
    ClipLibrary::WarmInBackground();  // already warming: nothing more
    // Reading while the warmer runs waits for the clip in hand or makes it here: never twice.
    EXPECT_EQ(clips.second->Samples().size(), 8820u);
    // Stopping may leave some clips unmade, which the next run has to pick up without making the
    // finished ones again.
    ClipLibrary::StopWarming();
    ClipLibrary::WarmInBackground();  // a second run finishes what a stop left
    while (ClipLibrary::IsWarming()) std::this_thread::yield();
    ClipLibrary::StopWarming();
    // Covers the whole library, not just the two test clips, so the run must have reached every
    // registered clip.
    EXPECT_EQ(ClipLibrary::ReadyCount(), static_cast<int>(ClipLibrary::All().size()));
    EXPECT_TRUE(clips.first->IsReady());
    // Two clips, two runs, in spite of the direct read, the stop and the second warming.
    EXPECT_EQ(clips.runs.load(), 2) << "each clip made exactly once";
}

}  // namespace
