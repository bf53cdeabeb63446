// The colour chooser of the skin shop window: each row starts on its stored colour without
// writing it, a choice is written to its preference, and the level's fighters and background
// take the chosen colours.
#include <gtest/gtest.h>

#include "Code/Data/Catalog.h"
#include "Code/Prefs.h"
#include "Code/UI/Popup/Palette.h"
#include "Code/UI/Popup/ToggleGroup.h"
#include "engine/core/Templates.h"
#include "engine/ui/Toggle.h"
#include "tests/game/HudFixture.h"

namespace {

using Code::Prefs;
using Code::UI::Palette;
using Code::UI::ToggleGroup;

// Opens the skin shop template and checks how its colour rows and the stored preferences follow
// each other. A test sets preferences first if it needs them, then instantiates the window, and
// reads the rows through OnIndex, or switches a toggle and reads the preference back.
class PaletteTest : public TestSupport::HudFixture {
protected:
    // Records a failure and returns null if the template or its Palette is not found, so callers
    // assert on the result. The frame lets the new window start up before it is read.
    Palette* OpenPalette() {
        Engine::GameObject* go = Engine::Templates::Instantiate("ui/skin_shop", {0, 0});
        Engine::Transform* t = go ? go->transform.Find("Card/Palette") : nullptr;
        Palette* p = t ? t->Owner()->GetComponent<Palette>() : nullptr;
        EXPECT_NE(p, nullptr);
        Frames(1);
        return p;
    }
    // Gives the index of the single toggle that is on. Any other count gives a negative number
    // that no row index can equal: none on gives -1, two on give -3.
    static int OnIndex(ToggleGroup* g) {
        int on = -1, count = 0;
        for (size_t i = 0; i < g->Toggles.size(); ++i)
            if (g->Toggles[i]->IsOn()) {
                on = int(i);
                ++count;
            }
        return count == 1 ? on : -1 - count;
    }
};

TEST_F(PaletteTest, RowsStartOnTheStoredColoursWithoutWritingThem) {
    Prefs::SetPlayerColor(3);
    Prefs::SetBackgroundColor(0);
    Palette* p = OpenPalette();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(OnIndex(p->PlayerColor.Get()), 3);
    EXPECT_EQ(OnIndex(p->EnemyColor.Get()), 1) << "the stored default";
    EXPECT_EQ(OnIndex(p->BackgroundColor.Get()), 0);
    EXPECT_FALSE(Prefs::IsBotColorChosen()) << "opening writes nothing";
}

TEST_F(PaletteTest, AChoiceIsWrittenToItsPreference) {
    Palette* p = OpenPalette();
    ASSERT_NE(p, nullptr);
    struct Case {
        ToggleGroup* row;
        int index;
        int (*read)();
    };
    const Case cases[] = {{p->PlayerColor.Get(), 0, &Prefs::PlayerColor},
                          {p->EnemyColor.Get(), 5, &Prefs::BotColor},
                          {p->BackgroundColor.Get(), 1, &Prefs::BackgroundColor}};
    for (const Case& c : cases) {
        // Switching on the toggle stands for the player's choice; the group must switch the old
        // one off and the preference must follow without a further frame.
        c.row->Toggles[size_t(c.index)]->SetIsOn(true);
        EXPECT_EQ(c.read(), c.index);
        EXPECT_EQ(OnIndex(c.row), c.index) << "one colour on at a time";
    }
    EXPECT_TRUE(Prefs::IsPlayerColorChosen() && Prefs::IsBotColorChosen() && Prefs::IsBackgroundColorChosen());
}

TEST_F(PaletteTest, StartingOnAnIndexPublishesNothingAndOneOutsideTheRowSwitchesNothing) {
    Engine::GameObject* go = Engine::Templates::Instantiate("ui/skin_shop", {0, 0});
    ASSERT_NE(go, nullptr);
    ToggleGroup* row = go->transform.Find("Card/Palette/Bots")->Owner()->GetComponent<ToggleGroup>();
    ASSERT_NE(row, nullptr);
    const int before = OnIndex(row);
    int published = 0;
    auto sub = row->IndexSubject.Subscribe([&](const int&) { ++published; });
    // Index 17 lies outside the row, so the toggle that was on must stay on.
    row->Init(17);
    EXPECT_EQ(published, 0);
    EXPECT_EQ(OnIndex(row), before) << "nothing else switched on";
    // A valid index does move the toggle, yet still silently; otherwise opening the window would
    // store a colour nobody chose.
    row->Init(2);
    EXPECT_EQ(published, 0) << "the starting colour is not a choice";
    EXPECT_TRUE(row->Toggles[2]->IsOn());
    sub.Dispose();
}

}  // namespace
