#pragma once
// Critical-hit labels. Each play shows the next label a little above the hit, scattered
// sideways by up to 0.3, and passes it the running count of labels shown in this scene (the
// first gets 0), which alternates their colour and stacks later ones above earlier ones.
#include "Code/Misc/Crit.h"
#include "Code/Pooling/Pool.h"

namespace Code {

class CritPool : public Pool<Crit, CritPool> {
public:
    using Pool::Play;
    void Play(Engine::Vec2 position) override;
    // Labels shown so far.
    int Count() const { return i; }

private:
    int i = 0;
};

}  // namespace Code
