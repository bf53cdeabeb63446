/*
 * Checks event streams, coroutine routines and the scheduler. The stream tests need no runtime:
 * they publish by hand and compare what the subscribers received. The others advance a fresh
 * runtime by a set number of frames, so each wait is judged by the time those frames add up to.
 * Expected counts leave a frame or so of slack around a deadline, since sums of 1/60 s need not
 * hit it exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Time.h"
#include "engine/flow/EventStream.h"
#include "engine/flow/Routine.h"
#include "engine/flow/Scheduler.h"
#include "tests/support/TestScene.h"

using namespace Engine;

TEST(EventStreamTest, PublishesInSubscriptionOrderAndStopsAfterComplete) {
    EventStream<int> s;
    std::vector<std::string> got;
    Detach(s.Subscribe([&](const int& v) { got.push_back("a" + std::to_string(v)); }));
    Detach(s.Subscribe([&](const int& v) { got.push_back("b" + std::to_string(v)); }));
    s.Publish(1);
    bool completed = false;
    Detach(s.Subscribe([&](const int&) {}, [&] { completed = true; }));
    s.Complete();
    s.Publish(2);
    EXPECT_EQ(got, (std::vector<std::string>{"a1", "b1"}));
    EXPECT_TRUE(completed);
    // Subscribing after Complete is allowed but has no effect, so callers needn't check first.
    EXPECT_TRUE(s.Subscribe([](const int&) {}).IsEmpty()) << "a closed stream hands out empty handles";
}

TEST(EventStreamTest, UnsubscribingDuringPublish) {
    EventStream<Empty> s;
    std::vector<std::string> got;
    Subscription second;
    // The callback refers to both handles by reference, so it sees the values they have by the
    // time of Publish, after second has been assigned.
    Subscription first = s.Subscribe([&] {
        got.push_back("first");
        first.Dispose();   // itself
        second.Dispose();  // a later one: not called this time either
    });
    second = s.Subscribe([&] { got.push_back("second"); });
    Detach(s.Subscribe([&] {
        got.push_back("third");
        Detach(s.Subscribe([&] { got.push_back("late"); }));  // added during publish: next time only
    }));
    s.Publish();
    EXPECT_EQ(got, (std::vector<std::string>{"first", "third"}));
    got.clear();
    s.Publish();
    EXPECT_EQ(got, (std::vector<std::string>{"third", "late"}));
}

TEST(EventStreamTest, FirstOnlySubscriptionAndBagDisposal) {
    EventStream<int> s;
    int firstValue = 0, firstCalls = 0, bagCalls = 0;
    Detach(s.SubscribeFirst([&](const int& v) {
        firstValue = v;
        ++firstCalls;
    }));
    {
        // The braces matter: leaving them destroys the bag and ends its subscription, so the 9
        // published afterwards is not counted.
        SubscriptionBag bag;
        bag.Add(s.Subscribe([&](const int&) { ++bagCalls; }));
        s.Publish(7);
        s.Publish(8);
    }
    s.Publish(9);
    EXPECT_EQ(firstValue, 7);
    EXPECT_EQ(firstCalls, 1);
    EXPECT_EQ(bagCalls, 2);
    // The one-shot subscription removed itself after the 7, and the bag took the other with it.
    EXPECT_EQ(s.SubscriberCount(), 0u);
    SubscriptionBag disposed;
    disposed.Dispose();
    bool cancelled = false;
    disposed.Add(Subscription([&] { cancelled = true; }));
    EXPECT_TRUE(cancelled) << "adding to a disposed bag disposes at once";
}

namespace {
class FlowTest : public TestSupport::FreshRuntime {};

class Owner : public Component {};

// The counter is held by reference across waits, so it must outlive the routine. The loop never
// ends by itself; only stopping it or losing its owner does.
Routine Counter(int& steps, float wait) {
    for (;;) {
        ++steps;
        co_await Wait::Seconds(wait);
    }
}

Routine Inner(std::vector<std::string>& log) {
    log.push_back("inner start");
    co_await Wait::Frames(2);
    log.push_back("inner end");
}

Routine Outer(std::vector<std::string>& log) {
    log.push_back("outer start");
    co_await Inner(log);
    log.push_back("outer end");
}
}  // namespace

TEST_F(FlowTest, RoutineWaitsScaledSecondsAndStopsWithItsOwner) {
    GameObject* go = scene().CreateGameObject("o");
    auto* owner = go->AddComponent<Owner>();
    int steps = 0;
    owner->StartRoutine(Counter(steps, 0.5f));
    EXPECT_EQ(steps, 1) << "runs up to its first wait at once";
    // 29 frames make 0.483 s, just short of the wait; two more make 0.517 s.
    runtime().RunFrames(29, 1.0 / 60);
    EXPECT_EQ(steps, 1);
    runtime().RunFrames(2, 1.0 / 60);  // past 0.5 s
    EXPECT_EQ(steps, 2);
    Time::SetTimeScale(0);
    runtime().RunFrames(120, 1.0 / 60);
    EXPECT_EQ(steps, 2) << "scaled waits stand still while paused";
    Time::SetTimeScale(1);
    scene().Destroy(go);
    runtime().RunFrames(120, 1.0 / 60);
    EXPECT_EQ(steps, 2) << "the routine ended with its owner";
    EXPECT_EQ(Scheduler::Instance().RoutineCount(), 0u);
}

// The inner routine starts within the same call, and the outer one resumes in the very frame the
// inner one ends, with no extra frame between.
TEST_F(FlowTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    auto* owner = scene().CreateGameObject("o")->AddComponent<Owner>();
    std::vector<std::string> log;
    auto h = owner->StartRoutine(Outer(log));
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start"}));
    runtime().RunFrames(1);
    EXPECT_EQ(log.size(), 2u);
    runtime().RunFrames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"outer start", "inner start", "inner end", "outer end"}));
    EXPECT_FALSE(Scheduler::Instance().IsRunning(h));
}

// Deactivating the owner is enough to end its routines; it need not be destroyed.
TEST_F(FlowTest, StoppingARoutineAndDeactivatingItsOwnerEndIt) {
    GameObject* go = scene().CreateGameObject("o");
    auto* owner = go->AddComponent<Owner>();
    int a = 0, b = 0;
    auto ha = owner->StartRoutine(Counter(a, 0.1f));
    owner->StartRoutine(Counter(b, 0.1f));
    owner->StopRoutine(ha);
    runtime().RunFrames(12);
    EXPECT_EQ(a, 1);
    // One step at the start and one after 0.1 s. The stopped routine keeps only its first.
    EXPECT_EQ(b, 2);
    go->SetActive(false);
    runtime().RunFrames(30);
    EXPECT_EQ(b, 2);
}

TEST_F(FlowTest, SchedulerDelaysIntervalsAndFrames) {
    int once = 0, every = 0, frames = 0;
    Detach(Scheduler::Instance().After(0.5, [&] { ++once; }));
    auto interval = Scheduler::Instance().Every(0.25, [&] { ++every; });
    Detach(Scheduler::Instance().AfterFrames(3, [&] { ++frames; }));
    runtime().RunFrames(2);
    EXPECT_EQ(frames, 0);
    runtime().RunFrames(1);
    EXPECT_EQ(frames, 1);
    // 54 frames in all: the interval is due at 0.25, 0.5 and 0.75 s, hence three calls, and the
    // single delay at 0.5 s.
    runtime().RunFrames(51);  // 0.9 s in all
    EXPECT_EQ(once, 1);
    EXPECT_EQ(every, 3);
    interval.Dispose();
    runtime().RunFrames(60);
    EXPECT_EQ(every, 3);
    auto cancelled = Scheduler::Instance().After(0.1, [&] { ++once; });
    cancelled.Dispose();
    runtime().RunFrames(60);
    EXPECT_EQ(once, 1);
}

TEST_F(FlowTest, RealtimeWaitsRunWhilePaused) {
    int fired = 0;
    Detach(Scheduler::Instance().After(
        0.5, [&] { ++fired; }, true));
    Time::SetTimeScale(0);
    // 31 frames make 0.517 s of real time, past the 0.5 s delay, while scaled time stands still.
    runtime().RunFrames(31);
    EXPECT_EQ(fired, 1);
}
