#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

namespace Engine {

PhysicsWorld::PhysicsWorld(Scene* scene) : scene_(scene), world_(std::make_unique<b2World>(b2Vec2(0, -9.81f))) {}
PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::Step(float dt) { world_->Step(dt, 8, 3); }

Vec2 PhysicsWorld::Gravity() const { auto g = world_->GetGravity(); return {g.x, g.y}; }
void PhysicsWorld::SetGravity(Vec2 g) { world_->SetGravity(b2Vec2(g.x, g.y)); }

}  // namespace Engine
