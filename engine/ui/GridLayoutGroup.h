#pragma once
// Lays its active children out in a grid of equal cells: cellSize, spacing between cells,
// padding inside its rectangle, filling from startCorner along startAxis; the column count (or
// row count) is fixed by the constraint or follows from the width (height). The block of cells
// is placed in the padded area by childAlignment. Children get top-left anchors, the cell size
// and their cell's position. With fitWidth/fitHeight the group's own rectangle is resized to the
// cells (as a scroll view's content needs). Runs every frame, and before every draw and pointer
// routing pass.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/ui/Text.h"

namespace Engine {

enum class GridCorner { UpperLeft, UpperRight, LowerLeft, LowerRight };
template <>
struct EnumNames<GridCorner> {
    static constexpr const char* names[] = {"UpperLeft", "UpperRight", "LowerLeft", "LowerRight"};
};
enum class GridAxis { Horizontal, Vertical };
template <>
struct EnumNames<GridAxis> {
    static constexpr const char* names[] = {"Horizontal", "Vertical"};
};
enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };
template <>
struct EnumNames<GridConstraint> {
    static constexpr const char* names[] = {"Flexible", "FixedColumnCount", "FixedRowCount"};
};

class GridLayoutGroup : public Component {
public:
    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
    bool fitWidth = false;
    bool fitHeight = false;

    void VisitFields(FieldVisitor& v) override;
    void LateUpdate() override { Layout(); }

    // Places the children now.
    void Layout();
    // Columns and rows the current children take.
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }

private:
    int columns_ = 0, rows_ = 0;
};

}  // namespace Engine
