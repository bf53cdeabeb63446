#pragma once
// The skin shop's action buttons: the single button that plays, selects or shows a coin price,
// and the coins-or-ads pair of a reward skin with its count of watched ads.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Code::UI {

class SkinPriceButton : public Engine::Component {
public:
    Engine::Ref<Engine::Text> Price;
    Engine::Ref<Engine::Text> Select;
    Engine::Ref<Engine::Image> Image;

    void VisitFields(Engine::FieldVisitor& v) override;

    void SetPrice(int32_t price);
    void SetSelected();     // "游玩"
    void SetNotSelected();  // "选择"

private:
    void ShowWords(const char* key);
    void ShowButton();
};

class ButtonPair : public Engine::Component {
public:
    Engine::Ref<Engine::Text> Price;
    Engine::Ref<Engine::Text> AdCount;  // inside a parent shown or hidden with it

    void VisitFields(Engine::FieldVisitor& v) override;

    void SetAd(int32_t price, int32_t adCount, int32_t adShown);
    void DeactivateAdCount();
};

}  // namespace Code::UI
