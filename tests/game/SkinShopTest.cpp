// The skin shop window on a catalog of sixty skins: the action offered for each skin, buying for
// coins and refusals, earning by rewarded ads counted across restarts, selection, the counter
// and the seasonal skins.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "Code/Data/Catalog.h"
#include "Code/Data/Skins.h"
#include "Code/LocalStorage.h"
#include "Code/Prefs.h"
#include "Code/SDK.h"
#include "Code/UI/Shop/SkinShop.h"
#include "engine/core/Templates.h"
#include "engine/services/HeadlessAdPresenter.h"
#include "engine/services/Services.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "tests/game/HudFixture.h"

namespace {

using Code::UI::SkinShop;

// Both reward ids keep the plain price as well, so the shop can offer coins and ads side by side.
constexpr int kRewardThree = 10;  // earned with three ads (or bought)
constexpr int kRewardOne = 11;    // earned with one ad
constexpr int kPrice = 300;       // price of every plain skin

// Sixty skins on the default fighter: ids 0-59, rarities in turn, two reward skins. No plain
// legendary skin: those come owned, and every skin here starts for sale.
std::string SixtySkins() {
    static const char* rarities[] = {"Common", "Rare", "Epic"};
    std::string s = "{\"Skins\": [";
    for (int id = 0; id < 60; ++id) {
        const char* rarity = rarities[id % 3];
        // The comma goes before each entry but the first, which keeps the JSON valid. Skin 0 costs
        // nothing; it is the one the tests find selected at the start.
        s += std::string(id ? "," : "") + "{\"ID\": " + std::to_string(id) +
             ", \"Template\": \"fighters/player\", \"Name\": \"S" + std::to_string(id) +
             "\", \"Price\": " + std::to_string(id == 0 ? 0 : kPrice) + ", \"Rarity\": \"" + rarity + "\"";
        if (id == kRewardThree) s += ", \"IsReward\": true, \"RewardCount\": 3";
        if (id == kRewardOne) s += ", \"IsReward\": true, \"RewardCount\": 1";
        s += "}";
    }
    return s + "]}";
}

// Each test gets its own skins file, a fresh set of services and an ad presenter it drives by
// hand. Tests set the record first, then call Open, tap a skin and read the result through Offer.
class SkinShopTest : public TestSupport::HudFixture {
protected:
    void SetUp() override {
        HudFixture::SetUp();
        // The base SetUp has to run first, as dir_ comes from it. The stream is a temporary, so
        // the file is closed and flushed at the end of this statement, before Load reads it.
        std::ofstream(dir_ / "skins.json") << SixtySkins();
        std::string error;
        skins = Code::Skins::Load(
            dir_ / "skins.json", Code::Catalog::Shared()->Weapons, [](const std::string&) { return true; }, error);
        ASSERT_TRUE(skins) << error;
        // Shared with the installed services, so a test can close an ad or watch it to the end
        // itself.
        presenter = std::make_shared<Engine::HeadlessAdPresenter>();
        Engine::ServiceSet set = Engine::Services::Local(presenter);
        set.analytics = analytics;
        Engine::Services::Install(set);
        // Reset and Init follow Install, so that the SDK starts with this test's services already
        // in place.
        Code::SDK::ResetForTests();
        Code::SDK::Init();
        Frames(6);
    }
    void TearDown() override {
        Code::SDK::ResetForTests();
        HudFixture::TearDown();
    }
    // Fetched anew at each call, so a test may use it straight after Restart without holding on to
    // a reference from before.
    Code::Saving& Record() { return Code::LocalStorage::GetSave(*skins); }
    SkinShop* Open(int coins) {
        // Overwrites the stored balance, so a test that checks coins after Restart must read
        // Record() before it opens a shop again.
        Record().Skulls = coins;
        Engine::GameObject* go = Engine::Templates::Instantiate("ui/skin_shop", {0, 0});
        SkinShop* shop = go ? go->GetComponent<SkinShop>() : nullptr;
        EXPECT_NE(shop, nullptr);
        if (!shop) return nullptr;
        shop->Init(&Record(), &*skins);
        shop->Show();
        return shop;
    }
    // What the action area offers: "游玩", "选择", a price "300", or the pair "300 1/3".
    static std::string Offer(SkinShop* shop) {
        // The single button and the pair are told apart by which object is active. On the single
        // button an active Select label wins over the price.
        if (shop->PriceButton->gameObject()->ActiveSelf()) {
            if (shop->PriceButton->Select->gameObject()->ActiveSelf()) return shop->PriceButton->Select->text;
            return shop->PriceButton->Price->text;
        }
        if (!shop->ButtonPair->gameObject()->ActiveSelf()) return "";
        std::string s = shop->ButtonPair->Price->text;
        // The count is hidden through its parent object, so the parent's state decides whether it
        // is on show, not the text.
        if (shop->ButtonPair->AdCount->transform().Parent()->Owner()->ActiveSelf())
            s += " " + shop->ButtonPair->AdCount->text;
        return s;
    }
    void Tap(SkinShop* shop, int id) {
        // Stops at the first button with the id. A missing one is recorded as a failure, but the
        // test goes on.
        for (auto& b : shop->SpawnedButtons())
            if (b->ID == id) return b->Button->Click();
        ADD_FAILURE() << "no button for skin " << id;
    }
    // Unloads the record and the store, as quitting and starting again does.
    void Restart() {
        Code::LocalStorage::Unload();
        Engine::KeyValueStore::ResetShared();
    }

    std::optional<Code::Skins> skins;
    std::shared_ptr<Engine::HeadlessAdPresenter> presenter;
};

TEST_F(SkinShopTest, TheSelectedSkinOffersPlayWhichClosesTheShop) {
    SkinShop* shop = Open(0);
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->ShownSkin(), 0);
    EXPECT_EQ(Offer(shop), "游玩");
    shop->OnPriceButtonClick();
    EXPECT_FALSE(shop->gameObject()->ActiveSelf());
}

TEST_F(SkinShopTest, EachSkinOffersTheActionItsStateCallsFor) {
    // Set before Open, so the window is built from these owned skins. Skin 5 is owned but not
    // selected, which is what tells "选择" from "游玩".
    Record().BoughtSkins = {0, 5};
    SkinShop* shop = Open(0);
    ASSERT_NE(shop, nullptr);
    struct Case {
        int id;
        std::string offer;
    };
    // The three-ad skin reads "300 0/3", the one-ad skin just "300", like the plain skin 6.
    const Case cases[] = {{0, "游玩"},
                          {5, "选择"},
                          {6, std::to_string(kPrice)},
                          {kRewardThree, std::to_string(kPrice) + " 0/3"},
                          {kRewardOne, std::to_string(kPrice)}};
    for (const Case& c : cases) {
        Tap(shop, c.id);
        EXPECT_EQ(shop->ShownSkin(), c.id);
        EXPECT_EQ(Offer(shop), c.offer) << c.id;
    }
    // Selecting the owned one: stored, published, then offered as the one to play.
    int published = -1;
    // Starts at -1, which is no skin's id, so the check for 5 passes only if the click published
    // it.
    auto sub = Record().SelectSkinSubject.Subscribe([&](const int32_t& id) { published = id; });
    Tap(shop, 5);
    shop->OnPriceButtonClick();
    EXPECT_EQ(published, 5);
    EXPECT_EQ(Code::Prefs::SelectedSkin(), 5);
    EXPECT_EQ(Offer(shop), "游玩");
    // The handler writes to a local by reference, so it is dropped before that local goes out of
    // scope.
    sub.Dispose();
}

TEST_F(SkinShopTest, TooFewCoinsRefusesAndChangesNothing) {
    // One coin short, 299 against 300: the closest balance that must still be refused.
    SkinShop* shop = Open(kPrice - 1);
    ASSERT_NE(shop, nullptr);
    int refused = 0;
    auto sub = Record().NotEnoughCoinsSubject.Subscribe([&] { ++refused; });
    Tap(shop, 7);
    shop->OnPriceButtonClick();
    EXPECT_EQ(refused, 1);
    EXPECT_EQ(Record().Skulls, kPrice - 1);
    EXPECT_FALSE(Record().IsSkinBought(7));
    EXPECT_EQ(Code::Prefs::SelectedSkin(), 0);
    EXPECT_EQ(Offer(shop), std::to_string(kPrice));
    sub.Dispose();
}

TEST_F(SkinShopTest, BuyingDebitsOnceSelectsAndIsWritten) {
    SkinShop* shop = Open(kPrice + 50);
    ASSERT_NE(shop, nullptr);
    Tap(shop, 7);
    shop->OnPriceButtonClick();
    // 350 - 300 leaves 50.
    EXPECT_EQ(Record().Skulls, 50);
    EXPECT_TRUE(Record().IsSkinBought(7));
    EXPECT_EQ(Code::Prefs::SelectedSkin(), 7);
    EXPECT_EQ(Offer(shop), "游玩");
    // Two owned, skin 0 and the new skin 7, out of the 57 listed outside the season.
    EXPECT_EQ(shop->Text->text, SkinShop::CounterText(2, 57));
    shop->OnPriceButtonClick();  // now the play button: closes, pays nothing
    EXPECT_EQ(Record().Skulls, 50);
    // Checked through Record() and Prefs alone; opening a shop here would overwrite the balance
    // under test.
    Restart();
    EXPECT_EQ(Record().Skulls, 50);
    EXPECT_TRUE(Record().IsSkinBought(7));
    EXPECT_EQ(Code::Prefs::SelectedSkin(), 7);
}

TEST_F(SkinShopTest, AdsUnlockAtExactlyTheAuthoredCountAndCountAcrossRestarts) {
    // With no coins, only the ads can unlock the skin.
    SkinShop* shop = Open(0);
    ASSERT_NE(shop, nullptr);
    Tap(shop, kRewardThree);
    shop->OnRewardButtonClick();
    ASSERT_TRUE(presenter->IsShowing());
    presenter->Close();  // closed early: not counted
    Frames(2);
    EXPECT_EQ(Record().RewardAdImpressions(kRewardThree).Count, 0);
    EXPECT_EQ(Offer(shop), std::to_string(kPrice) + " 0/3");
    shop->OnRewardButtonClick();
    presenter->WatchToEnd();
    Frames(2);
    EXPECT_EQ(Offer(shop), std::to_string(kPrice) + " 1/3");
    EXPECT_FALSE(Record().IsSkinBought(kRewardThree));

    Restart();
    // The earlier shop was given the record from before the restart, so a new one is opened on the
    // reloaded record.
    shop = Open(0);
    ASSERT_NE(shop, nullptr);
    Tap(shop, kRewardThree);
    EXPECT_EQ(Offer(shop), std::to_string(kPrice) + " 1/3") << "the watched ad was written";
    shop->OnRewardButtonClick();
    presenter->WatchToEnd();
    Frames(2);
    EXPECT_FALSE(Record().IsSkinBought(kRewardThree)) << "two of three";
    shop->OnRewardButtonClick();
    presenter->WatchToEnd();
    Frames(2);
    EXPECT_TRUE(Record().IsSkinBought(kRewardThree)) << "the third unlocks";
    EXPECT_EQ(Code::Prefs::SelectedSkin(), kRewardThree);
    EXPECT_EQ(Offer(shop), "游玩");
    // Unlocking by ads leaves the balance alone; it does not go to -300.
    EXPECT_EQ(Record().Skulls, 0);
}

TEST_F(SkinShopTest, AOneAdSkinHidesTheCountAndOneAdUnlocksIt) {
    SkinShop* shop = Open(0);
    ASSERT_NE(shop, nullptr);
    Tap(shop, kRewardOne);
    // With a single ad needed there is no progress to show, so the count's parent is inactive.
    EXPECT_FALSE(shop->ButtonPair->AdCount->transform().Parent()->Owner()->ActiveSelf());
    shop->OnRewardButtonClick();
    presenter->WatchToEnd();
    Frames(2);
    EXPECT_TRUE(Record().IsSkinBought(kRewardOne));
    EXPECT_EQ(Code::Prefs::SelectedSkin(), kRewardOne);
}

TEST_F(SkinShopTest, SeasonalSkinsAreListedInTheSeasonOrOnceOwned) {
    struct Case {
        bool xmas;
        std::vector<int32_t> owned;
        size_t listed;
        std::string counter;
    };
    // Three of the sixty skins are seasonal, which leaves 57 outside the season. Owning 58, one of
    // them, lists it too: 57 + 1 = 58 buttons. The counter's total stays at 57 all the same, while
    // its owned part counts skins 0 and 58. In the season all 60 are listed and counted.
    const Case cases[] = {
        {false, {0, 1, 2, 3, 4}, 57, SkinShop::CounterText(5, 57)},
        {false, {0, 58}, 58, SkinShop::CounterText(2, 57)},
        {true, {0}, 60, SkinShop::CounterText(1, 60)},
    };
    for (const Case& c : cases) {
        // The season and the owned skins are both set before Open, since the list is read from the
        // window as it opens.
        Code::Prefs::SetIsXmas(c.xmas);
        Record().BoughtSkins = c.owned;
        SkinShop* shop = Open(0);
        ASSERT_NE(shop, nullptr);
        EXPECT_EQ(shop->SpawnedButtons().size(), c.listed) << c.xmas;
        EXPECT_EQ(shop->Text->text, c.counter);
        // Removed at once, so that the next case does not run with this window still in the scene.
        Engine::Runtime::Instance().CurrentScene().DestroyImmediate(shop->gameObject());
    }
    // The cases above compare against CounterText itself, so only this literal pins its wording
    // and the order of the two numbers.
    EXPECT_EQ(SkinShop::CounterText(5, 57), "皮肤 5/57");
}

}  // namespace
