/*
 * Exercises the path from JSON text to live objects: the tests write documents through the
 * fixture's assets, instantiate, check or load them, then inspect the resulting objects or the
 * lines gathered in errors. The Part component carries the kinds of field the documents set, so
 * one document can cover field parsing, references between objects and code defaults. Several
 * tests share the kPair document, while faulty documents run through a table that pairs each with
 * the text its error must contain. A document has to be written before the call that loads it.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Templates.h"
#include "tests/support/TemplateFixture.h"

using namespace Engine;

namespace {

// Order matters: the strings in EnumNames below are matched to these values by position, so Bow,
// value 2, is the third string.
enum class Mode { None, Sword, Bow };

}  // namespace

// Stands outside the unnamed namespace because a template can only be specialised from a namespace
// that encloses it. It must also come before Part, whose VisitFields hands over a Mode.
template <>
struct Engine::EnumNames<Mode> {
    static constexpr const char* names[] = {"None", "Sword", "Bow"};
};

namespace {

class Part : public Component {
public:
    // The initial values double as expected results: Right in kPair sets no Mass, and the first
    // test finds 1 there.
    float Mass = 1;
    int Count = 0;
    bool Flag = false;
    std::string Label;
    Vec2 Size{1, 1};
    Color Tint;
    Mode FightMode = Mode::None;
    // Documents write references as object paths. A Ref<Part> ends at the component on the named
    // object and a Ref<GameObject> at the object itself, so the same path "Right" gives different
    // pointers in Parts and Target.
    Ref<Part> Sibling;
    Ref<GameObject> Target;
    std::vector<Ref<Part>> Parts;
    std::vector<float> Weights;
    Curve Jump;
    TemplateRef Drop;
    // Not passed to VisitFields, so it is no document field; Awake alone writes it.
    bool awakeSawSibling = false;
    // The quoted names are the JSON keys. Apart from type and enabled, a key missing here is an
    // error, as the "Mas" case shows, so a new field needs its line before documents can use it.
    void VisitFields(FieldVisitor& v) override {
        v("Mass", Mass);
        v("Count", Count);
        v("Flag", Flag);
        v("Label", Label);
        v("Size", Size);
        v("Tint", Tint);
        v("FightMode", FightMode);
        v("Sibling", Sibling);
        v("Target", Target);
        v("Parts", Parts);
        v("Weights", Weights);
        v("Jump", Jump);
        v("Drop", Drop);
    }
    // Samples the reference at this very moment; a look at Sibling after Instantiate could not
    // tell whether it was set before or after Awake.
    void Awake() override { awakeSawSibling = static_cast<bool>(Sibling); }
};
// Documents name the component by this string, not by the class name.
BRAWLICK_REGISTER_COMPONENT(Part, "TestPart");

class TemplateTest : public TestSupport::TemplateFixture {};

// Left and Right point at each other, so neither reference can be resolved until both objects
// exist. Paths start at the template's root: Left writes "Right" although that is its sibling, not
// its child. The Jump keys stand out of order, which the sorting check relies on. Drop names this
// same template, which is fine because a TemplateRef field makes no copy.
const char* kPair = R"({
  "name": "Pair", "scale": [-1, 1],
  "components": [{"type": "TestPart", "Label": "root", "Parts": ["Left", "Right"], "Target": "Right"}],
  "children": [
    {"name": "Left", "position": [-1, 0],
     "components": [{"type": "TestPart", "Mass": 2.5, "Count": 3, "Flag": true, "Size": [2, 0.5],
                     "Tint": "#FF000080", "FightMode": "Bow", "Sibling": "Right",
                     "Weights": [1, 2, 3], "Jump": [[10, 1], [0, 5]], "Drop": "pair"}]},
    {"name": "Right", "position": [1, 0], "components": [{"type": "TestPart", "Sibling": "Left"}]}
  ]
})";

}  // namespace

TEST_F(TemplateTest, NestedTemplateWithSiblingReferencesInstantiatesIntoIndependentCopies) {
    assets.Template("pair", kPair);
    GameObject* a = Templates::Instantiate("pair", {5, 0});
    GameObject* b = Templates::Instantiate("pair", {-5, 0});
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    // gtest evaluates the streamed message only on failure, so front() is not called on an empty
    // list.
    EXPECT_TRUE(errors.empty()) << errors.front();
    auto* aLeft = a->transform.Find("Left")->Owner()->GetComponent<Part>();
    auto* aRight = a->transform.Find("Right")->Owner()->GetComponent<Part>();
    auto* bLeft = b->transform.Find("Left")->Owner()->GetComponent<Part>();
    EXPECT_EQ(aLeft->Sibling.Get(), aRight);
    EXPECT_EQ(aRight->Sibling.Get(), aLeft);
    EXPECT_NE(bLeft->Sibling.Get(), aRight) << "each copy refers to its own objects";
    // The object reached hangs directly under b's root, so the reference stays inside its own
    // copy.
    EXPECT_EQ(bLeft->Sibling->gameObject()->transform.Parent(), &b->transform);
    EXPECT_TRUE(aLeft->awakeSawSibling) << "references are resolved before Awake";
    auto* root = a->GetComponent<Part>();
    // An ASSERT, because Parts[1] is read next.
    ASSERT_EQ(root->Parts.size(), 2u);
    EXPECT_EQ(root->Parts[1].Get(), aRight);
    EXPECT_EQ(root->Target.Get(), aRight->gameObject());
    // Field values.
    EXPECT_FLOAT_EQ(aLeft->Mass, 2.5f);
    EXPECT_EQ(aLeft->Count, 3);
    EXPECT_TRUE(aLeft->Flag);
    EXPECT_EQ(aLeft->Size, (Vec2{2, 0.5f}));
    // The last two digits of #FF000080 are the alpha: 0x80 is 128, giving 128 / 255, about 0.502.
    EXPECT_NEAR(aLeft->Tint.a, 128 / 255.f, 1e-6);
    EXPECT_EQ(aLeft->FightMode, Mode::Bow);
    EXPECT_EQ(aLeft->Weights, (std::vector<float>{1, 2, 3}));
    EXPECT_FLOAT_EQ(aLeft->Jump.Evaluate(0), 5) << "keys are sorted";
    EXPECT_EQ(aLeft->Drop.name, "pair");
    EXPECT_FLOAT_EQ(aRight->Mass, 1) << "unset fields keep code defaults";
    // Pose: placed at the requested point, the authored mirror kept.
    EXPECT_NEAR(a->transform.Position().x, 5, 1e-5);
    // Left is authored at x = -1 under a root scaled by -1, so it lands at 5 + (-1)(-1) = 6.
    // Without the mirror it would be at 4.
    EXPECT_NEAR(aLeft->transform().Position().x, 6, 1e-5);
    // Editing one copy leaves the other alone.
    aLeft->Mass = 9;
    EXPECT_FLOAT_EQ(bLeft->Mass, 2.5f);
}

// A child entry with a template key becomes a copy of that template, and its own name, position
// and components are laid over the copy.
TEST_F(TemplateTest, CopyInsideADocumentTakesFieldOverrides) {
    assets.Template("pair", kPair);
    assets.Template("holder", R"({"name": "Holder", "children": [
        {"template": "pair", "name": "Inner", "position": [0, 3],
         "components": [{"type": "TestPart", "Label": "changed"}]}]})");
    GameObject* h = Templates::Instantiate("holder", {0, 0});
    ASSERT_NE(h, nullptr);
    GameObject* inner = h->transform.Find("Inner")->Owner();
    std::vector<Part*> parts;
    inner->GetComponents(parts);
    ASSERT_EQ(parts.size(), 1u) << "the override sets the copy's component, it adds none";
    EXPECT_EQ(parts[0]->Label, "changed");
    // The override mentions only Label, so Parts keeps its two entries from pair.
    EXPECT_EQ(parts[0]->Parts.size(), 2u);
    // Each copy's root knows its template, whatever name the document gave it.
    EXPECT_EQ(h->templateName, "holder");
    EXPECT_EQ(inner->templateName, "pair");
    EXPECT_EQ(inner->transform.Find("Left")->Owner()->templateName, "") << "only roots of copies";
}

TEST_F(TemplateTest, ComponentsCanBeAuthoredSwitchedOff) {
    assets.Template("switched", R"({"name": "S", "components": [{"type": "TestPart", "enabled": false}],
        "children": [{"name": "On", "components": [{"type": "TestPart", "enabled": true}]}]})");
    GameObject* go = Templates::Instantiate("switched", {0, 0});
    ASSERT_NE(go, nullptr);
    // GetComponent finds the component even though it is switched off.
    EXPECT_FALSE(go->GetComponent<Part>()->enabled());
    EXPECT_FALSE(go->GetComponent<Part>()->IsActiveAndEnabled());
    EXPECT_TRUE(go->transform.Find("On")->Owner()->GetComponent<Part>()->enabled());
    EXPECT_TRUE(errors.empty());
}

struct BadCase {
    // Becomes the suffix of the gtest test name, so it must be unique and free of spaces and
    // punctuation.
    const char* name;
    const char* text;
    const char* expected;  // substring of the one error line
};

// Deriving from both classes lets TEST_P reuse the plain fixture with a BadCase as its parameter.
class TemplateErrorTest : public TemplateTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(TemplateErrorTest, FailsWithOneLineNamingFileObjectAndField) {
    const BadCase& c = GetParam();
    assets.Template("bad", c.text);
    // Counted first, so the final comparison holds whatever objects the scene starts with.
    size_t before = scene().Objects().size();
    EXPECT_EQ(Templates::Instantiate("bad", {0, 0}), nullptr);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("bad.json"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].find('\n'), std::string::npos);
    EXPECT_EQ(scene().Objects().size(), before) << "a failed copy leaves nothing behind";
}

// Each row holds one fault. Objects below the root are located by path, as in A/B, and list
// elements by zero-based index, so [1, "x"] fails at Weights[1]. 1e999 exceeds the largest double,
// about 1.8e308, and layer 40 lies outside 0 to 31. The lambda at the end supplies the test name
// from the row.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateErrorTest,
    ::testing::Values(
        BadCase{"UnknownType", R"({"name": "A", "children": [{"name": "B", "components": [{"type": "Nope"}]}]})",
                "A/B: unknown component type 'Nope'"},
        BadCase{"WrongFieldType",
                R"({"name": "A", "children": [{"name": "B", "components": [{"type": "TestPart", "Mass": "heavy"}]}]})",
                "A/B: TestPart.Mass: expected a number, got a string"},
        BadCase{"UnknownField", R"({"name": "A", "components": [{"type": "TestPart", "Mas": 1}]})",
                "TestPart.Mas: no such field"},
        BadCase{"InfiniteNumber", R"({"name": "A", "components": [{"type": "TestPart", "Mass": 1e999}]})",
                "number overflow"},
        BadCase{"BadEnum", R"({"name": "A", "components": [{"type": "TestPart", "FightMode": "Axe"}]})",
                "FightMode: expected one of \"None\""},
        BadCase{"BadListElement", R"({"name": "A", "components": [{"type": "TestPart", "Weights": [1, "x"]}]})",
                "TestPart.Weights[1]: expected a number"},
        BadCase{"MissingReference", R"({"name": "A", "components": [{"type": "TestPart", "Sibling": "Ghost"}]})",
                "no object at path 'Ghost'"},
        BadCase{"MissingTemplate", R"({"name": "A", "components": [{"type": "TestPart", "Drop": "nowhere"}]})",
                "template 'nowhere' not found"},
        BadCase{"NotJson", R"({"name": "A", )", "not valid JSON"},
        BadCase{"BadLayer", R"({"name": "A", "layer": 40})", "layer must be an integer from 0 to 31"},
        BadCase{"BadEnabled", R"({"name": "A", "components": [{"type": "TestPart", "enabled": "no"}]})",
                "TestPart.enabled: expected true or false"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TemplateTest, CheckReportsEveryProblemAtOnce) {
    assets.Template("many", R"({"name": "A", "components": [{"type": "TestPart", "Mass": "x", "Count": 1.5}],
        "children": [{"name": "B", "components": [{"type": "Nope"}]}]})");
    auto problems = Templates::Check(Paths::TemplateFile("many"), false);
    // The three are Mass given a string, Count given 1.5 where an int is needed, and the unknown
    // type in B. Instantiate yields a single line for a bad document; Check goes on past the first
    // fault.
    EXPECT_EQ(problems.size(), 3u);
}

TEST_F(TemplateTest, MissingTemplateAndSelfContainingTemplateFailCleanly) {
    EXPECT_EQ(Templates::Instantiate("absent", {0, 0}), nullptr);
    assets.Template("loop", R"({"name": "L", "children": [{"template": "loop"}]})");
    // Each copy of loop would hold another, without end, so the call must be refused rather than
    // unfolded.
    EXPECT_EQ(Templates::Instantiate("loop", {0, 0}), nullptr);
    // One error per failed call: errors[0] belongs to "absent" and errors[1] to "loop".
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[1].find("contains itself"), std::string::npos);
}

TEST_F(TemplateTest, ScenesLoadByBuildIndexWithSceneLevelReferences) {
    assets.Template("pair", kPair);
    // Build index 4 is read from 004.json. Paths use the names given in the scene, hence P1/Left
    // although the template calls its root Pair.
    assets.Write("scenes/004.json", R"({"name": "four", "objects": [
        {"template": "pair", "name": "P1", "position": [2, 0]},
        {"name": "Ctl", "components": [{"type": "TestPart", "Sibling": "P1/Left", "Target": "P1"}]}]})");
    // The loader must be set before LoadSceneNow, which relies on it to fill the scene.
    runtime().SetSceneLoader(&Templates::LoadScene);
    ASSERT_TRUE(runtime().LoadSceneNow(4));
    GameObject* ctl = scene().FindObject("Ctl");
    ASSERT_NE(ctl, nullptr);
    auto* part = ctl->GetComponent<Part>();
    EXPECT_EQ(part->Target->name, "P1");
    EXPECT_EQ(part->Sibling->gameObject()->name, "Left");
    EXPECT_TRUE(part->awakeSawSibling);
    EXPECT_FALSE(runtime().LoadSceneNow(99)) << "a missing scene file fails the load";
    EXPECT_EQ(scene().BuildIndex(), 4) << "and keeps the scene that was running";
}
