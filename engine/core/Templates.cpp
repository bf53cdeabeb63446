/*
 * Turns JSON files into live scene objects and reports authoring mistakes by file, object path and
 * field. A document is parsed once and cached; a Builder then walks it, creating objects, placing
 * nested templates and letting components read their fields through a JsonFieldReader. References
 * between objects are only queued during the walk, so the order is build, ResolveReferences,
 * CheckAuthored, all inside one scene batch so that hooks wait for finished data. The same Builder
 * serves loading, where the first problem throws, and Check, where problems are collected.
 */
#include "engine/core/Templates.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/FileText.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace Engine {

using json = nlohmann::json;

namespace {

// Parsed documents by path string. An edit on disk is not seen until ClearCache; the shared
// pointers keep a document alive for a build that still holds it when the cache is emptied.
std::map<std::string, std::shared_ptr<const json>>& Cache() {
    static std::map<std::string, std::shared_ptr<const json>> cache;
    return cache;
}

// Only a document that parsed and has an object at the top is cached, so a failed file is read
// again on the next call.
std::shared_ptr<const json> ReadDocument(const std::filesystem::path& file) {
    const std::string key = file.string();
    if (auto it = Cache().find(key); it != Cache().end()) return it->second;
    const std::optional<std::string> text = ReadFileText(file);
    if (!text) throw TemplateError(key + ": cannot open file");
    json doc;
    try {
        // The last two arguments make parse throw on bad input and skip comments, so authored
        // files may contain them.
        doc = json::parse(*text, nullptr, true, true);
    } catch (const json::exception& e) {  // syntax errors and numbers out of range
        throw TemplateError(key + ": not valid JSON (" + e.what() + ")");
    }
    if (!doc.is_object()) throw TemplateError(key + ": expected a JSON object at the top");
    auto ptr = std::make_shared<const json>(std::move(doc));
    Cache()[key] = ptr;
    return ptr;
}

// No authored number is anywhere near this; beyond it a float has lost all precision and the
// physics fails on the first step. Fields with a range of their own are checked against it too.
constexpr double kNumberLimit = 1e9;
// Positions and scales of objects: far beyond any level, well inside what the physics holds.
constexpr double kPositionLimit = 1e5;
// AsFloat bounds the magnitude only, so a negative scale such as -1 is accepted.
constexpr double kScaleLimit = 1e3;
constexpr double kRotationLimit = 1e5;  // degrees
// Objects nested deeper than this are refused: no authored tree comes near it, and building
// one this deep recurses once per level.
constexpr int kMaxObjectDepth = 64;

// The number as the float it is used as, when it is one and inside [-limit, limit].
bool AsFloat(const json& j, double limit, float& out) {
    // `out` is written only on success, so a refused number leaves the caller's value alone. The
    // limit is tested on the double, before narrowing to float can lose anything.
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > limit) return false;
    out = static_cast<float>(d);
    return true;
}

// The maximum is included; `aboveMin` decides the lower end. With min 0, max 1 and aboveMin set, 0
// is refused while 0.5 and 1 pass.
bool InRange(float v, const FloatRange& r) { return (r.aboveMin ? v > r.min : v >= r.min) && v <= r.max; }

// %g keeps six significant digits, so 100000 prints as it is and 1e9 prints as 1e+09.
std::string NumberText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// The wording mirrors InRange: "a number above 0 up to 1" when the minimum itself is refused, "a
// number from 0 to 1" when it is allowed.
std::string RangeText(const FloatRange& r) {
    return std::string("a number ") + (r.aboveMin ? "above " : "from ") + NumberText(r.min) +
           (r.aboveMin ? " up to " : " to ") + NumberText(r.max);
}

// The integer as an int32, when it is one.
bool AsInt(const json& j, int& out) {
    // A number written as 2.0 is a float to the parser and is refused here.
    if (!j.is_number_integer()) return false;
    if (j.is_number_unsigned()) {
        // Unsigned values are compared as unsigned, because a huge one would turn negative as
        // int64_t: 18446744073709551615 would read as -1 and pass the range test below.
        if (j.get<uint64_t>() > uint64_t(INT_MAX)) return false;
    } else {
        const int64_t v = j.get<int64_t>();
        if (v < INT_MIN || v > INT_MAX) return false;
    }
    out = static_cast<int>(j.get<int64_t>());
    return true;
}

const char* KindOf(const json& j) {
    switch (j.type()) {
        case json::value_t::null: return "null";
        case json::value_t::boolean: return "a boolean";
        case json::value_t::string: return "a string";
        case json::value_t::array: return "an array";
        case json::value_t::object: return "an object";
        default: return j.is_number() ? "a number" : "something else";
    }
}

// One document being copied in: where it came from and how its paths resolve.
struct DocScope {
    std::string file;
    GameObject* root = nullptr;         // template: the copy's root
    std::vector<GameObject*> topLevel;  // scene: its top-level objects
};

// A reference read from a field but not yet looked up. `assign` tries to store an object in `slot`
// and returns whether it fitted. `slot` is a raw pointer, so what it points at must stay in place
// until ResolveReferences.
struct PendingRef {
    DocScope* scope;
    std::string path;
    std::string context;
    bool (*assign)(void*, Object*);
    void* slot;
};

class Builder;

// Reads one component's fields from its JSON entry.
class JsonFieldReader : public FieldVisitor {
public:
    JsonFieldReader(Builder& b, const json& entry, std::string context, DocScope* scope)
        : b_(b), context_(std::move(context)), scope_(scope) {
        // The component's whole entry stays at the bottom of the stack; Node and UnusedKeys both
        // rely on finding it there.
        stack_.push_back(&entry);
    }

    void Field(const char* name, float& v) override { Field(name, v, kAnyNumber); }
    void Field(const char* name, float& v, const FloatRange& range) override {
        if (const json* j = Node(name)) {
            float f;
            // A wrong type and a number out of range get different messages; either way the field
            // keeps its earlier value.
            if (!j->is_number()) return Bad(name, "a number", *j);
            if (!AsFloat(*j, kNumberLimit, f) || !InRange(f, range)) return Bad(name, RangeText(range), *j);
            v = f;
        }
    }
    void Field(const char* name, int& v) override {
        if (const json* j = Node(name)) {
            if (!AsInt(*j, v)) return Bad(name, "an integer from -2147483648 to 2147483647", *j);
        }
    }
    void Field(const char* name, bool& v) override {
        if (const json* j = Node(name)) {
            if (!j->is_boolean()) return Bad(name, "true or false", *j);
            v = j->get<bool>();
        }
    }
    void Field(const char* name, std::string& v) override {
        if (const json* j = Node(name)) {
            if (!j->is_string()) return Bad(name, "a string", *j);
            v = j->get<std::string>();
        }
    }
    void Field(const char* name, Vec2& v) override { Field(name, v, kAnyNumber); }
    void Field(const char* name, Vec2& v, const FloatRange& range) override {
        if (const json* j = Node(name)) {
            float x, y;
            // Number looks only at the index it is given, so the size test is what rejects a third
            // element.
            if (!Number(*j, 0, x) || !Number(*j, 1, y) || j->size() != 2 || !InRange(x, range) || !InRange(y, range))
                return Bad(name, "[x, y] of " + RangeText(range) + " each", *j);
            v = {x, y};
        }
    }
    void Field(const char* name, Vec3& v) override {
        if (const json* j = Node(name)) {
            float x, y, z = 0;
            bool ok = Number(*j, 0, x) && Number(*j, 1, y) && (j->size() == 2 || (j->size() == 3 && Number(*j, 2, z)));
            if (!ok) return Bad(name, "[x, y] or [x, y, z]", *j);
            v = {x, y, z};
        }
    }
    void Field(const char* name, Color& v) override {
        if (const json* j = Node(name)) {
            if (j->is_string()) {
                if (!Color::FromHex(j->get<std::string>().c_str(), v))
                    Bad(name, "a colour \"#RRGGBB\" or \"#RRGGBBAA\"", *j);
                return;
            }
            // Alpha starts at 1, so [1, 0, 0] is an opaque red.
            float c[4] = {1, 1, 1, 1};
            bool ok = j->is_array() && (j->size() == 3 || j->size() == 4);
            for (size_t i = 0; ok && i < j->size(); ++i) ok = Number(*j, i, c[i]);
            if (!ok) return Bad(name, "a colour \"#RRGGBB\" or [r, g, b, a]", *j);
            v = {c[0], c[1], c[2], c[3]};
        }
    }
    void Field(const char* name, Curve& v) override {
        if (const json* j = Node(name)) {
            if (!j->is_array()) return Bad(name, "a curve [[t, v], ...]", *j);
            // Keys gather in a local curve, so one bad key leaves the field's previous curve
            // whole.
            Curve out;
            for (auto& k : *j) {
                float t, val;
                if (!k.is_array() || k.size() != 2 || !Number(k, 0, t) || !Number(k, 1, val))
                    return Bad(name, "a curve [[t, v], ...]", *j);
                out.keys.push_back({t, val});
            }
            // Keys may be authored in any order: [[1, 5], [0, 2]] ends up with time 0 first. Keys
            // that share a time have no guaranteed order, as std::sort is not stable.
            std::sort(out.keys.begin(), out.keys.end(), [](auto& a, auto& b) { return a.time < b.time; });
            v = std::move(out);
        }
    }
    void Field(const char* name, TemplateRef& v) override;
    void Reference(const char* name, const char* typeName, bool (*assign)(void*, Object*), void* slot) override;
    // Takes either the index or the name. With the names "a" and "b", both 1 and "b" store 1,
    // while 2 and "c" are refused. Without a name table any int is taken and strings are refused.
    void Enum(const char* name, int& v, const char* const* names, int count) override {
        if (const json* j = Node(name)) {
            int n;
            if (AsInt(*j, n) && (!names || (n >= 0 && n < count))) {
                v = n;
                return;
            }
            if (j->is_string() && names) {
                std::string s = j->get<std::string>();
                for (int i = 0; i < count; ++i)
                    if (s == names[i]) {
                        v = i;
                        return;
                    }
            }
            std::string expected = names ? "one of" : "an integer";
            for (int i = 0; names && i < count; ++i) expected += std::string(i ? ", " : " ") + "\"" + names[i] + "\"";
            Bad(name, expected, *j);
        }
    }
    // Opens an array field. After a true result the caller selects each element with ListElement,
    // reads it under an empty name and finishes with EndList. After false nothing was pushed, so
    // EndList must not be called.
    bool BeginList(const char* name, size_t& count) override {
        const json* j = Node(name);
        if (!j) return false;
        if (!j->is_array()) {
            Bad(name, "an array", *j);
            return false;
        }
        count = j->size();
        // A list inside a list has no name of its own and takes that of the current element, so
        // errors can point at "points[2][0]".
        listStack_.push_back({j, std::string(*name ? name : currentName_)});
        // A placeholder until ListElement sets the element. It also makes the stack deeper than
        // one, which Node tests.
        stack_.push_back(nullptr);
        return true;
    }
    void ListElement(size_t index) override {
        auto& [arr, name] = listStack_.back();
        stack_.back() = &(*arr)[index];
        currentName_ = name + "[" + std::to_string(index) + "]";
    }
    void EndList() override {
        stack_.pop_back();
        listStack_.pop_back();
        currentName_.clear();
    }

    bool Used(const std::string& key) const { return used_.count(key) > 0; }
    // Top-level keys this component's fields did not use ("type" and "enabled" aside).
    std::vector<std::string> UnusedKeys() const {
        std::vector<std::string> out;
        for (auto& [k, v] : stack_.front()->items())
            if (k != "type" && k != "enabled" && !used_.count(k)) out.push_back(k);
        return out;
    }

private:
    // Finds the JSON for a field and records its key as used. Null means there is nothing to read,
    // and callers then leave the field's value alone.
    const json* Node(const char* name) {
        if (!*name) {  // a list element
            return stack_.back();
        }
        // Named keys are looked up only in the component entry itself, so a named lookup finds
        // nothing while a list is open.
        if (stack_.size() != 1) return nullptr;
        currentName_ = name;
        const json& obj = *stack_.front();
        auto it = obj.find(name);
        if (it == obj.end()) return nullptr;
        // Marked before the value is checked, so a field of the wrong type is not reported a
        // second time as unknown.
        used_.insert(name);
        return &*it;
    }
    static bool Number(const json& arr, size_t i, float& out) {
        return arr.is_array() && i < arr.size() && AsFloat(arr[i], kNumberLimit, out);
    }
    static constexpr FloatRange kAnyNumber{float(-kNumberLimit), float(kNumberLimit)};
    void Bad(const char* name, const std::string& expected, const json& got);

    Builder& b_;
    std::string context_;
    DocScope* scope_;
    std::vector<const json*> stack_;
    std::vector<std::pair<const json*, std::string>> listStack_;
    std::string currentName_;
    std::set<std::string> used_;
};

// Builds one top-level document and the templates it places. They share the reference queue, the
// recursion state and the error list, so references are resolved in one pass when everything
// exists.
class Builder {
public:
    Builder(Scene& scene, bool collect) : scene_(scene), collect_(collect) {}

    // Throws or records, depending on `collect_`. Since it may return, callers must skip the bad
    // part or give up on the object themselves; that is how Check can report several problems in
    // one run.
    void Fail(const std::string& text) {
        const std::string message = Log::OneLine(text);  // keys and names come from the file
        if (!collect_) throw TemplateError(message);
        errors_.push_back(message);
    }
    const std::vector<std::string>& Errors() const { return errors_; }
    std::vector<GameObject*>& Created() { return created_; }

    // Builds a template copy; the root's pose is left as authored.
    GameObject* BuildTemplate(const std::string& name, Transform* parent, const std::string& from) {
        if (!Paths::TemplateExists(name)) {
            Fail(from + ": template '" + name + "' not found (" + Paths::TemplateFile(name).string() + ")");
            return nullptr;
        }
        // `stack_` holds the templates being built right now. If a places b and b places a, it is
        // [a, b] when a comes up again, which is refused here. Two copies side by side are fine,
        // because each name is popped after its build.
        if (std::count(stack_.begin(), stack_.end(), name)) {
            Fail(from + ": template '" + name + "' contains itself");
            return nullptr;
        }
        stack_.push_back(name);
        auto doc = ReadDocument(Paths::TemplateFile(name));
        // Each copy has its own scope, so paths in its fields resolve within that copy. The
        // unique_ptr keeps the scope's address stable for queued references while `scopes_` grows.
        scopes_.push_back(std::make_unique<DocScope>());
        DocScope* scope = scopes_.back().get();
        scope->file = Paths::TemplateFile(name).string();
        GameObject* root = BuildObject(*doc, parent, *scope, "");
        // If the document's root is itself a template copy, the inner call has already set a name
        // here; the outer template's name replaces it.
        if (root) root->templateName = name;
        scope->root = root;
        stack_.pop_back();
        return root;
    }

    void BuildScene(const json& doc, const std::string& file) {
        scopes_.push_back(std::make_unique<DocScope>());
        DocScope* scope = scopes_.back().get();
        scope->file = file;
        for (auto& [k, v] : doc.items())
            if (k != "name" && k != "objects" && k != "comment") Fail(file + ": unknown key '" + k + "'");
        auto it = doc.find("objects");
        // A scene without "objects" is accepted and gets nothing built.
        if (it == doc.end()) return;
        if (!it->is_array()) {
            Fail(file + ": 'objects' must be an array");
            return;
        }
        for (auto& o : *it)
            if (GameObject* go = BuildObject(o, nullptr, *scope, "")) scope->topLevel.push_back(go);
    }

    // Works through references in the order they were read. An override on a placed copy is read
    // after the template's own entry, so when both fill the same slot the override is stored last
    // and wins.
    void ResolveReferences() {
        for (auto& r : refs_) {
            GameObject* target = Lookup(*r.scope, r.path);
            if (!target) {
                Fail(r.context + ": no object at path '" + r.path + "'");
                continue;
            }
            // The object itself is offered first, then its components in order; the first one
            // `assign` accepts is taken.
            if (r.assign(r.slot, target)) continue;
            bool taken = false;
            for (auto& c : target->Components())
                if (r.assign(r.slot, c.get())) {
                    taken = true;
                    break;
                }
            if (!taken) Fail(r.context + ": object '" + r.path + "' has no component of the field's type");
        }
        refs_.clear();
    }

    // The rules between fields of every component built, once its references are resolved.
    void CheckAuthored() {
        std::vector<std::string> problems;
        for (auto& [go, where] : built_)
            for (auto& c : go->Components()) {
                problems.clear();
                c->CheckAuthored(problems);
                for (auto& p : problems) Fail(where + ": " + c->TypeName() + "." + p);
            }
        built_.clear();
    }

    void AddRef(PendingRef r) { refs_.push_back(std::move(r)); }

private:
    // Finds an object by its path within one document. In a template the search starts at the
    // root, and an empty path or "." is the root itself. In a scene the first segment names a
    // top-level object: "a/b/c" looks for "b/c" under "a".
    static GameObject* Lookup(const DocScope& scope, const std::string& path) {
        if (scope.root) {
            if (path.empty() || path == ".") return scope.root;
            Transform* t = scope.root->transform.Find(path);
            return t ? t->Owner() : nullptr;
        }
        size_t slash = path.find('/');
        std::string head = path.substr(0, slash);
        // Top-level names may repeat, so for "a/b" an "a" without a "b" is passed over in favour
        // of a later "a".
        for (GameObject* top : scope.topLevel) {
            if (top->name != head) continue;
            if (slash == std::string::npos) return top;
            Transform* t = top->transform.Find(path.substr(slash + 1));
            if (t) return t->Owner();
        }
        return nullptr;
    }

    // Builds one entry and everything below it, across nested templates too. A null result has
    // already gone through Fail. A bad tag, layer, pose or component is reported but does not stop
    // the object from being built in collect mode.
    GameObject* BuildObject(const json& j, Transform* parent, DocScope& scope, const std::string& parentPath) {
        const std::string& file = scope.file;
        if (!j.is_object()) {
            Fail(file + ": " + (parentPath.empty() ? "object" : parentPath) + ": expected an object");
            return nullptr;
        }
        // Depth is counted across documents: a placed template uses two levels, one for the entry
        // that places it and one for its own root. Level 64 is still built and level 65 is
        // refused.
        if (depth_ >= kMaxObjectDepth) {
            Fail(file + ": " + (parentPath.empty() ? "object" : parentPath) + ": objects nested more than " +
                 std::to_string(kMaxObjectDepth) + " deep");
            return nullptr;
        }
        // Takes the level back on every way out, early returns and exceptions included.
        struct DepthGuard {
            int& depth;
            explicit DepthGuard(int& d) : depth(d) { ++depth; }
            ~DepthGuard() { --depth; }
        } guard(depth_);
        std::string name;
        if (auto it = j.find("name"); it != j.end()) {
            if (it->is_string()) name = it->get<std::string>();
            else Fail(file + ": " + (parentPath.empty() ? "object" : parentPath) + ": name must be a string");
        }
        GameObject* go = nullptr;
        std::string path;
        if (auto t = j.find("template"); t != j.end()) {
            if (!t->is_string()) {
                Fail(file + ": 'template' must be a string");
                return nullptr;
            }
            path = parentPath.empty() ? (name.empty() ? t->get<std::string>() : name) : parentPath + "/" + name;
            go = BuildTemplate(t->get<std::string>(), parent, file + ": " + path);
            if (!go) return nullptr;
            if (!name.empty()) go->name = name;
        } else {
            if (name.empty()) name = "Object";
            path = parentPath.empty() ? name : parentPath + "/" + name;
            go = scene_.CreateGameObject(name, parent);
            // Recorded at once, so that a failure further on can still find and remove it. The
            // objects of a placed template are recorded by the nested call.
            created_.push_back(go);
        }
        const std::string where = file + ": " + path;
        built_.push_back({go, where});
        static const std::set<std::string> known = {"name",     "tag",      "layer",  "active",
                                                    "position", "rotation", "scale",  "components",
                                                    "children", "template", "comment"};
        for (auto& [k, v] : j.items())
            if (!known.count(k)) Fail(where + ": unknown key '" + k + "'");

        // On a placed copy the template's own values are already set at this point, so an absent
        // key keeps them and a present one overrides them.
        if (auto it = j.find("tag"); it != j.end()) {
            if (it->is_string()) go->tag = it->get<std::string>();
            else Fail(where + ": tag must be a string");
        }
        if (auto it = j.find("layer"); it != j.end()) {
            if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() < 32) go->layer = it->get<int>();
            else Fail(where + ": layer must be an integer from 0 to 31");
        }
        ReadVec(j, "position", where, kPositionLimit, [&](Vec3 v) { go->transform.localPosition = v; });
        ReadVec(j, "scale", where, kScaleLimit, [&](Vec3 v) {
            // A two-element scale arrives with z as 0, which becomes 1: [2, 3] gives {2, 3, 1}.
            go->transform.localScale = {v.x, v.y, v.z == 0 ? 1.f : v.z};
        });
        if (auto it = j.find("rotation"); it != j.end()) {
            float degrees;
            if (AsFloat(*it, kRotationLimit, degrees)) go->transform.localRotation = degrees;
            else
                Fail(where + ": rotation must be a number of degrees from -" + NumberText(kRotationLimit) + " to " +
                     NumberText(kRotationLimit));
        }
        bool isCopy = j.contains("template");
        if (auto it = j.find("components"); it != j.end()) {
            if (!it->is_array()) Fail(where + ": 'components' must be an array");
            else
                for (auto& c : *it) BuildComponent(c, go, scope, where, isCopy);
        }
        // Children listed on a placed copy are added beside those from the template; they are not
        // matched against them by name.
        if (auto it = j.find("children"); it != j.end()) {
            if (!it->is_array()) Fail(where + ": 'children' must be an array");
            else
                for (auto& c : *it) BuildObject(c, &go->transform, scope, path);
        }
        if (auto it = j.find("active"); it != j.end()) {
            if (it->is_boolean()) go->SetActive(it->get<bool>());
            else Fail(where + ": active must be true or false");
        }
        return go;
    }

    // An absent key changes nothing, and `set` runs only once every number has passed, so a vector
    // is not applied in part. [1, 2] reaches it as {1, 2, 0}.
    template <class F>
    void ReadVec(const json& j, const char* key, const std::string& where, double limit, F&& set) {
        auto it = j.find(key);
        if (it == j.end()) return;
        const json& a = *it;
        float v[3] = {0, 0, 0};
        bool ok = a.is_array() && (a.size() == 2 || a.size() == 3);
        for (size_t i = 0; ok && i < a.size(); ++i) ok = AsFloat(a[i], limit, v[i]);
        if (!ok) {
            Fail(where + ": " + key + " must be [x, y] or [x, y, z] of numbers from -" + NumberText(limit) + " to " +
                 NumberText(limit));
            return;
        }
        set(Vec3{v[0], v[1], v[2]});
    }

    // On a placed copy an entry changes the first component of its type, and adds one only if
    // there is none. On a plain object each entry makes a new component, so a type may appear
    // twice.
    void BuildComponent(const json& c, GameObject* go, DocScope& scope, const std::string& where, bool onCopy) {
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            Fail(where + ": each component needs a \"type\" string");
            return;
        }
        const std::string type = c["type"].get<std::string>();
        Component* target = nullptr;
        if (onCopy)
            for (auto& existing : go->Components())
                if (existing->TypeName() == type) {
                    target = existing.get();
                    break;
                }
        if (!target) {
            auto made = ComponentRegistry::Create(type);
            if (!made) {
                Fail(where + ": unknown component type '" + type + "'");
                return;
            }
            target = go->AddComponent(std::move(made));
        }
        JsonFieldReader reader(*this, c, where + ": " + type, &scope);
        target->VisitFields(reader);
        // Must follow VisitFields: a key counts as used only once the component has asked for it.
        for (auto& k : reader.UnusedKeys()) Fail(where + ": " + type + "." + k + ": no such field");
        // A component may be authored switched off, for something else to switch on later
        // (unless "enabled" is a field of its own, as on renderers).
        if (auto it = c.find("enabled"); it != c.end() && !reader.Used("enabled")) {
            if (!it->is_boolean()) Fail(where + ": " + type + ".enabled: expected true or false");
            else target->SetEnabled(it->get<bool>());
        }
    }

    Scene& scene_;
    bool collect_;
    std::vector<std::string> errors_;
    std::vector<std::string> stack_;
    std::vector<std::unique_ptr<DocScope>> scopes_;
    std::vector<PendingRef> refs_;
    std::vector<GameObject*> created_;
    std::vector<std::pair<GameObject*, std::string>> built_;  // every object built, with its file and path
    int depth_ = 0;
};

// Defined down here because it needs the full Builder. Numbers are quoted by value and the rest by
// kind, as in "expected a string, got 5".
void JsonFieldReader::Bad(const char* name, const std::string& expected, const json& got) {
    std::string field = *name ? name : currentName_;
    b_.Fail(context_ + "." + field + ": expected " + expected + ", got " +
            (got.is_number() ? NumberText(got.get<double>()) : std::string(KindOf(got))));
}

// Checks that the template exists and stores its name without building it, so a template may name
// itself here without being refused as nested in itself.
void JsonFieldReader::Field(const char* name, TemplateRef& v) {
    if (const json* j = Node(name)) {
        if (j->is_null()) {
            v = {};
            return;
        }
        if (!j->is_string()) return Bad(name, "a template name", *j);
        std::string s = j->get<std::string>();
        std::string field = *name ? name : currentName_;
        if (!s.empty() && !Paths::TemplateExists(s)) {
            b_.Fail(context_ + "." + field + ": template '" + s + "' not found");
            return;
        }
        v.name = s;
    }
}

// Only queues the path, since the target may come later in the document and not exist yet.
void JsonFieldReader::Reference(const char* name, const char*, bool (*assign)(void*, Object*), void* slot) {
    if (const json* j = Node(name)) {
        if (j->is_null()) return;
        if (!j->is_string()) return Bad(name, "an object path", *j);
        std::string field = *name ? name : currentName_;
        b_.AddRef({scope_, j->get<std::string>(), context_ + "." + field, assign, slot});
    }
}

void Place(GameObject* root, Vec2 position, float rotation) {
    root->transform.SetPosition(position);
    root->transform.SetRotation(rotation);
}

}  // namespace

GameObject* Templates::InstantiateOrThrow(Scene& scene, const std::string& name, Vec2 position, float rotation,
                                          Transform* parent) {
    Builder b(scene, false);
    scene.BeginBatch();
    try {
        GameObject* root = b.BuildTemplate(name, parent, "instantiate");
        b.ResolveReferences();
        b.CheckAuthored();
        // Done before the batch ends, so that Awake sees the final pose. `root` is not null here:
        // with collecting off, each failure has thrown.
        Place(root, position, rotation);
        scene.EndBatch();
        return root;
    } catch (...) {
        // Remove the half-built copy: every created object whose parent was not created here.
        std::set<const GameObject*> made(b.Created().begin(), b.Created().end());
        // Only the topmost created objects are gathered, as destroying them takes their children
        // along. If A and its child B were made, only A is listed, even when A hangs under a
        // parent the caller passed in.
        std::vector<GameObject*> roots;
        for (GameObject* go : b.Created()) {
            Transform* p = go->transform.Parent();
            if (!p || !made.count(p->Owner())) roots.push_back(go);
        }
        // Done before EndBatch, so that the batch does not wake half-built objects.
        for (GameObject* r : roots) scene.DestroyImmediate(r);
        scene.EndBatch();
        throw;
    }
}

// The variant that logs a failure instead of throwing it; the result is then null, so callers must
// test it.
GameObject* Templates::Instantiate(const std::string& name, Vec2 position, float rotation, Transform* parent) {
    try {
        return InstantiateOrThrow(Runtime::Instance().CurrentScene(), name, position, rotation, parent);
    } catch (const TemplateError& e) {
        Log::Error(e.what());
        return nullptr;
    } catch (const std::exception& e) {
        // Other exceptions need not say which template was involved, so its name is added.
        Log::Error("template '" + name + "': " + e.what());
        return nullptr;
    }
}

void Templates::LoadSceneFileOrThrow(Scene& scene, const std::filesystem::path& file) {
    // Read before the batch opens, so a missing or malformed file throws with the scene untouched.
    auto doc = ReadDocument(file);
    Builder b(scene, false);
    scene.BeginBatch();
    try {
        b.BuildScene(*doc, file.string());
        b.ResolveReferences();
        b.CheckAuthored();
    } catch (...) {
        // Keeps the batch count balanced. Unlike InstantiateOrThrow, this removes nothing: objects
        // built before the error stay in the scene.
        scene.EndBatch();
        throw;
    }
    scene.EndBatch();
}

bool Templates::LoadSceneFile(Scene& scene, const std::filesystem::path& file) {
    try {
        LoadSceneFileOrThrow(scene, file);
        return true;
    } catch (const std::exception& e) {
        Log::Error(e.what());
        return false;
    }
}

bool Templates::LoadScene(Scene& scene, int buildIndex) { return LoadSceneFile(scene, Paths::SceneFile(buildIndex)); }

// Builds the file into a throwaway scene and returns the problems found, or an empty list.
// `inspect`, when given, runs even if the build stopped early, so it must cope with a partly built
// scene.
std::vector<std::string> Templates::Check(const std::filesystem::path& file, bool isScene,
                                          const std::function<void(Scene&)>& inspect) {
    Scene scratch("check", -1);
    Builder b(scratch, true);
    scratch.BeginBatch();  // nothing wakes: only the data is checked
    try {
        if (isScene) {
            b.BuildScene(*ReadDocument(file), file.string());
        } else {
            auto rel = std::filesystem::relative(file, Paths::AssetDir() / "templates");
            std::string name = rel.replace_extension().generic_string();
            b.BuildTemplate(name, nullptr, file.string());
        }
        b.ResolveReferences();
        b.CheckAuthored();
    } catch (const std::exception& e) {
        // Some problems throw even when collecting, such as a nested template that is not valid
        // JSON. They end the walk, skip the remaining steps and become the last message.
        b.Fail(e.what());
    }
    if (inspect) inspect(scratch);
    return b.Errors();  // the scratch scene is dropped without waking anything
}

void Templates::ClearCache() { Cache().clear(); }

}  // namespace Engine
