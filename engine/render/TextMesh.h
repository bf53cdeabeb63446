#pragma once
// Text placed in the world: `characterSize` is the font's height in world units (so it scales
// with the camera), anchored at the object's position by its centre or its left or right edge.
// It is drawn upright and unmirrored whatever the object's rotation.
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/TextTable.h"
#include "engine/render/Renderer.h"

namespace Engine {

enum class TextMeshAnchor { Center, Left, Right };
template <>
struct EnumNames<TextMeshAnchor> {
    static constexpr const char* names[] = {"Center", "Left", "Right"};
};

class TextMesh : public Renderer {
public:
    std::string text;
    // When set, `text` is the text table's wording for this key (engine/core/TextTable.h).
    std::string textKey;
    float characterSize = 0.5f;
    Color color{1, 1, 1, 1};
    TextMeshAnchor anchor = TextMeshAnchor::Center;

    void VisitFields(FieldVisitor& v) override;
    void Awake() override;
    void Draw(RenderContext& ctx) override;

private:
    TextTable::ResolvedAt textResolved_;
};

}  // namespace Engine
