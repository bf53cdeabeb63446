#pragma once
// Authored fields of components. Each component lists its fields once, in VisitFields:
//
//   void VisitFields(FieldVisitor& v) override {
//       Base::VisitFields(v);
//       v("InitHealth", InitHealth);
//       v("Head", Head);              // Ref<BodyPart>: a reference inside the template
//       v("Weapons", Weapons);        // std::vector<TemplateRef>
//   }
//
// The same list serves loading from JSON, checking authored data and listing fields.
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Curve.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class Component;

// A reference to another template by name ("weapons/bokken"), copied in at run time.
struct TemplateRef {
    std::string name;
    bool Empty() const { return name.empty(); }
    bool operator==(const TemplateRef&) const = default;
};

// The span an authored number may take; a value outside it is refused when loading, so a
// number the physics cannot hold never reaches it. `aboveMin`: min itself is refused too.
struct FloatRange {
    float min;
    float max;
    bool aboveMin = false;
};

// Optional string names for an enum's values in authored data: specialise with
//   template <> struct EnumNames<Mode> { static constexpr const char* names[] = {"None", "Sword"}; };
template <class E>
struct EnumNames;

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void Field(const char* name, float& v) = 0;
    virtual void Field(const char* name, int& v) = 0;
    virtual void Field(const char* name, bool& v) = 0;
    virtual void Field(const char* name, std::string& v) = 0;
    virtual void Field(const char* name, Vec2& v) = 0;
    virtual void Field(const char* name, Vec3& v) = 0;
    virtual void Field(const char* name, Color& v) = 0;
    virtual void Field(const char* name, Curve& v) = 0;
    virtual void Field(const char* name, TemplateRef& v) = 0;
    // A reference to an object of the same document; `assign` is offered the target object and
    // then each of its components, and returns true when it took one.
    virtual void Reference(const char* name, const char* typeName, bool (*assign)(void* slot, Object* o),
                           void* slot) = 0;
    // A number (or each coordinate of a pair) that must lie in `range`. Visitors that only list
    // or copy fields treat it as a plain field.
    virtual void Field(const char* name, float& v, const FloatRange& range) { Field(name, v); }
    virtual void Field(const char* name, Vec2& v, const FloatRange& range) { Field(name, v); }
    // Enum values as integers (or names, when EnumNames is specialised).
    virtual void Enum(const char* name, int& v, const char* const* names, int count) = 0;
    // Lists: the visitor sets `count` (when loading) and then visits each element with name "".
    virtual bool BeginList(const char* name, size_t& count) = 0;
    virtual void ListElement(size_t index) = 0;
    virtual void EndList() = 0;

    void operator()(const char* n, float& v) { Field(n, v); }
    void operator()(const char* n, int& v) { Field(n, v); }
    void operator()(const char* n, bool& v) { Field(n, v); }
    void operator()(const char* n, std::string& v) { Field(n, v); }
    void operator()(const char* n, Vec2& v) { Field(n, v); }
    void operator()(const char* n, Vec3& v) { Field(n, v); }
    void operator()(const char* n, Color& v) { Field(n, v); }
    void operator()(const char* n, Curve& v) { Field(n, v); }
    void operator()(const char* n, TemplateRef& v) { Field(n, v); }
    void operator()(const char* n, float& v, const FloatRange& r) { Field(n, v, r); }
    void operator()(const char* n, Vec2& v, const FloatRange& r) { Field(n, v, r); }

    template <class T>
    void operator()(const char* n, Ref<T>& r) {
        Reference(n, typeid(T).name(), &AssignRef<T>, &r);
    }

    template <class E, std::enable_if_t<std::is_enum_v<E>, int> = 0>
    void operator()(const char* n, E& e) {
        int v = static_cast<int>(e);
        if constexpr (requires { EnumNames<E>::names; }) {
            Enum(n, v, EnumNames<E>::names, static_cast<int>(std::size(EnumNames<E>::names)));
        } else {
            Enum(n, v, nullptr, 0);
        }
        e = static_cast<E>(v);
    }

    template <class T>
    void operator()(const char* n, std::vector<T>& list) {
        size_t count = list.size();
        if (!BeginList(n, count)) return;
        list.resize(count);
        for (size_t i = 0; i < count; ++i) {
            ListElement(i);
            (*this)("", list[i]);
        }
        EndList();
    }
    // A list whose numbers must each lie in `range` (polygon points).
    template <class T>
    void operator()(const char* n, std::vector<T>& list, const FloatRange& range) {
        size_t count = list.size();
        if (!BeginList(n, count)) return;
        list.resize(count);
        for (size_t i = 0; i < count; ++i) {
            ListElement(i);
            (*this)("", list[i], range);
        }
        EndList();
    }

private:
    template <class T>
    static bool AssignRef(void* slot, Object* o) {
        if (auto* t = dynamic_cast<T*>(o)) {
            *static_cast<Ref<T>*>(slot) = t;
            return true;
        }
        return false;
    }
};

}  // namespace Engine
