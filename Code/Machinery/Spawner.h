#pragma once
// Drops objects chosen at random from `Objects`, `MaxCount` per cycle, in `Cycles` cycles with
// `CycleInterval` seconds after each, after waiting `Delay` seconds at first. Within a cycle the
// drops come one gap apart, the gap drawn once per cycle between RandomInterval.x and .y. Each
// copy is turned by a random whole number of degrees and thrown along the spawner's up axis.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/flow/Routine.h"

namespace Code {

class Spawner : public Engine::Component {
public:
    int MaxCount = 3;
    int Cycles = 1;
    int CycleInterval = 5;
    int Delay = 0;
    Engine::Vec2 RandomInterval{1, 2};
    float Force = 0;
    std::vector<Engine::TemplateRef> Objects;

    void VisitFields(Engine::FieldVisitor& v) override;
    void CheckAuthored(std::vector<std::string>& problems) const override;
    void Start() override;

    int Dropped() const { return dropped; }
    // The gap drawn for each cycle so far.
    const std::vector<float>& Gaps() const { return gaps; }

private:
    Engine::Routine Run();
    Engine::Routine DropCycle();
    void Drop();
    Engine::Vec2 up{0, 1};
    int dropped = 0;
    std::vector<float> gaps;
};

}  // namespace Code
