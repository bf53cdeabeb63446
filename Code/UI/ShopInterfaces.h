#pragma once
// What the HUD calls on the shops and service windows it drives. The shop components implement
// these beside their own class, so the HUD finds them on an authored or spawned object without
// knowing the concrete types; an object without one is skipped.
#include <cstdint>

#include "engine/core/GameObject.h"

namespace Code {
class Saving;
class Skins;
}  // namespace Code

namespace Code::UI {

// The weapon strip of a level or of one player of a match.
class IWeaponStrip {
public:
    virtual ~IWeaponStrip() = default;
    virtual void Init(Saving* save, bool dontShow, int32_t selectedWeapon, bool isPvP) = 0;
};

class ISkinShop {
public:
    virtual ~ISkinShop() = default;
    virtual void Init(Saving* save, const Skins* skins) = 0;
    virtual void Show() = 0;
};

class ICoinsWindow {
public:
    virtual ~ICoinsWindow() = default;
    virtual void Init(Saving* save) = 0;
};

class IErrorWindow {
public:
    virtual ~IErrorWindow() = default;
    virtual void BadInternetConnection() = 0;
};

// The first component implementing I on `go` or, failing that, below it; null when none does.
template <class I>
I* FindInterface(const Engine::GameObject* go) {
    if (!go) return nullptr;
    for (const auto& c : go->Components())
        if (auto* i = dynamic_cast<I*>(c.get()); i && c->IsAlive() && !c->IsPendingDestroy()) return i;
    for (Engine::Transform* child : go->transform.Children())
        if (I* i = FindInterface<I>(child->Owner())) return i;
    return nullptr;
}

}  // namespace Code::UI
