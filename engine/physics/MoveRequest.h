#pragma once
// A rigidbody's MovePosition/MoveRotation requests for the next step, and what that step must
// give back afterwards. The body owns it; the world's move queue applies it before b2World::Step
// (the velocity that reaches the target in one step, damping suspended) and finishes it after.
#include "engine/core/Math.h"

class b2Body;
struct b2Vec2;

namespace Engine {

class MoveRequest {
public:
    // The last request before a step wins.
    void RequestPosition(Vec2 position) {
        position_ = position;
        hasPosition_ = true;
    }
    void RequestRotation(float degrees) {
        rotation_ = degrees;
        hasRotation_ = true;
    }

    // Whether the request sits in its world's move queue.
    bool Queued() const { return queued_; }
    void SetQueued(bool queued) { queued_ = queued; }

    // Before the step: gives `body` the velocities that reach the targets in `dt` and clears the
    // requests. A rotation alone turns the body about its origin when `turnAboutOrigin`.
    void Apply(b2Body* body, float dt, const b2Vec2& gravity, bool turnAboutOrigin);
    // After the step: a kinematic body gets its previous velocities back, a dynamic one its
    // damping (`drag`, `angularDrag`). Leaves the queue.
    void Finish(b2Body* body, float drag, float angularDrag);

private:
    bool queued_ = false;
    bool hasPosition_ = false, hasRotation_ = false;
    Vec2 position_{};
    float rotation_ = 0;  // degrees
    bool restoreLinear_ = false, restoreAngular_ = false;
    Vec2 savedVelocity_{};
    float savedAngularVelocity_ = 0;
};

}  // namespace Engine
