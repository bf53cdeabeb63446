/*
 * Sets up a physics scene for one test, fills it with bodies and lets the test watch their
 * contacts. NewScene resets the shared runtime, and the other helpers work on whatever scene is
 * current then, so it comes before them. The builders place an object through MakeObject and then
 * add its components. Steps advances the simulation, and a Recorder added to an object keeps the
 * hooks called on it for the test to look up afterwards.
 */
#pragma once
// Shared set-up for the physics tests: a fresh scene, bodies and colliders in one line, and a
// component that records the contact hooks it hears.
#include <box2d/box2d.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace PhysicsTest {

using namespace Engine;

// The reset comes first, so the returned reference is to the scene that is current after it.
inline Scene& NewScene() {
    Runtime::Reset();
    return Runtime::Instance().CurrentScene();
}
// Looked up on each call and not cached, so it follows a reset.
inline Scene& S() { return Runtime::Instance().CurrentScene(); }
inline PhysicsWorld& W() { return S().Physics(); }
inline void Steps(int n) {
    for (int i = 0; i < n; ++i) Runtime::Instance().StepPhysics();
}

inline GameObject* MakeObject(const std::string& name, Vec2 pos, float rot = 0, Transform* parent = nullptr) {
    GameObject* go = S().CreateGameObject(name, parent);
    // With a parent, pos is relative to that parent. The transform is set before the callers add
    // components, so colliders and bodies join an object already in place.
    go->transform.localPosition = {pos.x, pos.y, 0};
    go->transform.localRotation = rot;
    return go;
}

// A static box without a rigidbody: its collider gets a static body of its own.
inline BoxCollider2D* Ground(Vec2 center, Vec2 size, const std::string& name = "ground") {
    GameObject* go = MakeObject(name, center);
    auto* box = go->AddComponent<BoxCollider2D>();
    // Size is the full extent, not half of it: width 1 centred at x = 3 puts the left face at 2.5.
    box->SetSize(size);
    return box;
}

inline Rigidbody2D* Ball(Vec2 pos, float radius, const std::string& name = "ball") {
    GameObject* go = MakeObject(name, pos);
    // Added before the collider, so the collider finds a rigidbody on its object and does not get
    // a static body as in Ground.
    auto* rb = go->AddComponent<Rigidbody2D>();
    go->AddComponent<CircleCollider2D>()->SetRadius(radius);
    return rb;
}

inline Rigidbody2D* BoxBody(Vec2 pos, Vec2 size, float rot = 0, const std::string& name = "box") {
    GameObject* go = MakeObject(name, pos, rot);
    auto* rb = go->AddComponent<Rigidbody2D>();
    go->AddComponent<BoxCollider2D>()->SetSize(size);
    return rb;
}

// Records every contact, trigger and joint-break hook, with the physics step it came in.
class Recorder : public Component {
public:
    // The collision is stored by value, but other is a plain pointer that does not keep the
    // collider alive. For trigger hooks the collision is empty; for a joint break other is null as
    // well.
    struct Event {
        std::string kind;
        int64_t step;
        Collider2D* other;
        Collision2D collision;
    };
    std::vector<Event> events;

    // Kinds are matched as exact strings, so a misspelt one gives 0 and not an error.
    int Count(const std::string& kind) const {
        int n = 0;
        for (auto& e : events) n += e.kind == kind;
        return n;
    }
    // Points into the events vector: the next recorded hook may move the storage, so don't keep
    // the result across Steps. Null when no such event came.
    const Event* First(const std::string& kind) const {
        for (auto& e : events)
            if (e.kind == kind) return &e;
        return nullptr;
    }

    void OnCollisionEnter(const Collision2D& c) override { Add("enter", c.collider, c); }
    void OnCollisionStay(const Collision2D& c) override { Add("stay", c.collider, c); }
    void OnCollisionExit(const Collision2D& c) override { Add("exit", c.collider, c); }
    void OnTriggerEnter(Collider2D* o) override { Add("triggerEnter", o, {}); }
    void OnTriggerStay(Collider2D* o) override { Add("triggerStay", o, {}); }
    void OnTriggerExit(Collider2D* o) override { Add("triggerExit", o, {}); }
    void OnJointBreak(Joint2D*) override { Add("jointBreak", nullptr, {}); }

private:
    void Add(const char* kind, Collider2D* other, const Collision2D& c) {
        events.push_back({kind, gameObject()->GetScene()->Physics().StepCount(), other, c});
    }
};

}  // namespace PhysicsTest
