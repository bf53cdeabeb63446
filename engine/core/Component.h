#pragma once
// Behaviour attached to a scene object. Hooks run as in a classic component engine: Awake when
// the object first becomes active, OnEnable/OnDisable with the active and enabled state, Start
// before the first Update or FixedUpdate, FixedUpdate per physics step, Update and LateUpdate per
// frame, OnDestroy when the object or the component is destroyed (at the end of the step/frame).
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Engine {

struct Collision2D;
class Collider2D;
class Joint2D;
class FieldVisitor;
class Routine;
class RoutineHandle;

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform& transform() const { return gameObject_->transform; }
    Scene* GetScene() const { return gameObject_->GetScene(); }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, on an object active in the hierarchy.
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const {
        return gameObject_->GetComponent<T>();
    }
    template <class T>
    T* GetComponentInParent() const {
        return gameObject_->GetComponentInParent<T>();
    }
    template <class T>
    T* GetComponentInChildren() const {
        return gameObject_->GetComponentInChildren<T>();
    }

    // Routines belong to this component: they stop when it is destroyed or its object is
    // deactivated, or on StopRoutine / StopAllRoutines.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle& handle);
    void StopAllRoutines();

    // Authored fields, visited for loading from templates and for checking. Derived classes
    // call the base first, then visit their own fields in declaration order.
    virtual void VisitFields(FieldVisitor& v) {}
    // Rules between authored fields that no single field's range can say (a joint's lower
    // limit above its upper one). Called after a document is loaded and its references are
    // resolved; each problem is "Field: what is wrong".
    virtual void CheckAuthored(std::vector<std::string>& problems) const {}
    // Name under which the component is registered (set by the registry on creation).
    const std::string& TypeName() const { return typeName_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The per-step, per-frame and contact hooks below do nothing by default. The default bodies
    // note on their first call that this component's class leaves the hook alone, so the scene
    // and the physics world stop calling it (and stop recording contacts nobody hears). An
    // override that calls Component's own default therefore gives that hook up.
    virtual void FixedUpdate();
    virtual void Update();
    virtual void LateUpdate();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnCollisionEnter(const Collision2D& c);
    virtual void OnCollisionStay(const Collision2D& c);
    virtual void OnCollisionExit(const Collision2D& c);
    virtual void OnTriggerEnter(Collider2D* other);
    virtual void OnTriggerStay(Collider2D* other);
    virtual void OnTriggerExit(Collider2D* other);
    virtual void OnJointBreak(Joint2D* joint);
    // The object's transform was re-parented; colliders re-attach to bodies through this.
    virtual void OnTransformParentChanged() {}

    // Hooks a component may listen to, as bits. A bit is dropped from Listening() once the
    // hook's default body ran, i.e. the class does not override it.
    enum Hook : uint16_t {
        HookFixedUpdate = 1 << 0,
        HookUpdate = 1 << 1,
        HookLateUpdate = 1 << 2,
        HookCollisionEnter = 1 << 3,
        HookCollisionStay = 1 << 4,
        HookCollisionExit = 1 << 5,
        HookTriggerEnter = 1 << 6,
        HookTriggerStay = 1 << 7,
        HookTriggerExit = 1 << 8,
        HookJointBreak = 1 << 9,
        AllHooks = (1 << 10) - 1,
    };
    uint16_t Listening() const { return listening_; }
    bool Listens(Hook h) const { return (listening_ & h) != 0; }

    // A per-step or per-frame hook (FixedUpdate, Update, LateUpdate) the class overrides but that
    // has nothing to do for now: the scene's passes leave the component out until Resume, which
    // is the same as calling it and returning at once, without the call. Idle pooled effects and
    // undamaged segments rest.
    void Rest(Hook h);
    void Resume(Hook h);
    bool Resting(Hook h) const { return (resting_ & h) != 0; }

private:
    void GiveUp(Hook h);

    friend class GameObject;
    friend class Scene;
    friend class ComponentRegistry;
    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
    uint16_t listening_ = AllHooks;
    uint16_t resting_ = 0;
    uint64_t sceneOrder_ = 0;  // when it joined its scene's lists: the order hooks run in
    std::string typeName_;
};

}  // namespace Engine
