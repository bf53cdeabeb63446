#pragma once
// Base of everything that lives in a scene. A Ref<T> is a weak handle: once the object has been
// destroyed it compares as absent, so code can hold on to other objects without dangling.
#include <memory>
#include <string>

namespace Engine {

class Object {
public:
    Object() : token_(std::make_shared<Token>()) {}
    virtual ~Object() { token_->alive = false; }
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // True from a Destroy request until the object is gone.
    bool IsPendingDestroy() const { return pendingDestroy_; }
    bool IsAlive() const { return token_->alive; }

    struct Token {
        bool alive = true;
    };
    const std::shared_ptr<Token>& LiveToken() const { return token_; }

protected:
    friend class Scene;
    friend class GameObject;
    void MarkDestroyed() { token_->alive = false; }
    bool pendingDestroy_ = false;

private:
    std::shared_ptr<Token> token_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) {
            const std::shared_ptr<Object::Token>& token = static_cast<const Object*>(p)->LiveToken();
            token_ = token;
            tokenRaw_ = token.get();
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) : Ref(o.Get()) {}

    // Asked constantly: reads the handle's count and the flag, without taking a share of the
    // token (the scene runs on one thread, so a token not yet expired cannot go meanwhile).
    T* Get() const { return (tokenRaw_ && !token_.expired() && tokenRaw_->alive) ? ptr_ : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() {
        ptr_ = nullptr;
        token_.reset();
        tokenRaw_ = nullptr;
    }
    // The raw pointer last assigned, alive or not (for identity bookkeeping only).
    T* Raw() const { return ptr_; }

private:
    T* ptr_ = nullptr;
    std::weak_ptr<Object::Token> token_;
    const Object::Token* tokenRaw_ = nullptr;  // valid while token_ has not expired
};

}  // namespace Engine
