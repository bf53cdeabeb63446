#include "engine/core/FrameSystems.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {

namespace {
struct Entry {
    int id;
    std::string name;
    std::function<void()> tick;
};
std::vector<Entry>& Systems() {
    static std::vector<Entry> s;
    return s;
}
int g_nextId = 1;
int g_running = 0;  // RunAll depth: removal only blanks entries while it runs
}  // namespace

int FrameSystems::Add(std::string name, std::function<void()> tick) {
    Systems().push_back({g_nextId, std::move(name), std::move(tick)});
    return g_nextId++;
}

void FrameSystems::Remove(int id) {
    auto& systems = Systems();
    for (auto& e : systems)
        if (e.id == id) e.tick = nullptr;
    if (g_running == 0) std::erase_if(systems, [](const Entry& e) { return !e.tick; });
}

void FrameSystems::RunAll() {
    // By index and without a copy (no allocation per frame): systems added while running wait
    // for the next frame, removed ones are blanked and dropped afterwards.
    auto& systems = Systems();
    ++g_running;
    const size_t n = systems.size();
    for (size_t i = 0; i < n; ++i) {
        if (!systems[i].tick) continue;
        auto tick = systems[i].tick;  // the entry may move if a system is added meanwhile
        try {
            tick();
        } catch (const std::exception& ex) {
            Log::Exception("frame system " + systems[i].name + ": " + ex.what());
        }
    }
    if (--g_running == 0) std::erase_if(systems, [](const Entry& e) { return !e.tick; });
}

}  // namespace Engine
