#pragma once
// A handle to something that can be cancelled: a stream subscription, a delay, an interval.
// Handles are cheap copies of one shared state; disposing any copy cancels it. Dropping a
// handle does not cancel (as with reactive disposables); owners keep long-lived ones in a bag.
// A handle that is returned must be kept or disposed: one dropped on the spot could never be
// cancelled, and its callback would outlive whatever it captured.
#include <functional>
#include <memory>
#include <vector>

namespace Engine {

class [[nodiscard]] Subscription {
public:
    Subscription() = default;  // the empty handle: disposing it does nothing
    explicit Subscription(std::function<void()> onDispose)
        : state_(std::make_shared<State>(State{std::move(onDispose), false})) {}

    void Dispose() {
        if (!state_ || state_->disposed) return;
        state_->disposed = true;
        auto f = std::move(state_->onDispose);
        state_->onDispose = nullptr;
        if (f) f();
    }
    bool IsDisposed() const { return !state_ || state_->disposed; }
    bool IsEmpty() const { return !state_; }
    static Subscription Empty() { return {}; }

private:
    struct State {
        std::function<void()> onDispose;
        bool disposed;
    };
    std::shared_ptr<State> state_;
};

// Lets a handle go on purpose, never to be cancelled: only for callbacks that guard their own
// lifetime (an alive token) or whose stream dies with everything they capture.
inline void Detach(Subscription) {}

// Subscriptions and delay handles owned by one component and disposed together.
class SubscriptionBag {
public:
    SubscriptionBag() = default;
    SubscriptionBag(const SubscriptionBag&) = delete;
    SubscriptionBag& operator=(const SubscriptionBag&) = delete;
    ~SubscriptionBag() { Dispose(); }

    void Add(Subscription s) {
        if (disposed_) {
            s.Dispose();
            return;
        }
        items_.push_back(std::move(s));
    }
    SubscriptionBag& operator+=(Subscription s) {
        Add(std::move(s));
        return *this;
    }
    // Disposes everything held; the bag stays usable.
    void Clear() {
        auto items = std::move(items_);
        items_.clear();
        for (auto& s : items) s.Dispose();
    }
    // Disposes everything held; later additions are disposed at once.
    void Dispose() {
        disposed_ = true;
        Clear();
    }
    bool IsDisposed() const { return disposed_; }
    size_t Count() const { return items_.size(); }

private:
    std::vector<Subscription> items_;
    bool disposed_ = false;
};

}  // namespace Engine
