// The developers' recording level run headless: the stored health multiple switches its toggle
// on and multiplies the bots' health at start, a toggle changes and stores it (always from the
// bots' own health), nothing is switched on by an unknown value, and the player starts armed.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "Code/Grabbing.h"
#include "Code/Prefs.h"
#include "Code/Recording/EnemyHealthFactor.h"
#include "Code/Recording/EquipWeapons.h"
#include "Code/Stickman.h"
#include "Code/Weapon/Weapon.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Toggle.h"
#include "tests/support/LevelScene.h"

using namespace Engine;
using namespace Code;

namespace {

class RecordingScene : public TestSupport::LevelScene {
protected:
    Recording::EnemyHealthFactor* Panel() { return scene().Find<Recording::EnemyHealthFactor>(); }
    std::vector<Stickman*> Bots() {
        std::vector<Stickman*> bots;
        for (Stickman* s : scene().FindAll<Stickman>())
            if (!s->gameObject()->CompareTag("Player")) bots.push_back(s);
        return bots;
    }
    // The health each bot is authored with, read before the scene starts.
    std::map<Stickman*, float> AuthoredHealth() {
        std::map<Stickman*, float> h;
        for (Stickman* b : Bots()) h[b] = b->InitHealth;
        return h;
    }
    // Which of the seven toggles are on, as "0100000".
    std::string TogglesOn() {
        Recording::EnemyHealthFactor* p = Panel();
        std::string on;
        for (Ref<Toggle>* t : {&p->_1, &p->_1d5, &p->_2, &p->_3, &p->_5, &p->_10, &p->_15})
            on += t->Get() && t->Get()->IsOn() ? '1' : '0';
        return on;
    }
    Stickman* Player() {
        for (Stickman* s : scene().FindAll<Stickman>())
            if (s->gameObject()->CompareTag("Player")) return s;
        return nullptr;
    }
};

}  // namespace

TEST_F(RecordingScene, TheDocumentIsSound) {
    for (const char* name : {"recording", "skin_editor", "skin_editor_smooth"})
        for (const auto& p : Templates::Check(Paths::AssetDir() / "scenes" / (std::string(name) + ".json"), true))
            ADD_FAILURE() << name << ": " << p;
}

TEST_F(RecordingScene, AStoredFactorOfTwoSwitchesItsToggleOnAndDoublesTheBots) {
    Prefs::SetEnemyHealthFactor(2);
    Load("recording");
    ASSERT_TRUE(Panel());
    const std::map<Stickman*, float> authored = AuthoredHealth();
    ASSERT_EQ(authored.size(), 2u);
    Frame();
    EXPECT_EQ(TogglesOn(), "0010000");
    for (const auto& [bot, health] : authored) {
        EXPECT_FLOAT_EQ(bot->InitHealth, 2 * health);
        EXPECT_FLOAT_EQ(bot->Health(), 2 * health);
    }
    // Choosing 5 replaces 2: from the bots' own health, not from the doubled one.
    Panel()->_5->SetIsOn(true);
    EXPECT_EQ(TogglesOn(), "0000100");
    EXPECT_FLOAT_EQ(Prefs::EnemyHealthFactor(), 5);
    for (const auto& [bot, health] : authored) EXPECT_FLOAT_EQ(bot->InitHealth, 5 * health);
}

TEST_F(RecordingScene, AnUnknownStoredFactorSwitchesNothingOn) {
    for (float stored : {0.f, 4.f, 1.49f}) {
        Prefs::SetEnemyHealthFactor(stored);
        Load("recording");
        const std::map<Stickman*, float> authored = AuthoredHealth();
        Frame();
        EXPECT_EQ(TogglesOn(), "0000000") << stored;
        for (const auto& [bot, health] : authored) EXPECT_FLOAT_EQ(bot->InitHealth, health) << stored;
        EXPECT_FLOAT_EQ(Prefs::EnemyHealthFactor(), stored) << "left as it was";
    }
}

TEST_F(RecordingScene, ThePlayerStartsWithItsWeaponInBothHands) {
    Load("recording");
    Seconds(0.3);
    Stickman* player = Player();
    ASSERT_TRUE(player);
    ASSERT_EQ(player->GrabbingHands.size(), 2u);
    const Weapon* first = player->GrabbingHands[0]->HeldWeapon();
    ASSERT_TRUE(first);
    EXPECT_EQ(player->GrabbingHands[1]->HeldWeapon(), first) << "one weapon, both hands";
}

TEST_F(RecordingScene, SeveralWeaponsGoOneAHandInOrder) {
    Load("recording");
    auto* equip = Player()->GetComponent<Recording::EquipWeapons>();
    ASSERT_TRUE(equip);
    equip->Weapons = {{"weapons/bat"}, {"weapons/axe"}, {"weapons/spear"}};  // three for two hands
    Seconds(0.3);
    Stickman* player = Player();
    const Weapon* a = player->GrabbingHands[0]->HeldWeapon();
    const Weapon* b = player->GrabbingHands[1]->HeldWeapon();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->gameObject()->name, "Bat");
    EXPECT_EQ(b->gameObject()->name, "Axe");
    for (Weapon* w : scene().FindAll<Weapon>(true))
        EXPECT_NE(w->gameObject()->name, "Spear") << "the third is never made";
}
