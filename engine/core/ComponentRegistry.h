#pragma once
// Maps component type names used in authored data to factories. Each component type registers
// once, in its .cpp:  BRAWLICK_REGISTER_COMPONENT(Code::Stickman, "Stickman");
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    static bool Register(const std::string& name, Factory factory);
    // A new component of that type with its code defaults, or null when the name is unknown.
    static std::unique_ptr<Component> Create(const std::string& name);
    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
};

}  // namespace Engine

#define BRAWLICK_CONCAT_INNER(a, b) a##b
#define BRAWLICK_CONCAT(a, b) BRAWLICK_CONCAT_INNER(a, b)
#define BRAWLICK_REGISTER_COMPONENT(Type, Name)                            \
    static const bool BRAWLICK_CONCAT(brawlick_registered_, __COUNTER__) = \
        ::Engine::ComponentRegistry::Register(Name, [] { return std::make_unique<Type>(); })
