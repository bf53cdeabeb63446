/*
 * Arranges the active children of an object in a grid of equal cells. Layout gathers the children,
 * settles the columns and rows from the constraint or the available size, resizes the group if it
 * fits itself to its cells, then aligns the block of cells and places each child in it. The order
 * matters, as alignment needs the size left by the fitting. The child list is a buffer shared by
 * all grids.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

BRAWLICK_REGISTER_COMPONENT(Engine::GridLayoutGroup, "GridLayoutGroup");

namespace Engine {

namespace {
std::vector<RectTransform*> g_children;  // scratch, reused by every grid

// Rounds up: 7 children in lines of 3 need (7 + 2) / 3 = 3 lines.
int CeilDiv(int a, int b) { return b > 0 ? (a + b - 1) / b : a; }
}  // namespace

void GridLayoutGroup::VisitFields(FieldVisitor& v) {
    Component::VisitFields(v);
    v("cellSize", cellSize);
    v("spacing", spacing);
    v("paddingLeft", paddingLeft);
    v("paddingRight", paddingRight);
    v("paddingTop", paddingTop);
    v("paddingBottom", paddingBottom);
    v("startCorner", startCorner);
    v("startAxis", startAxis);
    v("childAlignment", childAlignment);
    v("constraint", constraint);
    v("constraintCount", constraintCount);
    v("fitWidth", fitWidth);
    v("fitHeight", fitHeight);
}

void GridLayoutGroup::Layout() {
    auto* self = GetComponent<RectTransform>();
    if (!self) return;
    // Clearing keeps the capacity, so later layouts rarely allocate. The contents hold only until
    // another grid's Layout runs.
    g_children.clear();
    for (Transform* t : transform().Children()) {
        GameObject* go = t->Owner();
        if (!go->ActiveSelf()) continue;
        if (auto* r = go->GetComponent<RectTransform>()) g_children.push_back(r);
    }
    const int n = int(g_children.size());
    const float padH = paddingLeft + paddingRight, padV = paddingTop + paddingBottom;
    const Vec2 step{cellSize.x + spacing.x, cellSize.y + spacing.y};

    // Columns x rows of the grid.
    int cols = 1, rows = 1;
    const int count = std::max(1, constraintCount);
    if (constraint == GridConstraint::FixedColumnCount) {
        cols = count;
        rows = std::max(1, CeilDiv(n, cols));
    } else if (constraint == GridConstraint::FixedRowCount) {
        rows = count;
        cols = std::max(1, CeilDiv(n, rows));
    } else {
        Vec2 size = self->Size();
        // k cells take k steps minus one spacing, so one spacing is added before dividing. With
        // 320 units inside, cells of 100 and spacing 10, this is 330 / 110 = 3 columns. The 0.001
        // keeps an exact fit from dropping to 2 through rounding.
        cols = step.x > 0 ? std::max(1, int(std::floor((size.x - padH + spacing.x + 0.001f) / step.x))) : 1;
        rows = step.y > 0 ? std::max(1, int(std::floor((size.y - padV + spacing.y + 0.001f) / step.y))) : 1;
        // A height that follows the cells cannot limit them, so the rows come from the number of
        // children instead.
        if (fitHeight && startAxis == GridAxis::Horizontal) rows = std::max(1, CeilDiv(n, cols));
        if (fitWidth && startAxis == GridAxis::Vertical) cols = std::max(1, CeilDiv(n, rows));
    }

    const bool alongX = startAxis == GridAxis::Horizontal;
    const int perLine = alongX ? cols : rows;
    int usedCols, usedRows;
    if (alongX) {
        // Counts only what is filled, so 2 children in a grid 5 columns wide are aligned as a
        // block of 2. The inner max keeps the upper bound of clamp at 1 or more when there are no
        // children.
        usedCols = std::clamp(cols, 1, std::max(1, n));
        usedRows = std::clamp(rows, 1, std::max(1, CeilDiv(n, perLine)));
    } else {
        usedRows = std::clamp(rows, 1, std::max(1, n));
        usedCols = std::clamp(cols, 1, std::max(1, CeilDiv(n, perLine)));
    }
    columns_ = n ? usedCols : 0;
    rows_ = n ? usedRows : 0;

    // The group's own size, when it fits itself to the cells.
    if (fitWidth || fitHeight) {
        Vec2 size = self->Size();
        // These counts are at least 1, so an empty group still fits itself to one cell plus
        // padding.
        int lineCols = alongX ? usedCols : std::max(1, CeilDiv(n, perLine));
        int lineRows = alongX ? std::max(1, CeilDiv(n, perLine)) : usedRows;
        if (fitWidth) size.x = padH + float(lineCols) * cellSize.x + float(std::max(0, lineCols - 1)) * spacing.x;
        if (fitHeight) size.y = padV + float(lineRows) * cellSize.y + float(std::max(0, lineRows - 1)) * spacing.y;
        self->SetSize(size);
    }

    // Read again because the fitting above may have changed it.
    const Vec2 size = self->Size();
    const Vec2 required{float(usedCols) * cellSize.x + float(usedCols - 1) * spacing.x,
                        float(usedRows) * cellSize.y + float(usedRows - 1) * spacing.y};
    const int a = static_cast<int>(childAlignment);
    // The alignment value counts along rows of three: 5 gives column 2 and row 1, so ax is 1
    // (right) and ay 0.5 (middle). The factors share out the spare space; if the cells need more
    // than there is, it is negative and they overflow instead.
    const float ax = float(a % 3) * 0.5f, ay = float(a / 3) * 0.5f;
    const float startX = paddingLeft + (size.x - padH - required.x) * ax;
    const float startY = paddingTop + (size.y - padV - required.y) * ay;  // from the top, downwards
    const bool fromRight = startCorner == GridCorner::UpperRight || startCorner == GridCorner::LowerRight;
    const bool fromBottom = startCorner == GridCorner::LowerLeft || startCorner == GridCorner::LowerRight;

    for (int i = 0; i < n; ++i) {
        // With 3 per line along x, child 3 gets column 0 of row 1; starting from the right turns
        // that into column 2.
        int cx = alongX ? i % perLine : i / perLine;
        int cy = alongX ? i / perLine : i % perLine;
        if (fromRight) cx = usedCols - 1 - cx;
        if (fromBottom) cy = usedRows - 1 - cy;
        RectTransform* r = g_children[size_t(i)];
        // Both anchors sit on the parent's upper-left corner, so sizeDelta is the child's whole
        // size and the position is measured from that corner.
        r->anchorMin = r->anchorMax = {0, 1};
        r->sizeDelta = cellSize;
        float left = startX + step.x * float(cx);
        float top = startY + step.y * float(cy);
        // Moves from the cell's corner to the child's pivot, with y negated because it grows
        // upwards. A cell of 100x100 at left 110, top 0 with a centred pivot gives (160, -50).
        r->anchoredPosition = {left + cellSize.x * r->pivot.x, -(top + cellSize.y * (1 - r->pivot.y))};
    }
}

}  // namespace Engine
