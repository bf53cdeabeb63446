#pragma once
// A UI text label: UTF-8 text with colour tags (see RichText), drawn in its rectangle with one of
// nine alignments. Lines wrap at spaces and between CJK characters (and inside a word too long
// for a line). With bestFit the font shrinks (down to minSize) until the text fits the
// rectangle. Sizes are canvas units; text is measured and drawn through the Painter.
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/TextTable.h"
#include "engine/ui/Graphic.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
template <>
struct EnumNames<TextAnchor> {
    static constexpr const char* names[] = {"UpperLeft",   "UpperCenter", "UpperRight",  "MiddleLeft", "MiddleCenter",
                                            "MiddleRight", "LowerLeft",   "LowerCenter", "LowerRight"};
};

// A text laid out in screen pixels, relative to its rectangle's top-left corner.
struct TextLayout {
    struct Segment {
        std::string text;
        bool hasColor = false;
        Color color;
        float x = 0, width = 0;
    };
    struct Line {
        float x = 0, y = 0, width = 0;
        std::vector<Segment> segments;
    };
    float pixelSize = 0;  // the font size used, pixels
    float lineHeight = 0;
    float width = 0, height = 0;  // of the block of lines
    std::vector<Line> lines;
};

class Text : public Graphic {
public:
    std::string text;
    // When set, `text` is the text table's wording for this key (engine/core/TextTable.h),
    // taken on wake and again whenever the table changes.
    std::string textKey;
    float fontSize = 36;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool richText = true;
    bool wrap = true;
    bool bestFit = false;
    float minSize = 10;
    float lineSpacing = 1;

    void VisitFields(FieldVisitor& v) override;
    void Awake() override;
    void Draw(Painter& painter, float alpha) override;
    // Names the key the text comes from, and takes its wording at once.
    void SetTextKey(const std::string& key);

    // The layout for this painter's measurements (kept until the text, its settings or its size
    // on screen change).
    const TextLayout& Layout(Painter& painter);
    // The font size in canvas units after best fit (fontSize without it), as last laid out.
    float AppliedFontSize() const { return appliedSize_; }

private:
    struct Key {
        std::string text;
        float fontSize = -1, minSize = 0, lineSpacing = 0, width = 0, height = 0, scale = 0;
        TextAnchor alignment{};
        bool richText = false, wrap = false, bestFit = false;
        const Painter* painter = nullptr;
        bool operator==(const Key&) const = default;
    };
    void Build(Painter& painter, const Key& key);
    TextTable::ResolvedAt textResolved_;
    Key key_;
    TextLayout layout_;
    float appliedSize_ = 0;
};

}  // namespace Engine
