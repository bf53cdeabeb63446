#pragma once
// Owns and drives every tween. It runs as a frame system (after the components' Update), moving
// scaled tweens by the frame's game time and unscaled ones by real time. Nodes are pooled: once
// the pool has grown to the number of tweens alive at once, running them allocates nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/flow/Subscription.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenNode.h"

namespace Engine {

class TweenManager {
public:
    static TweenManager& Instance();

    // One frame: scaled tweens advance by dt, unscaled ones by unscaledDt.
    void Update(float dt, float unscaledDt);

    // Ends every tween whose target is `target`; returns how many.
    int Kill(const void* target, bool complete = false);
    int KillAll(bool complete = false);
    // Ends the tweens made in another scene than the current one, without callbacks (scene loads).
    int KillOtherScenes();
    int ActiveCount() const;
    // Nodes ever allocated (tests of pooling).
    size_t PoolSize() const { return pool_.size(); }
    // Restarts the generator behind shakes (its sequence is separate from the game's Random).
    void SeedShakes(uint64_t seed) { shakeState_ = seed; }

    // Building blocks for Tweens:: and the handles.
    TweenNode* Create(TweenNode::Kind kind, float duration);
    Tween HandleOf(TweenNode* node) const { return Tween(node, node->serial); }
    Sequence SequenceOf(TweenNode* node) const { return Sequence(node, node->serial); }
    uint64_t NextShakeSeed();
    void KillNode(TweenNode* node, bool complete);
    void CompleteNode(TweenNode* node, bool withCallbacks);

private:
    TweenManager() = default;
    void Hook();
    void Advance(TweenNode* node, float dt);
    // Puts `node` at `total` seconds of its own timeline (after its delay). True once it has
    // reached its end; *justDone tells whether this call got it there.
    bool Goto(TweenNode* node, float total, bool callbacks, bool* justDone = nullptr);
    void Start(TweenNode* node);
    void RenderAt(TweenNode* node, int loop, float local, bool callbacks);
    void MoveSequence(TweenNode* seq, float position, bool callbacks);
    void Rewind(TweenNode* seq);
    void EndNode(TweenNode* node, bool quiet);
    void Finish(TweenNode* node);
    void Free(TweenNode* node);
    void Compact();
    bool Stopped() const { return driving_ && driving_->killed; }

    struct Scope;  // marks a public entry point; compaction waits for the outermost one

    std::vector<std::unique_ptr<TweenNode>> pool_;
    std::vector<TweenNode*> free_;
    std::vector<TweenNode*> roots_;
    uint64_t nextSerial_ = 1;
    uint64_t shakeState_ = 0x5EED0F5BA4EULL;
    int depth_ = 0;
    TweenNode* driving_ = nullptr;  // the root being moved (callbacks may kill it)
    bool hooked_ = false;
    Subscription sceneLoaded_;
};

}  // namespace Engine
