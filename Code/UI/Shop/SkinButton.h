#pragma once
// One skin in the skin shop's grid: the fighter's picture on a rarity-tinted tile, with the
// rewarded-ad badge for reward skins and the owned tick. Publishes its skin id on each tap.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/flow/EventStream.h"
#include "engine/flow/Subscription.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Code::UI {

class TemplateIcon;

class SkinButton : public Engine::Component {
public:
    Engine::Ref<Engine::Button> Button;
    Engine::Ref<TemplateIcon> Image;    // the skin's picture
    Engine::Ref<Engine::Image> Rarity;  // tinted with the rarity colour
    Engine::Ref<Engine::GameObject> Ad;
    Engine::Ref<Engine::GameObject> Check;
    int32_t ID = 0;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;

    Engine::EventStream<int32_t>& ObserveClick() { return clickSubject; }
    void Set(int32_t id, const std::string& picture, Engine::Color rarityColor, bool isReward, bool isBought);
    void Bought();

private:
    Engine::EventStream<int32_t> clickSubject;
    Engine::SubscriptionBag subs;
};

}  // namespace Code::UI
