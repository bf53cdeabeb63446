#pragma once
// Engine-wide systems that run once per frame alongside the scene's components (tweens, UI
// event routing). They run after every component's Update and the scheduler, before LateUpdate.
#include <functional>
#include <string>

namespace Engine {

class FrameSystems {
public:
    // Adds a system; systems run in the order they were added. Returns its id.
    static int Add(std::string name, std::function<void()> tick);
    static void Remove(int id);
    static void RunAll();
};

}  // namespace Engine
