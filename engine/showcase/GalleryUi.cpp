// The UI part of the developers' gallery: one panel down the right edge of the screen holding a
// sample of every widget, laid out on the 1920x1080 reference canvas.
#include <string>

#include "engine/showcase/Gallery.h"
#include "engine/tween/TweenHelpers.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Engine::Showcase {

using namespace Engine;

namespace {

constexpr float kPanelWidth = 324;
constexpr float kInner = 288;  // width of the rows inside the panel
const Color kPanel{0.07f, 0.09f, 0.13f, 0.88f};
const Color kRowBack{0.16f, 0.19f, 0.26f, 1};
const Color kAccent{0.40f, 0.65f, 1.0f, 1};  // #67A5FF
const Color kGreen{0.45f, 0.85f, 0.40f, 1};
const Color kLabel{0.88f, 0.90f, 0.95f, 1};

RectTransform* Rect(Scene& s, const char* name, Transform* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 at,
                    Vec2 size) {
    GameObject* go = s.CreateGameObject(name, parent);
    auto* r = go->AddComponent<RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->pivot = pivot;
    r->anchoredPosition = at;
    r->sizeDelta = size;
    return r;
}

// A row hung from the panel's top edge, centred, `top` units down.
RectTransform* Row(Scene& s, const char* name, Transform* panel, float top, Vec2 size) {
    return Rect(s, name, panel, {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -top}, size);
}

// Fills the parent's rectangle.
RectTransform* Fill(Scene& s, const char* name, Transform* parent, Vec2 inset = {}) {
    return Rect(s, name, parent, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2 * inset.x, -2 * inset.y});
}

Image* Paint(RectTransform* r, Color c, ImageShape shape = ImageShape::Rect, float radius = 12) {
    auto* img = r->gameObject()->AddComponent<Image>();
    img->color = c;
    img->shape = shape;
    img->cornerRadius = radius;
    return img;
}

Text* Write(RectTransform* r, const std::string& text, float size, TextAnchor align = TextAnchor::MiddleCenter,
            Color c = kLabel) {
    auto* t = r->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = size;
    t->alignment = align;
    t->color = c;
    t->raycastTarget = false;
    return t;
}

}  // namespace

void AddGalleryUi(Scene& scene) {
    Scene& s = scene;
    GameObject* root = s.CreateGameObject("Gallery UI");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->sortingOrder = 10;

    // The panel: the full height less a margin, pinned to the right edge.
    RectTransform* panel = Rect(s, "Panel", &root->transform, {1, 0}, {1, 1}, {1, 0.5f}, {-20, 0}, {kPanelWidth, -40});
    Paint(panel, kPanel, ImageShape::RoundedRect, 24);
    Transform* p = &panel->transform();
    float y = 24;

    // Texts: a CJK title and a greeting with colour tags.
    Write(Row(s, "Title", p, y, {kInner, 56}), "设置", 48);
    y += 60;
    Write(Row(s, "Hello", p, y, {kInner, 44}), "Hello <color=#67A5FF>UI</color> <color=#CDFF66>widgets</color>", 32);
    y += 60;

    // An image at half fill: a bar and a pie.
    RectTransform* bar = Row(s, "Bar", p, y, {kInner - 90, 36});
    bar->anchoredPosition.x = -45;
    Paint(bar, kRowBack, ImageShape::RoundedRect, 18);
    Image* fill = Paint(Fill(s, "Fill", &bar->transform(), {4, 4}), kGreen, ImageShape::RoundedRect, 14);
    fill->fillAmount = 0.5f;
    Write(Fill(s, "Percent", &bar->transform()), "50%", 24);
    RectTransform* pieBack = Row(s, "Pie", p, y - 12, {60, 60});
    pieBack->anchoredPosition.x = kInner / 2 - 30;
    Paint(pieBack, kRowBack, ImageShape::Circle);
    Image* pie = Paint(Fill(s, "Slice", &pieBack->transform(), {4, 4}), kAccent, ImageShape::Circle);
    pie->fillMethod = FillMethod::Radial360;
    pie->fillOrigin = 2;
    pie->fillAmount = 0.5f;
    y += 66;

    // A button that answers a click with a punch of its scale.
    RectTransform* buttonRect = Row(s, "Button", p, y, {kInner, 72});
    Paint(buttonRect, kAccent, ImageShape::RoundedRect, 16);
    auto* button = buttonRect->gameObject()->AddComponent<Button>();
    Write(Fill(s, "Label", &buttonRect->transform()), "按钮 Button", 32, TextAnchor::MiddleCenter, {1, 1, 1, 1});
    GameObject* buttonObject = buttonRect->gameObject();
    Engine::Detach(button->onClick.Subscribe([buttonObject] {
        Tweens::Kill(&buttonObject->transform, true);
        Tweens::PunchScale(buttonObject->transform, {0.08f, 0.08f, 0}, 0.25f, 12, 1);
    }));
    y += 92;

    // A toggle: a box with a check mark and its label.
    RectTransform* toggleRow = Row(s, "Toggle", p, y, {kInner, 48});
    RectTransform* box = Rect(s, "Box", &toggleRow->transform(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {48, 48});
    Paint(box, kRowBack, ImageShape::RoundedRect, 10);
    Image* check = Paint(Fill(s, "Check", &box->transform(), {11, 11}), kGreen, ImageShape::RoundedRect, 5);
    auto* toggle = box->gameObject()->AddComponent<Toggle>();
    toggle->graphic = check;
    toggle->SetIsOnWithoutNotify(true);
    RectTransform* toggleLabel =
        Rect(s, "Label", &toggleRow->transform(), {0, 0}, {1, 1}, {0, 0.5f}, {64, 0}, {-64, 0});
    Write(toggleLabel, "Toggle 开关", 30, TextAnchor::MiddleLeft);
    y += 70;

    // A scroll view of a grid; the last row shows cut by the viewport.
    RectTransform* view = Row(s, "Scroll View", p, y, {kInner, 300});
    Paint(view, kRowBack, ImageShape::Rect);
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    RectTransform* content = Rect(s, "Content", &view->transform(), {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    auto* grid = content->gameObject()->AddComponent<GridLayoutGroup>();
    grid->cellSize = {80, 80};
    grid->spacing = {12, 12};
    grid->paddingLeft = grid->paddingRight = grid->paddingTop = grid->paddingBottom = 12;
    grid->constraint = GridConstraint::FixedColumnCount;
    grid->constraintCount = 3;
    grid->fitHeight = true;
    scroll->content = content;
    for (int i = 0; i < 12; ++i) {
        RectTransform* cell = Rect(s, "Cell", &content->transform(), {0, 1}, {0, 1}, {0.5f, 0.5f}, {0, 0}, {80, 80});
        float t = float(i) / 11.f;
        Paint(cell, {0.30f + 0.6f * t, 0.45f, 0.95f - 0.6f * t, 1}, ImageShape::RoundedRect, 10);
        Write(Fill(s, "Number", &cell->transform()), std::to_string(i + 1), 30, TextAnchor::MiddleCenter, {1, 1, 1, 1});
    }
    y += 320;

    // A joystick at the bottom of the panel.
    RectTransform* stickBack = Rect(s, "Joystick", p, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 24}, {190, 190});
    Paint(stickBack, kRowBack, ImageShape::Circle);
    RectTransform* handle =
        Rect(s, "Handle", &stickBack->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {78, 78});
    Paint(handle, kAccent, ImageShape::Circle)->raycastTarget = false;
    auto* stick = stickBack->gameObject()->AddComponent<Joystick>();
    stick->handle = handle;
    stick->deadZone = 0.1f;
    stick->handleRange = 0.8f;
    Write(Rect(s, "Caption", p, {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 218}, {kInner, 34}), "Joystick 摇杆", 26);
    (void)y;
}

}  // namespace Engine::Showcase
