#pragma once
// A ball with two arms: the ball is both head and torso, rolls by spinning and never falls; its
// arms swing as the standard fighter's do. Entry 4 of the segment list (the second forearm) is
// the standard body's lowest torso segment, so templates set WeakBalance.
#include <array>

#include "Code/Stickman.h"

namespace Code {

class Kolobok : public Stickman {
public:
    size_t ExpectedSegments() const override { return 5; }
    float MoveRotaion = 0.1f;  // extra ball spin per unit of arm acceleration
    std::vector<Engine::Ref<Engine::Collider2D>> Spikes;

    void VisitFields(Engine::FieldVisitor& v) override;

    BodyPart* Head() const override { return Part(0); }
    BodyPart* Torso1() const override { return Part(0); }
    BodyPart* Shoulder1() const override { return Part(1); }
    BodyPart* Arm1() const override { return Part(2); }
    BodyPart* Shoulder2() const override { return Part(3); }
    BodyPart* Arm2() const override { return Part(4); }
    std::vector<BodyPart*> AllExceptHands() const override { return {Part(0)}; }

    bool IsFallen() const override { return false; }
    Engine::Vec2 PhysicsPosition() const override;
    float JumpForceByAngle() override { return JumpForce; }
    void HandleRotateArms() override;
    bool CheckGround() override;

protected:
    void InitBody() override;
    void DestroyFists() override;

private:
    std::array<Engine::Collider2D*, 15> groundColliders{};
};

}  // namespace Code
