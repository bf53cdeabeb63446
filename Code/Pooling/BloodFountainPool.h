#pragma once
// Fountains of blood from a torn joint. Play starts the next fountain, stops it 5 s later and
// returns its transform (null while blood is switched off); the caller attaches and places it.
//
// Each slot keeps its own pending stop, so a fountain handed out again is not cut short by the
// stop meant for its previous use; the stops end with the pool.
#include <vector>

#include "Code/Pooling/Pool.h"
#include "engine/flow/Subscription.h"
#include "engine/render/ParticleSystem.h"

namespace Code {

class BloodFountainPool : public Pool<Engine::ParticleSystem, BloodFountainPool> {
public:
    static constexpr float kStopAfter = 5;

    using Pool::Play;
    Engine::Transform* Play() override;
    void SetColor(Engine::Color color) override;
    void OnDestroy() override;

private:
    std::vector<Engine::Subscription> stops;
};

}  // namespace Code
