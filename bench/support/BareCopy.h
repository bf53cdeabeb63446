#pragma once
// A bare Box2D copy of an engine scene's physics: every body (type, pose, velocities, damping,
// gravity scale, flags, fixtures with their shapes and material, mass data) and every joint of
// the scene's b2World, made in a fresh b2World with no engine callbacks. Benchmarks step the
// copy beside the engine to see what the engine adds on top of Box2D.
//
// The engine's per-pair ignores and its layer matrix live in its contact filter. Two ways to
// stand in for them:
//  - FighterGroups (the default): every fixture of a fighter (anything under an object holding a
//    Stickman) gets that fighter's own negative group index, so the copy never collides a
//    fighter with itself. A fighter ignores only some of its own pairs in the engine, so this
//    copy has fewer contacts than the engine; it does not follow ignored layer pairs either
//    (it counts them: none in the game today).
//  - EngineFilter: the copy gets a contact filter of its own holding the same ignored collider
//    pairs and layer matrix, read from the engine once, so it collides exactly the pairs the
//    engine collides.
//
// The build makes one executable per bench/*.cpp, so each benchmark that uses this includes
// BareCopy.cpp once (see there).
#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace Engine {
class PhysicsWorld;
class Scene;
}  // namespace Engine

namespace Code {
class Stickman;
}

namespace BenchSupport {

enum class PairRule { FighterGroups, EngineFilter };

struct BareCopy {
    std::unique_ptr<b2ContactFilter> filter;  // EngineFilter only; outlives the world
    std::unique_ptr<b2World> world;
    std::unordered_map<const b2Body*, b2Body*> bodies;  // engine body -> bare body
    int velocityIterations = 8, positionIterations = 3;

    // What was copied.
    int bodyCount = 0, fixtureCount = 0, jointCount = 0, fighterCount = 0;
    int ignoredLayerPairs = 0;     // engine layer rules (FighterGroups does not follow them)
    int ignoredColliderPairs = 0;  // engine pair ignores (EngineFilter copies them)
    PairRule rule = PairRule::FighterGroups;
    std::vector<std::string> skippedJoints;  // joint kinds this copier does not know

    b2Body* Map(const b2Body* engineBody) const {
        auto it = bodies.find(engineBody);
        return it == bodies.end() ? nullptr : it->second;
    }
    void Step(float dt) { world->Step(dt, velocityIterations, positionIterations); }
    // One line: what was copied.
    std::string Summary() const;
};

// Copies the physics of `scene` (its PhysicsWorld's b2World) as it is now.
BareCopy CopyScene(Engine::Scene& scene, PairRule rule = PairRule::FighterGroups);

// The fighter (if any) whose hierarchy holds the collider behind this engine fixture.
Code::Stickman* FighterOf(const b2Fixture* engineFixture);

}  // namespace BenchSupport
