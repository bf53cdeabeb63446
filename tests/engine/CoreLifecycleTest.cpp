/*
 * Drives an engine runtime by hand, one tick at a time, and checks when component hooks run, when
 * objects die and what lookups find. Test components append their hook calls to one shared log; a
 * test clears it, performs a step and compares the whole log, so an extra or misplaced call fails
 * as surely as a missing one. Ticks of 0.0 run a frame without a fixed step, which isolates frame
 * hooks and the deferred destruction at the frame's end. The later tests change the set of
 * components in the middle of a pass and check who still gets a turn.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "tests/support/TestScene.h"

using namespace Engine;

namespace {

// Kept outside the components so that entries survive them: OnDestroy is logged by an object that
// is about to vanish.
std::vector<std::string> g_log;

// Writes "id.Hook" for each call, so one list shows both the order of hooks and the order of
// components.
class Recorder : public Component {
public:
    explicit Recorder(std::string n = "r") : id(std::move(n)) {}
    std::string id;
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void FixedUpdate() override { g_log.push_back(id + ".FixedUpdate"); }
    void Update() override { g_log.push_back(id + ".Update"); }
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

// Counts before it throws, so updates tells how often the hook was entered although it never
// returns normally.
class Thrower : public Component {
public:
    int updates = 0;
    void Update() override {
        ++updates;
        throw std::runtime_error("boom");
    }
};

class LifecycleTest : public TestSupport::FreshRuntime {
protected:
    // The log is cleared after the base setup, so anything written during that setup is dropped as
    // well.
    void SetUp() override {
        FreshRuntime::SetUp();
        g_log.clear();
    }
};

}  // namespace

// Awake and OnEnable run inside AddComponent. Start waits for the next tick and comes before the
// first FixedUpdate.
TEST_F(LifecycleTest, HooksRunInOrderAroundStepsAndFrames) {
    GameObject* go = scene().CreateGameObject("a");
    go->AddComponent<Recorder>();
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
    g_log.clear();
    runtime().Tick(0.02);  // exactly one fixed step, then one frame
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.Start", "r.FixedUpdate", "r.Update", "r.LateUpdate"}));
    g_log.clear();
    scene().Destroy(go);
    EXPECT_TRUE(g_log.empty()) << "destroy is deferred";
    // The log holds no Update for this frame: a component waiting to be destroyed gets no more
    // frame hooks, only OnDisable and then OnDestroy.
    runtime().Tick(0.0);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.OnDisable", "r.OnDestroy"}));
}

TEST_F(LifecycleTest, FixedStepsFollowScaledTime) {
    GameObject* go = scene().CreateGameObject("a");
    go->AddComponent<Recorder>();
    // Gets Start out of the way without adding any time towards the next fixed step.
    runtime().Tick(0.0);
    auto fixedCount = [] { return std::count(g_log.begin(), g_log.end(), "r.FixedUpdate"); };
    g_log.clear();
    runtime().Tick(0.1);  // five steps of 0.02
    EXPECT_EQ(fixedCount(), 5);
    g_log.clear();
    Time::SetTimeScale(0.5f);
    runtime().Tick(0.1);  // 0.05 s of game time: two steps, 0.01 carried over
    EXPECT_EQ(fixedCount(), 2);
    g_log.clear();
    Time::SetTimeScale(0);
    // At scale 0 the tick adds no game time. The 0.01 s carried over from the previous tick stays
    // below the 0.02 s step, so no step falls due.
    runtime().Tick(1.0);
    EXPECT_EQ(fixedCount(), 0) << "time scale 0 pauses physics";
    EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "r.Update"), 1) << "frames still run";
}

TEST_F(LifecycleTest, DeactivationRunsOnDisableAndReactivationOnEnableWithoutSecondAwake) {
    GameObject* parent = scene().CreateGameObject("p");
    GameObject* child = scene().CreateGameObject("c", &parent->transform);
    child->AddComponent<Recorder>("c");
    g_log.clear();
    // The child itself is never switched off; it goes inactive through its parent, and its
    // OnDisable runs within this call, not at the next tick.
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.OnDisable"}));
    g_log.clear();
    runtime().Tick(0.02);
    EXPECT_TRUE(g_log.empty()) << "inactive components get no hooks";
    parent->SetActive(true);
    // Start is absent although it has not run yet: it waits for a tick, while OnEnable comes at
    // once.
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.OnEnable"}));
}

// Awake is put off, not skipped, when a component is added to an inactive object; it comes with
// the first activation, right before OnEnable.
TEST_F(LifecycleTest, ComponentOnInactiveObjectWakesWhenActivated) {
    GameObject* go = scene().CreateGameObject("a");
    go->SetActive(false);
    go->AddComponent<Recorder>();
    EXPECT_TRUE(g_log.empty());
    go->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
}

// Inside a batch AddComponent wakes nothing, so an Awake may look up objects created after its
// own. At EndBatch each object gets Awake and OnEnable together before the next one's turn; it is
// not all Awakes first.
TEST_F(LifecycleTest, BatchWakesEveryObjectAfterAllExist) {
    scene().BeginBatch();
    GameObject* a = scene().CreateGameObject("a");
    a->AddComponent<Recorder>("a");
    GameObject* b = scene().CreateGameObject("b");
    b->AddComponent<Recorder>("b");
    EXPECT_TRUE(g_log.empty());
    scene().EndBatch();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

// A Ref turns false once its object is gone, whereas the raw pointers must not be used after the
// tick. Between Destroy and the end of the frame the two views differ: the Ref still holds, but
// lookups already leave the component out.
TEST_F(LifecycleTest, DestroyedObjectComparesAsAbsentAndChildrenGoWithIt) {
    GameObject* parent = scene().CreateGameObject("p");
    GameObject* child = scene().CreateGameObject("c", &parent->transform);
    auto* rec = child->AddComponent<Recorder>("c");
    Ref<GameObject> parentRef = parent;
    Ref<Recorder> recRef = rec;
    scene().Destroy(parent);
    EXPECT_TRUE(parentRef) << "still there until the end of the frame";
    EXPECT_EQ(child->GetComponent<Recorder>(), nullptr) << "pending components are not found";
    runtime().Tick(0.0);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(recRef);
    EXPECT_EQ(scene().FindAll<Recorder>().size(), 0u);
}

TEST_F(LifecycleTest, FindByTypeInSceneOnObjectAndAncestors) {
    GameObject* root = scene().CreateGameObject("root");
    auto* top = root->AddComponent<Recorder>("top");
    GameObject* mid = scene().CreateGameObject("mid", &root->transform);
    GameObject* leaf = scene().CreateGameObject("leaf", &mid->transform);
    // The search climbs from leaf past mid to root. Once leaf has a Recorder of its own, the
    // nearest one wins.
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), top);
    EXPECT_EQ(leaf->GetComponent<Recorder>(), nullptr);
    // The search for children starts with the object itself.
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), top);
    auto* low = leaf->AddComponent<Recorder>("low");
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), low);
    EXPECT_EQ(scene().FindAll<Recorder>().size(), 2u);
    EXPECT_EQ(scene().Find<Recorder>(), top);
    // Paths start below the object asked, so root's own name is not part of them.
    EXPECT_EQ(root->transform.Find("mid/leaf"), &leaf->transform);
    EXPECT_EQ(root->transform.Find("mid/none"), nullptr);
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheLoopGoesOn) {
    GameObject* go = scene().CreateGameObject("a");
    auto* t = go->AddComponent<Thrower>();
    int errors = 0;
    // Adds 1 for each exception message, since the comparison counts as 0 or 1. The callback
    // refers to a local, so the subscription is disposed before the test ends.
    auto sub = Log::Messages().Subscribe([&](const LogMessage& m) { errors += m.type == LogType::Exception; });
    runtime().RunFrames(3);
    sub.Dispose();
    // Three entries in three frames show that throwing does not disable the component.
    EXPECT_EQ(t->updates, 3);
    EXPECT_EQ(errors, 3);
}

TEST_F(LifecycleTest, SurvivorsMoveToTheNextScene) {
    runtime().SetSceneLoader([](Scene& s, int) {
        s.CreateGameObject("fresh");
        return true;
    });
    GameObject* keep = scene().CreateGameObject("keep");
    auto* rec = keep->AddComponent<Recorder>("keep");
    scene().CreateGameObject("drop");
    scene().DontDestroyOnLoad(keep);
    g_log.clear();
    // Called between frames, the load takes effect before this returns, as the index check right
    // after shows. From inside an Update it only has to be done by the end of that tick.
    runtime().LoadScene(3);
    EXPECT_EQ(scene().BuildIndex(), 3);
    EXPECT_NE(scene().FindObject("keep"), nullptr);
    EXPECT_NE(scene().FindObject("fresh"), nullptr);
    EXPECT_EQ(scene().FindObject("drop"), nullptr);
    // The very same component, not a copy.
    EXPECT_EQ(scene().Find<Recorder>(), rec);
    EXPECT_TRUE(g_log.empty()) << "a survivor is not woken again";
    runtime().Tick(0.02);
    EXPECT_NE(std::find(g_log.begin(), g_log.end(), "keep.Update"), g_log.end());
}

TEST_F(LifecycleTest, SceneLoadRequestedDuringAFrameHappensAtItsEnd) {
    int loads = 0;
    runtime().SetSceneLoader([&](Scene&, int) {
        ++loads;
        return true;
    });
    // Asks for a load from inside its own Update. Swapping scenes on the spot would destroy the
    // component while its method is still running.
    struct Loader : Component {
        void Update() override { Runtime::Instance().LoadScene(5); }
    };
    scene().CreateGameObject("l")->AddComponent<Loader>();
    runtime().Tick(0.02);
    // The old scene's Loader goes with it, so the request is not repeated.
    EXPECT_EQ(loads, 1);
    EXPECT_EQ(scene().BuildIndex(), 5);
}

namespace {
// Lookups remember per class whether it is a kind of the type asked for: a class, its
// subclass, a second base it shares and an unrelated class must each get their own answer.
class Shouting {
public:
    virtual ~Shouting() = default;
};
class Walker : public Component {};
// The Shouting part lies at a different address from the Component part, so a lookup for Shouting
// has to adjust the pointer and can't just hand back the stored one.
class FastWalker : public Walker, public Shouting {};
class Sitter : public Component {};
}  // namespace

TEST_F(LifecycleTest, LookupsByTypeTellSubclassesSecondBasesAndStrangersApart) {
    for (int round = 0; round < 2; ++round) {  // the second round answers from what it learned
        GameObject* go = scene().CreateGameObject("go");
        auto* sitter = go->AddComponent<Sitter>();
        auto* fast = go->AddComponent<FastWalker>();
        EXPECT_EQ(go->GetComponent<Walker>(), fast);
        EXPECT_EQ(go->GetComponent<FastWalker>(), fast);
        EXPECT_EQ(go->GetComponent<Shouting>(), static_cast<Shouting*>(fast));
        EXPECT_EQ(go->GetComponent<Sitter>(), sitter);
        // Both components are of this type; the one added first is returned.
        EXPECT_EQ(go->GetComponent<Component>(), sitter);
        std::vector<Walker*> walkers;
        go->GetComponents(walkers);
        EXPECT_EQ(walkers, std::vector<Walker*>{fast});
        EXPECT_EQ(scene().FindAll<Shouting>().size(), 1u);
        // Removed at once so that the next round starts from an empty scene; otherwise FindAll
        // would find two.
        scene().DestroyImmediate(go);
    }
}

// Any list that a lookup remembers must follow later additions, deferred and immediate
// destruction, and activation. Asking once on the empty scene makes sure that an empty answer
// isn't kept.
TEST_F(LifecycleTest, SceneLookupsKeepUpWithComponentsAddedAndDestroyedAfterTheFirstLookup) {
    EXPECT_EQ(scene().Find<Walker>(), nullptr);  // the first lookup, on an empty scene
    GameObject* a = scene().CreateGameObject("a");
    auto* first = a->AddComponent<Walker>();
    GameObject* b = scene().CreateGameObject("b", &a->transform);
    auto* second = b->AddComponent<FastWalker>();
    EXPECT_EQ(scene().Find<Walker>(), first);
    EXPECT_EQ(scene().FindAll<Walker>(), (std::vector<Walker*>{first, second}));
    EXPECT_EQ(scene().Find<Shouting>(), static_cast<Shouting*>(second));

    scene().Destroy(first);  // deferred: gone from lookups at once, from the list at the flush
    EXPECT_EQ(scene().Find<Walker>(), second);
    // Carries out pending destruction without running a frame.
    scene().FlushDestroyed();
    EXPECT_EQ(scene().FindAll<Walker>(), std::vector<Walker*>{second});

    b->SetActive(false);
    EXPECT_TRUE(scene().FindAll<Walker>().empty());
    // With true, components on inactive objects are included.
    EXPECT_EQ(scene().FindAll<Walker>(true), std::vector<Walker*>{second});

    scene().DestroyImmediate(a);  // the child goes with it
    EXPECT_EQ(scene().Find<Walker>(), nullptr);
    EXPECT_EQ(scene().Find<Shouting>(), nullptr);
    auto* third = scene().CreateGameObject("c")->AddComponent<FastWalker>();
    EXPECT_EQ(scene().Find<Shouting>(), static_cast<Shouting*>(third));
}

namespace {
// Logs its Update; its one action, when set, runs inside that Update.
class Actor : public Component {
public:
    explicit Actor(std::string n) : id(std::move(n)) {}
    std::string id;
    std::function<void()> action;
    void Update() override {
        g_log.push_back(id);
        // The action is moved out and cleared before it is called, so it runs once and may set a
        // new action for the next frame. Clearing is needed because a moved-from std::function has
        // an unspecified state.
        if (auto once = std::move(action)) {
            action = nullptr;
            once();
        }
    }
};

// Returns the ids in the order their Update ran. It returns a copy, so the next call may clear the
// log.
std::vector<std::string> UpdatesOfOneFrame(Runtime& runtime) {
    g_log.clear();
    runtime.Tick(0.0);
    return g_log;
}
}  // namespace

TEST_F(LifecycleTest, HooksRunInJoiningOrderWhateverIsEnabledOrDisabledDuringAPass) {
    std::vector<Actor*> a;
    for (const char* n : {"a", "b", "c", "d"}) a.push_back(scene().CreateGameObject(n)->AddComponent<Actor>(n));
    runtime().Tick(0.0);  // every one has started
    using V = std::vector<std::string>;
    EXPECT_EQ(UpdatesOfOneFrame(runtime()), (V{"a", "b", "c", "d"}));

    // Re-enabled later, a component keeps its place.
    a[1]->SetEnabled(false);
    EXPECT_EQ(UpdatesOfOneFrame(runtime()), (V{"a", "c", "d"}));
    a[1]->SetEnabled(true);
    EXPECT_EQ(UpdatesOfOneFrame(runtime()), (V{"a", "b", "c", "d"}));

    // Disabled by an earlier hook in the same pass: skipped; enabled by one: runs in its turn.
    a[0]->action = [&] { a[2]->gameObject()->SetActive(false); };
    EXPECT_EQ(UpdatesOfOneFrame(runtime()), (V{"a", "b", "d"}));
    a[3]->action = [&] { a[2]->gameObject()->SetActive(true); };  // its turn has passed
    a[0]->action = [&] { a[1]->SetEnabled(false); };
    // Here "a" switches off "b" before its turn, and "d" switches on "c" after its turn has
    // passed, so neither appears. "c" is active again from the next frame on.
    EXPECT_EQ(UpdatesOfOneFrame(runtime()), (V{"a", "d"}));
    a[0]->action = [&] { a[1]->SetEnabled(true); };
    EXPECT_EQ(UpdatesOfOneFrame(runtime()), (V{"a", "b", "c", "d"}));

    // A hook disabling itself and one made during the pass: the new one waits for its Start.
    a[2]->action = [&] {
        a[2]->SetEnabled(false);
        scene().CreateGameObject("e")->AddComponent<Actor>("e");
    };
    // "c" still appears because an Actor logs its id before running its action.
    EXPECT_EQ(UpdatesOfOneFrame(runtime()), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(UpdatesOfOneFrame(runtime()), (V{"a", "b", "d", "e"}));
}

// Resting is a state of its own for each hook, apart from being enabled: neither switching a
// component off and on nor resting another hook changes it.
TEST_F(LifecycleTest, ARestingHookIsLeftOutUntilResumedAndThenRunsInItsPlace) {
    std::vector<Actor*> a;
    for (const char* n : {"a", "b", "c"}) a.push_back(scene().CreateGameObject(n)->AddComponent<Actor>(n));
    runtime().Tick(0.0);
    using V = std::vector<std::string>;
    a[1]->Rest(Component::HookUpdate);
    EXPECT_TRUE(a[1]->Resting(Component::HookUpdate));
    EXPECT_EQ(UpdatesOfOneFrame(runtime()), (V{"a", "c"}));

    // Disabled and enabled again while resting: still resting.
    a[1]->SetEnabled(false);
    a[1]->SetEnabled(true);
    EXPECT_EQ(UpdatesOfOneFrame(runtime()), (V{"a", "c"}));

    // Resumed by an earlier hook of the same pass: runs in its turn; by a later one: next pass.
    a[0]->action = [&] { a[1]->Resume(Component::HookUpdate); };
    EXPECT_EQ(UpdatesOfOneFrame(runtime()), (V{"a", "b", "c"}));
    a[1]->Rest(Component::HookUpdate);
    a[2]->action = [&] { a[1]->Resume(Component::HookUpdate); };
    // "c" resumes "b" too late for this pass, so "b" is back only in the following frame, in its
    // old place between the two.
    EXPECT_EQ(UpdatesOfOneFrame(runtime()), (V{"a", "c"}));
    EXPECT_EQ(UpdatesOfOneFrame(runtime()), (V{"a", "b", "c"}));

    // Resting in one hook leaves the others alone, and a rest set before the component joins holds.
    a[0]->Rest(Component::HookLateUpdate);
    EXPECT_EQ(UpdatesOfOneFrame(runtime()), (V{"a", "b", "c"}));
    auto* late = scene().CreateGameObject("d")->AddComponent<Actor>("d");
    late->SetEnabled(false);
    late->Rest(Component::HookUpdate);
    late->SetEnabled(true);
    // Gives "d" the tick in which a new component gets its Start, so its absence from the next
    // frame is due to the rest alone.
    runtime().Tick(0.0);
    EXPECT_EQ(UpdatesOfOneFrame(runtime()), (V{"a", "b", "c"}));
}
