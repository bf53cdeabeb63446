#pragma once
// Cleans up objects that have fallen out of the world. Objects are registered in one of three
// lists that live for the whole run of the application (duplicates allowed):
//   - to destroy: destroyed once their world y is below -10;
//   - to disable: deactivated once their world y is below -10;
//   - to check by parent: detached and deactivated once their parent's world y is below -10,
//     and dropped from the list once they have no parent.
// Every GarbageProcessor in a scene runs the check every 2 s (the first 2 s after it starts)
// until its object is destroyed. Entries whose object no longer exists are dropped.
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/flow/Subscription.h"

namespace Code {

class GarbageProcessor : public Engine::Component {
public:
    static constexpr float kFloor = -10;
    static constexpr float kPeriod = 2;

    static void AddToDestroy(Engine::GameObject* obj);
    static void AddToDisable(Engine::GameObject* obj);
    static void AddToCheckParent(Engine::GameObject* obj);

    void Start() override;
    void OnDestroy() override;

    // One pass over the three lists: check by parent, disable, destroy.
    static void Process();

    static size_t ToDestroyCount() { return toDestroy.size(); }
    static size_t ToDisableCount() { return toDisable.size(); }
    static size_t ToCheckParentCount() { return toCheckParent.size(); }
    // Empties the lists (tests).
    static void Clear();

private:
    using List = std::vector<Engine::Ref<Engine::GameObject>>;
    static inline List toDestroy;
    static inline List toDisable;
    static inline List toCheckParent;

    Engine::Subscription interval;
};

}  // namespace Code
