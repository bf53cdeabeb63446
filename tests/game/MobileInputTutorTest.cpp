// The touch hints of the first levels: which text shows, which controls blink and how the
// joystick's thumb nudges, watched frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Code/Data/Catalog.h"
#include "Code/Data/Colors.h"
#include "Code/Tutor/MobileInputTutor.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/UiBuilders.h"

namespace {

using namespace Code;
using Engine::Color;
using Engine::Image;
using Engine::Runtime;
using Engine::Vec2;

// The test's own resting colour and yellow are compared exactly, so they must differ from each
// other.
const Color kRest{0.9f, 0.9f, 0.9f, 1};
const Color kYellow{1, 0.8f, 0.1f, 1};

enum class Nudge { None, PunchRight, DownTo80, UpTo80, LeftTo80 };

// Builds a small canvas with the joystick, buttons and hint texts, and hands them to one tutor.
// Tests start a lesson, then let Run record what the images and the thumb do.
class MobileInputTutorTest : public TestSupport::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        palette.Yellow = kYellow;
        Engine::Canvas* canvas = MakeCanvas();
        Image* stick = MakeImage(canvas, "Stick", {400, 300}, {200, 200}, kRest);
        // The thumb sits at the stick's centre, as the joystick's handle does.
        Engine::RectTransform* thumbRect =
            MakeRect(stick, "Thumb", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {60, 60}});
        thumb = thumbRect->gameObject()->AddComponent<Image>();
        thumb->color = kRest;
        left = MakeImage(canvas, "Left", {200, 300}, {50, 50}, kRest);
        right = MakeImage(canvas, "Right", {600, 300}, {50, 50}, kRest);
        kick = MakeImage(canvas, "Kick", {400, 100}, {50, 50}, kRest);
        up = MakeImage(canvas, "Up", {400, 500}, {50, 50}, kRest);
        grab = MakeImage(canvas, "Grab", {1600, 300}, {150, 150}, kRest);
        // Loops over the addresses of the pointers, so the fixture's own members are filled in.
        // The texts start hidden, so one that shows later was switched on by the tutor.
        for (auto** t : {&rotateText, &kickText, &jumpText, &grabText}) {
            *t = scene().CreateGameObject("Text", &canvas->transform());
            (*t)->SetActive(false);
        }
        grabButton = scene().CreateGameObject("GrabButton", &canvas->transform());

        // As a scene would author it: the fields are set before the tutor wakes.
        scene().BeginBatch();
        tutor = scene().CreateGameObject("MobileInputTutor")->AddComponent<MobileInputTutor>();
        // The tutor keeps a pointer to this palette, which is a member of the fixture and so lasts
        // as long as the test.
        tutor->Color = &palette;
        tutor->Thumb = thumb;
        tutor->Left = left;
        tutor->Right = right;
        tutor->Kick = kick;
        tutor->Up = up;
        tutor->Grab = grab;
        tutor->RotateText = rotateText;
        tutor->KickText = kickText;
        tutor->JumpText = jumpText;
        tutor->GrabText = grabText;
        tutor->GrabButton = grabButton;
        scene().EndBatch();
        // One frame runs so that the tutor is fully started before a test calls it.
        Frame();
    }

    static void Frame() { Runtime::Instance().Tick(1.0 / 60.0); }
    // This order is the one the expected blink lists follow; change both together.
    std::vector<Image*> Images() const { return {thumb, left, right, kick, up, grab}; }
    Vec2 ThumbAt() const { return thumb->Rect()->anchoredPosition; }

    // Frame by frame for `seconds`: how many times each image turned yellow, and the thumb's path.
    struct Watch {
        std::vector<int> blinks;  // per image, in Images() order
        std::vector<Vec2> path;
        std::vector<float> times;
    };
    // Counts a blink when an image is yellow and was not in the frame before. The record starts as
    // not yellow, so a control that Init has already coloured counts on the first frame.
    Watch Run(float seconds) {
        Watch w;
        auto images = Images();
        w.blinks.assign(images.size(), 0);
        std::vector<bool> wasYellow(images.size(), false);
        // Adding a half rounds to the nearest frame: 0.45 s becomes 27 frames even if the product
        // falls slightly short.
        const int frames = static_cast<int>(seconds * 60 + 0.5f);
        for (int f = 1; f <= frames; ++f) {
            Frame();
            for (size_t i = 0; i < images.size(); ++i) {
                const bool yellow = images[i]->color == kYellow;
                if (yellow && !wasYellow[i]) ++w.blinks[i];
                wasYellow[i] = yellow;
            }
            w.path.push_back(ThumbAt());
            w.times.push_back(f / 60.f);
        }
        return w;
    }

    Colors palette;
    MobileInputTutor* tutor = nullptr;
    Image *thumb = nullptr, *left = nullptr, *right = nullptr, *kick = nullptr, *up = nullptr, *grab = nullptr;
    Engine::GameObject *rotateText = nullptr, *kickText = nullptr, *jumpText = nullptr, *grabText = nullptr;
    Engine::GameObject* grabButton = nullptr;
};

TEST_F(MobileInputTutorTest, EachLessonShowsItsTextBlinksItsControlsAndNudgesTheThumb) {
    struct Case {
        int level;
        const char* text;  // the one text shown, or null
        bool hidesGrabButton;
        std::vector<int> blinks;  // thumb, left, right, kick, up, grab
        Nudge nudge;
    };
    const int B = MobileInputTutor::blinkCount;
    const Case cases[] = {
        {1, "rotate", true, {B, B, B, 0, 0, 0}, Nudge::PunchRight},
        {2, "kick", true, {B, 0, 0, B, 0, 0}, Nudge::DownTo80},
        {3, "jump", true, {B, 0, 0, 0, B, 0}, Nudge::UpTo80},
        {4, nullptr, false, {B, B, 0, 0, 0, 0}, Nudge::LeftTo80},
        {5, "grab", false, {0, 0, 0, 0, 0, B}, Nudge::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        // Rebuilds the world for each case, so texts, colours and running tweens of one level
        // don't reach the next.
        SetUp();
        tutor->Init(c.level);
        const std::string shown = c.text ? c.text : "";
        EXPECT_EQ(rotateText->ActiveSelf(), shown == "rotate");
        EXPECT_EQ(kickText->ActiveSelf(), shown == "kick");
        EXPECT_EQ(jumpText->ActiveSelf(), shown == "jump");
        EXPECT_EQ(grabText->ActiveSelf(), shown == "grab");
        EXPECT_EQ(grabButton->ActiveSelf(), !c.hidesGrabButton);

        // Fifteen blinks have 30 phases of at least 0.06 s. Seen at 60 frames a second a phase
        // takes four frames, about 2 s in all, so 3 s covers them.
        Watch w = Run(3);
        EXPECT_EQ(w.blinks, c.blinks);
        for (Image* img : Images()) EXPECT_EQ(img->color, kRest) << "every blink ends in the resting colour";

        // Before the nudge's delay the thumb rests.
        for (size_t i = 0; i < w.path.size() && w.times[i] < MobileInputTutor::kNudgeDelay - 0.02f; ++i)
            EXPECT_EQ(w.path[i], (Vec2{0, 0})) << "at " << w.times[i];
        // The extremes start at the resting place, so an axis the thumb doesn't use must stay at
        // exactly 0.
        float minX = 0, maxX = 0, minY = 0, maxY = 0;
        for (Vec2 p : w.path) {
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
            maxY = std::max(maxY, p.y);
        }
        // Times the thumb came within 10 units of the far end of a to-and-fro nudge.
        auto trips = [&](auto coordinate, float end) {
            int n = 0;
            bool inside = false;
            for (Vec2 p : w.path) {
                const bool now = std::abs(coordinate(p) - end) < 10;
                if (now && !inside) ++n;
                inside = now;
            }
            return n;
        };
        auto X = [](Vec2 p) { return p.x; };
        auto Y = [](Vec2 p) { return p.y; };
        switch (c.nudge) {
            case Nudge::None:
                EXPECT_EQ(minX, 0);
                EXPECT_EQ(maxX, 0);
                EXPECT_EQ(minY, 0);
                EXPECT_EQ(maxY, 0);
                break;
            // The punch has its peak bounded between 40 and 80 instead of fixed, and minX is left
            // unchecked, so a swing past the resting place to the left is allowed.
            case Nudge::PunchRight:
                EXPECT_GT(maxX, 40);
                EXPECT_LE(maxX, 80.01f);
                EXPECT_EQ(minY, 0);
                EXPECT_EQ(maxY, 0);
                break;
            case Nudge::DownTo80:
                // The to-and-fro nudges must come within 2 units of the far end, as a frame need
                // not fall exactly on the turning point. The opposite extreme of 0 rules out
                // overshoot on the way back.
                EXPECT_NEAR(minY, -80, 2);
                EXPECT_EQ(maxY, 0);
                EXPECT_EQ(trips(Y, -80), 2) << "four loops: out, back, out, back";
                EXPECT_EQ(minX, 0);
                EXPECT_EQ(maxX, 0);
                break;
            case Nudge::UpTo80:
                EXPECT_NEAR(maxY, 80, 2);
                EXPECT_EQ(minY, 0);
                EXPECT_EQ(trips(Y, 80), 2);
                EXPECT_EQ(minX, 0);
                break;
            case Nudge::LeftTo80:
                EXPECT_NEAR(minX, -80, 2);
                EXPECT_EQ(maxX, 0);
                EXPECT_EQ(trips(X, -80), 2);
                EXPECT_EQ(minY, 0);
                break;
        }
        EXPECT_NEAR(ThumbAt().x, 0, 1e-3f) << "the thumb comes back to rest";
        EXPECT_NEAR(ThumbAt().y, 0, 1e-3f);
        EXPECT_FALSE(tutor->PunchTween().IsActive());
    }
}

TEST_F(MobileInputTutorTest, ToAndFroNudgesLastFourLegsOfTheirLength) {
    tutor->Init(2);
    Watch w = Run(2);
    // The thumb moves from the delay on, for four legs of 0.15 s, and rests after.
    float first = -1, last = -1;
    for (size_t i = 0; i < w.path.size(); ++i)
        if (w.path[i] != Vec2{0, 0}) {
            if (first < 0) first = w.times[i];
            last = w.times[i];
        }
    // A start or end is noticed on the next whole frame, hence the tolerance of one and a half
    // frames.
    EXPECT_NEAR(first, MobileInputTutor::kNudgeDelay, 1.5f / 60);
    EXPECT_NEAR(last, MobileInputTutor::kNudgeDelay + 4 * MobileInputTutor::kNudgeDuration, 1.5f / 60);
}

TEST_F(MobileInputTutorTest, ThePunchNudgeIsAnOffsetFromWhereTheThumbRests) {
    // A thumb authored off the centre still punches 80 units to the right of its own place and
    // never sideways in y.
    thumb->Rect()->anchoredPosition = {30, -20};
    tutor->Init(1);
    Watch w = Run(3);
    float maxX = 30;
    for (Vec2 p : w.path) {
        maxX = std::max(maxX, p.x);
        EXPECT_FLOAT_EQ(p.y, -20);
    }
    // The bounds of 40 and 80 are shifted by the resting x of 30, so the peak lies between 70 and
    // 110.
    EXPECT_GT(maxX, 30 + 40);
    EXPECT_LE(maxX, 30 + 80.01f);
    EXPECT_NEAR(ThumbAt().x, 30, 1e-3f);
}

TEST_F(MobileInputTutorTest, OtherLevelsOnlyRememberTheThumbColour) {
    // Covers both neighbours of the lesson levels 1 to 5, larger numbers and a negative one.
    for (int level : {0, 6, 7, 42, 121, -1}) {
        SCOPED_TRACE("level " + std::to_string(level));
        SetUp();
        const Color thumbColour{0.3f, 0.6f, 0.9f, 1};
        // Changed after the tutor woke, so a match below proves that Init reads the thumb's colour
        // afresh.
        thumb->color = thumbColour;
        tutor->Init(level);
        EXPECT_EQ(tutor->InitColor(), thumbColour);
        EXPECT_FALSE(tutor->PunchTween().IsActive());
        Watch w = Run(1);
        EXPECT_EQ(w.blinks, (std::vector<int>(6, 0)));
        for (Vec2 p : w.path) EXPECT_EQ(p, (Vec2{0, 0}));
        for (auto* t : {rotateText, kickText, jumpText, grabText}) EXPECT_FALSE(t->ActiveSelf());
        EXPECT_TRUE(grabButton->ActiveSelf());
    }
}

TEST_F(MobileInputTutorTest, BlinkingAlternatesEveryWait) {
    tutor->Init(5);
    // Yellow first, at once.
    EXPECT_EQ(grab->color, kYellow);
    std::vector<float> changes;
    Color was = grab->color;
    // Looks at the colour once a frame for 3 s. The switch to yellow made by Init falls before the
    // loop and is not recorded.
    for (int f = 1; f <= 180; ++f) {
        Frame();
        if (!(grab->color == was)) changes.push_back(f / 60.f);
        was = grab->color;
    }
    // 15 yellow phases and 15 resting ones: 29 changes after the first, each a wait or more apart.
    ASSERT_EQ(changes.size(), 2u * MobileInputTutor::blinkCount - 1);
    // Changes are seen on whole frames: three frames last 0.05 s, less than the wait, so the
    // shortest gap that passes is four, about 0.067 s.
    for (size_t i = 1; i < changes.size(); ++i) EXPECT_GE(changes[i] - changes[i - 1], tutor->Wait() - 1e-4f);
    EXPECT_FLOAT_EQ(tutor->Wait(), 0.06f);
}

TEST_F(MobileInputTutorTest, KillTweenStopsTheNudgeWhereItIs) {
    tutor->Init(3);
    Run(0.45f);
    const Vec2 at = ThumbAt();
    // Makes sure the nudge was caught on its way. At either end, a thumb that stays put would
    // prove nothing about the kill.
    ASSERT_GT(at.y, 5);
    ASSERT_LT(at.y, 79);
    tutor->KillTween();
    Watch w = Run(1.5f);
    for (Vec2 p : w.path) EXPECT_EQ(p, at) << "neither completed nor sent back";
    // The blinking doesn't depend on the tween, so stopping the nudge leaves the thumb changing
    // colour.
    EXPECT_GT(w.blinks[0], 0) << "the blinking goes on";
    // Without a running nudge it does nothing.
    tutor->KillTween();
}

TEST_F(MobileInputTutorTest, GrabLessonBlinksTheGrabButtonOnly) {
    // Called without Init, so the colour to return to must come from the tutor's start.
    tutor->ActivateGrabTutor();
    Watch w = Run(3);
    EXPECT_EQ(w.blinks, (std::vector<int>{0, 0, 0, 0, 0, MobileInputTutor::blinkCount}));
    EXPECT_EQ(grab->color, kRest) << "back to the thumb's colour, taken when the tutor woke";
}

TEST_F(MobileInputTutorTest, DeactivateTipsHidesTheFourTexts) {
    for (auto* t : {rotateText, kickText, jumpText, grabText}) t->SetActive(true);
    tutor->DeactivateTips();
    for (auto* t : {rotateText, kickText, jumpText, grabText}) EXPECT_FALSE(t->ActiveSelf());
    EXPECT_TRUE(grabButton->ActiveSelf());
}

TEST_F(MobileInputTutorTest, MissingPiecesAreSkipped) {
    // None of the references are set, so every lesson has to cope with null images, texts and
    // thumb.
    auto* bare = scene().CreateGameObject("Bare")->AddComponent<MobileInputTutor>();
    Frame();
    for (int level = 0; level <= 6; ++level) bare->Init(level);
    bare->ActivateGrabTutor();
    bare->DeactivateTips();
    bare->KillTween();
    // Lets delayed nudges and blinks come due. The result of Run concerns the fixture's images;
    // what matters here is getting through without a crash.
    Run(2.5f);
    SUCCEED();
}

TEST_F(MobileInputTutorTest, WithoutAPaletteTheShippedYellowBlinks) {
    // The palette is left null, so the tutor has to find one itself when it wakes.
    auto* plain = scene().CreateGameObject("Plain")->AddComponent<MobileInputTutor>();
    Frame();
    std::string error;
    // The expected yellow is read from the asset file instead of being written here, so a change
    // to the catalogue doesn't break the test.
    auto shipped = Colors::Load(Engine::Paths::AssetDir() / "catalog" / "colors.json", error);
    ASSERT_TRUE(shipped) << error;
    ASSERT_NE(plain->Color, nullptr);
    EXPECT_EQ(plain->BlinkColor(), shipped->Yellow);
    EXPECT_EQ(tutor->BlinkColor(), kYellow) << "an authored palette wins";
}

}  // namespace
