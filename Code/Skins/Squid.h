#pragma once
// The standard figure with a second pair of arms: the extra shoulders turn with the first pair,
// every hand grabs, and it can hold as many weapons as it has hands.
#include "Code/Stickman.h"

namespace Code {

class Squid : public Stickman {
public:
    size_t ExpectedSegments() const override { return 17; }
    BodyPart* Shoulder3() const { return Part(13); }
    BodyPart* Arm3() const { return Part(14); }
    BodyPart* Shoulder4() const { return Part(15); }
    BodyPart* Arm4() const { return Part(16); }

    std::vector<BodyPart*> Hands() const override;
    bool CanGrab() const override;
    void Grab() override;
    void RotateHandBack() override;
    void RotateHandForward() override;
};

}  // namespace Code
