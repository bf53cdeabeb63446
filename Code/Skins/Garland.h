#pragma once
// A garland of lamps with a flask at each end. While the arms turn, the middle lamps blink at
// 10 Hz and the flasks come in; otherwise a window of seven lamps runs along the string and the
// flasks go out.
#include <vector>

#include "Code/Skins/Inputable.h"
#include "engine/flow/Routine.h"
#include "engine/tween/Tween.h"

namespace Code {

class Garland : public Inputable {
public:
    // One flask: its node and the two local positions it moves between.
    struct FlaskMove {
        Engine::Ref<Engine::GameObject> Node;
        Engine::Vec2 InPosition{}, OutPosition{};
        void MoveIn();
        void MoveOut();
        bool IsMovingIn() const { return isMovingIn; }

    private:
        void MoveTo(Engine::Vec2 to);
        Engine::Tween tween;
        bool isMovingIn = false, isMovingOut = false;
    };

    std::vector<Engine::Ref<Engine::GameObject>> Lamps, OtherLamps;
    std::vector<Engine::Ref<Engine::Collider2D>> Colliders;
    FlaskMove Flask1, Flask2;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Init(InputBase* input, Engine::SubscriptionBag& subs, std::vector<Engine::Collider2D*>& colliders) override;

private:
    Engine::Routine Animate();
    static void Show(const std::vector<Engine::GameObject*>& lamps, bool value);
};

}  // namespace Code
