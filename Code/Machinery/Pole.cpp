#include "Code/Machinery/Pole.h"

#include <vector>

#include "Code/Stickman.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"

namespace Code {

void Pole::Update() {
    if (framesToWait < 0) return;
    // Start runs in the frame it starts in: the player is told on the tick after it.
    if (framesToWait-- > 0) return;
    for (Stickman* fighter : GetScene()->FindAll<Stickman>()) {
        if (!fighter->IsPlayer()) continue;
        std::vector<Engine::Collider2D*> colliders;
        gameObject()->GetComponentsInChildren(colliders);
        fighter->IgnoreCollision(colliders, true);
        passable = true;
        return;
    }
}

BRAWLICK_REGISTER_COMPONENT(Pole, "Pole");

}  // namespace Code
