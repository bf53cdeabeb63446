#include "engine/core/FrameSystems.h"

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace Engine {

namespace {
struct Entry { int id; std::string name; std::function<void()> tick; };
std::vector<Entry>& Systems() { static std::vector<Entry> s; return s; }
int g_nextId = 1;
}  // namespace

int FrameSystems::Add(std::string name, std::function<void()> tick) {
    Systems().push_back({g_nextId, std::move(name), std::move(tick)});
    return g_nextId++;
}

void FrameSystems::Remove(int id) {
    std::erase_if(Systems(), [id](const Entry& e) { return e.id == id; });
}

void FrameSystems::RunAll() {
    auto snapshot = Systems();  // a system may add or remove systems
    for (auto& e : snapshot) {
        try {
            e.tick();
        } catch (const std::exception& ex) {
            Log::Exception("frame system " + e.name + ": " + ex.what());
        }
    }
}

}  // namespace Engine
