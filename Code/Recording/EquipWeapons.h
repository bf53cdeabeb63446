#pragma once
// Arms the fighter it sits on when the scene starts, for recording sessions: one template goes
// into both hands, several go one a hand in order.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/flow/Routine.h"

namespace Code::Recording {

class EquipWeapons : public Engine::Component {
public:
    std::vector<Engine::TemplateRef> Weapons;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;

private:
    Engine::Routine Equip();
};

}  // namespace Code::Recording
