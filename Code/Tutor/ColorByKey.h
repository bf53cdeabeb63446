#pragma once
// Marks a key hint as learned: the first press of either of its keys colours its pictures, once.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Key.h"

namespace Engine {
class Graphic;
}

namespace Code {

class ColorByKey : public Engine::Component {
public:
    std::vector<Engine::Ref<Engine::Graphic>> Images;
    Engine::Color Color{0.45f, 0.85f, 0.45f, 1};
    // Key names as the engine spells them ("S", "Down").
    std::string Key1, Key2;

    void VisitFields(Engine::FieldVisitor& v) override;
    void CheckAuthored(std::vector<std::string>& problems) const override;
    void Awake() override;
    void Update() override;

private:
    Engine::Key key1 = Engine::Key::None, key2 = Engine::Key::None;
};

}  // namespace Code
