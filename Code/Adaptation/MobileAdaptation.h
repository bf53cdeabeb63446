#pragma once
// Layout changes for the phone build. Each MobileAdaptation registers itself when created (and
// leaves when destroyed); the HUD runs Adapt on all of them, in registration order, when it
// starts on a touch device.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Code::Adaptation {

class MobileAdaptation : public Engine::Component {
public:
    void Awake() override;
    void OnDestroy() override;
    virtual void Adapt() = 0;
};

class MobileAdaptationContainer {
public:
    static void Add(MobileAdaptation* adaptation);
    static void Remove(MobileAdaptation* adaptation);
    static void Adapt();
    static void Clear();
    static size_t Count();

private:
    static std::vector<MobileAdaptation*>& List();
};

// Sets its object's scale on phones (bigger buttons for thumbs).
class MobileScale : public MobileAdaptation {
public:
    Engine::Vec2 MobileScaleValue{1, 1};

    void VisitFields(Engine::FieldVisitor& v) override;
    void Adapt() override;
};

}  // namespace Code::Adaptation
