#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvents.h"
#include "tests/support/UiBuilders.h"

using namespace Engine;
using TestSupport::RectInit;

namespace {

using P = PointerPhase;

// Canvas point (lower-left origin, y up) to screen pixels on the 1920x1080 reference screen.
Vec2 S(float x, float y) { return {x, 1080 - y}; }

struct Clicks {
    int n = 0;
    Subscription sub;
    void Watch(Button* b) {
        sub = b->onClick.Subscribe([this] { ++n; });
    }
};

class HoverLog : public Component, public IPointerEnterHandler, public IPointerExitHandler {
public:
    std::vector<std::string>* log = nullptr;
    void OnPointerEnter(PointerEventData& e) override { log->push_back("enter " + gameObject()->name); }
    void OnPointerExit(PointerEventData& e) override { log->push_back("exit " + gameObject()->name); }
};

class UiRoutingTest : public TestSupport::UiFixture {
protected:
    Button* MakeButton(Component* parent, const std::string& name, Vec2 centre, Vec2 size = {200, 100}) {
        Image* img = MakeImage(parent, name, centre, size);
        return img->gameObject()->AddComponent<Button>();
    }
};

}  // namespace

TEST_F(UiRoutingTest, TopmostTargetWins) {
    Canvas* low = MakeCanvas(0, "low");
    Canvas* high = MakeCanvas(5, "high");
    // In one canvas the later sibling is drawn over the earlier one.
    Button* under = MakeButton(low, "under", {500, 500});
    Button* over = MakeButton(low, "over", {520, 500});
    // A higher canvas beats objects of a lower one, even ones made later.
    Button* top = MakeButton(high, "top", {1500, 500});
    Button* lowRight = MakeButton(low, "lowRight", {1500, 500});
    Clicks cu, co, ct, cl;
    cu.Watch(under);
    co.Watch(over);
    ct.Watch(top);
    cl.Watch(lowRight);

    Tap(UiEvents::kMouse, S(510, 500));  // both of the first pair are under the pointer
    EXPECT_EQ(co.n, 1);
    EXPECT_EQ(cu.n, 0);
    Tap(UiEvents::kMouse, S(410, 500));  // only the lower one reaches here
    EXPECT_EQ(cu.n, 1);
    Tap(UiEvents::kMouse, S(1500, 500));  // the higher canvas wins over later objects of a lower one
    EXPECT_EQ(ct.n, 1);
    EXPECT_EQ(cl.n, 0);
    high->sortingOrder = -1;
    Tap(UiEvents::kMouse, S(1500, 500));
    EXPECT_EQ(cl.n, 1);
}

TEST_F(UiRoutingTest, ClicksNeedDownAndUpOnTheSameTargetAndSkipNonTargets) {
    Canvas* canvas = MakeCanvas();
    Button* a = MakeButton(canvas, "a", {300, 300});
    Button* b = MakeButton(canvas, "b", {800, 300});
    // A label over the first button that does not take pointers, and a label that does (its
    // press goes to the button it belongs to).
    Image* glass = MakeImage(canvas, "glass", {300, 300}, {400, 400});
    glass->raycastTarget = false;
    RectTransform* labelRect = MakeRect(b, "label", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    labelRect->gameObject()->AddComponent<Text>()->text = "B";
    Clicks ca, cb;
    ca.Watch(a);
    cb.Watch(b);

    Tap(0, S(300, 300));
    EXPECT_EQ(ca.n, 1) << "a target that takes no pointers lets them through";
    Tap(1, S(800, 300));
    EXPECT_EQ(cb.n, 1) << "the label's hit goes up to its button";
    Pointer(0, S(300, 300), P::Down);
    Pointer(0, S(800, 300), P::Move);
    Pointer(0, S(800, 300), P::Up);
    EXPECT_EQ(ca.n, 1);
    EXPECT_EQ(cb.n, 1) << "down on one, up on another: no click";
    a->interactable = false;
    Tap(0, S(300, 300));
    EXPECT_EQ(ca.n, 1) << "not interactable";
}

TEST_F(UiRoutingTest, CanvasGroupBlocksOrPassesPointers) {
    Canvas* canvas = MakeCanvas();
    Button* button = MakeButton(canvas, "button", {960, 540});
    // A full-screen panel over the button, in a canvas group.
    RectTransform* panel = MakeRect(canvas, "panel", {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    panel->gameObject()->AddComponent<Image>()->color = {0, 0, 0, 0.5f};
    auto* group = panel->gameObject()->AddComponent<CanvasGroup>();
    Clicks c;
    c.Watch(button);

    Tap(0, S(960, 540));
    EXPECT_EQ(c.n, 0) << "the blocking panel takes the tap";
    EXPECT_EQ(UiEvents::Raycast(S(960, 540)), panel->gameObject());
    group->blocksRaycasts = false;
    Tap(0, S(960, 540));
    EXPECT_EQ(c.n, 1) << "a group that does not block lets pointers through to what lies under";
    // A non-interactable group over the button's own object disables it.
    auto* own = button->gameObject()->AddComponent<CanvasGroup>();
    own->interactable = false;
    EXPECT_FALSE(button->IsInteractable());
    Tap(0, S(960, 540));
    EXPECT_EQ(c.n, 1);
    own->interactable = true;
    Tap(0, S(960, 540));
    EXPECT_EQ(c.n, 2);
}

TEST_F(UiRoutingTest, TwoTouchesWorkTwoButtonsAtOnce) {
    Canvas* canvas = MakeCanvas();
    Button* left = MakeButton(canvas, "left", {300, 300});
    Button* right = MakeButton(canvas, "right", {1600, 300});
    Clicks cl, cr;
    cl.Watch(left);
    cr.Watch(right);
    int presses = 0, releases = 0;
    auto s1 = right->onPress.Subscribe([&] { ++presses; });
    auto s2 = right->onRelease.Subscribe([&] { ++releases; });

    Pointer(0, S(300, 300), P::Down);
    Pointer(1, S(1600, 300), P::Down);
    EXPECT_TRUE(left->IsPressed());
    EXPECT_TRUE(right->IsPressed());
    EXPECT_EQ(presses, 1);
    EXPECT_TRUE(UiEvents::IsPointerDown(0));
    EXPECT_TRUE(UiEvents::IsPointerDown(1));
    Pointer(1, S(1600, 300), P::Up);  // lifting one finger leaves the other holding
    EXPECT_EQ(cr.n, 1);
    EXPECT_EQ(releases, 1);
    EXPECT_FALSE(right->IsPressed());
    EXPECT_TRUE(left->IsPressed());
    Pointer(0, S(302, 298), P::Move);
    Pointer(0, S(302, 298), P::Up);
    EXPECT_EQ(cl.n, 1);
    EXPECT_EQ(cr.n, 1);
}

TEST_F(UiRoutingTest, JoystickAndButtonUnderTwoFingers) {
    Canvas* canvas = MakeCanvas();
    Image* bg = MakeImage(canvas, "stick", {300, 300}, {200, 200});
    bg->shape = ImageShape::Circle;
    auto* stick = bg->gameObject()->AddComponent<Joystick>();
    Button* grab = MakeButton(canvas, "grab", {1600, 300});
    Clicks c;
    c.Watch(grab);
    int presses = 0, releases = 0;
    auto s1 = grab->onPress.Subscribe([&] { ++presses; });
    auto s2 = grab->onRelease.Subscribe([&] { ++releases; });

    Pointer(3, S(300, 300), P::Down);
    Pointer(3, S(350, 300), P::Move);  // half way to the right
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
    Pointer(7, S(1600, 300), P::Down);
    EXPECT_EQ(presses, 1);
    // The second finger moving (even across the stick) does not move the stick.
    Pointer(7, S(300, 390), P::Move);
    EXPECT_NEAR(stick->Horizontal(), 0.5f, 1e-4f);
    EXPECT_NEAR(stick->Vertical(), 0, 1e-4f);
    Pointer(3, S(300, 400), P::Move);  // straight up to the rim
    EXPECT_NEAR(stick->Vertical(), 1, 1e-4f);
    Pointer(7, S(1600, 300), P::Move);
    Pointer(7, S(1600, 300), P::Up);
    EXPECT_EQ(releases, 1);
    EXPECT_EQ(c.n, 1) << "the press stayed with the button while its finger wandered; it came back for the up";
    EXPECT_NEAR(stick->Vertical(), 1, 1e-4f);
    Pointer(3, S(300, 400), P::Up);
    EXPECT_EQ(stick->Direction(), (Vec2{0, 0}));
}

TEST_F(UiRoutingTest, EnterAndExitFollowTheMouse) {
    Canvas* canvas = MakeCanvas();
    std::vector<std::string> log;
    Image* a = MakeImage(canvas, "a", {300, 300}, {200, 200});
    a->gameObject()->AddComponent<HoverLog>()->log = &log;
    RectTransform* inner = MakeRect(a, "inner", {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}});
    inner->gameObject()->AddComponent<Image>();
    inner->gameObject()->AddComponent<HoverLog>()->log = &log;
    Image* b = MakeImage(canvas, "b", {800, 300}, {200, 200});
    b->gameObject()->AddComponent<HoverLog>()->log = &log;

    Pointer(UiEvents::kMouse, S(250, 250), P::Move);
    Pointer(UiEvents::kMouse, S(300, 300), P::Move);  // onto the child: the parent stays entered
    Pointer(UiEvents::kMouse, S(800, 300), P::Move);
    Pointer(UiEvents::kMouse, S(1800, 900), P::Move);
    EXPECT_EQ(log, (std::vector<std::string>{"enter a", "enter inner", "exit inner", "exit a", "enter b", "exit b"}));
    EXPECT_FALSE(UiEvents::IsPointerOverUi(UiEvents::kMouse));
}

TEST_F(UiRoutingTest, DragOnAButtonInAScrollViewScrollsInsteadOfClicking) {
    Canvas* canvas = MakeCanvas();
    Image* view = MakeImage(canvas, "view", {960, 540}, {400, 400});
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    scroll->inertia = false;
    RectTransform* content = MakeRect(view, "content", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1200}});
    scroll->content = content;
    Image* item = MakeImage(content, "item", {0, 0}, {200, 100});
    RectTransform* itemRect = item->Rect();
    itemRect->anchorMin = itemRect->anchorMax = {0.5f, 1};
    itemRect->anchoredPosition = {0, -100};  // near the top of the view
    auto* button = item->gameObject()->AddComponent<Button>();
    Clicks c;
    c.Watch(button);

    Vec2 onItem = S(960, 540 + 200 - 100);
    Tap(0, onItem);
    EXPECT_EQ(c.n, 1);
    Pointer(0, onItem, P::Down);
    Pointer(0, onItem + Vec2{0, -5}, P::Move);  // under the threshold: still a press
    EXPECT_TRUE(button->IsPressed());
    Pointer(0, onItem + Vec2{0, -60}, P::Move);  // up the screen: the content follows
    EXPECT_TRUE(scroll->IsDragging());
    EXPECT_FALSE(button->IsPressed());
    Pointer(0, onItem + Vec2{0, -60}, P::Up);
    EXPECT_EQ(c.n, 1) << "the drag took the press";
    EXPECT_NEAR(content->anchoredPosition.y, 60, 1e-3f);
    // The item now reaches past the top of the viewport; there it cannot be hit.
    EXPECT_EQ(UiEvents::Raycast(S(960, 735)), item->gameObject());
    EXPECT_EQ(UiEvents::Raycast(S(960, 745)), nullptr);
}

TEST_F(UiRoutingTest, PolledMouseAndTouchesReachTheUiThroughTheFrame) {
    Canvas* canvas = MakeCanvas();
    Button* a = MakeButton(canvas, "a", {300, 300});
    Button* b = MakeButton(canvas, "b", {1600, 300});
    Clicks ca, cb;
    ca.Watch(a);
    cb.Watch(b);
    auto frame = [&] {
        runtime().Tick(1.0 / 60);
        Input::BeginFrame();
    };
    // Two fingers with large platform ids, down in the same frame and lifted one after the other.
    Input::SimulateTouch(900001, S(300, 300), TouchPhase::Began);
    Input::SimulateTouch(424242, S(1600, 300), TouchPhase::Began);
    frame();
    EXPECT_TRUE(a->IsPressed());
    EXPECT_TRUE(b->IsPressed());
    Input::SimulateTouch(424242, S(1600, 300), TouchPhase::Ended);
    frame();
    EXPECT_EQ(cb.n, 1);
    EXPECT_EQ(ca.n, 0);
    Input::SimulateTouch(900001, S(305, 300), TouchPhase::Moved);
    frame();
    Input::SimulateTouch(900001, S(305, 300), TouchPhase::Ended);
    frame();
    EXPECT_EQ(ca.n, 1);
    // The mouse clicks with its left button over two frames.
    Input::SimulateMouse(S(1600, 300), Input::kMouseLeft, true);
    frame();
    Input::SimulateMouse(Input::kMouseLeft, false);
    frame();
    EXPECT_EQ(cb.n, 2);
    EXPECT_TRUE(b->IsHovered()) << "the mouse stays over it";
}
