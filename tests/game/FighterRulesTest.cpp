// The fighter's rules on real fighter templates standing on a floor: damage and its
// thresholds, death, health factors, mirroring, tearing off, reddening, the segments' physical
// actions, arm acceleration, the kick's cool-down and what a player's death does to the bots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "Code/Grabbing.h"
#include "Code/Input/InputDummy.h"
#include "Code/Misc/BodyPart.h"
#include "Code/Pooling/BloodFountainPool.h"
#include "Code/SoundPlayer.h"
#include "Code/Statics.h"
#include "Code/Stickman.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "tests/support/TestScene.h"

namespace {

using namespace Code;
using Engine::Runtime;
using Engine::Vec2;

class FighterRulesTest : public TestSupport::FreshRuntime {
protected:
    void SetUp() override {
        FreshRuntime::SetUp();
        Engine::Input::Reset();
        Engine::Tweens::KillAll();
        Statics::ResetForTests();
        Engine::Audio::Shutdown();
        Engine::Audio::SetClock([] { return 0.0; });
        Engine::Audio::Init(false);
        Engine::Random::Seed(7);
        Floor();
    }
    void TearDown() override {
        FreshRuntime::TearDown();
        Statics::ResetForTests();
        Engine::Audio::Shutdown();
        Engine::Audio::SetClock({});
    }

    // A static box whose top is at height 0.
    Engine::GameObject* Floor(Vec2 centre = {0, -0.5f}, Vec2 size = {40, 1}) {
        return StaticBox("Floor", centre, size);
    }
    Engine::GameObject* StaticBox(const std::string& name, Vec2 centre, Vec2 size) {
        Engine::GameObject* go = scene().CreateGameObject(name);
        go->transform.localPosition = {centre.x, centre.y, 0};
        go->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Static);
        go->AddComponent<Engine::BoxCollider2D>()->SetSize(size);
        return go;
    }

    // A fighter from its template with its feet at `at`, facing left when mirrored, not yet Init.
    Stickman* Spawn(const std::string& name, Vec2 at = {0, 0}, bool mirrored = false) {
        scene().BeginBatch();
        Engine::GameObject* go = Engine::Templates::Instantiate("fighters/" + name, at);
        if (go && mirrored) go->transform.localScale.x = -go->transform.localScale.x;
        scene().EndBatch();
        EXPECT_NE(go, nullptr) << name;
        return go ? go->GetComponent<Stickman>() : nullptr;
    }
    InputDummy* Dummy() {
        if (!dummy) dummy = scene().CreateGameObject("Dummy")->AddComponent<InputDummy>();
        return dummy;
    }
    // Spawned and set up with the scripted source.
    Stickman* Fighter(const std::string& name, Vec2 at = {0, 0}, bool mirrored = false) {
        Stickman* s = Spawn(name, at, mirrored);
        if (s) s->Init(Dummy(), {}, false);
        return s;
    }
    static void Steps(int n) {
        for (int i = 0; i < n; ++i) Runtime::Instance().StepPhysics();
    }
    static void Frames(int n) { Runtime::Instance().RunFrames(n); }
    static void Seconds(double s) { Runtime::Instance().RunSeconds(s); }

    InputDummy* dummy = nullptr;
};

TEST_F(FighterRulesTest, Probe) {
    Stickman* bot = Fighter("bot");
    ASSERT_NE(bot, nullptr);
    Frames(1);
    for (Grabbing* h : {bot->Grabbing1(), bot->Grabbing2()}) {
        Vec2 p = h->Position();
        std::printf("hand at (%.3f, %.3f)\n", p.x, p.y);
        Engine::Collider2D* buf[4] = {};
        int n = Engine::Physics2D::OverlapCircle(p, 0.15f, buf, 4, h->LayerMask);
        for (int i = 0; i < n; ++i) std::printf("  touches %s\n", buf[i]->gameObject()->name.c_str());
    }
    bot->Grab();
    std::printf("grabbed %d %d\n", bot->Grabbing1()->IsGrabbed(), bot->Grabbing2()->IsGrabbed());
    Seconds(2);
    std::printf("torso4 (%.2f, %.2f) fallen %d\n", bot->PhysicsPosition().x, bot->PhysicsPosition().y, bot->IsFallen());
}

}  // namespace
