#pragma once
// A small world for fighter tests: static floors built in code, fighters copied from the real
// templates and driven by a scripted input source.
#include <gtest/gtest.h>

#include "Code/Input/InputDummy.h"
#include "Code/Stickman.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/support/SceneDriver.h"

namespace TestSupport {

class FighterWorld : public SceneDriver {
protected:
    // A static box whose top face is at `top`.
    Engine::GameObject* Ground(float centreX, float top, float width, float height = 1) {
        Engine::GameObject* g = scene().CreateGameObject("Ground");
        g->transform.localPosition = {centreX, top - height / 2, 0};
        g->AddComponent<Engine::Rigidbody2D>()->SetBodyType(Engine::RigidbodyType2D::Static);
        g->AddComponent<Engine::BoxCollider2D>()->SetSize({width, height});
        return g;
    }
    // One input for the scene's fighters; a test that resets the runtime gets a new one.
    Code::InputDummy* Input() {
        if (!input_) input_ = scene().CreateGameObject("Input")->AddComponent<Code::InputDummy>();
        return input_.Get();
    }
    // Copies a fighter template with its soles at (x, y); mirrored faces left.
    Code::Stickman* Spawn(const std::string& name, float x, float y, bool mirrored = false,
                          const std::function<void(Code::Stickman&)>& before = nullptr) {
        // A mirrored fighter is copied under a parent turned round, as a scene authors it.
        Engine::Transform* parent = nullptr;
        if (mirrored) {
            Engine::GameObject* holder = scene().CreateGameObject("Mirror");
            holder->transform.localScale = {-1, 1, 1};
            parent = &holder->transform;
        }
        Engine::GameObject* go = Engine::Templates::Instantiate(name, {x, y}, 0, parent);
        EXPECT_NE(go, nullptr) << name;
        if (!go) return nullptr;
        auto* s = go->GetComponent<Code::Stickman>();
        if (before) before(*s);
        s->Init(Input(), {}, false);
        s->WakeUp();
        return s;
    }
    static float TorsoAngle(Code::Stickman* s) { return s->Torso4()->Rigidbody->rotation(); }
    static float LowestFoot(Code::Stickman* s) {
        return std::min(s->LegBack2()->GroundCheckPoint().y, s->LegForward2()->GroundCheckPoint().y);
    }

private:
    Engine::Ref<Code::InputDummy> input_;
};

}  // namespace TestSupport
