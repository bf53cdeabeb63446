/*
 * Waits for either of two named keys and then recolours a set of pictures. Awake turns the names
 * into key values, Update polls them, and the component removes itself after the first press, so
 * it needs no flag.
 */
#include "Code/Tutor/ColorByKey.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Graphic.h"

namespace Code {

void ColorByKey::VisitFields(Engine::FieldVisitor& v) {
    v("Images", Images);
    v("Color", Color);
    v("Key1", Key1);
    v("Key2", Key2);
}

void ColorByKey::CheckAuthored(std::vector<std::string>& problems) const {
    Engine::Key k;
    for (const auto& [field, name] : {std::pair{"Key1", &Key1}, std::pair{"Key2", &Key2}})
        if (!name->empty() && !Engine::KeyFromName(*name, k))
            problems.push_back(std::string(field) + ": no key named '" + *name + "'");
    // One name may be empty; with both empty, Update could never react.
    if (Key1.empty() && Key2.empty()) problems.push_back("Key1: a key to watch is needed");
}

void ColorByKey::Awake() {
    if (!Key1.empty()) Engine::KeyFromName(Key1, key1);
    if (!Key2.empty()) Engine::KeyFromName(Key2, key2);
}

void ColorByKey::Update() {
    // An unnamed key stays None and is skipped, so it can't count as pressed.
    auto pressed = [](Engine::Key k) { return k != Engine::Key::None && Engine::Input::GetKeyDown(k); };
    if (!pressed(key1) && !pressed(key2)) return;
    for (auto& image : Images)
        if (image) image->color = Color;
    // Comes last because the loop above still uses this component's fields.
    GetScene()->Destroy(this);
}

BRAWLICK_REGISTER_COMPONENT(ColorByKey, "ColorByKey");

}  // namespace Code
