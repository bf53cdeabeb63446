#pragma once
// Shows that a chain can be climbed: a wave of colour runs up its links, and back down.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/flow/Routine.h"

namespace Engine {
class SpriteRenderer;
}

namespace Code {

class HighlightChain : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::SpriteRenderer>> Chains;
    Engine::Color Color{1, 0.82f, 0.25f, 1};

    static constexpr float kFade = 0.2f;      // to the colour, and back, each
    static constexpr float kBetween = 0.05f;  // from one link to the next
    static constexpr float kTurn = 0.5f;      // between the way up and the way back

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;

private:
    Engine::Routine Waves();
    Engine::Routine Wave(bool reverse);
};

}  // namespace Code
