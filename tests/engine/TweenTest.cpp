/*
 * Tests the tween system: easing curves, value tweens, sequences, loops, time scaling, how tweens
 * end, and the helpers for transforms, sprites and UI. A tween starts out active as soon as it is
 * made and moves on only when TweenManager is updated, either directly through Step or as part of
 * the runtime's frames. Tweens read and write their values through lambdas, so whatever those
 * capture has to outlive the tween. All tests share the one TweenManager instance, which is why
 * the fixture empties it before and after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenHelpers.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "tests/support/TestScene.h"

using namespace Engine;

namespace {

class TweenTest : public TestSupport::FreshRuntime {
protected:
    // The base fixture goes first on the way in and last on the way out, so KillAll runs while its
    // runtime is set up.
    void SetUp() override {
        FreshRuntime::SetUp();
        Tweens::KillAll();
    }
    // The test's locals are already gone here, and leftover tweens still hold references to them.
    // They must be removed before another test updates the manager.
    void TearDown() override {
        Tweens::KillAll();
        FreshRuntime::TearDown();
    }
    // Advances every tween by `seconds` in frames of 1/60 s (scaled and unscaled alike).
    static void Step(double seconds) {
        // Rounded, not truncated, so that a product a hair below a whole number does not lose a
        // frame. Step(0.25) runs 15 frames.
        int frames = int(std::lround(seconds * 60));
        for (int i = 0; i < frames; ++i) TweenManager::Instance().Update(1.f / 60, 1.f / 60);
    }
    // A float owned by the test and a linear tween of it.
    Tween Linear(float& value, float to, float duration) {
        return Tweens::To([&value] { return value; }, [&value](float v) { value = v; }, to, duration)
            .SetEase(Ease::Linear);
    }
};

// Starts a tween from inside the component's own start-up, so a test can see what becomes of
// tweens made while a scene loads. The work is done in OnEnable; Awake is empty.
class TweenOnAwake : public Component {
public:
    // May still be null when OnEnable runs. The lambdas reach it through this, so it only has to
    // be set before the tween first reads its start value.
    float* value = nullptr;
    void Awake() override {}
    void OnEnable() override {
        Tweens::To([this] { return *value; }, [this](float v) { *value = v; }, 1.f, 1)
            .SetEase(Ease::Linear)
            .SetLink(this);
    }
};

}  // namespace

TEST_F(TweenTest, EasesStartAtZeroEndAtOneAndBendBetween) {
    struct Case {
        Ease ease;
        // The expected value at t = 0.5. In and Out forms mirror each other, so each pair adds up
        // to 1, as with InCubic 0.125 and OutCubic 0.875, and the InOut forms pass through 0.5.
        // Back and elastic leave the range 0 to 1 in between, hence the values below 0 and above
        // 1.
        float half;
    };
    const Case cases[] = {
        {Ease::Linear, 0.5f},
        {Ease::InQuad, 0.25f},
        {Ease::OutQuad, 0.75f},
        {Ease::InOutQuad, 0.5f},
        {Ease::InCubic, 0.125f},
        {Ease::OutCubic, 0.875f},
        {Ease::InOutCubic, 0.5f},
        {Ease::InQuart, 0.0625f},
        {Ease::OutQuart, 0.9375f},
        {Ease::InOutQuart, 0.5f},
        {Ease::InSine, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f},
        {Ease::InExpo, 0.03125f},
        {Ease::OutExpo, 0.96875f},
        {Ease::InOutExpo, 0.5f},
        {Ease::InBack, -0.0876975f},
        {Ease::OutBack, 1.0876975f},
        {Ease::InOutBack, 0.5f},
        {Ease::InElastic, -0.015625f},
        {Ease::OutElastic, 1.015625f},
        {Ease::InOutElastic, 0.5f},
        {Ease::InBounce, 0.234375f},
        {Ease::OutBounce, 0.765625f},
        {Ease::InOutBounce, 0.5f},
    };
    for (const auto& c : cases) {
        // Uses the ease's number as an index, so the names must be listed in the order of the
        // enum.
        SCOPED_TRACE(EnumNames<Ease>::names[static_cast<int>(c.ease)]);
        EXPECT_NEAR(EaseValue(c.ease, 0), 0, 1e-5f);
        EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.half, 1e-4f);
        EXPECT_NEAR(EaseValue(c.ease, 1), 1, 1e-5f);
        EXPECT_NEAR(EaseValue(c.ease, 2), 1, 1e-5f) << "clamped";
    }
}

TEST_F(TweenTest, ValueTweenRunsAfterItsDelayAndCompletesOnce) {
    float v = 2;
    int completes = 0, kills = 0;
    Tween t = Linear(v, 12, 1).SetDelay(0.5f);
    t.OnComplete([&] { ++completes; }).OnKill([&] { ++kills; });
    Step(0.25);
    EXPECT_FLOAT_EQ(v, 2) << "still in its delay";
    v = 0;  // the start value is read when the tween starts, after the delay
    Step(0.25);
    EXPECT_NEAR(v, 0, 1e-3f);
    Step(0.5);
    // Half way from 0 to 12. Had the start been read when the tween was made, at 2, this would be
    // 7.
    EXPECT_NEAR(v, 6, 1e-3f);
    EXPECT_TRUE(t.IsActive());
    // A full second has passed, but the delay is not counted: Elapsed is 0.5.
    EXPECT_NEAR(t.Elapsed(), 0.5f, 1e-3f);
    Step(0.5);
    EXPECT_FLOAT_EQ(v, 12);
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completes, 1);
    // OnKill also fires when a tween ends by itself, not just on a call to Kill.
    EXPECT_EQ(kills, 1);
    // Runs on past the end to show that neither the callback nor the setter fires again.
    Step(1);
    EXPECT_EQ(completes, 1);
    EXPECT_FLOAT_EQ(v, 12);
}

TEST_F(TweenTest, DefaultEaseIsOutQuad) {
    float v = 0;
    Tweens::To([&v] { return v; }, [&v](float x) { v = x; }, 1.f, 1);
    Step(0.5);
    // OutQuad at half time is 1 - 0.5 * 0.5 = 0.75, where a linear tween would give 0.5.
    EXPECT_NEAR(v, 0.75f, 1e-3f);
}

TEST_F(TweenTest, SequencePlacesPiecesByAppendJoinInsertAndIntervals) {
    float x = 0, y = 0, z = 0;
    int calls = 0, completes = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Linear(x, 10, 1))              // x: 0..1
        .Join(Linear(y, 5, 0.5f))           // y: 0..0.5, beside x
        .AppendInterval(0.5f)               // 1..1.5
        .Append(Linear(x, 20, 1))           // x again: 1.5..2.5, from where the first left it
        .Insert(0.25f, Linear(z, 1, 0.5f))  // z: 0.25..0.75
        .AppendCallback([&] { ++calls; })   // at 2.5
        .PrependInterval(1);                // everything one second later
    s.OnComplete([&] { ++completes; });
    // The appended pieces take 1 + 0.5 + 1 = 2.5 s and the prepended interval adds 1. Joined and
    // inserted pieces lie inside that span and add nothing.
    EXPECT_FLOAT_EQ(s.Duration(), 3.5f);

    Step(0.5);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    // Subtract the prepended second to get the time in the layout above: 0.5 here. So x is half
    // done, y has just finished, and z is at (0.5 - 0.25) / 0.5 = 0.5.
    Step(1);  // 1.5
    EXPECT_NEAR(x, 5, 1e-3f);
    EXPECT_NEAR(y, 5, 1e-3f);
    EXPECT_NEAR(z, 0.5f, 1e-3f);
    Step(0.75);  // 2.25: in the interval
    EXPECT_NEAR(x, 10, 1e-3f);
    EXPECT_NEAR(z, 1, 1e-3f);
    Step(0.75);  // 3
    // Half way from 10 to 20. The second x tween takes its start value when its turn comes;
    // starting from the 0 that x held when it was made would give 10.
    EXPECT_NEAR(x, 15, 1e-3f);
    EXPECT_EQ(calls, 0);
    Step(0.5);  // 3.5: the end
    EXPECT_NEAR(x, 20, 1e-3f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(completes, 1);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, TweensInASequenceDoNotRunOnTheirOwn) {
    float x = 0;
    Tween inner = Linear(x, 10, 1);
    Sequence s = Tweens::NewSequence();
    s.AppendInterval(1).Append(inner);
    Step(0.5);
    EXPECT_EQ(x, 0);
    // Appending hands inner over to the sequence, so it no longer counts as a tween of its own.
    EXPECT_EQ(Tweens::ActiveCount(), 1) << "only the sequence runs";
    inner.Kill();  // a piece is the sequence's to end
    Step(1);
    // At 1.5 s the one-second interval is over and inner has run for half of its second, so the
    // Kill above had no effect.
    EXPECT_NEAR(x, 5, 1e-3f);
}

TEST_F(TweenTest, LoopsRestartOrYoyoAtTheirBoundaries) {
    struct Sample {
        // Seconds since the tween began, not since the last sample; the loop below steps by the
        // difference. The step count is a running total too.
        double at;
        float value;
        int steps;
    };
    struct Case {
        LoopType type;
        std::vector<Sample> samples;
    };
    // Yoyo turns round at each boundary, so 2.0 s finds it back at 0. Restart jumps from 10 to 0
    // there, so its samples keep clear of the inner boundaries: 1.25 s is a quarter into the
    // second loop, hence 2.5. Both end on 10 after three loops.
    const Case cases[] = {
        {LoopType::Yoyo, {{0.5, 5, 0}, {1.0, 10, 1}, {1.5, 5, 1}, {2.0, 0, 2}, {2.5, 5, 2}, {3.0, 10, 3}}},
        {LoopType::Restart, {{0.5, 5, 0}, {1.25, 2.5f, 1}, {1.75, 7.5f, 1}, {2.5, 5, 2}, {3.0, 10, 3}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        float v = 0;
        int steps = 0, completes = 0;
        Tween t = Linear(v, 10, 1).SetLoops(3, c.type);
        t.OnStepComplete([&] { ++steps; }).OnComplete([&] { ++completes; });
        double now = 0;
        for (const auto& s : c.samples) {
            SCOPED_TRACE(s.at);
            Step(s.at - now);
            now = s.at;
            EXPECT_NEAR(v, s.value, 1e-3f);
            EXPECT_EQ(steps, s.steps);
        }
        // OnStepComplete counts each loop, the last one included, while OnComplete fires once for
        // the whole set.
        EXPECT_EQ(completes, 1);
        EXPECT_FALSE(t.IsActive());
    }
}

TEST_F(TweenTest, EndlessYoyoRunsUntilKilledAndIgnoresComplete) {
    float v = 0;
    Tween t = Linear(v, 1, 0.5f).SetLoops(-1, LoopType::Yoyo);
    // Twenty loops of 0.5 s take 10 s. The remaining 0.25 s is half of a forward loop, since an
    // even number came before, so the value is 0.5.
    Step(10.25);
    EXPECT_NEAR(v, 0.5f, 1e-3f);
    // With -1 loops there is no last loop to jump to, so Complete leaves the tween running and
    // only Kill ends it.
    t.Complete();
    EXPECT_TRUE(t.IsActive());
    t.Kill();
    EXPECT_FALSE(t.IsActive());
    Step(0.1);
    EXPECT_NEAR(v, 0.5f, 1e-3f);
}

TEST_F(TweenTest, SequenceYoyoPlaysItsPiecesBackwards) {
    float x = 0;
    int calls = 0;
    Sequence s = Tweens::NewSequence();
    s.Append(Linear(x, 10, 1)).AppendCallback([&] { ++calls; });
    s.SetLoops(2, LoopType::Yoyo);
    Step(0.5);
    EXPECT_NEAR(x, 5, 1e-3f);
    Step(1);  // 1.5: half way back
    EXPECT_NEAR(x, 5, 1e-3f);
    // The callback sits at the turning point, which play reaches once going forward and leaves
    // going back; it must fire only once by now.
    EXPECT_EQ(calls, 1);
    Step(0.5);
    EXPECT_NEAR(x, 0, 1e-3f);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, UnscaledTweensRunWhileTimeStandsStill) {
    float scaled = 0, unscaled = 0;
    Linear(scaled, 1, 1);
    Linear(unscaled, 1, 1).SetUpdate(true);
    Time::SetTimeScale(0);
    // Thirty frames are half a second of unscaled time, while a time scale of 0 gives the scaled
    // tween nothing.
    runtime().RunFrames(30);  // through the engine loop: the tween manager is a frame system
    EXPECT_EQ(scaled, 0);
    EXPECT_NEAR(unscaled, 0.5f, 1e-3f);
    Time::SetTimeScale(0.5f);
    runtime().RunFrames(30);
    // Half a second at half speed adds 0.25 to the scaled tween. The other gets the full 0.5 and
    // finishes.
    EXPECT_NEAR(scaled, 0.25f, 1e-3f);
    EXPECT_NEAR(unscaled, 1, 1e-3f);
}

TEST_F(TweenTest, KillLeavesTheValueCompleteJumpsToTheEnd) {
    float a = 0, b = 0, c = 0;
    int completes[3] = {}, kills[3] = {};
    Tween ta = Linear(a, 10, 1), tb = Linear(b, 10, 1), tc = Linear(c, 10, 1).SetLoops(2, LoopType::Yoyo);
    // Pointers to the handles let one loop attach the callbacks. Its index is captured by value,
    // since i has changed by the time they fire.
    Tween* all[3] = {&ta, &tb, &tc};
    for (int i = 0; i < 3; ++i)
        all[i]->OnComplete([&completes, i] { ++completes[i]; }).OnKill([&kills, i] { ++kills[i]; });
    Step(0.5);
    ta.Kill();
    tb.Complete();
    // Kill(true) completes the tween first. Two yoyo loops end back at the start, so c becomes 0,
    // not the 10 it was given as its target.
    tc.Kill(true);
    EXPECT_NEAR(a, 5, 1e-3f);
    EXPECT_EQ(b, 10);
    EXPECT_NEAR(c, 0, 1e-3f) << "completing a yo-yo ends where its last loop ends";
    EXPECT_EQ(completes[0], 0);
    EXPECT_EQ(completes[1], 1);
    EXPECT_EQ(completes[2], 1);
    // Each way of ending fires OnKill exactly once, but OnComplete stays silent for the plain
    // Kill.
    EXPECT_EQ(kills[0], 1);
    EXPECT_EQ(kills[1], 1);
    EXPECT_EQ(kills[2], 1);
    Step(1);
    EXPECT_NEAR(a, 5, 1e-3f);
    EXPECT_EQ(completes[0], 0);
}

TEST_F(TweenTest, CompleteWithCallbacksFiresASequencesCallbacks) {
    int early = 0, late = 0;
    Sequence quiet = Tweens::NewSequence();
    quiet.AppendCallback([&] { ++early; }).AppendInterval(1);
    Sequence loud = Tweens::NewSequence();
    loud.AppendInterval(1).AppendCallback([&] { ++late; });
    // No update has run yet, so only Complete itself could fire the callbacks. By default it skips
    // them, even one placed at time 0; passing true fires them.
    quiet.Complete();
    loud.Complete(true);
    EXPECT_EQ(early, 0);
    EXPECT_EQ(late, 1);
}

TEST_F(TweenTest, PauseHoldsTheTween) {
    float v = 0;
    Tween t = Linear(v, 1, 1);
    Step(0.25);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    Step(1);
    EXPECT_NEAR(v, 0.25f, 1e-3f);
    t.Play();
    Step(0.25);
    // The second spent paused does not count: 0.25 before it and 0.25 after make 0.5.
    EXPECT_NEAR(v, 0.5f, 1e-3f);
}

TEST_F(TweenTest, DestroyedTargetEndsItsTweensQuietly) {
    GameObject* go = scene().CreateGameObject("box");
    GameObject* keeper = scene().CreateGameObject("keeper");
    int callbacks = 0;
    Tween move = Tweens::MoveLocal(go->transform, {10, 0, 0}, 1).SetEase(Ease::Linear);
    // One counter serves both callbacks: losing the target must fire neither OnComplete nor
    // OnKill.
    move.OnComplete([&] { ++callbacks; }).OnKill([&] { ++callbacks; });
    // A custom tween linked to the object: its setter must not run once the object is gone.
    float mirror = 0;
    int writes = 0;
    Tweens::To([&] { return mirror; },
               [&](float v) {
                   mirror = v;
                   ++writes;
               },
               1.f, 1)
        .SetLink(go);
    // Left running as a control, to show that only the destroyed object's tweens end.
    Tween other = Tweens::MoveLocal(keeper->transform, {5, 0, 0}, 1);
    runtime().RunFrames(30);
    EXPECT_NEAR(go->transform.localPosition.x, 5, 0.1f);
    scene().Destroy(go);
    runtime().RunFrames(1);  // destruction happens at the end of the frame
    // Taken after the frame in which the object goes, because the setter may still run during that
    // frame.
    int writesBefore = writes;
    runtime().RunFrames(60);
    EXPECT_FALSE(move.IsActive());
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(writes, writesBefore);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    EXPECT_NEAR(keeper->transform.localPosition.x, 5, 1e-3f) << "the other object's tween ran to its end";
    EXPECT_FALSE(other.IsActive());
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens) {
    GameObject* a = scene().CreateGameObject("a");
    GameObject* b = scene().CreateGameObject("b");
    Tween a1 = Tweens::MoveLocal(a->transform, {1, 0, 0}, 1);
    Tween a2 = Tweens::Scale(a->transform, 2.f, 1);
    Tween b1 = Tweens::MoveLocal(b->transform, {1, 0, 0}, 1);
    // Kill returns how many tweens it ended. The target is the transform that the helpers were
    // given, not the GameObject.
    EXPECT_EQ(Tweens::Kill(&a->transform), 2);
    EXPECT_FALSE(a1.IsActive());
    EXPECT_FALSE(a2.IsActive());
    EXPECT_TRUE(b1.IsActive());
    // complete = true finishes them instead.
    EXPECT_EQ(Tweens::Kill(&b->transform, true), 1);
    // No frame has run, so the value 1 can only come from completing the tween.
    EXPECT_EQ(b->transform.localPosition.x, 1);
}

TEST_F(TweenTest, LoadingASceneEndsTheOldScenesTweens) {
    float old = 0, fresh = 0;
    Tween before = Linear(old, 1, 1);
    // The old scene's tweens have to end without taking along those that start while this loader
    // runs. Clearing them all after the loader returned would leave a count of 0 below.
    runtime().SetSceneLoader([&](Scene& s, int) {
        // An object of the new scene starts a tween as it wakes: that one belongs to the new scene.
        s.CreateGameObject("waker")->AddComponent<TweenOnAwake>()->value = &fresh;
        return true;
    });
    ASSERT_TRUE(runtime().LoadSceneNow(3));
    EXPECT_FALSE(before.IsActive());
    EXPECT_EQ(Tweens::ActiveCount(), 1);
    Step(0.5);
    EXPECT_EQ(old, 0);
    EXPECT_NEAR(fresh, 0.5f, 1e-3f);
}

TEST_F(TweenTest, HandlesStaySafeAfterTheEndAndNodesAreReused) {
    float v = 0;
    Tween done = Linear(v, 1, 0.1f);
    Step(0.2);
    ASSERT_FALSE(done.IsActive());
    // An ended handle ignores everything.
    done.SetEase(Ease::InQuad).SetLoops(3).OnComplete([] { FAIL(); });
    done.Complete();
    done.Kill();
    done.Play();
    EXPECT_EQ(done.Elapsed(), 0);
    // The next tween reuses the pooled node; the old handle still answers "ended".
    float w = 0;
    Tween next = Linear(w, 1, 1);
    EXPECT_TRUE(next.IsActive());
    EXPECT_FALSE(done.IsActive());
    // Both handles may refer to the same pooled node, so the node alone cannot decide equality or
    // whether a tween is active.
    EXPECT_FALSE(done == next);
    next.Kill();
    // Making and finishing tweens over and over does not grow the pool once warm.
    for (int i = 0; i < 5; ++i) {
        Linear(v, 1, 0.05f);
        Step(0.1);
    }
    // Measured after a few rounds, since the pool may grow while it warms up.
    const size_t warm = TweenManager::Instance().PoolSize();
    for (int i = 0; i < 200; ++i) {
        Sequence s = Tweens::NewSequence();
        s.Append(Linear(v, 1, 0.05f)).Join(Linear(w, 1, 0.05f)).AppendCallback([] {});
        // Six frames outlast the 0.05 s pieces, so each round's nodes are free again before the
        // next round begins.
        Step(0.1);
    }
    // Two hundred rounds, each with a sequence, two tweens and a callback, may leave the pool no
    // larger than it was when warm, or 4 if that is more.
    EXPECT_EQ(TweenManager::Instance().PoolSize(), std::max<size_t>(warm, 4));
}

TEST_F(TweenTest, PunchKicksAndSpringsBack) {
    GameObject* go = scene().CreateGameObject("label");
    // 0.3 s at 10 a second: three swings, the first reaching the full kick at 0.1 s.
    Tween t = Tweens::PunchScale(go->transform, {0.6f, 0.6f, 0}, 0.3f, 10, 1);
    Step(0.1);
    // The punch is added to the resting scale of 1: 1 + 0.6. The z part of the kick is 0, so z
    // stays at 1.
    EXPECT_NEAR(go->transform.localScale.x, 1.6f, 1e-3f);
    EXPECT_NEAR(go->transform.localScale.z, 1, 1e-5f);
    Step(0.1);
    EXPECT_LT(go->transform.localScale.x, 1) << "elasticity 1 swings back past the start";
    Step(0.1);
    EXPECT_NEAR(go->transform.localScale.x, 1, 1e-5f);
    EXPECT_FALSE(t.IsActive());
    // Without elasticity it never goes below the start.
    Tweens::PunchPosition(go->transform, {0, 2, 0}, 1, 5, 0);
    float lowest = 1e9f;
    // Updates frame by frame instead of calling Step, because the lowest point in between is
    // wanted, not just the end.
    for (int i = 0; i < 60; ++i) {
        TweenManager::Instance().Update(1.f / 60, 1.f / 60);
        lowest = std::min(lowest, go->transform.localPosition.y);
    }
    EXPECT_GE(lowest, -1e-5f);
    EXPECT_NEAR(go->transform.localPosition.y, 0, 1e-5f);
}

TEST_F(TweenTest, ShakeIsSeededBoundedAndEndsWhereItStarted) {
    // Records one value per frame. The thirty frames cover the whole 0.5 s, which matters because
    // the tween's lambdas hold p, a local of this call.
    auto run = [](uint64_t seed, float randomness) {
        Vec2 p{3, 4};
        std::vector<Vec2> path;
        Tweens::Shake([&p] { return p; }, [&p](Vec2 v) { p = v; }, 0.5f, Vec2{2, 1}, 20, randomness, true, seed);
        for (int i = 0; i < 30; ++i) {
            TweenManager::Instance().Update(1.f / 60, 1.f / 60);
            path.push_back(p);
        }
        return path;
    };
    auto a = run(42, 90), b = run(42, 90), c = run(43, 90);
    EXPECT_EQ(a, b) << "the same seed shakes the same way";
    EXPECT_NE(a, c);
    // The bounds below would also hold for a value that never moved, so movement is checked
    // separately.
    bool moved = false;
    for (const Vec2& p : a) {
        // The strength {2, 1} limits each axis on its own, measured from the starting point (3,
        // 4).
        EXPECT_LE(std::fabs(p.x - 3), 2 + 1e-4f);
        EXPECT_LE(std::fabs(p.y - 4), 1 + 1e-4f);
        moved = moved || (p - Vec2{3, 4}).Magnitude() > 0.1f;
    }
    EXPECT_TRUE(moved);
    EXPECT_NEAR(a.back().x, 3, 1e-4f);
    EXPECT_NEAR(a.back().y, 4, 1e-4f);
}

TEST_F(TweenTest, UiHelpersAnimateTheirElements) {
    GameObject* go = scene().CreateGameObject("panel");
    auto* rect = go->AddComponent<RectTransform>();
    auto* img = go->AddComponent<Image>();
    auto* group = go->AddComponent<CanvasGroup>();
    rect->anchoredPosition = {10, -350};
    img->color = {1, 0, 0, 1};
    group->alpha = 0;
    Tweens::AnchorPosY(*rect, -17, 1).SetEase(Ease::Linear);
    Tweens::ColorTo(*img, {0, 0, 1, 0}, 1).SetEase(Ease::Linear);
    Tweens::Fade(*group, 1, 2).SetEase(Ease::InSine).SetUpdate(true);
    Step(0.5);
    EXPECT_NEAR(rect->anchoredPosition.y, (-350 - 17) / 2.f, 1e-2f);
    EXPECT_EQ(rect->anchoredPosition.x, 10);
    EXPECT_NEAR(img->color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(img->color.a, 0.5f, 1e-3f);
    // This fade lasts 2 s, so 0.5 s is a quarter of the way. Step feeds scaled and unscaled time
    // alike, so SetUpdate(true) makes no difference here.
    EXPECT_NEAR(group->alpha, EaseValue(Ease::InSine, 0.25f), 1e-3f);
    // Only the colour tween belongs to the image. It stops half way, and the checks at the end
    // find the colour still at 0.5 while the rect has gone on to -17.
    EXPECT_EQ(Tweens::Kill(img), 1);
    auto* sprite = scene().CreateGameObject("sprite")->AddComponent<SpriteRenderer>();
    Tween fade = Tweens::Fade(*sprite, 0, 0.5f).SetEase(Ease::Linear);
    Step(0.5);
    EXPECT_NEAR(sprite->color.a, 0, 1e-4f);
    EXPECT_FALSE(fade.IsActive());
    EXPECT_NEAR(img->color.r, 0.5f, 1e-3f);
    EXPECT_NEAR(rect->anchoredPosition.y, -17, 1e-3f);
}
