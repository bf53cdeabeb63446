/*
 * Frames the level and, once BossFightMode has enabled the component, follows the midpoint between
 * player and boss. Init should run once before that, as it adjusts the sizes and records the
 * resting view.
 */
#include "Code/Misc/CameraHolder.h"

#include <cmath>

#include "Code/SDK.h"
#include "Code/Stickman.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Time.h"

namespace Code {

void CameraHolder::VisitFields(Engine::FieldVisitor& v) {
    v("Camera", Camera);
    v("bossFightMinSize", bossFightMinSize);
    v("bossFightMaxSize", bossFightMaxSize);
}

// Following starts switched off; a boss fight switches it on.
void CameraHolder::Awake() { SetEnabled(false); }

void CameraHolder::Init() {
    if (SDK::IsScreenRatioLess16x9()) {
        if (Camera) Camera->orthographicSize += 1;
        // With the default sizes the zoom range 3.1 to 4.5 becomes 4.6 to 6.
        bossFightMinSize += 1.5f;
        bossFightMaxSize += 1.5f;
    }
    // Recorded after the widening, so LevelSize already includes it.
    levelPosition = transform().Position3();
    levelSize = Camera ? Camera->orthographicSize : 0;
}

void CameraHolder::BossFightMode(Stickman* b, Stickman* p) {
    boss = b;
    player = p;
    SetEnabled(true);
}

void CameraHolder::SetPlayer(Stickman* p) { player = p; }

void CameraHolder::FixedUpdate() {
    if (!player || !boss) return;
    const float px = player->PhysicsPosition().x, bx = boss->PhysicsPosition().x;
    const float mid = (px + bx) * 0.5f;
    // The step length serves as the blend factor: at 0.02 s each step closes 2% of the remaining
    // gap.
    const float t = Engine::Clamp01(Engine::Time::FixedDeltaTime());
    const float cur = transform().Position().x;
    float x = Engine::Clamp(cur + (mid - cur) * t, -6, 6);
    transform().SetPosition(Engine::Vec3{x, 0, 0});
    if (!Camera) return;
    // With 3.1 and 4.5, fighters up to 7 apart give 3.1, 9 apart about 3.99, and from about 10.2
    // the size stays at 4.5.
    float s = Engine::Clamp(bossFightMinSize * std::fabs(px - bx) / 7, bossFightMinSize, bossFightMaxSize);
    Camera->orthographicSize += (s - Camera->orthographicSize) * t;
}

BRAWLICK_REGISTER_COMPONENT(CameraHolder, "CameraHolder");

}  // namespace Code
