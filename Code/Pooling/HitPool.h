#pragma once
// The hit cross: a mark shown for 0.05 s where a hit lands, only while crosses are switched on
// (Statics::IsCrossesEnabled; off, a play does nothing at all).
//
// Each slot keeps its own pending hide, so a cross handed out again is shown its full time
// rather than hidden by the earlier hide; the hides end with the pool.
#include <vector>

#include "Code/Pooling/Pool.h"

namespace Code {

class HitPool : public Pool<Engine::Transform, HitPool> {
public:
    static constexpr float kShowFor = 0.05f;

    using Pool::Play;
    void Play(Engine::Vec2 position) override;
    void Update() override;

private:
    // Game time at which each slot's cross hides (0: nothing pending). Checked each frame
    // instead of scheduling a delayed call, so a hit allocates nothing.
    std::vector<double> hideAt;
};

}  // namespace Code
