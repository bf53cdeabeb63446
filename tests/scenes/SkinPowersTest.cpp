// Skins in play on a real level: the legendary skins owned from the start, a skin change that
// keeps the held weapon, the powers that act on their own timers, and the jetpack's fuel.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "Code/Game.h"
#include "Code/Input/InputAutoplay.h"
#include "Code/Grabbing.h"
#include "Code/LocalStorage.h"
#include "Code/Prefs.h"
#include "Code/Saving.h"
#include "Code/Skins/Freeman.h"
#include "Code/Skins/Jetpack.h"
#include "Code/Skins/Thor.h"
#include "Code/Stickman.h"
#include "Code/Weapon/Weapon.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/LevelScene.h"

namespace {

using Code::Stickman;

class SkinsInPlay : public TestSupport::LevelScene {
protected:
    Code::Game* game() { return scene().Find<Code::Game>(); }
    Stickman* player() { return game()->Player(); }
    const Code::Skins& skins() { return Code::Catalog::Shared()->Skins; }
    // Level 2 with `skin` as the player and its bot kept (or taken away).
    void Level2(int skin, bool keepBot = true) {
        Code::Prefs::SetSelectedSkin(skin);
        LoadIndex(2);
        Frame();
        if (!keepBot)
            for (Stickman* bot : game()->Bots()) scene().Destroy(bot->gameObject());
        Frame();
    }
    static int Count(const std::vector<int32_t>& list, int32_t id) {
        return int(std::count(list.begin(), list.end(), id));
    }
};

}  // namespace

// The legendary skins that no ad unlocks (57-59) are owned on the first load, with their
// signature weapons; a later load finds them owned and adds nothing twice.
TEST_F(SkinsInPlay, LegendarySkinsAreGrantedOnceOnTheFirstLoad) {
    ASSERT_NE(Code::Catalog::Shared(), nullptr);
    Code::Saving& first = Code::LocalStorage::GetSave(skins());
    for (int id : {57, 58, 59}) {
        EXPECT_EQ(Count(first.BoughtSkins, id), 1) << id;
        const Code::SkinEntry* skin = skins().Find(id);
        ASSERT_TRUE(skin && skin->UniqueWeapon) << id << " comes with its signature weapon";
        EXPECT_EQ(Count(first.BoughtWepons, skin->UniqueWeapon->ID), 1) << id;
    }
    for (const Code::SkinEntry* legendary : skins().Legendary()) {
        if (legendary->IsReward) {
            EXPECT_FALSE(first.IsSkinBought(legendary->ID)) << legendary->ID << " is earned by ads";
        }
    }
    const std::string written = Engine::KeyValueStore::Shared().GetString("_data");
    EXPECT_NE(written.find("59"), std::string::npos) << "the grant is written at once";

    // Next start: same record, nothing granted again.
    const std::vector<int32_t> skinsOwned = first.BoughtSkins, weaponsOwned = first.BoughtWepons;
    Code::LocalStorage::Unload();
    Code::Saving& again = Code::LocalStorage::GetSave(skins());
    EXPECT_EQ(again.BoughtSkins, skinsOwned);
    EXPECT_EQ(again.BoughtWepons, weaponsOwned);
    EXPECT_EQ(Engine::KeyValueStore::Shared().GetString("_data"), written);
}

// Changing the skin in the menu while the player holds the shop weapon: the new fighter holds it.
TEST_F(SkinsInPlay, ASkinChangeMidSceneKeepsTheHeldWeapon) {
    Level2(0);
    Code::Saving& save = Code::LocalStorage::GetSave(skins());
    save.SelectWeapon(1);
    Frame();
    Code::Weapon* held = player()->Grabbing1()->HeldWeapon();
    ASSERT_NE(held, nullptr) << "the shop weapon is in the hand";
    for (int skin : {33, 46, 17}) {
        save.SelectSkin(skin);
        Frame();
        ASSERT_EQ(player()->ID, skin);
        EXPECT_EQ(player()->Grabbing1()->HeldWeapon(), held) << "skin " << skin;
    }
    EXPECT_EQ(scene().FindAll<Stickman>().size(), 1u + game()->Bots().size()) << "the old fighters are gone";
}

// Lightning comes 2 s after the fighter is released and every 6 s after, until it dies.
TEST_F(SkinsInPlay, LightningStrikesOnItsTimerAndStopsAtDeath) {
    Level2(44);
    Code::Thor* thor = scene().Find<Code::Thor>();
    ASSERT_NE(thor, nullptr);
    PlayScript("", 3);
    EXPECT_EQ(thor->SeriesStarted(), 0) << "nothing before the fight starts";
    game()->Play();
    PlayScript("", 1.5 / 0.8);  // 1.5 s of game time
    EXPECT_EQ(thor->SeriesStarted(), 0) << "not within 2 s of release";
    PlayScript("", 1.5 / 0.8);
    EXPECT_EQ(thor->SeriesStarted(), 1) << "the first series 2 s after release";
    EXPECT_GT(thor->StrikesLanded(), 0) << "strikes land on the floor in front";
    PlayScript("", 6 / 0.8);
    EXPECT_EQ(thor->SeriesStarted(), 2) << "and one every 6 s";
    player()->Die();
    PlayScript("", 13 / 0.8);
    EXPECT_EQ(thor->SeriesStarted(), 2) << "no strike after death";
}

// The beam fires 2 s after release, for two seconds out of eight; the gloves change colour.
TEST_F(SkinsInPlay, TheBeamFiresOnItsTimer) {
    Level2(45);
    Code::Freeman* beam = scene().Find<Code::Freeman>();
    ASSERT_NE(beam, nullptr);
    ASSERT_TRUE(beam->Ray && beam->Glove1);
    const Engine::Color glove = beam->Glove1->color;
    bool recoloured = false;
    game()->Play();
    PlayScript("", 1.5 / 0.8);
    EXPECT_EQ(beam->BeamsFired(), 0);
    EXPECT_FALSE(beam->Ray->ActiveSelf());
    PlayScript("", 1.5 / 0.8);
    EXPECT_EQ(beam->BeamsFired(), 1);
    EXPECT_FALSE(player()->Health() < player()->InitHealth) << "the beam never hurts its own fighter";
    EXPECT_TRUE(beam->Ray->ActiveSelf()) << "the beam is out";
    EXPECT_GT(beam->Ray->transform.localScale.x, 0.9f);
    PlayScript("", 2.5 / 0.8);
    EXPECT_LT(beam->Ray->transform.localScale.x, 0.01f) << "and back in after two seconds";
    PlayScript("", 6 / 0.8, [&](int) { recoloured = recoloured || !(beam->Glove1->color == glove); });
    EXPECT_EQ(beam->BeamsFired(), 2);
    EXPECT_TRUE(recoloured) << "the gloves cycle their colours";
}

// Holding jump lifts the jetpack skin, burns fuel, darkens the gauge and, once empty, stops.
TEST_F(SkinsInPlay, TheJetpackLiftsUntilItsTankIsEmpty) {
    Level2(33, false);
    Code::Jetpack* pack = scene().Find<Code::Jetpack>();
    ASSERT_NE(pack, nullptr);
    game()->Play();
    PlayScript("0 down S\n0.05 up S\n", 1);  // level 2 teaches the kick: keys work after the first
    const float y0 = player()->PhysicsPosition().y;
    const Engine::Color full = pack->Dot1->color;
    float top = y0;
    PlayScript("0 down W\n", 1.5, [&](int) { top = std::max(top, player()->PhysicsPosition().y); });
    EXPECT_GT(top - y0, 0.5f) << "the pack lifts the fighter";
    EXPECT_LT(pack->Fuel(), pack->FuelMax);
    EXPECT_FALSE(pack->Dot1->color == full) << "the first gauge dot goes dark below 80 %";
    PlayScript("", 6);  // jump still held: the tank runs dry
    EXPECT_TRUE(pack->IsEmpty());
    EXPECT_FALSE(pack->IsThrusting());
}

// Bots beaten by the coin skin (55) pay 60 coins instead of 50.
TEST_F(SkinsInPlay, TheCoinSkinEarnsMorePerBot) {
    for (auto [skin, paid] : {std::pair{0, 50}, std::pair{55, 60}}) {
        Level2(skin);
        Code::Saving& save = Code::LocalStorage::GetSave(skins());
        const int before = save.Skulls;
        game()->Play();
        ASSERT_FALSE(game()->Bots().empty());
        game()->Bots().front()->Die();
        EXPECT_EQ(save.Skulls - before, paid) << "skin " << skin;
        Engine::Runtime::Reset();
    }
}

// The shipped catalog: sixty skins by id, the fixed ids where the game expects them, every
// special body, add-on and power among them, spread over more than one rarity.
TEST_F(SkinsInPlay, TheCatalogHoldsSixtySkinsWithTheirSpecials) {
    const Code::Skins& all = skins();
    ASSERT_EQ(all.Count(), 60);
    EXPECT_EQ(all[0].Template, "fighters/player");
    EXPECT_EQ(all[17].Template, "fighters/skins/kolobok");
    for (int id : {57, 58, 59}) {
        EXPECT_TRUE(all[id].IsLegendary() && !all[id].IsReward) << id << " is owned from the start";
        EXPECT_NE(all[id].UniqueWeapon, nullptr) << id;
    }
    std::set<Code::Rarity> specialRarities;
    for (int id : {6, 17, 19, 23, 33, 34, 35, 44, 45, 46}) specialRarities.insert(all[id].Rarity);
    EXPECT_GE(specialRarities.size(), 4u) << "specials in every rarity";
    for (const Code::SkinEntry& s : all) EXPECT_FALSE(s.Sprite.empty()) << s.ID << " has an icon";
}

// The built-in player steers the fighter a skin change makes at the level's start (it used to
// keep steering the one the change replaced, and stood still).
TEST_F(SkinsInPlay, TheBuiltInPlayerSteersTheSkinnedFighter) {
    struct AutoplayOn {
        AutoplayOn() { Code::InputAutoplay::Enabled = true; }
        ~AutoplayOn() { Code::InputAutoplay::Enabled = false; }
    } autoplay;
    Level2(27);
    ASSERT_EQ(player()->ID, 27);
    const float x0 = player()->PhysicsPosition().x;
    PlayScript("", 4);
    EXPECT_GT(player()->PhysicsPosition().x, x0 + 1.f) << "it walked at the bot";
}
