#pragma once
// A horizontal carousel: the item nearest the viewport's centre is the current one (enlarged,
// yellow) and, once the content has come to rest on it, marked green. Let go after a long drag,
// the content coasts and then eases onto the nearest item; a short flick (under 150 units) moves
// exactly one item that way with a short tween.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Code::UI {

class ScrollSnap : public Engine::Component, public Engine::IBeginDragHandler, public Engine::IEndDragHandler {
public:
    static constexpr float ShortDrag = 150.0f;

    Engine::Ref<Engine::ScrollRect> ScrollRect;
    Engine::Ref<Engine::RectTransform> Content;
    Engine::Ref<Engine::RectTransform> Viewport;
    float SnapSpeed = 0.2f;          // fraction of the distance closed per physics step
    float SpeedThreshold1 = 300.0f;  // coasting faster than this is left alone
    std::vector<Engine::Ref<Engine::Image>> Images;
    int d = 0;  // offset of a one-item move's target

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;
    void FixedUpdate() override;
    void OnBeginDrag(Engine::PointerEventData& e) override;
    void OnEndDrag(Engine::PointerEventData& e) override;

    int Index() const { return index; }
    bool IsSnapped() const { return isSnapped; }
    float TargetX() const { return targetX; }

private:
    void CalculateTargetX();
    void MakeCurrent(int i);
    void StopInertia();

    float centerOfViewport = 0;
    float targetX = 0;
    float startDragPosition = 0;
    bool isDragging = false, isSnapped = false, isTweenScrolling = false;
    int index = 0;
    float sign = 1;
    Engine::Tween scrollingTween;
    Engine::Ref<Engine::Image> prevImage;
};

}  // namespace Code::UI
