#pragma once
// One button of the main menu with its lock badge and its red attention dot. A locked button
// still works; the handler it calls applies its own level gate.
#include "engine/core/Component.h"
#include "engine/ui/CanvasGroup.h"

namespace Code::UI {

class MenuButton : public Engine::Component {
public:
    Engine::Ref<Engine::CanvasGroup> CanvasGroup;
    Engine::Ref<Engine::GameObject> Locker;
    Engine::Ref<Engine::GameObject> Dot;

    void VisitFields(Engine::FieldVisitor& v) override;

    // Half alpha and the lock badge.
    void Lock();
    void ShowRedDot();
    bool IsLocked() const { return locked; }

private:
    bool locked = false;
};

}  // namespace Code::UI
