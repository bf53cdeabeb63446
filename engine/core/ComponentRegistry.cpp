/*
 * Maps type names to factories, filled by static initialisers in the component sources and read by
 * Create.
 */
#include "engine/core/ComponentRegistry.h"

#include <map>

#include "engine/core/Log.h"

namespace Engine {

namespace {
// A function-local static is built on first use, so registrations from other sources work whatever
// order their static initialisers run in.
std::map<std::string, ComponentRegistry::Factory>& Table() {
    static std::map<std::string, ComponentRegistry::Factory> table;
    return table;
}
}  // namespace

bool ComponentRegistry::Register(const std::string& name, Factory factory) {
    // emplace leaves an existing entry alone, so the first factory registered under a name stays.
    auto [it, inserted] = Table().emplace(name, std::move(factory));
    if (!inserted) Log::Error("ComponentRegistry: component type '" + name + "' is registered twice");
    return inserted;
}

std::unique_ptr<Component> ComponentRegistry::Create(const std::string& name) {
    auto it = Table().find(name);
    if (it == Table().end()) return nullptr;
    auto c = it->second();
    c->typeName_ = name;
    return c;
}

bool ComponentRegistry::Has(const std::string& name) { return Table().count(name) > 0; }

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> out;
    for (auto& [k, v] : Table()) out.push_back(k);
    return out;
}

}  // namespace Engine
