#pragma once
// The finish popup: the result of a level (title, crown, health percentage, up to three stars
// coloured one by one, next / skip buttons and a skin offer) or of a two-player match (crown and
// score). Its next, restart, skip and offer buttons call the scene controller through their
// ButtonActions; the popup itself reports the skip and offer presses to analytics.
#include <string>
#include <vector>

#include "Code/Data/Colors.h"
#include "Code/Data/LevelResult.h"
#include "Code/UI/ButtonAction.h"
#include "Code/UI/Popup/FinishOffer.h"
#include "engine/core/Component.h"
#include "engine/flow/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Code {
class Skins;
}

namespace Code::UI {

class Finish : public Engine::Component, public ActionTarget {
public:
    Engine::Ref<Engine::RectTransform> Crown;
    Engine::Ref<Engine::Text> Title;
    Engine::Ref<Engine::Text> Health;
    std::vector<Engine::Ref<Engine::Graphic>> Stars;
    Engine::Ref<Engine::GameObject> SkipButton;
    Engine::Ref<Engine::GameObject> NextButton;
    Engine::Ref<Engine::Graphic> NextButtonImage;
    Engine::Ref<FinishOffer> SkinOffer;
    // Layout: the card, and its height once the offer panel is gone (0 keeps the height), so the
    // buttons anchored to its bottom close the gap the offer leaves.
    Engine::Ref<Engine::RectTransform> Panel;
    float CompactHeight = 0;

    void VisitFields(Engine::FieldVisitor& v) override;

    // The catalogs the popup reads (the shared catalog's when not set).
    void SetCatalogs(const Colors* colors, const Skins* skins) {
        this->colors = colors;
        this->skins = skins;
    }

    void LevelResult(const Code::LevelResult& result);
    void MatchResult(int p1, int p2);

    // The health line ("血量：N%"), N the ratio in percent rounded half to even (not clamped).
    static std::string HealthText(float healthRatio);

    void ButtonEvent_Skip();
    void ButtonEvent_GetHeroCoins();
    void ButtonEvent_GetHeroReward();
    bool HandlesAction(const std::string& name) const override;
    bool RunAction(const std::string& name) override;

    // The offer panel is still there (not destroyed).
    bool HasSkinOffer() const { return SkinOffer && !SkinOffer->IsPendingDestroy(); }

private:
    const Colors& Palette() const;
    const Skins* SkinCatalog() const;
    void RemoveSkinOffer();
    void SlideCrown();
    Engine::Routine Colorize(int count);

    const Colors* colors = nullptr;
    const Skins* skins = nullptr;
};

}  // namespace Code::UI
