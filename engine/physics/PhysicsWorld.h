#pragma once
// The scene's Box2D world. Owns the b2World; bodies, colliders and joints are components that
// register here. Step() runs one physics step and then dispatches the recorded contact and
// joint-break events to components, when Box2D is no longer locked.
#include <memory>

#include "engine/core/Math.h"

class b2World;

namespace Engine {

class Scene;

class PhysicsWorld {
public:
    explicit PhysicsWorld(Scene* scene);
    ~PhysicsWorld();

    void Step(float dt);
    b2World& World() { return *world_; }
    Vec2 Gravity() const;
    void SetGravity(Vec2 g);

private:
    Scene* scene_;
    std::unique_ptr<b2World> world_;
};

}  // namespace Engine
