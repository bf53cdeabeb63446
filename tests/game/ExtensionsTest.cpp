/*
 * Checks small gameplay helpers by the values and side effects they leave behind: delays, vector,
 * rect and colour edits, random picks, authored collision ignoring and a scene singleton. Tests
 * that need a scene, a clock or a physics world use the ExtensionsTest fixture, and pure value
 * checks use plain TEST. Delay tests move time on by running frames, so their expectations are
 * frame counts. Tests that draw random numbers seed the shared generator first, which makes each
 * run repeat.
 */
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "Code/Extensions/ArrayExtensions.h"
#include "Code/Extensions/ColorExtensions.h"
#include "Code/Extensions/Delay.h"
#include "Code/Extensions/FunctionalExtensions.h"
#include "Code/Extensions/IgnoreCollision.h"
#include "Code/Extensions/Singleton.h"
#include "Code/Extensions/VectorExtensions.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TempAssets.h"
#include "tests/support/TestScene.h"

using namespace Code;
using Engine::Color;
using Engine::Vec3;

namespace {
class ExtensionsTest : public TestSupport::FreshRuntime {};
}  // namespace

TEST_F(ExtensionsTest, ZeroDelaysCallAtOnceAndReturnTheEmptyHandle) {
    // std::function hides which overload of Delay::For a row calls, so seconds and frames share
    // one table.
    struct Case {
        const char* what;
        std::function<Engine::Subscription(std::function<void()>)> start;
    };
    // The argument's type picks the overload: 0.0f means seconds and 0 means frames, so both kinds
    // need a zero row and a negative row.
    std::vector<Case> cases = {
        {"0 seconds", [](auto f) { return Delay::For(0.0f, f); }},
        {"-1 seconds", [](auto f) { return Delay::For(-1.0f, f); }},
        {"0 frames", [](auto f) { return Delay::For(0, f); }},
        {"-1 frames", [](auto f) { return Delay::For(-1, f); }},
    };
    for (auto& c : cases) {
        int calls = 0;
        auto h = c.start([&] { ++calls; });
        EXPECT_EQ(calls, 1) << c.what;
        EXPECT_TRUE(h.IsEmpty()) << c.what;
        h.Dispose();  // harmless
        // Three more frames would expose a second, scheduled call on top of the immediate one.
        runtime().RunFrames(3);
        EXPECT_EQ(calls, 1) << c.what;
    }
}

TEST_F(ExtensionsTest, DelaysCountScaledTimeAndFrames) {
    int seconds = 0, frames = 0, timer = 0, oneFrame = 0;
    // No handle is kept here, so the delay is detached to run on by itself.
    Engine::Detach(Delay::For(0.5f, [&] { ++seconds; }));
    Engine::Detach(Delay::For(2, [&] { ++frames; }));
    Delay::OneFrame([&] { ++oneFrame; });
    // The timer sends a tick index, so timer ends at 1 only if it ticked once with index 0; a
    // second tick with index 1 would make it 3.
    auto timerSub = Delay::For(0.25f).Subscribe([&](int64_t v) { timer += 1 + static_cast<int>(v); });
    runtime().RunFrames(1);
    EXPECT_EQ(oneFrame, 1);
    EXPECT_EQ(frames, 0);
    runtime().RunFrames(1);
    EXPECT_EQ(frames, 1);
    // At time scale 0 the 60 frames add no game time, so the half-second delay still stands at the
    // two frames run before.
    Engine::Time::SetTimeScale(0);
    runtime().RunFrames(60);
    EXPECT_EQ(seconds, 0) << "paused game time";
    Engine::Time::SetTimeScale(1);
    // 2 + 31 scaled frames at 60 a second make 0.55 s, past both the 0.5 s and the 0.25 s delay.
    runtime().RunFrames(31);
    EXPECT_EQ(seconds, 1);
    EXPECT_EQ(timer, 1);
    int repeats = 0;
    auto h = Interval::Repeat(0.1f, [&] { ++repeats; });
    // Repeats fall at 0.1, 0.2, 0.3, 0.4 and 0.5 s; the sixth would need 0.6 s, and disposing the
    // handle keeps it from coming in the next second.
    runtime().RunFrames(33);  // 0.55 s
    h.Dispose();
    runtime().RunFrames(60);
    EXPECT_EQ(repeats, 5);
}

TEST(VectorExtensionsTest, ComponentEdits) {
    EXPECT_EQ(SetXY(Vec3(1, 2, 3), 5), Vec3(5, 5, 3));
    EXPECT_EQ(AddXY(Vec3(1, 2, 3), 1, 1), Vec3(2, 3, 3));
    EXPECT_EQ(MultiplyY(Vec3(1, 2, 3), 3), Vec3(1, 6, 3));
    EXPECT_EQ(Abs(Vec3(-1, 2, -3)), Vec3(1, 2, 3));
    EXPECT_EQ(SetY(Engine::Vec2(1, 2), 7), Engine::Vec2(1, 7));
}

TEST(VectorExtensionsTest, ScaleLeavesZAtZero) {
    Engine::Transform t(nullptr);
    // The factor goes into x and y, but z ends at 0 and not at 2.
    Scale(t, 2);
    EXPECT_EQ(t.localScale, Vec3(2, 2, 0));
}

TEST(VectorExtensionsTest, RandomRangesIncludeOrExcludeTheirEnds) {
    Engine::Random::Seed(1);
    bool sawTop = false;
    // Integer draws leave out the upper end, so 2 is the highest value; in 2000 draws from three
    // values it is bound to turn up.
    for (int i = 0; i < 2000; ++i) {
        int v = Random(Engine::Vec2Int{0, 3});
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 3);
        float f = Random(Engine::Vec2(1, 1));
        ASSERT_EQ(f, 1.0f) << "a degenerate float range returns its end";
        sawTop |= v == 2;
    }
    EXPECT_TRUE(sawTop);
}

TEST_F(ExtensionsTest, AnchoredPositionEditsChangeOneComponentOnly) {
    struct Case {
        const char* what;
        void (*edit)(Engine::RectTransform&, float);
        float arg;
        Engine::Vec2 expected;
    };
    // Each edit starts from {3, 4}, so for example multiplying y by -0.5 gives -2 and must leave x
    // at 3.
    const std::vector<Case> cases = {
        {"SetAnchoredX", &SetAnchoredX, 7, {7, 4}},
        {"SetAnchoredY", &SetAnchoredY, -2, {3, -2}},
        {"MultiplyAnchoredX", &MultiplyAnchoredX, 2, {6, 4}},
        {"MultiplyAnchoredY", &MultiplyAnchoredY, -0.5f, {3, -2}},
        {"MultiplyAnchoredX by 0", &MultiplyAnchoredX, 0, {0, 4}},
    };
    for (const Case& c : cases) {
        auto* r = scene().CreateGameObject(c.what)->AddComponent<Engine::RectTransform>();
        r->anchoredPosition = {3, 4};
        c.edit(*r, c.arg);
        EXPECT_EQ(r->anchoredPosition, c.expected) << c.what;
    }
    auto* sized = scene().CreateGameObject("Sized")->AddComponent<Engine::RectTransform>();
    sized->SetSize({120, 45});
    EXPECT_FLOAT_EQ(Width(*sized), 120);
    EXPECT_FLOAT_EQ(Height(*sized), 45);
}

TEST_F(ExtensionsTest, AuthoredIgnoreCollisionKeepsTheTwoSetsApartButNotEachSetWithin) {
    TestSupport::TempAssets assets;
    auto box = [](const char* name, float y) {
        return std::string(R"({"name": ")") + name + R"(", "position": [0, )" + std::to_string(y) +
               R"(], "components": [{"type": "Rigidbody2D", "bodyType": "Static"}, {"type": "BoxCollider2D"}]})";
    };
    // The component on the root refers to its children by name, so these names must match those of
    // the boxes below.
    assets.Template("scenery", R"({"name": "Scenery", "components": [{"type": "IgnoreCollision",
        "Colliders1": ["A1", "A2"], "Colliders2": ["B1", "B2"]}], "children": [)" +
                                   box("A1", 0) + "," + box("A2", 2) + "," + box("B1", 4) + "," + box("B2", 6) + "]}");
    Engine::GameObject* go = Engine::Templates::Instantiate("scenery", {0, 0});
    ASSERT_NE(go, nullptr);
    auto collider = [go](const char* name) {
        return go->transform.Find(name)->Owner()->GetComponent<Engine::Collider2D>();
    };
    // All four pairs across the two sets must be ignored, while the pairs inside a set still
    // collide.
    for (const char* a : {"A1", "A2"})
        for (const char* b : {"B1", "B2"})
            EXPECT_TRUE(Engine::Physics2D::GetIgnoreCollision(collider(a), collider(b))) << a << b;
    EXPECT_FALSE(Engine::Physics2D::GetIgnoreCollision(collider("A1"), collider("A2")));
    EXPECT_FALSE(Engine::Physics2D::GetIgnoreCollision(collider("B1"), collider("B2")));
}

TEST(ColorExtensionsTest, AddVSetsAlphaToOneAndDarkenDoesNotClamp) {
    Color c = AddV(Color(0.5f, 0.25f, 0.25f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(c.a, 1);
    EXPECT_NEAR(c.r, 1.0f, 1e-5);  // value 0.5 -> 1.0, hue and saturation kept
    EXPECT_NEAR(c.g, 0.5f, 1e-5);
    // White has value 1, so adding 0.5 gives 1.5 in the channels.
    Color hdr = AddV(Color(1, 1, 1, 1), 0.5f);
    EXPECT_NEAR(hdr.r, 1.5f, 1e-5) << "the value is not clamped";
    Color d = Darken(Color(0.1f, 0.5f, 1, 0.3f), 0.2f);
    // Darken subtracts the amount from the channel, 0.1 - 0.2 = -0.1, and leaves alpha alone.
    EXPECT_NEAR(d.r, -0.1f, 1e-6);
    EXPECT_FLOAT_EQ(d.a, 0.3f);
    EXPECT_EQ(Alpha(Color(1, 0, 0, 1), 0.25f), Color(1, 0, 0, 0.25f));
}

TEST(FunctionalExtensionsTest, SignTreatsZeroAsPositive) {
    EXPECT_EQ(Sign(0), 1);
    EXPECT_EQ(Sign(-0.0001f), -1);
    EXPECT_EQ(Sign(3), 1);
    // Comparisons with NaN are false, so NaN ends up on the negative side.
    EXPECT_EQ(Sign(std::nanf("")), -1);
}

TEST(ArrayExtensionsTest, RandomPicksAndRemoveRange) {
    Engine::Random::Seed(7);
    std::vector<int> one = {42};
    // This is the first draw after seed 7. If picking from one element used a draw, the value read
    // after reseeding would be the second one and differ.
    float before = Engine::Random::Value();
    Engine::Random::Seed(7);
    EXPECT_EQ(Random(one), 42);
    EXPECT_EQ(Engine::Random::Value(), before) << "a single element draws no random number";
    std::vector<int> empty;
    EXPECT_THROW(Random(empty), std::out_of_range);
    std::vector<int> list = {1, 2, 3, 2, 4};
    // Each listed value removes its first match only: one 2 goes, the missing 5 is skipped and 4
    // goes, leaving {1, 3, 2}.
    RemoveRange(list, std::list<int>{2, 5, 4});
    EXPECT_EQ(list, (std::vector<int>{1, 3, 2}));
    int sum = 0;
    EXPECT_THROW(ForEach(std::vector<int>{1, 2, 3},
                         [&](int v) {
                             sum += v;
                             if (v == 2) throw std::runtime_error("x");
                         }),
                 std::runtime_error);
    // The exception stops the loop at the second element, so the sum is 1 + 2 and 3 is not
    // visited.
    EXPECT_EQ(sum, 3);
}

namespace {
class Service : public Singleton<Service> {
public:
    int awakes = 0;
    void OnAwake() override { ++awakes; }
};
}  // namespace

TEST_F(ExtensionsTest, SecondSingletonRemovesItsWholeObjectAndTheNextSceneTakesOver) {
    auto* first = scene().CreateGameObject("first")->AddComponent<Service>();
    Engine::GameObject* second = scene().CreateGameObject("second");
    second->AddComponent<Service>();
    EXPECT_EQ(Service::Instance(), first);
    // A tick of zero length is enough for the duplicate's whole object to go, not just its
    // component.
    runtime().Tick(0);
    EXPECT_EQ(scene().FindObject("second"), nullptr);
    EXPECT_EQ(first->awakes, 1);
    runtime().SetSceneLoader([](Engine::Scene& s, int) {
        s.CreateGameObject("next")->AddComponent<Service>();
        return true;
    });
    // The old scene's instance has to give up its place during the load, or the new one would be
    // removed as a duplicate.
    runtime().LoadSceneNow(1);
    ASSERT_NE(Service::Instance(), nullptr);
    EXPECT_EQ(Service::Instance()->gameObject()->name, "next");
}
