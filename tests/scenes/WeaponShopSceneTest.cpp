// The weapon strip in real level and arena scenes: buying with coins, refusals, the rewarded-ad
// offer, selection and deselection, the stored selection taken again by the next scene, and the
// two strips of an arena that share one save record.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Code/Data/Catalog.h"
#include "Code/Game.h"
#include "Code/Game_PvP.h"
#include "Code/Grabbing.h"
#include "Code/LocalStorage.h"
#include "Code/Prefs.h"
#include "Code/Saving.h"
#include "Code/Stickman.h"
#include "Code/UI/Shop/WeaponShop.h"
#include "Code/UI/UIAggregator.h"
#include "Code/Weapon/Weapon.h"
#include "engine/services/HeadlessAdPresenter.h"
#include "engine/services/Services.h"
#include "engine/storage/KeyValueStore.h"
#include "tests/support/LevelScene.h"

namespace {

using Code::UI::WeaponButton;
using Code::UI::WeaponShop;

// Drives the shop through whole scenes instead of isolated widgets. A test seeds the save record
// and the stored selection, loads a scene, taps buttons through OnClick, then compares four places
// that must agree: the button, the record, the preference and the weapon in the hand. The seeding
// must come before the load, since the strip picks up the stored selection while the scene starts.
// Ads go through a headless presenter that the test closes or finishes itself. The arena tests
// reuse this setup with two strips and one selection per player.
class WeaponShopScene : public TestSupport::LevelScene {
protected:
    // The base fixture is set up first, then local services are installed over it with this
    // presenter. The fixture keeps a share of the presenter so that a test can end the ad the shop
    // has opened.
    void SetUp() override {
        LevelScene::SetUp();
        presenter = std::make_shared<Engine::HeadlessAdPresenter>();
        Engine::Services::Install(Engine::Services::Local(presenter));
    }
    // Asks for the record on each call instead of keeping a reference, so a call made after
    // LocalStorage::Unload gets the record as loaded again.
    Code::Saving& Save() { return Code::LocalStorage::GetSave(Code::Catalog::Shared()->Skins); }
    // Level 6 opens on its menu (the strip stays until play) with `coins` and `owned` weapons.
    WeaponShop* OpenLevel(int coins, std::vector<int32_t> owned = {}, int selected = 0) {
        Code::Saving& save = Save();
        save.Skulls = coins;
        save.BoughtWepons = owned;
        Code::Prefs::SetSelectedWeapon(selected);
        LoadLevelAsPlayed(6);
        Seconds(0.3);  // the services answer
        Code::Game* game = scene().Find<Code::Game>();
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. The null result below is what lets the caller's ASSERT_NE stop the
        // test.
        EXPECT_TRUE(game && game->UI && game->UI->WeaponShop);
        return game && game->UI && game->UI->WeaponShop ? game->UI->WeaponShop->GetComponent<WeaponShop>() : nullptr;
    }
    // The first catalog weapon priced at `price` or more, and its button.
    WeaponButton* ButtonPricedAtLeast(WeaponShop* strip, int price) {
        // Takes the first match in strip order, not the cheapest one, and passes over weapons
        // already bought. Null means that no button qualifies.
        for (auto& b : strip->Buttons)
            if (b && b->Price >= price && !b->IsBought()) return b.Get();
        return nullptr;
    }
    // The ids the player's hands hold.
    std::vector<int32_t> Held() {
        // The list is empty both when the hands are empty and when there is no game or player. A
        // weapon held in both hands is listed twice.
        std::vector<int32_t> ids;
        Code::Game* game = scene().Find<Code::Game>();
        Code::Stickman* p = game ? game->Player() : nullptr;
        if (!p) return ids;
        for (Code::Grabbing* hand : {p->Grabbing1(), p->Grabbing2()})
            if (Code::Weapon* w = hand ? hand->HeldWeapon() : nullptr) ids.push_back(w->ID);
        return ids;
    }
    std::shared_ptr<Engine::HeadlessAdPresenter> presenter;
};

TEST_F(WeaponShopScene, EveryCatalogWeaponHasAButtonWithItsPriceAndPicture) {
    WeaponShop* strip = OpenLevel(0);
    ASSERT_NE(strip, nullptr);
    const Code::Weapons& weapons = Code::Catalog::Shared()->Weapons;
    // Fatal on a mismatch, because the loop below uses one index for both the buttons and the
    // catalog. It also pins the order: button i belongs to catalog entry i.
    ASSERT_EQ(int(strip->Buttons.size()), weapons.Count());
    for (size_t i = 0; i < strip->Buttons.size(); ++i) {
        const Code::WeaponEntry& entry = weapons.Data()[i];
        WeaponButton* b = strip->Buttons[i].Get();
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->ID, entry.ID);
        EXPECT_EQ(b->Price, entry.Price);
        EXPECT_EQ(b->PriceText->text, std::to_string(entry.Price));
        EXPECT_FALSE(b->NameText->text.empty()) << entry.ID;
    }
}

TEST_F(WeaponShopScene, BuyingWithTooFewCoinsRefusesAndChangesNothing) {
    WeaponShop* strip = OpenLevel(50);
    ASSERT_NE(strip, nullptr);
    // With 50 coins, a price of 51 is the lowest that must be refused.
    WeaponButton* b = ButtonPricedAtLeast(strip, 51);
    ASSERT_NE(b, nullptr);
    int refused = 0, selections = 0;
    // Subscribed after the scene has loaded, so the counters see only what the tap causes and not
    // what the strip publishes while starting.
    auto r = Save().NotEnoughCoinsSubject.Subscribe([&] { ++refused; });
    auto s = Save().SelectWeaponSubject.Subscribe([&](const int32_t&) { ++selections; });
    const bool wasAdOffer = b->IsPickableForAd();
    // A tap on the ad offer opens an ad even without coins, so the refusal could not be observed
    // on that button.
    if (wasAdOffer) GTEST_SKIP() << "this seed made that weapon the ad offer";
    strip->OnClick(b);
    EXPECT_EQ(Save().Skulls, 50);
    EXPECT_FALSE(Save().IsWeaponBought(b->ID));
    EXPECT_FALSE(b->IsBought());
    EXPECT_FALSE(b->Selected());
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(selections, 0);
    EXPECT_EQ(Code::Prefs::SelectedWeapon(), 0);
    EXPECT_TRUE(Held().empty());
    r.Dispose();
    s.Dispose();
}

TEST_F(WeaponShopScene, BuyingDebitsOnceSelectsArmsAndPersistsAcrossARestart) {
    WeaponShop* strip = OpenLevel(1000);
    ASSERT_NE(strip, nullptr);
    WeaponButton* b = nullptr;
    // A price above zero is required, or the debit check would pass without a debit. At most 1000
    // keeps the weapon affordable with the coins seeded above.
    for (auto& ref : strip->Buttons)
        if (ref && !ref->IsPickableForAd() && ref->Price > 0 && ref->Price <= 1000) {
            b = ref.Get();
            break;
        }
    ASSERT_NE(b, nullptr);
    const int32_t id = b->ID, price = b->Price;
    strip->OnClick(b);
    EXPECT_EQ(Save().Skulls, 1000 - price);
    // Flushed before the file is read, so an event still waiting in the buffer is not missed.
    Engine::Services::Get().analytics->Flush();
    const auto unlocks =
        TestSupport::LinesNamed(TestSupport::ReadAnalyticsLines(data / "analytics.jsonl"), "skin_unlock");
    ASSERT_EQ(unlocks.size(), 1u) << "one unlock event for the purchase";
    EXPECT_EQ(unlocks[0]["params"]["skin_type"], "weapon");
    EXPECT_EQ(unlocks[0]["params"]["unlock_type"], "coins");
    EXPECT_TRUE(b->IsBought() && b->Selected());
    EXPECT_EQ(Code::Prefs::SelectedWeapon(), id);
    // The hand is checked one frame after the tap, which gives the scene time to arm the player.
    Frame();
    EXPECT_FALSE(Held().empty()) << "the bought weapon is in the player's hand";
    // A second tap deselects; a third selects again; neither pays.
    strip->OnClick(b);
    EXPECT_FALSE(b->Selected());
    EXPECT_EQ(Code::Prefs::SelectedWeapon(), 0);
    strip->OnClick(b);
    EXPECT_TRUE(b->Selected());
    // With a price of 300, for example, the balance is 700 after the first tap and must still be
    // 700 after the third.
    EXPECT_EQ(Save().Skulls, 1000 - price);

    // A restart reads the record back from the disk as written at the purchase.
    Code::LocalStorage::Unload();
    // Both layers have to go: Unload drops the record in memory and this drops the shared store,
    // so the next Save() cannot be answered from either.
    Engine::KeyValueStore::ResetShared();
    EXPECT_EQ(Save().Skulls, 1000 - price);
    EXPECT_TRUE(Save().IsWeaponBought(id));
}

TEST_F(WeaponShopScene, TheAdOfferUnlocksOnlyOnACompletedAd) {
    WeaponShop* strip = OpenLevel(0);
    ASSERT_NE(strip, nullptr);
    WeaponButton* offer = nullptr;
    // There is no break, so if several buttons were offers the last one would be used.
    for (auto& b : strip->Buttons)
        if (b && b->IsPickableForAd()) offer = b.Get();
    if (!offer) {  // this seed drew no offer: mark one as the strip would
        offer = strip->Buttons.back().Get();
        // The argument is the strip's side: false is the left-hand badge, as the arena test below
        // shows.
        offer->PickableForAd(false);
    }
    const int32_t id = offer->ID;
    strip->OnClick(offer);
    ASSERT_TRUE(presenter->IsShowing());
    presenter->Close();  // closed before the end
    // Gives the ad's result time to reach the shop. Without the wait, the checks that nothing was
    // granted could pass too early.
    Seconds(0.2);
    EXPECT_FALSE(Save().IsWeaponBought(id));
    EXPECT_FALSE(offer->IsBought());
    EXPECT_TRUE(Held().empty());
    // The same button again counts as a tap on the current selection: no weapon, no ad.
    strip->OnClick(offer);
    EXPECT_FALSE(presenter->IsShowing());
    EXPECT_EQ(Code::Prefs::SelectedWeapon(), 0);
    // And the next tap shows the ad again; watched to the end it gives the weapon.
    strip->OnClick(offer);
    ASSERT_TRUE(presenter->IsShowing());
    presenter->WatchToEnd();
    Seconds(0.2);
    EXPECT_TRUE(Save().IsWeaponBought(id));
    EXPECT_TRUE(offer->IsBought() && offer->Selected());
    EXPECT_EQ(Code::Prefs::SelectedWeapon(), id);
    // The record began with no coins and still has none, so the ad was the whole price.
    EXPECT_EQ(Save().Skulls, 0);
}

TEST_F(WeaponShopScene, TheStoredSelectionIsTakenAgainByTheNextScene) {
    const int32_t id = Code::Catalog::Shared()->Weapons.Data().front().ID;
    WeaponShop* strip = OpenLevel(0, {id}, id);
    ASSERT_NE(strip, nullptr);
    Frame();
    ASSERT_NE(strip->Current(), nullptr);
    EXPECT_EQ(strip->Current()->ID, id);
    EXPECT_TRUE(strip->Find(id)->Selected());
    // Needed before the loop below, which would pass on an empty list without checking anything.
    EXPECT_FALSE(Held().empty());
    for (int32_t held : Held()) EXPECT_EQ(held, id);
}

TEST_F(WeaponShopScene, AStoredSelectionOfAWeaponNotOwnedArmsNothing) {
    const int32_t id = Code::Catalog::Shared()->Weapons.Data().back().ID;
    WeaponShop* strip = OpenLevel(0, {}, id);
    ASSERT_NE(strip, nullptr);
    Frame();
    EXPECT_EQ(strip->Current(), nullptr);
    EXPECT_FALSE(strip->Find(id)->Selected());
    EXPECT_TRUE(Held().empty());
    // The stored pick is cleared to 0 as well as ignored, so it does not come back in a later
    // scene.
    EXPECT_EQ(Code::Prefs::SelectedWeapon(), 0);
}

TEST_F(WeaponShopScene, ALevelThatDisablesTheStripLocksIt) {
    WeaponShop* strip = OpenLevel(5000);
    ASSERT_NE(strip, nullptr);
    // The same strip initialised as such a level does.
    WeaponShop* locked = strip;
    // This is a second Init on a strip the level has already initialised, so it must also override
    // the unlocked state left by the first.
    locked->Init(&Save(), true, 0, false);
    EXPECT_TRUE(locked->IsLocked());
    EXPECT_TRUE(locked->Lock->ActiveSelf());
    WeaponButton* b = ButtonPricedAtLeast(locked, 1);
    ASSERT_NE(b, nullptr);
    locked->OnClick(b);
    // An unchanged balance shows that the tap on a locked strip bought nothing.
    EXPECT_EQ(Save().Skulls, 5000);
    EXPECT_FALSE(b->NameText->gameObject()->ActiveSelf());
}

class ArenaStrips : public WeaponShopScene {
protected:
    // Coins and owned weapons are seeded once for both players, while each player has a separate
    // stored selection. Null is returned if the scene has no arena game, so callers assert on the
    // result.
    Code::Game_PvP* OpenArena(int coins, std::vector<int32_t> owned, int p1, int p2) {
        Code::Saving& save = Save();
        save.Skulls = coins;
        save.BoughtWepons = owned;
        Code::Prefs::SetSelectedWeaponP1(p1);
        Code::Prefs::SetSelectedWeaponP2(p2);
        LoadIndex(121);
        Seconds(0.3);
        return scene().Find<Code::Game_PvP>();
    }
};

TEST_F(ArenaStrips, ThePicksOfOneStripShowOwnedOnTheOtherAndTheRightOneIsMirrored) {
    Code::Game_PvP* game = OpenArena(2000, {}, 0, 0);
    ASSERT_TRUE(game && game->WeaponShop1 && game->WeaponShop2);
    WeaponShop* left = game->WeaponShop1.Get();
    WeaponShop* right = game->WeaponShop2.Get();
    EXPECT_TRUE(right->IsRightSide);
    EXPECT_LT(right->Buttons.front()->Weapon->transform().localScale.x, 0) << "pictures mirrored";
    // The ad badge shows its child for the strip's side.
    for (WeaponShop* strip : {left, right}) {
        // The last button is made the offer by hand, so the badge check does not depend on which
        // weapon the strip drew.
        WeaponButton* offer = strip->Buttons.back().Get();
        offer->PickableForAd(strip->IsRightSide);
        const auto& badges = offer->Ad->transform.Children();
        // Fatal, because the next lines index both children: the first is the left side's badge,
        // the second the right side's.
        ASSERT_EQ(badges.size(), 2u);
        EXPECT_EQ(badges[0]->Owner()->ActiveSelf(), !strip->IsRightSide);
        EXPECT_EQ(badges[1]->Owner()->ActiveSelf(), strip->IsRightSide);
        EXPECT_FALSE(offer->PriceText->gameObject()->ActiveSelf());
    }
    WeaponButton* b = nullptr;
    // The button marked as an offer above is skipped here, since this purchase has to be paid in
    // coins.
    for (auto& ref : left->Buttons)
        if (ref && !ref->IsPickableForAd() && ref->Price > 0 && ref->Price <= 2000) {
            b = ref.Get();
            break;
        }
    ASSERT_NE(b, nullptr);
    const int32_t id = b->ID;
    left->OnClick(b);
    EXPECT_TRUE(Save().IsWeaponBought(id));
    EXPECT_TRUE(right->Find(id)->IsBought()) << "bought by one player, owned on the other strip";
    EXPECT_EQ(Code::Prefs::SelectedWeaponP1(), id);
    const int after = Save().Skulls;
    // Each strip has its own button for the same id, so the right strip's button must be looked up
    // instead of reusing b.
    right->OnClick(right->Find(id));
    EXPECT_EQ(Save().Skulls, after) << "the second player takes it without paying again";
    EXPECT_EQ(Code::Prefs::SelectedWeaponP2(), id);
}

TEST_F(ArenaStrips, NeitherPlayerGetsAWeaponNobodyOwns) {
    // Stored picks of weapons the record does not own (a reset save, an edited file).
    const auto& data = Code::Catalog::Shared()->Weapons.Data();
    // Two ends of the catalog, so each strip starts with a different unowned pick.
    const int32_t a = data.front().ID, b = data.back().ID;
    Code::Game_PvP* game = OpenArena(0, {}, a, b);
    ASSERT_TRUE(game && game->WeaponShop1 && game->WeaponShop2);
    WeaponShop* left = game->WeaponShop1.Get();
    WeaponShop* right = game->WeaponShop2.Get();
    for (WeaponShop* strip : {left, right}) {
        EXPECT_EQ(strip->Current(), nullptr);
        // A button may show as bought only if the record owns its weapon. The record was seeded
        // empty, so a button marked from the stored pick alone would fail here.
        for (auto& ref : strip->Buttons) EXPECT_FALSE(ref->IsBought() && !Save().IsWeaponBought(ref->ID)) << ref->ID;
    }
    EXPECT_EQ(Code::Prefs::SelectedWeaponP1(), 0);
    EXPECT_EQ(Code::Prefs::SelectedWeaponP2(), 0);
    // A pick published for a weapon nobody owns marks nothing on the other strip.
    left->SelectWeaponSubject.Publish(b);
    // Publishing the id directly imitates a pick without a purchase. The other strip must go by
    // the record, not by the event alone.
    EXPECT_FALSE(right->Find(b)->IsBought());
    right->OnClick(right->Find(b));
    EXPECT_FALSE(Save().IsWeaponBought(b)) << "no coins, so still not owned";
}

}  // namespace
