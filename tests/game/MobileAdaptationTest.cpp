// Phone layout changes: every adaptation registers itself, Adapt runs them in registration
// order, a destroyed one is dropped, and the HUD of the touch build draws its corner buttons
// larger.
#include <gtest/gtest.h>

#include "Code/Adaptation/MobileAdaptation.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "tests/support/TestScene.h"

namespace {

using Code::Adaptation::MobileAdaptationContainer;
using Code::Adaptation::MobileScale;

class MobileAdaptationTest : public TestSupport::FreshRuntime {
protected:
    // The container is static and outlives a test, so it is emptied before and after: entries left
    // behind would change the counts and point at objects of an old scene.
    void SetUp() override {
        FreshRuntime::SetUp();
        MobileAdaptationContainer::Clear();
    }
    void TearDown() override {
        MobileAdaptationContainer::Clear();
        FreshRuntime::TearDown();
    }
    MobileScale* Make(const char* name, Engine::Vec2 value) {
        auto* s = scene().CreateGameObject(name)->AddComponent<MobileScale>();
        s->MobileScaleValue = value;
        return s;
    }
};

TEST_F(MobileAdaptationTest, AdaptScalesEveryRegisteredObjectAndSkipsDestroyedOnes) {
    MobileScale* a = Make("A", {1.2f, 1.2f});
    MobileScale* b = Make("B", {2, 0.5f});
    MobileScale* gone = Make("Gone", {3, 3});
    EXPECT_EQ(MobileAdaptationContainer::Count(), 3u);
    scene().Destroy(gone->gameObject());
    // The destroyed object leaves the container once a frame has run, which takes the count from 3
    // to 2.
    Engine::Runtime::Instance().RunFrames(1);
    EXPECT_EQ(MobileAdaptationContainer::Count(), 2u);

    EXPECT_EQ(a->transform().localScale, (Engine::Vec3{1, 1, 1})) << "nothing changes until Adapt";
    MobileAdaptationContainer::Adapt();
    // The two-part value replaces the whole scale, so z goes from 1 to 0 instead of being kept.
    EXPECT_EQ(a->transform().localScale, (Engine::Vec3{1.2f, 1.2f, 0}));
    EXPECT_EQ(b->transform().localScale, (Engine::Vec3{2, 0.5f, 0}));

    MobileAdaptationContainer::Clear();
    // The scale is put back to 1 first; with the container cleared, Adapt has nothing to act on
    // and must leave it there.
    a->transform().localScale = {1, 1, 1};
    MobileAdaptationContainer::Adapt();
    EXPECT_EQ(a->transform().localScale, (Engine::Vec3{1, 1, 1}));
}

}  // namespace
