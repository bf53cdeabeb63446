#pragma once
// Templates and scenes: JSON documents describing object trees with components and their
// authored field values, copied into the running scene.
//
// An object:  { "name": "Bokken", "tag": "Untagged", "layer": 0, "active": true,
//               "position": [x, y] | [x, y, z], "rotation": degrees, "scale": [sx, sy],
//               "components": [ { "type": "Rigidbody2D", "mass": 1.5 }, ... ],
//               "children": [ ...objects... ] }
// A copy of another template inside a document:
//             { "template": "weapons/bokken", "name": "...", "position": [...], ...,
//               "components": [ { "type": "Weapon", "Damage": 5 } ]  -- sets fields of the
//               copy's component of that type (adds the component when the copy has none) }
// A reference field holds an object path inside the same document: "Body/Head" (a template's
// paths start below its root; "" or "." is the root; a scene's paths start with a top-level
// object's name). The field takes the object itself or its first component of the field's type.
// A scene file: { "name": "...", "objects": [ ...objects... ] }
// Numbers are read as the floats and 32-bit integers they become: positions within ±1e5,
// scales within ±1e3, any other number within ±1e9, and fields with a FloatRange within theirs.
// Objects nest at most 64 deep. After loading, each component's CheckAuthored rules apply.
#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace Engine {

class Scene;

class TemplateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Templates {
public:
    // Copies template `name` into the current scene with its root at the given world pose.
    // Returns null after logging one line naming the file, object path and field on failure.
    static GameObject* Instantiate(const std::string& name, Vec2 position, float rotation = 0,
                                   Transform* parent = nullptr);
    static GameObject* Instantiate(const TemplateRef& ref, Vec2 position, float rotation = 0,
                                   Transform* parent = nullptr) {
        return Instantiate(ref.name, position, rotation, parent);
    }
    // As Instantiate, into a given scene, throwing TemplateError instead of logging.
    static GameObject* InstantiateOrThrow(Scene& scene, const std::string& name, Vec2 position, float rotation = 0,
                                          Transform* parent = nullptr);

    // Fills `scene` from a scene file; false after logging the reason.
    static bool LoadSceneFile(Scene& scene, const std::filesystem::path& file);
    static void LoadSceneFileOrThrow(Scene& scene, const std::filesystem::path& file);
    // The loader for Runtime: build index -> assets/scenes/NNN.json.
    static bool LoadScene(Scene& scene, int buildIndex);

    // Loads a document into a scratch scene and reports every problem found (empty = sound).
    // `inspect`, when given, sees the scratch scene (nothing woken) before it is dropped.
    static std::vector<std::string> Check(const std::filesystem::path& file, bool isScene,
                                          const std::function<void(Scene&)>& inspect = nullptr);

    // Forgets parsed documents (tests that rewrite files; asset reloads).
    static void ClearCache();
};

}  // namespace Engine
