#pragma once
// The skin offered on the finish popup: its picture, name and description, the buy-for-coins
// button with the price and the get-for-an-ad button.
#include "Code/Data/Colors.h"
#include "Code/Data/Item.h"
#include "engine/core/Component.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace Code::UI {

class FinishOffer : public Engine::Component {
public:
    Engine::Ref<Engine::Graphic> Image;
    Engine::Ref<Engine::Text> Name;
    Engine::Ref<Engine::Text> Description;
    Engine::Ref<Engine::Text> CoinButtonText;
    Engine::Ref<Engine::GameObject> CoinButton;
    Engine::Ref<Engine::GameObject> RewardButton;

    void VisitFields(Engine::FieldVisitor& v) override;

    // Fills the panel for a skin. The picture is the fighter icon in the skin's rarity colour
    // (from `colors`, when given), faded in.
    void Init(const Item& skin, const Colors* colors = nullptr);
    // Punches the picture, and the active button 0.1 s later.
    void Punch();
    Engine::GameObject* ActiveButton() const { return activeButton.Get(); }

private:
    Engine::Ref<Engine::GameObject> activeButton;
};

}  // namespace Code::UI
