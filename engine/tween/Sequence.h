#pragma once
// A timeline of tweens and callbacks played as one tween: it has its own delay, loops, ease and
// callbacks, and is killed or completed as a whole. Tweens added to it stop running on their
// own; configure them (ease, loops, delay) before adding them.
//
//   Sequence s = Tweens::NewSequence();
//   s.Append(Tweens::AnchorPosY(rect, -17, 0.3f))
//    .AppendInterval(3)
//    .Append(Tweens::AnchorPosY(rect, -350, 0.3f))
//    .Join(Tweens::Fade(image, 0, 0.3f));
#include <functional>

#include "engine/tween/Tween.h"

namespace Engine {

class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the sequence so far.
    Sequence& Append(Tween tween);
    // At the start of the piece added last (by Append, Insert, Join, AppendInterval or a callback).
    Sequence& Join(Tween tween);
    // At `seconds` from the start; the sequence grows when the tween ends past its end.
    Sequence& Insert(float seconds, Tween tween);
    // At the start, pushing everything else later.
    Sequence& Prepend(Tween tween);
    Sequence& AppendInterval(float seconds);
    // Pushes everything later by `seconds`.
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> f);
    Sequence& InsertCallback(float seconds, std::function<void()> f);

private:
    friend class TweenManager;
    Sequence(TweenNode* node, uint64_t serial) : Tween(node, serial) {}
    // Takes `tween` out of the manager's hands; null when it cannot be added.
    TweenNode* Adopt(TweenNode* seq, const Tween& tween);
};

}  // namespace Engine
