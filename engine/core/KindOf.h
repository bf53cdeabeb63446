#pragma once
// Type tests on components that ask dynamic_cast once per dynamic type: a miss otherwise walks
// the class hierarchy comparing type names, and lookups by type (GetComponent, Scene::Find) miss
// on almost every component they pass.
#include <typeinfo>
#include <unordered_map>

namespace Engine {

// `object` as a T (null when it is not one); `object` is not null.
template <class T, class Base>
T* KindOf(Base* object) {
    // Never freed: a scene held by a static may be torn down at exit, after other statics.
    // Scene code runs on the main thread only.
    static auto* known = new std::unordered_map<const std::type_info*, bool>();
    const std::type_info* type = &typeid(*object);
    auto it = known->find(type);
    if (it == known->end()) it = known->emplace(type, dynamic_cast<T*>(object) != nullptr).first;
    return it->second ? dynamic_cast<T*>(object) : nullptr;
}

}  // namespace Engine
