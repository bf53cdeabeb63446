#pragma once
// A figure with a fifth torso segment (the wide pelvis) standing on four two-segment legs. It
// moves with the standard operations through its own accessors: the walk pushes the lower legs
// that sit where the standard legs' entries are, and it never grabs from a distance.
#include "Code/Stickman.h"

namespace Code {

class Spikus : public Stickman {
public:
    size_t ExpectedSegments() const override { return 18; }
    BodyPart* Torso5() const { return Part(5); }
    BodyPart* LegBack1_1() const { return Part(6); }
    BodyPart* LegBack1_2() const { return Part(7); }
    BodyPart* LegBack2_1() const { return Part(8); }
    BodyPart* LegBack2_2() const { return Part(9); }
    BodyPart* LegForward1_1() const { return Part(10); }
    BodyPart* LegForward1_2() const { return Part(11); }
    BodyPart* LegForward2_1() const { return Part(12); }
    BodyPart* LegForward2_2() const { return Part(13); }

    BodyPart* LegBack2() const override { return LegBack2_2(); }
    BodyPart* LegForward2() const override { return LegForward2_2(); }
    BodyPart* Shoulder1() const override { return Part(14); }
    BodyPart* Arm1() const override { return Part(15); }
    BodyPart* Shoulder2() const override { return Part(16); }
    BodyPart* Arm2() const override { return Part(17); }
    std::vector<BodyPart*> AllExceptHands() const override;
    std::vector<BodyPart*> Limbs() const override;

    bool IsFallen() const override { return false; }
    bool CanGrab() const override { return false; }
    Engine::Vec2 PhysicsPosition() const override;

protected:
    void InitBody() override;
    void DestroyFists() override;

private:
    std::vector<BodyPart*> Legs() const;
};

}  // namespace Code
