/*
 * Keeps a row of images centred on one current item. FixedUpdate follows the drag, lets fast
 * coasting run, then eases the content to the target and marks it snapped. OnEndDrag handles short
 * drags itself with a tween, and isTweenScrolling keeps FixedUpdate away until that tween
 * completes. CalculateTargetX and MakeCurrent serve both paths.
 */
#include "Code/UI/Misc/ScrollSnap.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHelpers.h"

namespace Code::UI {

namespace {
const Engine::Color kRed{1, 0, 0, 1};
const Engine::Color kYellow{1, 0.92156863f, 0.015686275f, 1};
const Engine::Color kGreen{0, 1, 0, 1};
const Engine::Color kWhite{1, 1, 1, 1};
const Engine::Vec2 kSmall{200, 340};
const Engine::Vec2 kLarge{300, 510};

Engine::RectTransform* RectOf(const Engine::Ref<Engine::Image>& image) {
    return image ? image->gameObject()->GetComponent<Engine::RectTransform>() : nullptr;
}
}  // namespace

void ScrollSnap::VisitFields(Engine::FieldVisitor& v) {
    v("ScrollRect", ScrollRect);
    v("Content", Content);
    v("Viewport", Viewport);
    v("SnapSpeed", SnapSpeed);
    v("SpeedThreshold1", SpeedThreshold1);
    v("Images", Images);
    v("d", d);
}

void ScrollSnap::Start() {
    if (!Images.empty() && Images[0]) {
        Images[0]->color = kRed;
        prevImage = Images[0];
    }
    if (Viewport) centerOfViewport = Viewport->sizeDelta.x / 2;
}

// Finds the item nearest the centre and the content x that would centre it, without moving
// anything. With centre 400, content at -250 and items at 300 and 620, the distances are 350 and
// 30, so the second wins and targetX is 400 - 620 = -220. On a tie the lower index stays.
void ScrollSnap::CalculateTargetX() {
    if (!Content || Images.empty()) return;
    const float contentX = Content->anchoredPosition.x;
    int best = -1;
    float bestDistance = 0;
    for (size_t i = 0; i < Images.size(); ++i) {
        Engine::RectTransform* r = RectOf(Images[i]);
        if (!r) continue;
        const float distance = std::fabs(centerOfViewport - (r->anchoredPosition.x + contentX));
        if (best == -1 || distance < bestDistance) {
            best = static_cast<int>(i);
            bestDistance = distance;
        }
    }
    if (best < 0) return;
    const float itemX = RectOf(Images[static_cast<size_t>(best)])->anchoredPosition.x;
    targetX = centerOfViewport - itemX;
    index = best;
    sign = (centerOfViewport - itemX - contentX) < 0 ? -1.0f : 1.0f;
    MakeCurrent(best);
}

// Resets the previous image before styling the new one, so calling it again for the same item
// leaves it large and yellow. The index must be within Images.
void ScrollSnap::MakeCurrent(int i) {
    if (prevImage) {
        prevImage->color = kWhite;
        if (auto* r = RectOf(prevImage)) r->sizeDelta = kSmall;
    }
    const Engine::Ref<Engine::Image>& now = Images[static_cast<size_t>(i)];
    if (!now) return;
    now->color = kYellow;
    if (auto* r = RectOf(now)) r->sizeDelta = kLarge;
    prevImage = now;
}

void ScrollSnap::StopInertia() {
    if (ScrollRect) ScrollRect->StopMovement();
}

void ScrollSnap::FixedUpdate() {
    if (isTweenScrolling || !Content) return;
    if (isDragging) {
        CalculateTargetX();
        return;
    }
    // Once snapped, nothing is recalculated, which keeps MakeCurrent from turning the green item
    // yellow again.
    if (isSnapped) return;
    CalculateTargetX();
    if (ScrollRect && std::fabs(ScrollRect->velocity.x) > SpeedThreshold1) return;
    const float x = Content->anchoredPosition.x;
    if (std::fabs(x - targetX) > 3.0f) {
        // Closes a fraction of the gap per step: at 0.2, a gap of 100 becomes 80, then 64, until
        // it is 3 or less and the exact target is set.
        Content->anchoredPosition = {x + (targetX - x) * std::clamp(SnapSpeed, 0.0f, 1.0f), 0};
        StopInertia();
        return;
    }
    Content->anchoredPosition = {targetX, 0};
    StopInertia();
    if (prevImage) prevImage->color = kGreen;
    isSnapped = true;
}

void ScrollSnap::OnBeginDrag(Engine::PointerEventData& e) {
    isDragging = true;
    isSnapped = false;
    startDragPosition = e.position.x;
}

void ScrollSnap::OnEndDrag(Engine::PointerEventData& e) {
    isDragging = false;
    const float drag = startDragPosition - e.position.x;
    // A long drag leaves isSnapped false, so FixedUpdate finishes the move.
    if (std::fabs(drag) >= ShortDrag || Images.empty() || !Content) return;
    isSnapped = true;
    isTweenScrolling = true;
    StopInertia();
    CalculateTargetX();
    // Dragging left from 500 to 420 gives 80 and steps to the next item. The step counts from the
    // item nearest at release, and at either end the index stays in range.
    const int step = drag < 0 ? -1 : 1;
    index = std::clamp(index + step, 0, static_cast<int>(Images.size()) - 1);
    Engine::RectTransform* item = RectOf(Images[static_cast<size_t>(index)]);
    // The offset d follows the direction: centre 400, item at 620, d of 20 and step 1 give -200.
    targetX = centerOfViewport + static_cast<float>(step * d) - (item ? item->anchoredPosition.x : 0.0f);
    MakeCurrent(index);
    if (prevImage) prevImage->color = kGreen;
    scrollingTween.Kill();
    Engine::Ref<ScrollSnap> self = this;
    scrollingTween = Engine::Tweens::AnchorPosX(*Content, targetX, 0.5f).SetEase(Engine::Ease::OutSine);
    scrollingTween.OnComplete([self] {
        if (self) self->isTweenScrolling = false;
    });
}

BRAWLICK_REGISTER_COMPONENT(ScrollSnap, "ScrollSnap");

}  // namespace Code::UI
