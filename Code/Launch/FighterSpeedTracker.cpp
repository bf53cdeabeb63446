/*
 * Keeps a running maximum of body speed over the fighters' parts, adding to it only when the fixed
 * clock has moved since the last sample.
 */
#include "Code/Launch/FighterSpeedTracker.h"

#include <algorithm>

#include "Code/Stickman.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"

namespace Code::Launch {

void FighterSpeedTracker::Sample(const Engine::Scene& scene) {
    const double fixedTime = Engine::Time::FixedTime();
    if (fixedTime == sampledAtFixedTime_) return;  // no step since the last sample: nothing moved
    sampledAtFixedTime_ = fixedTime;
    for (const Code::Stickman* fighter : scene.FindAll<Code::Stickman>(true)) {
        for (const Engine::Ref<Code::BodyPart>& part : fighter->BodyParts) {
            const Engine::Rigidbody2D* body = part ? part->Rigidbody.Get() : nullptr;
            if (body) maxSpeed_ = std::max(maxSpeed_, body->velocity().Magnitude());
        }
    }
}

void FighterSpeedTracker::Reset() {
    maxSpeed_ = 0;
    // -1 stands for "not sampled yet", so a sample at fixed time 0 is still taken.
    sampledAtFixedTime_ = -1;
}

}  // namespace Code::Launch
