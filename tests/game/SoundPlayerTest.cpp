// The sound player, the engine's audio-source component and the wheel's music pulse, all in
// silent audio mode with a clock the tests move by hand (sources still track what they play).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "Code/Data/Skins.h"
#include "Code/LocalStorage.h"
#include "Code/Roulette/ShakeByMusic.h"
#include "Code/Saving.h"
#include "Code/SoundPlayer.h"
#include "Code/Statics.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioSourceComponent.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/game/StoreSandbox.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestScene.h"

using Code::ShakeByMusic;
using Code::SoundPlayer;
using Code::Statics;
using Engine::Audio;
using Engine::AudioClip;
using Engine::AudioSourceComponent;
using Engine::FindClip;
using Engine::Vec3;

namespace {

using Clips = std::vector<const AudioClip*>;

// Each test starts with silent audio, the clock under its own hand and the sound setting on, so a
// player needs no more than EnableSound to be heard. The setting and the clock are shared by the
// whole process, which is why TearDown puts both back.
class SoundTest : public TestSupport::FreshRuntime {
protected:
    void SetUp() override {
        TestSupport::FreshRuntime::SetUp();
        // Closes whatever audio state was there before, so the clock and the silent mode are set
        // up from the same starting point each time.
        Audio::Shutdown();
        Audio::SetClock([this] { return now; });
        // False is the wanted answer here: Init(false) runs without real output, and the tests
        // read what plays from the sources instead.
        ASSERT_FALSE(Audio::Init(false));
        savedSound = Statics::IsSoundEnabled;
        Statics::IsSoundEnabled = true;
    }
    void TearDown() override {
        TestSupport::FreshRuntime::TearDown();  // destroys the scene's sources first
        Statics::IsSoundEnabled = savedSound;
        Audio::Shutdown();
        // The clock function captures this fixture, so it is dropped before the fixture goes away;
        // a later read would reach a dead `now`.
        Audio::SetClock({});
    }

    // The player wakes as soon as it is added, because no batch is open, so its sources and clips
    // are ready on return. Pass on = false to get it as created, which is switched off.
    SoundPlayer* MakePlayer(const std::string& name = "sound", bool on = true) {
        auto* player = scene().CreateGameObject(name)->AddComponent<SoundPlayer>();
        if (on) player->EnableSound(true);
        return player;
    }

    // Pairs a source with its field name so that tables can name the source they expect and a
    // failure can say which one was wrong.
    struct NamedSource {
        const char* name;
        AudioSourceComponent* source;
    };
    // The pointers are plain ones into the current scene, so a list must not be kept across a
    // Runtime::Reset.
    static std::vector<NamedSource> Sources(const SoundPlayer& p) {
        return {{"Source100", p.Source100.Get()}, {"Source080", p.Source080.Get()}, {"Source060", p.Source060.Get()},
                {"Source040", p.Source040.Get()}, {"Source020", p.Source020.Get()}, {"Source000", p.Source000.Get()}};
    }

    // Every error line logged while `f` runs.
    template <class F>
    std::vector<std::string> ErrorsDuring(F&& f) {
        std::vector<std::string> errors;
        auto sub = Engine::Log::Messages().Subscribe([&](const Engine::LogMessage& m) {
            // Warnings and plain messages are dropped, so tests may compare the exact number of
            // errors.
            if (m.type == Engine::LogType::Error) errors.push_back(m.text);
        });
        f();
        // The subscriber writes into the local vector by reference, so it has to be gone before
        // that vector is returned.
        sub.Dispose();
        return errors;
    }

    // Read by the audio clock in seconds. It moves only when a test adds to it; until then no clip
    // reaches its end, so PlayingClips still lists all that was started.
    double now = 50.0;
    bool savedSound = true;
};

// Reports a missing clip by name. Without that check, an expected clip and a played clip that were
// both null would compare as equal.
const AudioClip* Clip(const char* name) {
    const AudioClip* clip = FindClip(name);
    EXPECT_NE(clip, nullptr) << name;
    return clip;
}

// ---- SoundPlayer -------------------------------------------------------------------------

TEST_F(SoundTest, PlayerMakesItsSixSourcesAndResolvesTheDefaultClips) {
    SoundPlayer* p = MakePlayer();
    std::vector<AudioSourceComponent*> seen;
    for (auto& [name, source] : Sources(*p)) {
        ASSERT_NE(source, nullptr) << name;
        EXPECT_EQ(source->gameObject(), p->gameObject()) << name;
        // The sources must differ from each other because volume is set on a whole source: a
        // shared one would let a hit in one band change the level of another.
        for (auto* other : seen) EXPECT_NE(other, source) << name << " is shared";
        seen.push_back(source);
    }
    EXPECT_EQ(p->ClickClip(), Clip("click"));
    EXPECT_EQ(p->MarketHitClip(), Clip("body_hit"));
    EXPECT_EQ(p->MetallHitClip(), Clip("metal_hit"));
    EXPECT_EQ(p->FireballClip(), Clip("fireball"));
    EXPECT_EQ(p->CoinsClip(), Clip("coins"));
    EXPECT_EQ(p->WoodClip(), Clip("wood"));
    EXPECT_EQ(p->BonkClip(), Clip("bonk"));
    EXPECT_EQ(p->CrunchClips(), (Clips{Clip("crunch_1"), Clip("crunch_2"), Clip("crunch_3")}));
    EXPECT_EQ(p->GoreClips(), (Clips{Clip("gore_1"), Clip("gore_2"), Clip("gore_3")}));
}

// The lower edge belongs to its band: 0.8 goes to Source080 and 0.7999 to Source060. Source100 is
// expected in no row, not even at 1.5, as it keeps its own fixed volume.
TEST_F(SoundTest, VolumableHitsGoToTheSourceOfTheirBandWithThatVolume) {
    struct Case {
        float volume;
        const char* source;
        float volumeRead;  // what the source reports (sources hold 0..1; not-a-number reads 0)
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {1.5f, "Source080", 1.0f},       {1.0f, "Source080", 1.0f},       {0.8f, "Source080", 0.8f},
        {0.7999f, "Source060", 0.7999f}, {0.6f, "Source060", 0.6f},       {0.5999f, "Source040", 0.5999f},
        {0.4f, "Source040", 0.4f},       {0.3999f, "Source020", 0.3999f}, {0.2f, "Source020", 0.2f},
        {0.1999f, "Source000", 0.1999f}, {0.0f, "Source000", 0.0f},       {-0.5f, "Source000", 0.0f},
        {nan, "Source000", 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "volume " << c.volume);
        // A fresh scene for each row, since the clock stands still and the bonk of the row before
        // would still be playing.
        Engine::Runtime::Reset();
        SoundPlayer* p = MakePlayer();
        // 0.55 is a marker that matches none of the expected readings, so any SetVolume on a wrong
        // source shows up.
        for (auto& [name, source] : Sources(*p)) source->SetVolume(0.55f);

        p->PlayVolumable(p->BonkClip(), c.volume);

        for (auto& [name, source] : Sources(*p)) {
            if (std::string(name) == c.source) {
                // SourceFor is asked separately so that the choice it reports and the source that
                // really plays cannot drift apart.
                EXPECT_EQ(source, p->SourceFor(c.volume)) << name;
                EXPECT_EQ(source->PlayingClips(), Clips{Clip("bonk")}) << name;
                EXPECT_FLOAT_EQ(source->GetVolume(), c.volumeRead) << name;
            } else {
                EXPECT_TRUE(source->PlayingClips().empty()) << name;
                EXPECT_FLOAT_EQ(source->GetVolume(), 0.55f) << name << " was touched";
            }
        }
    }
}

// The rows on Source100 still read the starting 0.9, which shows that those calls set no volume.
// PlayBodyHit and PlayPop take no volume but go through the bands with a fixed one: 0.3 lands on
// Source020 and 0.5 on Source040.
TEST_F(SoundTest, EachOperationPlaysItsClipOnItsSource) {
    struct Case {
        const char* what;
        // A lambda without captures converts to this plain function pointer, so each row can bring
        // its own arguments.
        void (*play)(SoundPlayer&);
        const char* source;
        const char* clip;
        float volume;  // of that source afterwards; the sources start at 0.9
    };
    const std::vector<Case> cases = {
        {"PlayClick", [](SoundPlayer& p) { p.PlayClick(); }, "Source100", "click", 0.9f},
        {"PlayCoins", [](SoundPlayer& p) { p.PlayCoins(); }, "Source100", "coins", 0.9f},
        {"PlayFireball", [](SoundPlayer& p) { p.PlayFireball(); }, "Source100", "fireball", 0.9f},
        {"Play(clip)", [](SoundPlayer& p) { p.Play(FindClip("explosion")); }, "Source100", "explosion", 0.9f},
        {"Play(name)", [](SoundPlayer& p) { p.Play("lightning"); }, "Source100", "lightning", 0.9f},
        {"PlayBodyHit", [](SoundPlayer& p) { p.PlayBodyHit(); }, "Source020", "body_hit", 0.3f},
        {"PlayPop", [](SoundPlayer& p) { p.PlayPop(); }, "Source040", "click", 0.5f},
        {"PlayWoodHit", [](SoundPlayer& p) { p.PlayWoodHit(0.65f); }, "Source060", "wood", 0.65f},
        {"PlayBonkHit", [](SoundPlayer& p) { p.PlayBonkHit(0.25f); }, "Source020", "bonk", 0.25f},
        {"PlayArmorHit", [](SoundPlayer& p) { p.PlayArmorHit(0.1f); }, "Source000", "metal_hit", 0.1f},
        {"PlayArmorHit loud", [](SoundPlayer& p) { p.PlayArmorHit(1.0f); }, "Source080", "metal_hit", 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Runtime::Reset();
        SoundPlayer* p = MakePlayer();
        for (auto& [name, source] : Sources(*p)) source->SetVolume(0.9f);
        c.play(*p);
        for (auto& [name, source] : Sources(*p)) {
            if (std::string(name) == c.source) {
                EXPECT_EQ(source->PlayingClips(), Clips{Clip(c.clip)}) << name;
                EXPECT_FLOAT_EQ(source->GetVolume(), c.volume) << name;
            } else {
                EXPECT_TRUE(source->PlayingClips().empty()) << name;
                EXPECT_FLOAT_EQ(source->GetVolume(), 0.9f) << name;
            }
        }
    }
}

// The rows pin down the rule from both sides: a gain of 100 sounds and 99 does not, a forced sound
// overrides the limit, and a debit stays silent even though its size is 100.
TEST_F(SoundTest, CoinGainsOfTheSaveRecordSoundThroughTheScenesPlayer) {
    struct Case {
        const char* what;
        int32_t coins;
        bool forceSound;
        bool sounds;
    };
    const std::vector<Case> cases = {
        {"a bot's 50", 50, false, false},
        {"a boss's 200", 200, false, true},
        {"exactly 100", 100, false, true},
        {"99", 99, false, false},
        {"50 with the sound forced", 50, true, true},
        {"a debit of 100", -100, false, false},
    };
    const std::filesystem::path dir = TestSupport::MakeTempDir("brawlick-coins");
    Engine::Paths::SetDataDir(dir);  // the larger gains write the record
    const Code::Skins noSkins;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Runtime::Reset();
        // The loaded record and the shared store are dropped along with the scene, so the row
        // fetches its record anew instead of going on with the object of the row before.
        Code::LocalStorage::Unload();
        Engine::KeyValueStore::ResetShared();
        // The player must exist before AddCoins, which is given no player and has to find the one
        // in the scene.
        SoundPlayer* p = MakePlayer();
        Code::Saving& save = Code::LocalStorage::GetSave(noSkins);
        save.Skulls = 500;
        save.AddCoins(c.coins, c.forceSound);
        EXPECT_EQ(p->Source100->PlayingClips(), c.sounds ? Clips{Clip("coins")} : Clips{});
    }
    Engine::Runtime::Reset();
    Code::LocalStorage::GetSave(noSkins).AddCoins(100, false);  // no player in the scene: silence, no fault
    // Hooks() hands out shared state, so it is emptied together with the record and the store, and
    // the next test finds none of what this one left. The data folder is reset after them and
    // deleted last.
    Code::Saving::Hooks() = {};
    Code::LocalStorage::Unload();
    Engine::KeyValueStore::ResetShared();
    Engine::Paths::SetDataDir({});
    std::error_code ec;
    // This overload reports through `ec` instead of throwing, so a folder that cannot be removed
    // does not fail the test.
    std::filesystem::remove_all(dir, ec);
}

TEST_F(SoundTest, ALoudBandNeverChangesTheFixedVolumeSource) {
    SoundPlayer* p = MakePlayer();
    // 0.35 is used by none of the calls below, neither by the five levels nor by the body hit
    // (0.3) or the pop (0.5), so a stray SetVolume on this source would be seen.
    p->Source100->SetVolume(0.35f);
    p->PlayClick();
    for (float v : {2.0f, 1.0f, 0.8f, 0.5f, 0.0f}) p->PlayVolumable(p->BonkClip(), v);
    p->PlayBodyHit();
    p->PlayPop();
    EXPECT_FLOAT_EQ(p->Source100->GetVolume(), 0.35f);
    // The click alone is left here, so even a hit at volume 2.0 has not spilled over from the
    // loudest band.
    EXPECT_EQ(p->Source100->PlayingClips(), Clips{Clip("click")});
}

// Volume belongs to the source, not to the single sound. Both 0.95 and 0.81 fall in the band from
// 0.8 up, so the bonk that still rings drops to 0.81 with the wood.
TEST_F(SoundTest, ANewHitInABandRelevelsTheSoundStillRingingThere) {
    SoundPlayer* p = MakePlayer();
    p->PlayVolumable(p->BonkClip(), 0.95f);
    p->PlayVolumable(p->WoodClip(), 0.81f);
    EXPECT_EQ(p->Source080->PlayingClips(), (Clips{Clip("bonk"), Clip("wood")}));
    EXPECT_FLOAT_EQ(p->Source080->GetVolume(), 0.81f);
}

// Two switches have to be on before anything plays: the player's own and the sound setting. The
// rows turn off one, the other and both.
TEST_F(SoundTest, SoundOffPlaysNothingAndTouchesNoVolume) {
    struct Case {
        const char* what;
        std::vector<bool> switches;  // EnableSound calls, in order
        bool soundSetting;           // Statics::IsSoundEnabled
    };
    const std::vector<Case> cases = {
        {"player never enabled", {}, true},
        {"player switched on and off", {true, false}, true},
        {"sound setting off", {true}, false},
        {"both off", {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Runtime::Reset();
        Statics::IsSoundEnabled = c.soundSetting;
        SoundPlayer* p = MakePlayer("sound", false);
        EXPECT_FALSE(p->IsOn()) << "off at creation";
        for (bool on : c.switches) p->EnableSound(on);
        // IsOn reports the player's own switch alone: with the setting off but the player enabled
        // it still reads true. With no calls made it stays at the false it was created with.
        EXPECT_EQ(p->IsOn(), !c.switches.empty() && c.switches.back());
        // 0.45 is none of the levels played below, so it survives only if the volume is left alone
        // as well as the clip.
        for (auto& [name, source] : Sources(*p)) source->SetVolume(0.45f);

        p->PlayClick();
        p->PlayCoins();
        p->PlayFireball();
        p->PlayCrunch();
        p->PlayGore();
        p->Play(FindClip("explosion"));
        p->Play("scream");
        // One level for each of the five bands, from 1.0 on Source080 down to 0.1 on Source000.
        for (float v : {1.0f, 0.7f, 0.5f, 0.3f, 0.1f}) {
            p->PlayVolumable(p->BonkClip(), v);
            p->PlayWoodHit(v);
            p->PlayBonkHit(v);
            p->PlayArmorHit(v);
        }
        p->PlayBodyHit();
        p->PlayPop();

        for (auto& [name, source] : Sources(*p)) {
            EXPECT_FALSE(source->IsPlaying()) << name;
            EXPECT_FLOAT_EQ(source->GetVolume(), 0.45f) << name;
        }
    }
    // Switching back on plays again.
    Statics::IsSoundEnabled = true;
    SoundPlayer* p = SoundPlayer::Instance();
    ASSERT_NE(p, nullptr);
    // The player left over from the last row has both switches off, so the setting and the player
    // are both turned on before the click can sound.
    p->EnableSound(true);
    p->PlayClick();
    EXPECT_EQ(p->Source100->PlayingClips(), Clips{Clip("click")});
}

// Counts the clips a run of `play` calls put on Source100.
std::map<const AudioClip*, int> Picks(SoundPlayer& p, void (SoundPlayer::*play)(), int runs) {
    // Relies on the clock standing still: no clip ends during the run, so all of them can be
    // counted afterwards. Clips already on Source100 would be counted too, so the player must be
    // fresh.
    for (int i = 0; i < runs; ++i) (p.*play)();
    std::map<const AudioClip*, int> counts;
    for (const AudioClip* clip : p.Source100->PlayingClips()) ++counts[clip];
    return counts;
}

TEST_F(SoundTest, RandomCrunchesAndGoresCoverEveryClipOverASeededRun) {
    struct Case {
        const char* what;
        void (SoundPlayer::*play)();
        std::vector<const char*> clips;
    };
    const std::vector<Case> cases = {
        {"crunch", &SoundPlayer::PlayCrunch, {"crunch_1", "crunch_2", "crunch_3"}},
        {"gore", &SoundPlayer::PlayGore, {"gore_1", "gore_2", "gore_3"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Runtime::Reset();
        // The fixed seed makes the counts the same on each run, so the check on the spread cannot
        // fail by chance from one day to the next.
        Engine::Random::Seed(20240131);
        SoundPlayer* p = MakePlayer();
        const int runs = 300;
        auto counts = Picks(*p, c.play, runs);
        int total = 0;
        for (const char* name : c.clips) {
            // An even choice among three clips gives about 100 of the 300 runs to each. The floor
            // of 300 / 6 = 50 leaves wide room for an uneven sequence but catches a clip that is
            // nearly shut out.
            EXPECT_GT(counts[Clip(name)], runs / 6) << name << " is rarely picked";
            total += counts[Clip(name)];
        }
        EXPECT_EQ(total, runs) << "only the authored clips play";
        // Looking up a clip that was not picked adds it with a zero, so the three names are in the
        // map by now and a larger size would mean a clip from outside the list.
        EXPECT_EQ(counts.size(), c.clips.size());

        // The same seed gives the same picks in the same order.
        const Clips firstRun = p->Source100->PlayingClips();
        // The picks were copied out just before, because the reset destroys the player and the
        // source they came from.
        Engine::Runtime::Reset();
        Engine::Random::Seed(20240131);
        SoundPlayer* again = MakePlayer();
        Picks(*again, c.play, runs);
        EXPECT_EQ(again->Source100->PlayingClips(), firstRun);
    }
}

TEST_F(SoundTest, ASingleCrunchAlwaysPlaysAndDrawsNoRandomNumber) {
    // Inside a batch the component does not wake until EndBatch, so the names written in between
    // are the ones it resolves into clips.
    scene().BeginBatch();
    auto* p = scene().CreateGameObject("sound")->AddComponent<SoundPlayer>();
    p->Crunches = {"crunch_2"};
    p->Gore = {"gore_3"};
    scene().EndBatch();
    p->EnableSound(true);

    Engine::Random::Seed(5);
    // This is the first number after the seed. The generator is then seeded alike again, so if the
    // twenty plays draw nothing, the same number must come next; a single draw would shift the
    // sequence.
    const uint64_t expected = Engine::Random::NextBits();
    Engine::Random::Seed(5);
    for (int i = 0; i < 10; ++i) {
        p->PlayCrunch();
        p->PlayGore();
    }
    EXPECT_EQ(Engine::Random::NextBits(), expected);
    auto clips = p->Source100->PlayingClips();
    ASSERT_EQ(clips.size(), 20u);
    // The calls alternate, so even places hold the crunch and odd ones the gore.
    for (size_t i = 0; i < clips.size(); ++i) EXPECT_EQ(clips[i], Clip(i % 2 == 0 ? "crunch_2" : "gore_3")) << i;
}

// A silent player has to spend its random numbers just like a sounding one. If it skipped the
// choice while off, everything that draws from the shared generator afterwards would come out
// differently.
TEST_F(SoundTest, RandomPicksDrawTheSameNumbersWithSoundOnAndOff) {
    auto drawsAfter = [&](bool on) {
        Engine::Runtime::Reset();
        Engine::Random::Seed(99);
        SoundPlayer* p = MakePlayer("sound", on);
        for (int i = 0; i < 7; ++i) {
            p->PlayCrunch();
            p->PlayGore();
        }
        // The next number shows where the sequence stands after the fourteen calls, so comparing
        // it between the two runs compares how much they drew.
        return Engine::Random::NextBits();
    };
    EXPECT_EQ(drawsAfter(false), drawsAfter(true)) << "a replay must not depend on the sound setting";
}

TEST_F(SoundTest, UnknownClipNamesAreLoggedAndLeftSilent) {
    SoundPlayer* p = nullptr;
    // The whole batch runs inside the capture because the names are looked up when EndBatch wakes
    // the player, not when the fields are set.
    auto errors = ErrorsDuring([&] {
        scene().BeginBatch();
        p = scene().CreateGameObject("sound")->AddComponent<SoundPlayer>();
        p->Coins = "kaching";
        p->Crunches = {"crunch_1", "snap"};
        scene().EndBatch();
    });
    // One line for each bad name, in the order Coins, then Crunches. The valid "crunch_1" beside
    // "snap" adds none.
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("'kaching'"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("Coins"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("'snap'"), std::string::npos) << errors[1];
    EXPECT_EQ(p->CoinsClip(), nullptr);
    // An unknown name is left out of the list rather than kept as a null entry, so a random pick
    // cannot land on silence.
    EXPECT_EQ(p->CrunchClips(), Clips{Clip("crunch_1")});

    p->EnableSound(true);
    // The player is on here, so the silence comes from the null clip, which has to be accepted
    // without a fault.
    p->PlayCoins();
    EXPECT_FALSE(p->Source100->IsPlaying());
    p->PlayCrunch();
    EXPECT_EQ(p->Source100->PlayingClips(), Clips{Clip("crunch_1")});
}

// The first player stays the one that Instance returns. A later one takes its whole object with
// it, so the test hangs a child and an extra source on that object to see them go too.
TEST_F(SoundTest, ASecondPlayerIsRemovedWithItsWholeObject) {
    SoundPlayer* first = MakePlayer("first");
    Engine::GameObject* second = scene().CreateGameObject("second");
    scene().CreateGameObject("second child", &second->transform);
    auto* extra = second->AddComponent<AudioSourceComponent>();
    auto* duplicate = second->AddComponent<SoundPlayer>();
    // A Ref turns false once its target is freed, so these can still be asked after the tick, when
    // the plain pointers can no longer be used.
    Engine::Ref<SoundPlayer> duplicateRef(duplicate);
    Engine::Ref<AudioSourceComponent> extraRef(extra);

    EXPECT_EQ(SoundPlayer::Instance(), first);
    EXPECT_EQ(duplicate->Source100.Get(), nullptr) << "the duplicate never set itself up";
    // Removal is put off until the tick: the duplicate could still be read on the line above, and
    // is gone after this one.
    runtime().Tick(0);
    EXPECT_EQ(scene().FindObject("second"), nullptr);
    EXPECT_EQ(scene().FindObject("second child"), nullptr);
    EXPECT_FALSE(duplicateRef);
    EXPECT_FALSE(extraRef);
    EXPECT_EQ(SoundPlayer::Instance(), first);
    EXPECT_NE(scene().FindObject("first"), nullptr);
    EXPECT_EQ(scene().FindAll<SoundPlayer>().size(), 1u);

    first->PlayClick();
    EXPECT_EQ(first->Source100->PlayingClips(), Clips{Clip("click")});
}

TEST_F(SoundTest, TheNextSceneFirstPlayerTakesOverAndStartsSilent) {
    SoundPlayer* first = MakePlayer("first");
    first->PlayClick();
    // The loader ignores the index it is given and builds a scene with one player. That player
    // must not count as a duplicate of `first`, or it would be removed instead of taking over.
    runtime().SetSceneLoader([](Engine::Scene& s, int) {
        s.CreateGameObject("next")->AddComponent<SoundPlayer>();
        return true;
    });
    ASSERT_TRUE(runtime().LoadSceneNow(1));
    SoundPlayer* next = SoundPlayer::Instance();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->gameObject()->name, "next");
    // Being switched on belongs to the player object and is not handed on, so the new scene has to
    // call EnableSound itself.
    EXPECT_FALSE(next->IsOn());
}

TEST_F(SoundTest, AuthoredTemplateWiresTheSourcesAndClips) {
    TestSupport::TempAssets assets;
    // The source fields hold paths from the object that carries the player, so "Bands/B080" means
    // the child B080 of the child Bands. Clips that are not named here keep their defaults.
    assets.Template("sound_player", R"({
        "name": "SoundPlayer",
        "components": [ { "type": "SoundPlayer",
            "Source100": "Fixed", "Source080": "Bands/B080", "Source060": "Bands/B060",
            "Source040": "Bands/B040", "Source020": "Bands/B020", "Source000": "Bands/B000",
            "Click": "coins", "Crunches": ["crunch_3"], "Gore": ["gore_1", "gore_2"] } ],
        "children": [
            { "name": "Fixed", "components": [ { "type": "AudioSource", "volume": 0.7 } ] },
            { "name": "Bands", "children": [
                { "name": "B080", "components": [ { "type": "AudioSource" } ] },
                { "name": "B060", "components": [ { "type": "AudioSource" } ] },
                { "name": "B040", "components": [ { "type": "AudioSource" } ] },
                { "name": "B020", "components": [ { "type": "AudioSource" } ] },
                { "name": "B000", "components": [ { "type": "AudioSource" } ] } ] } ]
    })");
    Engine::GameObject* root = Engine::Templates::Instantiate("sound_player", {0, 0});
    ASSERT_NE(root, nullptr);
    auto* p = root->GetComponent<SoundPlayer>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(SoundPlayer::Instance(), p);
    EXPECT_EQ(p->Source100->gameObject()->name, "Fixed");
    EXPECT_EQ(p->Source080->gameObject()->name, "B080");
    EXPECT_EQ(p->Source000->gameObject()->name, "B000");
    std::vector<AudioSourceComponent*> own;
    root->GetComponents(own);
    // A player without wired sources puts them on its own object. None may be there now, as that
    // would mean it had made new ones beside the authored ones.
    EXPECT_TRUE(own.empty()) << "authored sources need no made ones";
    EXPECT_FLOAT_EQ(p->Source100->GetVolume(), 0.7f);
    EXPECT_EQ(p->ClickClip(), Clip("coins"));
    EXPECT_EQ(p->CrunchClips(), Clips{Clip("crunch_3")});
    EXPECT_EQ(p->GoreClips(), (Clips{Clip("gore_1"), Clip("gore_2")}));

    p->EnableSound(true);
    // The template does not name the bonk, so this is the default clip. Its 0.61 lies between 0.6
    // and 0.8 and must come out of the source wired from B060.
    p->PlayVolumable(p->BonkClip(), 0.61f);
    EXPECT_EQ(p->Source060->PlayingClips(), Clips{Clip("bonk")});
}

// ---- AudioSource component ---------------------------------------------------------------

TEST_F(SoundTest, AudioSourceIsRegisteredAndAppliesItsFieldsWhenItWakes) {
    // The registry makes the component from the type name that templates use. It is attached to no
    // object here, so nothing but its type is checked.
    auto made = Engine::ComponentRegistry::Create("AudioSource");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<AudioSourceComponent*>(made.get()), nullptr);

    struct Case {
        const char* clip;
        float volume;
        bool loop;
        bool playOnAwake;
        bool playing;  // right after waking
    };
    // To play on waking a source needs both playOnAwake and a clip: the second row lacks the first
    // and the last row lacks the second.
    const std::vector<Case> cases = {
        {"music_loop", 0.4f, true, true, true},
        {"music_loop", 0.4f, true, false, false},
        {"whoosh", 1.0f, false, true, true},
        {"", 0.5f, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip);
        Engine::Runtime::Reset();
        scene().BeginBatch();
        auto* a = scene().CreateGameObject("music")->AddComponent<AudioSourceComponent>();
        a->clip = c.clip;
        a->volume = c.volume;
        a->loop = c.loop;
        a->playOnAwake = c.playOnAwake;
        scene().EndBatch();
        // An empty name means no clip at all, so the row with "" expects null and skips the
        // lookup, which would report a missing clip.
        EXPECT_EQ(a->Clip(), *c.clip ? Clip(c.clip) : nullptr);
        EXPECT_FLOAT_EQ(a->GetVolume(), c.volume);
        EXPECT_EQ(a->Source().loop, c.loop);
        EXPECT_EQ(a->IsPlaying(), c.playing);
        if (c.playing) {
            EXPECT_EQ(a->PlayingClips(), Clips{Clip(c.clip)});
        }
    }
}

TEST_F(SoundTest, AudioSourceWithAnUnknownClipLogsItsNameAndPlaysNothing) {
    AudioSourceComponent* a = nullptr;
    auto errors = ErrorsDuring([&] {
        scene().BeginBatch();
        a = scene().CreateGameObject("jukebox")->AddComponent<AudioSourceComponent>();
        a->clip = "polka";
        a->playOnAwake = true;
        scene().EndBatch();
    });
    // A single error for the bad name, logged while waking. The later Play is outside the capture
    // and is checked for silence alone.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("'polka'"), std::string::npos) << errors[0];
    // The object's name is in the message as well, so the author of a scene can tell which source
    // holds the wrong clip.
    EXPECT_NE(errors[0].find("jukebox"), std::string::npos) << errors[0];
    EXPECT_EQ(a->Clip(), nullptr);
    a->Play();
    EXPECT_FALSE(a->IsPlaying());
}

// Reports, as it is freed, whether it was still sounding.
class ProbedSource : public AudioSourceComponent {
public:
    // The target is not owned and is written in the destructor, so it has to live longer than the
    // component.
    explicit ProbedSource(int* soundingAtFree) : soundingAtFree_(soundingAtFree) {}
    // Runs before the base class is torn down, so IsPlaying still works. A 1 means the source was
    // freed without having been stopped first.
    ~ProbedSource() override { *soundingAtFree_ = IsPlaying() ? 1 : 0; }

private:
    int* soundingAtFree_;
};

TEST_F(SoundTest, AudioSourceStopsWhenDisabledOrDestroyed) {
    struct Case {
        const char* what;
        void (*end)(Engine::Scene&, AudioSourceComponent&);
        // Tells the two kinds of ending apart: those that free the component, where only the probe
        // may be read afterwards, and those that leave it alive and stopped.
        bool frees;
    };
    const std::vector<Case> cases = {
        {"component disabled", [](Engine::Scene&, AudioSourceComponent& a) { a.SetEnabled(false); }, false},
        {"object deactivated", [](Engine::Scene&, AudioSourceComponent& a) { a.gameObject()->SetActive(false); },
         false},
        {"component destroyed",
         [](Engine::Scene& s, AudioSourceComponent& a) {
             s.Destroy(&a);
             // Destroy by itself only marks the component; the flush frees it at once, so the
             // probe can be read without a tick.
             s.FlushDestroyed();
         },
         true},
        {"object destroyed",
         [](Engine::Scene& s, AudioSourceComponent& a) {
             s.Destroy(a.gameObject());
             s.FlushDestroyed();
         },
         true},
    };
    // Outlives every scene of the test: sources that are only stopped are freed later.
    static int soundingAtFree;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Runtime::Reset();
        // -1 stands for "not freed yet". It is set after the reset because the reset may free the
        // source of the row before, whose destructor writes to the same variable.
        soundingAtFree = -1;
        auto* a = scene().CreateGameObject("music")->AddComponent<ProbedSource>(&soundingAtFree);
        ASSERT_TRUE(a->SetClip("music_loop"));
        a->SetLoop(true);
        a->Play();
        // A one-shot plays beside the looping clip, so each ending has to silence both kinds of
        // sound.
        a->PlayOneShot(Clip("coins"));
        ASSERT_EQ(a->PlayingClips(), (Clips{Clip("music_loop"), Clip("coins")}));
        Engine::Ref<AudioSourceComponent> ref(a);
        c.end(scene(), *a);
        if (c.frees) {
            EXPECT_FALSE(ref);
            EXPECT_EQ(soundingAtFree, 0) << "stopped before it was freed";
        } else {
            ASSERT_TRUE(ref);
            EXPECT_FALSE(a->IsPlaying());
            EXPECT_EQ(soundingAtFree, -1);
        }
    }
}

// Play is not called anywhere here: each start comes from playOnAwake, which has to act on every
// enabling and not just on the first.
TEST_F(SoundTest, AudioSourceEnabledAgainPlaysOnAwakeAgain) {
    scene().BeginBatch();
    auto* a = scene().CreateGameObject("music")->AddComponent<AudioSourceComponent>();
    a->clip = "music_loop";
    a->loop = true;
    a->playOnAwake = true;
    scene().EndBatch();
    EXPECT_TRUE(a->IsPlaying());
    a->gameObject()->SetActive(false);
    EXPECT_FALSE(a->IsPlaying());
    a->gameObject()->SetActive(true);
    EXPECT_TRUE(a->IsPlaying());
}

// ---- ShakeByMusic ------------------------------------------------------------------------

class ShakeByMusicTest : public SoundTest {
protected:
    // Both objects are made in one batch, so the pulse wakes with its music source wired and the
    // scale already set; that scale becomes its InitSize. With playing = false the source has its
    // clip but is not started.
    void Build(float smoothSpeed, bool playing = true) {
        scene().BeginBatch();
        music = scene().CreateGameObject("music")->AddComponent<AudioSourceComponent>();
        music->clip = "music_loop";
        music->loop = true;
        music->playOnAwake = playing;
        Engine::GameObject* logo = scene().CreateGameObject("logo");
        logo->transform.localScale = initial;
        shake = logo->AddComponent<ShakeByMusic>();
        shake->AudioSource = music;
        shake->SmoothSpeed = smoothSpeed;
        scene().EndBatch();
    }
    // One physics step, with the music clock moving on by the same step.
    void Step() {
        // The clock moves first, so the pulse reads the spectrum at the new instant. The test can
        // then read the same instant after the step.
        now += Engine::Time::FixedDeltaTime();
        runtime().StepPhysics();
    }
    Vec3 Scale() const { return shake->transform().localScale; }
    // The share of the way covered in one step, limited to 0..1. At a step of 0.02 s a SmoothSpeed
    // of 0.5 gives 0.01, and 50 gives 1.
    float T() const { return std::clamp(shake->SmoothSpeed * Engine::Time::FixedDeltaTime(), 0.0f, 1.0f); }
    // Blends from the starting size towards that size times the bass. With T = 0.01 and a bass of
    // 3 the result is 1.02 times the start; with a bass of 0 it is 0.99 times.
    Vec3 Expected(float bass) const {
        const Vec3 i = shake->InitSize();
        return i + (i * bass - i) * T();
    }
    static void ExpectNear(Vec3 a, Vec3 b, const char* what) {
        EXPECT_NEAR(a.x, b.x, 1e-5f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-5f) << what;
        EXPECT_NEAR(a.z, b.z, 1e-5f) << what;
    }

    // The three axes differ, so a scale applied to the wrong axis or taken from just one of them
    // is noticed.
    const Vec3 initial{2.0f, 1.5f, 1.0f};
    AudioSourceComponent* music = nullptr;
    ShakeByMusic* shake = nullptr;
};

TEST_F(ShakeByMusicTest, DefaultsAndRegistration) {
    ShakeByMusic fresh;
    EXPECT_FLOAT_EQ(fresh.Multiplier, 10.0f);
    EXPECT_FLOAT_EQ(fresh.SmoothSpeed, 0.5f);
    EXPECT_TRUE(Engine::ComponentRegistry::Has("ShakeByMusic"));
}

TEST_F(ShakeByMusicTest, PulsesWithThePlayingLoop) {
    Build(50.0f);  // t = 1 at a 0.02 s step: the scale follows the bass fully
    ASSERT_FLOAT_EQ(T(), 1.0f);
    float lowest = 1e9f, highest = -1e9f;
    for (int i = 0; i < 200; ++i) {
        Step();
        float reference[Engine::Spectrum::kBins];
        // The clock has not moved since the step, so this is the same spectrum the pulse has just
        // used, and its bin 1 times Multiplier must equal the bass exactly as floats go.
        music->GetSpectrumData(reference);
        EXPECT_FLOAT_EQ(shake->BassSpectrum(), reference[1] * shake->Multiplier) << "step " << i;
        ExpectNear(Scale(), Expected(shake->BassSpectrum()), "scale follows the bass");
        lowest = std::min(lowest, Scale().x);
        highest = std::max(highest, Scale().x);
    }
    ExpectNear(shake->InitSize(), initial, "initSize is the starting scale");
    EXPECT_GT(highest - lowest, 0.1f) << "the object visibly pulses over four seconds of music";
    EXPECT_GT(highest, 0.0f);
}

TEST_F(ShakeByMusicTest, DefaultSmoothingBlendsFromTheStartingSizeEachStep) {
    Build(0.5f);
    for (int i = 0; i < 50; ++i) {
        Step();
        // Silence shows the difference: from initSize fifty steps all give 0.99 of the start,
        // while blending from the last scale would shrink it to about 0.6.
        ExpectNear(Scale(), Expected(shake->BassSpectrum()), "blend from initSize, not from the last scale");
    }
}

TEST_F(ShakeByMusicTest, BassOfOneKeepsTheStartingSize) {
    Build(50.0f);
    Step();
    // The value is a divisor two lines on, so the test stops here if the music has no bass at this
    // instant.
    ASSERT_GT(shake->SpectrumData()[1], 0.0f);
    // Same music instant, multiplier chosen so the bass reads exactly 1.
    shake->Multiplier = 1.0f / shake->SpectrumData()[1];
    // StepPhysics is called directly instead of Step, because moving the clock would change bin 1
    // and spoil the multiplier just chosen for it.
    runtime().StepPhysics();
    EXPECT_NEAR(shake->BassSpectrum(), 1.0f, 1e-5f);
    ExpectNear(Scale(), initial, "bass 1 leaves the size");
}

TEST_F(ShakeByMusicTest, RestsWhenTheMusicStops) {
    Build(0.5f);
    for (int i = 0; i < 20; ++i) Step();
    music->Stop();
    Step();
    EXPECT_FLOAT_EQ(shake->BassSpectrum(), 0.0f);
    const Vec3 rest = Scale();
    // With a bass of 0 the blend gives start * (1 - 0.01), so x goes from 2 to 1.98 in one step
    // and then stays there.
    ExpectNear(rest, initial * (1.0f - T()), "silence shrinks by the factor t");
    for (int i = 0; i < 30; ++i) {
        Step();
        ExpectNear(Scale(), rest, "at rest");
    }
}

// A source that was never started must look the same as one that was stopped: a bass of 0 and the
// size at 0.99 of the start from the first step on.
TEST_F(ShakeByMusicTest, NeverPlayedMusicHoldsTheRestingSize) {
    Build(0.5f, false);
    for (int i = 0; i < 10; ++i) {
        Step();
        ExpectNear(Scale(), initial * (1.0f - T()), "silent source");
    }
}

TEST_F(ShakeByMusicTest, SoundOffFreezesTheScaleWhileTheMusicGoesOn) {
    Build(50.0f);
    for (int i = 0; i < 10; ++i) Step();
    const Vec3 frozen = Scale();
    // The last bass is kept for comparison too: with sound off the pulse stops reading the
    // spectrum, instead of reading it and merely not applying it.
    const float bass = shake->BassSpectrum();
    Statics::IsSoundEnabled = false;
    for (int i = 0; i < 100; ++i) {
        Step();
        ExpectNear(Scale(), frozen, "sound off keeps the last scale");
        EXPECT_FLOAT_EQ(shake->BassSpectrum(), bass);
    }
    ASSERT_TRUE(music->IsPlaying()) << "the music itself is not the pulse's business";
    Statics::IsSoundEnabled = true;
    bool moved = false;
    // One step may happen to give nearly the same scale, so the pulse gets up to fifty steps, one
    // second of music, to move away from it.
    for (int i = 0; i < 50 && !moved; ++i) {
        Step();
        moved = std::fabs(Scale().x - frozen.x) > 1e-4f;
    }
    EXPECT_TRUE(moved) << "sound back on: the pulse resumes";
}

// Having no source is not the same as a silent one: the size stays at the full start instead of
// going to 0.99 of it.
TEST_F(ShakeByMusicTest, WithoutAMusicSourceTheSizeIsKept) {
    scene().BeginBatch();
    Engine::GameObject* logo = scene().CreateGameObject("logo");
    logo->transform.localScale = initial;
    shake = logo->AddComponent<ShakeByMusic>();
    scene().EndBatch();
    for (int i = 0; i < 5; ++i) Step();
    ExpectNear(Scale(), initial, "no source");
}

}  // namespace
