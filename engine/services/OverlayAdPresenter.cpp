/*
 * Builds an overlay for an ad session and drives it to its end. Present creates the object tree
 * and binds an AdOverlay on its root; Update then counts down and completes the session, while the
 * buttons click or close it. The overlay shares ownership of the session and gives it up when it
 * closes, so both ways out, the close button and the object's destruction, end the ad once.
 */
#include "engine/services/OverlayAdPresenter.h"

#include <cmath>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/TextTable.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Engine {

namespace {

// Anchors are fractions of the parent: equal minimum and maximum pin the rect to a point with the
// given size, while {0, 0} to {1, 1} with zero size stretches it over the parent.
RectTransform* AddRect(Scene& scene, const std::string& name, Transform* parent, Vec2 anchorMin, Vec2 anchorMax,
                       Vec2 pivot, Vec2 position, Vec2 size) {
    GameObject* go = scene.CreateGameObject(name, parent);
    auto* r = go->AddComponent<RectTransform>();
    r->anchorMin = anchorMin;
    r->anchorMax = anchorMax;
    r->pivot = pivot;
    r->anchoredPosition = position;
    r->sizeDelta = size;
    return r;
}

Text* AddText(Scene& scene, const std::string& name, Transform* parent, Vec2 anchorMin, Vec2 anchorMax, Vec2 position,
              Vec2 size, float fontSize, const std::string& text) {
    RectTransform* r = AddRect(scene, name, parent, anchorMin, anchorMax, {0.5f, 0.5f}, position, size);
    auto* t = r->gameObject()->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = TextAnchor::MiddleCenter;
    // Labels let pointers through; otherwise the "X" would take the presses meant for the close
    // button beneath it.
    t->raycastTarget = false;
    return t;
}

}  // namespace

// The session and the three widgets must not be null: the session and both buttons are
// dereferenced here without a test.
void AdOverlay::Bind(std::shared_ptr<AdSession> session, Text* countdown, Button* close, Button* body) {
    session_ = std::move(session);
    countdown_ = Ref<Text>(countdown);
    close_ = Ref<Button>(close);
    body_ = Ref<Button>(body);
    remaining_ = session_->CountdownSeconds();
    subs_ += close->onClick.Subscribe([this] { CloseAd(); });
    subs_ += body->onClick.Subscribe([this] {
        if (session_) session_->Click();
    });
    ShowRemaining();
}

void AdOverlay::Update() {
    // Once completed, the countdown stops and the overlay waits for the close button.
    if (!session_ || session_->IsCompleted()) return;
    remaining_ -= Time::UnscaledDeltaTime();  // ads run on while the game is paused
    if (remaining_ <= 0) {
        remaining_ = 0;
        // Reached once per session; a countdown of 0 completes on the first Update.
        session_->Complete();
    }
    ShowRemaining();
}

void AdOverlay::ShowRemaining() {
    Text* t = countdown_.Get();
    if (!t || !session_) return;
    // Complete may run game code, so the text follows the session's own state rather than
    // remaining_.
    if (session_->IsCompleted())
        t->text = session_->Format() == AdFormat::Rewarded
                      ? TextTable::ResolveOr("ad.reward_earned", "Reward earned - close the ad")
                      : TextTable::ResolveOr("ad.close", "Close the ad");
    else t->text = std::to_string(static_cast<int>(std::ceil(remaining_)));
}

void AdOverlay::CloseAd() {
    // Moved out first, which leaves session_ null: when Destroy leads to OnDestroy, there is
    // nothing left to close a second time.
    auto session = std::move(session_);
    subs_.Clear();
    if (session) session->Close();
    if (GetScene()) GetScene()->Destroy(gameObject());
}

void AdOverlay::OnDestroy() {
    // Removed without the close button (runtime reset): the ad still has to end.
    subs_.Dispose();
    if (auto session = std::move(session_)) session->Close();
}

void OverlayAdPresenter::Present(std::shared_ptr<AdSession> session) {
    if (!session) return;
    Scene& scene = Runtime::Instance().CurrentScene();
    // Read now, because the session is moved into Bind below.
    const bool rewarded = session->Format() == AdFormat::Rewarded;

    GameObject* root = scene.CreateGameObject("AdOverlay");
    root->AddComponent<RectTransform>();
    auto* canvas = root->AddComponent<Canvas>();
    canvas->sortingOrder = kSortingOrder;
    // Applied to the root, as the panel and its contents are its descendants.
    scene.DontDestroyOnLoad(root);

    // The ad's body: covers the screen, takes every pointer, and counts as a click on the ad.
    RectTransform* panel = AddRect(scene, "Panel", &root->transform, {0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {});
    auto* panelImage = panel->gameObject()->AddComponent<Image>();
    panelImage->color = Color{0.08f, 0.08f, 0.1f, 0.96f};
    auto* body = panel->gameObject()->AddComponent<Button>();
    body->targetGraphic = Ref<Graphic>(panelImage);

    AddText(scene, "Title", &panel->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 120}, {1400, 160}, 72,
            rewarded ? TextTable::ResolveOr("ad.rewarded_test", "Rewarded test ad")
                     : TextTable::ResolveOr("ad.test", "Test ad"));
    Text* countdown =
        AddText(scene, "Countdown", &panel->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -60}, {1400, 140}, 96, "");

    // Anchor and pivot both sit at the parent's top-right corner, so the negative position insets
    // the 120-unit button by 40 from each edge.
    RectTransform* closeRect =
        AddRect(scene, "CloseButton", &panel->transform(), {1, 1}, {1, 1}, {1, 1}, {-40, -40}, {120, 120});
    auto* closeImage = closeRect->gameObject()->AddComponent<Image>();
    closeImage->shape = ImageShape::Circle;
    closeImage->color = Color{0.9f, 0.9f, 0.9f, 1};
    auto* close = closeRect->gameObject()->AddComponent<Button>();
    close->targetGraphic = Ref<Graphic>(closeImage);
    Text* x = AddText(scene, "X", &closeRect->transform(), {0, 0}, {1, 1}, {}, {}, 64, "X");
    x->color = Color{0.1f, 0.1f, 0.1f, 1};

    // Must sit on the root: CloseAd destroys the object that owns this component, and from the
    // panel it would leave the canvas behind.
    auto* overlay = root->AddComponent<AdOverlay>();
    overlay->Bind(std::move(session), countdown, close, body);
    current_ = Ref<AdOverlay>(overlay);
}

}  // namespace Engine
