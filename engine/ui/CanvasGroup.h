#pragma once
// Settings for a whole UI subtree: alpha multiplies every graphic under it; interactable false
// disables every button and toggle under it; blocksRaycasts false makes the subtree invisible
// to pointers, so they reach whatever lies beneath.
#include "engine/core/Component.h"

namespace Engine {

class GameObject;

class CanvasGroup : public Component {
public:
    CanvasGroup();
    ~CanvasGroup() override;
    CanvasGroup(const CanvasGroup&) = delete;
    CanvasGroup& operator=(const CanvasGroup&) = delete;

    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;

    void VisitFields(FieldVisitor& v) override;

    // Product of the enabled groups' alphas on `go` and above it.
    static float AlphaAt(const GameObject* go);
    // False when an enabled group on `go` or above it is not interactable. Asked by every
    // button every frame: it looks through the few groups there are, not up the hierarchy.
    static bool InteractableAt(const GameObject* go);
};

}  // namespace Engine
