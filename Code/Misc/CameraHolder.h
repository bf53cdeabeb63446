#pragma once
// The node above the level camera: adapts the framing to screens narrower than 16:9 and, in
// boss fights, slides and zooms to keep the player and the boss in view.
#include "engine/core/Component.h"
#include "engine/render/Camera.h"

namespace Code {

class Stickman;

class CameraHolder : public Engine::Component {
public:
    Engine::Ref<Engine::Camera> Camera;
    float bossFightMinSize = 3.1f;
    float bossFightMaxSize = 4.5f;

    void VisitFields(Engine::FieldVisitor& v) override;
    void Awake() override;
    void FixedUpdate() override;

    void Init();
    void BossFightMode(Stickman* boss, Stickman* player);
    void SetPlayer(Stickman* player);
    Engine::Vec3 LevelPosition() const { return levelPosition; }
    float LevelSize() const { return levelSize; }

private:
    Engine::Ref<Stickman> player, boss;
    Engine::Vec3 levelPosition{};
    float levelSize = 0;
};

}  // namespace Code
