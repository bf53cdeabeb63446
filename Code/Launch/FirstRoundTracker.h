#pragma once
// The first two-player round decided during a run, for the outcome line: a headless run goes on
// into the next rounds (each on a random arena), so the line's own result speaks of whatever
// scene the run ended in; this keeps the arena and result of the first round it saw decided.
#include <nlohmann/json.hpp>

namespace Engine {
class Scene;
}

namespace Code::Launch {

class FirstRoundTracker {
public:
    void Sample(const Engine::Scene& scene);
    // {"scene": arena, "result": "win" or "lose" (P1's), "time": game seconds}, or null.
    const nlohmann::json& Json() const { return first_; }

private:
    nlohmann::json first_ = nullptr;
};

}  // namespace Code::Launch
