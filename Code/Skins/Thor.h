#pragma once
// A power of its own: every 6 s, starting 2 s after the fighter is released, three lightning
// strikes land in front of it, 0.2 s apart; the strikes stop once the fighter is dead.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/flow/Routine.h"

namespace Code {

class Stickman;

class Thor : public Engine::Component {
public:
    Engine::TemplateRef LightningTemplate;
    Engine::Ref<Stickman> Man;
    int Layers = 1;
    std::vector<std::string> Sounds;  // one clip per strike of a series

    void VisitFields(Engine::FieldVisitor& v) override;
    void Start() override;

    int SeriesStarted() const { return seriesStarted; }
    int StrikesLanded() const { return strikesLanded; }

private:
    Engine::Routine Main();
    Engine::Routine Series();
    bool Strike(int k);
    Engine::Routine Fade(Engine::Ref<Engine::GameObject> bolt);

    Engine::Ref<Engine::GameObject> man;
    float direction = 1.5f;
    int seriesStarted = 0;
    int strikesLanded = 0;
};

}  // namespace Code
