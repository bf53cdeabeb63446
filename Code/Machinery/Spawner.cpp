/*
 * Runs a timed sequence of random drops as nested routines: Start launches Run, which awaits one
 * DropCycle after another, and each of those calls Drop once per gap. The throw direction is read
 * once when Run begins, while the position is read afresh at each drop, so turning the spawner
 * later does not turn its throws.
 */
#include "Code/Machinery/Spawner.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Random.h"
#include "engine/core/Templates.h"
#include "engine/physics/Rigidbody2D.h"

namespace Code {

void Spawner::VisitFields(Engine::FieldVisitor& v) {
    v("MaxCount", MaxCount);
    v("Cycles", Cycles);
    v("CycleInterval", CycleInterval);
    v("Delay", Delay);
    v("RandomInterval", RandomInterval, Engine::FloatRange{0, 600});
    v("Force", Force);
    v("Objects", Objects);
}

void Spawner::CheckAuthored(std::vector<std::string>& problems) const {
    if (MaxCount < 0) problems.push_back("MaxCount: must be 0 or more");
    if (Cycles < 0) problems.push_back("Cycles: must be 0 or more");
    if (CycleInterval < 0) problems.push_back("CycleInterval: must be 0 or more");
    if (Delay < 0) problems.push_back("Delay: must be 0 or more");
    if (RandomInterval.x > RandomInterval.y) problems.push_back("RandomInterval: x (the shortest gap) is above y");
    // An empty list passes while MaxCount is 0, since no drop is then asked for.
    if (MaxCount > 0 && Objects.empty())
        problems.push_back("Objects: a spawner that drops needs at least one template");
}

void Spawner::Start() { StartRoutine(Run()); }

Engine::Routine Spawner::Run() {
    up = transform().Up();
    if (Delay > 0) co_await Engine::Wait::Seconds(static_cast<float>(Delay));
    for (int cycle = 0; cycle < Cycles; ++cycle) {
        co_await DropCycle();
        co_await Engine::Wait::Seconds(static_cast<float>(CycleInterval));
    }
}

Engine::Routine Spawner::DropCycle() {
    const float gap = Engine::Random::Range(RandomInterval.x, RandomInterval.y);
    gaps.push_back(gap);
    // The gap comes before each drop, the first included: with 3 drops and a gap of 1.5 they fall
    // about 1.5, 3 and 4.5 seconds into the cycle.
    for (int i = 0; i < MaxCount; ++i) {
        co_await Engine::Wait::Seconds(gap);
        Drop();
    }
}

void Spawner::Drop() {
    if (Objects.empty()) return;
    const Engine::TemplateRef& pick =
        Objects[static_cast<size_t>(Engine::Random::Range(0, static_cast<int>(Objects.size())))];
    const float turn = static_cast<float>(Engine::Random::Range(-180, 180));
    Engine::GameObject* copy = Engine::Templates::Instantiate(pick, transform().Position(), turn);
    // Counted before the null check, so Dropped() also includes tries that produced no copy.
    ++dropped;
    if (!copy) return;
    if (auto* body = copy->GetComponentInChildren<Engine::Rigidbody2D>())
        body->AddForce(up * Force, Engine::ForceMode2D::Impulse);
}

BRAWLICK_REGISTER_COMPONENT(Spawner, "Spawner");

}  // namespace Code
