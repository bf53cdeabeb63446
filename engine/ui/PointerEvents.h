#pragma once
// Pointer input as the UI sees it, and the handler interfaces components implement to hear it.
// Positions are screen pixels (top-left origin, y down). The mouse is pointer -1; touches use
// their own ids (0, 1, ...), each routed on its own, so two fingers can work two controls.
#include "engine/core/Math.h"

namespace Engine {

class GameObject;

enum class PointerPhase { Down, Move, Up, Cancel };

// One raw pointer report, as the input layer (or a test) feeds it to UiEvents::Feed.
struct PointerEvent {
    int pointerId = -1;
    Vec2 position;
    PointerPhase phase = PointerPhase::Move;
};

// What a handler is told.
struct PointerEventData {
    int pointerId = -1;
    Vec2 position;              // now
    Vec2 delta;                 // since the pointer's last report
    Vec2 pressPosition;         // where it went down
    GameObject* hit = nullptr;  // topmost raycast target under it now (may be null)
    // Set false in OnInitializePotentialDrag to start dragging on the first move.
    bool useDragThreshold = true;
};

class IPointerEnterHandler {
public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
// Down and up on the same object without a drag in between.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// On pointer down, to the object that would receive a drag from it.
class IInitializePotentialDragHandler {
public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};

}  // namespace Engine
