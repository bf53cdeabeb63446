#pragma once
// A multicast publisher of values of one type. Publishing calls every live subscriber in
// subscription order, synchronously. Subscribers added during a publish hear only later ones;
// a subscriber disposed during a publish is not called afterwards. After Complete or Dispose
// the stream publishes nothing and new subscriptions are empty handles.
#include <functional>
#include <memory>
#include <vector>

#include "engine/flow/Subscription.h"

namespace Engine {

struct Empty {};

template <class T>
class EventStream {
public:
    using Handler = std::function<void(const T&)>;

    EventStream() = default;
    EventStream(const EventStream&) = delete;
    EventStream& operator=(const EventStream&) = delete;
    ~EventStream() { Dispose(); }

    [[nodiscard]] Subscription Subscribe(Handler onNext, std::function<void()> onCompleted = nullptr) {
        if (closed_) return Subscription::Empty();
        auto node = std::make_shared<Node>(Node{std::move(onNext), std::move(onCompleted), true});
        nodes_.push_back(node);
        std::weak_ptr<Node> weak = node;
        return Subscription([weak] {
            if (auto n = weak.lock()) {
                n->active = false;
                n->onNext = nullptr;
                n->onCompleted = nullptr;
            }
        });
    }
    [[nodiscard]] Subscription Subscribe(std::function<void()> onNext) {
        return Subscribe([f = std::move(onNext)](const T&) { f(); });
    }
    // Hears only the first value published after subscribing.
    [[nodiscard]] Subscription SubscribeFirst(Handler onNext) {
        auto holder = std::make_shared<Subscription>();
        *holder = Subscribe([holder, f = std::move(onNext)](const T& v) {
            auto keep = *holder;
            keep.Dispose();
            f(v);
        });
        return *holder;
    }

    void Publish(const T& value) {
        if (closed_) return;
        ++depth_;
        const size_t n = nodes_.size();
        for (size_t i = 0; i < n && !closed_; ++i) {
            std::shared_ptr<Node> node = nodes_[i];
            if (node->active && node->onNext) {
                Handler h = node->onNext;  // a handler may dispose itself while running
                h(value);
            }
        }
        --depth_;
        if (depth_ == 0) Compact();
    }
    void Publish() requires std::is_same_v<T, Empty> { Publish(Empty{}); }

    void Complete() {
        if (closed_) return;
        closed_ = true;
        auto nodes = std::move(nodes_);
        nodes_.clear();
        for (auto& n : nodes)
            if (n->active && n->onCompleted) {
                auto f = n->onCompleted;
                f();
            }
        for (auto& n : nodes) n->active = false;
    }
    void Dispose() {
        closed_ = true;
        for (auto& n : nodes_) {
            n->active = false;
            n->onNext = nullptr;
            n->onCompleted = nullptr;
        }
        nodes_.clear();
    }
    bool IsClosed() const { return closed_; }
    size_t SubscriberCount() const {
        size_t c = 0;
        for (auto& n : nodes_) c += n->active ? 1 : 0;
        return c;
    }

private:
    struct Node {
        Handler onNext;
        std::function<void()> onCompleted;
        bool active;
    };
    void Compact() {
        std::erase_if(nodes_, [](const std::shared_ptr<Node>& n) { return !n->active; });
    }
    std::vector<std::shared_ptr<Node>> nodes_;
    int depth_ = 0;
    bool closed_ = false;
};

}  // namespace Engine
