#include "Code/Tutor/MobileInputTutor.h"

#include <optional>
#include <string>

#include "Code/Data/Catalog.h"
#include "Code/Data/Colors.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/tween/TweenHelpers.h"
#include "engine/ui/RectTransform.h"

namespace Code {

void MobileInputTutor::VisitFields(Engine::FieldVisitor& v) {
    v("Thumb", Thumb);
    v("Left", Left);
    v("Right", Right);
    v("Kick", Kick);
    v("Up", Up);
    v("Grab", Grab);
    v("RotateText", RotateText);
    v("KickText", KickText);
    v("JumpText", JumpText);
    v("GrabText", GrabText);
    v("GrabButton", GrabButton);
}

namespace {

// The shipped palette: the catalog's, or the palette file alone while the rest of the catalog
// does not load (the catalog reports its own problem).
const Colors* ShippedPalette() {
    if (Catalog* catalog = Catalog::Shared()) return &catalog->Colors;
    static const std::optional<Colors> own = [] {
        std::string error;
        auto colors = Colors::Load(Engine::Paths::AssetDir() / "catalog" / "colors.json", error);
        if (!colors) Engine::Log::Error("MobileInputTutor: " + error);
        return colors;
    }();
    return own ? &*own : nullptr;
}

}  // namespace

void MobileInputTutor::Awake() {
    if (!Color) Color = ShippedPalette();
    // A grab lesson started before Init blinks back to the thumb's colour too.
    if (Thumb) initColor = Thumb->color;
}

Engine::Color MobileInputTutor::BlinkColor() const {
    if (Color) return Color->Yellow;
    // No palette (the catalog failed to load, reported there): the shipped yellow.
    return {1.f, 199.f / 255.f, 44.f / 255.f, 1.f};
}

void MobileInputTutor::Show(const Engine::Ref<Engine::GameObject>& go, bool value) {
    if (go) go->SetActive(value);
}

void MobileInputTutor::Init(int level) {
    if (Thumb) initColor = Thumb->color;
    Engine::RectTransform* thumb = Thumb ? Thumb->Rect() : nullptr;
    // The nudges of levels 2 to 4: a quick push to one side and back, four times.
    auto nudge = [&](Engine::Tween t) {
        punchTween =
            t.SetEase(Engine::Ease::OutSine).SetDelay(kNudgeDelay).SetLoops(kNudgeLoops, Engine::LoopType::Yoyo);
    };
    switch (level) {
        case 1:
            Show(RotateText, true);
            Show(GrabButton, false);
            StartBlink({Left, Right, Thumb});
            // A springy push 80 units to the right of where the thumb rests, and back.
            if (thumb)
                punchTween = Engine::Tweens::PunchAnchorPos(*thumb, {kNudge, 0}, kPunchDuration, kPunchVibrato, 1)
                                 .SetDelay(kNudgeDelay);
            break;
        case 2:
            Show(KickText, true);
            Show(GrabButton, false);
            StartBlink({Kick, Thumb});
            if (thumb) nudge(Engine::Tweens::AnchorPosY(*thumb, -kNudge, kNudgeDuration));
            break;
        case 3:
            Show(JumpText, true);
            Show(GrabButton, false);
            StartBlink({Up, Thumb});
            if (thumb) nudge(Engine::Tweens::AnchorPosY(*thumb, kNudge, kNudgeDuration));
            break;
        case 4:
            StartBlink({Left, Thumb});
            if (thumb) nudge(Engine::Tweens::AnchorPosX(*thumb, -kNudge, kNudgeDuration));
            break;
        case 5:
            Show(GrabText, true);
            StartBlink({Grab});
            break;
        default: break;
    }
}

void MobileInputTutor::KillTween() { punchTween.Kill(); }

void MobileInputTutor::ActivateGrabTutor() { StartBlink({Grab}); }

void MobileInputTutor::DeactivateTips() {
    Show(RotateText, false);
    Show(KickText, false);
    Show(JumpText, false);
    Show(GrabText, false);
}

void MobileInputTutor::StartBlink(std::initializer_list<Engine::Ref<Engine::Image>> images) {
    StartRoutine(Blink(std::vector<Engine::Ref<Engine::Image>>(images)));
}

Engine::Routine MobileInputTutor::Blink(std::vector<Engine::Ref<Engine::Image>> images) {
    const Engine::Color yellow = BlinkColor();
    for (int i = 0; i < blinkCount; ++i) {
        for (auto& image : images)
            if (image) image->color = yellow;
        co_await Engine::Wait::Seconds(wait);
        for (auto& image : images)
            if (image) image->color = initColor;
        co_await Engine::Wait::Seconds(wait);
    }
}

BRAWLICK_REGISTER_COMPONENT(MobileInputTutor, "MobileInputTutor");

}  // namespace Code
