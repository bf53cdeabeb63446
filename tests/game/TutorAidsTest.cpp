// The lesson widgets on their own: key icons and their pulses, the keyboard tip, the learned-key
// colouring and its authored keys.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Code/Tutor/ColorByKey.h"
#include "Code/Tutor/KeyHints.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "tests/support/UiBuilders.h"

namespace {

using namespace Code;
using Engine::Color;
using Engine::GameObject;

class TutorAids : public TestSupport::UiFixture {
protected:
    // Ticking first lets the tick see a key simulated just before the call. BeginFrame then opens
    // the next input frame, so a test presses a key and calls Frame once to have it handled.
    static void Frame() {
        Engine::Runtime::Instance().Tick(1.0 / 60.0);
        Engine::Input::BeginFrame();
    }
    KeyIcon* MakeIcon(const std::string& name) {
        GameObject* go = scene().CreateGameObject(name);
        auto* icon = go->AddComponent<KeyIcon>();
        icon->Arrow = scene().CreateGameObject("Arrow", &go->transform);
        icon->Letter = scene().CreateGameObject("Letter", &go->transform);
        return icon;
    }
};

TEST_F(TutorAids, KeyIconShowsOnePictureAndPulsesOnlyWhileVisible) {
    KeyIcon* icon = MakeIcon("D");
    icon->Change(true);
    EXPECT_TRUE(icon->Arrow->ActiveSelf());
    EXPECT_FALSE(icon->Letter->ActiveSelf());
    EXPECT_TRUE(icon->PulseTween().IsActive()) << "a visible icon pulses as it changes";

    // The icon goes inactive while the pulse of the first Change is still running. The next Change
    // therefore has to swap the pictures without relying on the icon being visible.
    icon->gameObject()->SetActive(false);
    icon->Change(false);
    EXPECT_FALSE(icon->Arrow->ActiveSelf());
    EXPECT_TRUE(icon->Letter->ActiveSelf()) << "an inactive icon still switches its pictures";
    // The first pulse runs out; an inactive icon starts no new one.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_FALSE(icon->PulseTween().IsActive());
    EXPECT_FLOAT_EQ(icon->transform().localScale.x, 1.f) << "the scale is back where it was";
}

TEST_F(TutorAids, KeyboardTipShowsFromTheThirdNudge) {
    GameObject* go = scene().CreateGameObject("Keys");
    auto* keys = go->AddComponent<KeyPunchScale>();
    keys->KeyboardTip = scene().CreateGameObject("Tip");
    // The tip starts hidden, so the third call has to be what shows it. The fourth call checks
    // that it stays shown and does not toggle back.
    keys->KeyboardTip->SetActive(false);
    for (int call = 1; call <= 4; ++call) {
        keys->IncKeyboardTip();
        EXPECT_EQ(keys->KeyboardTip->ActiveSelf(), call >= 3) << "after call " << call;
        EXPECT_TRUE(keys->PunchTween().IsActive());
    }
}

TEST_F(TutorAids, KeyIconsFlipEveryTwoSecondsUnlessTold) {
    for (bool dontChange : {false, true}) {
        SCOPED_TRACE(dontChange ? "DontChangeIcons" : "flipping");
        KeyIcon* icon = MakeIcon("A");
        // Letter on and Arrow off is the starting picture. A first flip is then visible as Arrow
        // turning on, and an icon told not to change must still look like this at the end.
        icon->Arrow->SetActive(false);
        // Inside the batch the icon list and the flag are both set before the component lives
        // through its first frame, where the first flip is due.
        scene().BeginBatch();
        auto* keys = scene().CreateGameObject("Keys")->AddComponent<KeyPunchScale>();
        keys->Keys = {icon};
        keys->DontChangeIcons = dontChange;
        scene().EndBatch();
        Frame();
        EXPECT_EQ(icon->Arrow->ActiveSelf(), !dontChange) << "the first flip shows the arrows at once";
        // 125 ticks of 1/60 s are about 2.08 s. That is just past the second flip and well short
        // of a third, which would show the arrows again.
        for (int i = 0; i < 125; ++i) Frame();
        EXPECT_FALSE(icon->Arrow->ActiveSelf()) << "two seconds on: the letters (or never changed)";
        EXPECT_TRUE(icon->Letter->ActiveSelf());
    }
}

TEST_F(TutorAids, ColorByKeyColoursOnceOnEitherKeyAndGoes) {
    const Color rest{1, 1, 1, 1}, learned{0.2f, 0.9f, 0.2f, 1};
    for (Engine::Key key : {Engine::Key::S, Engine::Key::Down}) {
        SCOPED_TRACE(Engine::KeyName(key));
        Engine::Image* cap = MakeImage(MakeCanvas(), "Cap", {100, 100}, {50, 50}, rest);
        scene().BeginBatch();
        GameObject* go = scene().CreateGameObject("Hint");
        auto* colour = go->AddComponent<ColorByKey>();
        colour->Images = {cap};
        colour->Color = learned;
        colour->Key1 = "S";
        colour->Key2 = "Down";
        scene().EndBatch();
        Frame();
        // W is never released here, so the hint must also notice its own key while an unrelated
        // one is held.
        Engine::Input::SimulateKey(Engine::Key::W, true);
        Frame();
        EXPECT_EQ(cap->color.g, rest.g) << "another key changes nothing";
        Engine::Input::SimulateKey(key, true);
        Frame();
        // The two colours differ in green, 1 at rest against 0.9 learned, so comparing this one
        // channel is enough to tell them apart.
        EXPECT_EQ(cap->color.g, learned.g);
        EXPECT_EQ(go->GetComponent<ColorByKey>(), nullptr) << "its work done, it goes";
        // Without the reset, S from the first pass would still be down when the second hint, which
        // also watches S, runs its first frame. It would colour the cap before the W check.
        Engine::Input::Reset();
    }
}

TEST_F(TutorAids, ColorByKeyRefusesKeysItCannotName) {
    struct Case {
        std::string key1, key2;
        std::string problem;
    };
    // An empty Key2 is allowed, since the 'Sx' row expects only the Key1 problem. An empty Key1 is
    // refused.
    const std::vector<Case> cases = {
        {"S", "Down", ""},
        {"Sx", "", "Key1: no key named 'Sx'"},
        {"S", "Nope", "Key2: no key named 'Nope'"},
        {"", "", "Key1: a key to watch is needed"},
    };
    for (const Case& c : cases) {
        // The component sits on the stack with no game object, so the check has only the authored
        // fields to judge by.
        ColorByKey colour;
        colour.Key1 = c.key1;
        colour.Key2 = c.key2;
        std::vector<std::string> problems;
        colour.CheckAuthored(problems);
        if (c.problem.empty()) EXPECT_TRUE(problems.empty()) << c.key1;
        else ASSERT_EQ(problems, std::vector<std::string>{c.problem});
    }
}

}  // namespace
