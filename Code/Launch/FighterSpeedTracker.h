#pragma once
// The fastest any fighter segment has moved during a run, for the outcome line: every
// BodyPart's rigid body of every Stickman in the scene, sampled once after each frame that ran
// a physics step (levels and arenas run at most one step a frame, so that is every step).
// Sampling walks the scene's objects and allocates nothing.
namespace Engine {
class Scene;
}

namespace Code::Launch {

class FighterSpeedTracker {
public:
    void Sample(const Engine::Scene& scene);
    // World units per second; 0 before any fighter moved.
    float MaxSpeed() const { return maxSpeed_; }
    void Reset();

private:
    float maxSpeed_ = 0;
    double sampledAtFixedTime_ = -1;
};

}  // namespace Code::Launch
