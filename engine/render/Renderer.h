#pragma once
// Base of every world renderer. Enabled renderers on active objects are kept in one list (no
// scene search per frame); the render system draws them by sorting order, then creation order.
// A derived class that overrides OnEnable/OnDisable must call these first.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/RenderContext.h"

namespace Engine {

class Renderer : public Component {
public:
    Renderer();
    ~Renderer() override;

    int sortingOrder = 0;

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Draws in screen pixels through ctx (shapes built into ctx.shapes are drawn right after).
    virtual void Draw(RenderContext& ctx) = 0;

    // Order of creation among renderers; breaks ties in sorting order.
    uint64_t CreationIndex() const { return creationIndex_; }
    bool IsRegistered() const { return registered_; }
    // Every renderer that is enabled on an active object, in every scene (unsorted).
    static const std::vector<Renderer*>& Visible();

private:
    void Unregister();
    uint64_t creationIndex_;
    bool registered_ = false;
};

}  // namespace Engine
