// Authored numbers are checked as the floats they become, against what the physics can hold;
// rules between fields (joint limits, a joint's two bodies) and absurd nesting are refused with
// one line naming the file, the object and the field; many objects load and go in linear time.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Paths.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "tests/support/TemplateFixture.h"

using namespace Engine;

namespace {

// Adds nothing of its own: the asset folder, the collected errors and the scene come from the
// base. It gives these tests their suite name and RefusedDataTest a fixture to build on.
class AuthoredLimitsTest : public TestSupport::TemplateFixture {};

// An object "Body/Part" whose part carries `components` and whose own fields are `fields`.
std::string Doc(const std::string& components, const std::string& fields = "") {
    // The comma after the fields is added only when there are some, so the text stays valid JSON
    // either way. Body has a Rigidbody2D of its own, so a joint on Part has a parent with a body
    // above it.
    return R"({"name": "Body", "components": [{"type": "Rigidbody2D"}], "children": [{"name": "Part", )" + fields +
           (fields.empty() ? "" : ", ") + R"("components": [)" + components + "]}]}";
}

// One document that must be refused. The name becomes part of the test's name, so it has to be
// unique and made of letters and digits.
struct LimitCase {
    const char* name;
    std::string text;
    const char* expected;  // part of the one error line, after "bad.json: Body/Part"
};

// Joins the template fixture with the parameter interface, so each case runs in a fresh fixture
// with an empty list of errors.
class RefusedDataTest : public AuthoredLimitsTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(RefusedDataTest, RefusedWithOneLineNamingFileObjectAndField) {
    const LimitCase& c = GetParam();
    assets.Template("bad", c.text);
    // Counted before the attempt, so the check further down shows that the parent Body, which is
    // itself valid, does not stay behind when its child is refused.
    const size_t before = scene().Objects().size();
    EXPECT_EQ(Templates::Instantiate("bad", {0, 0}), nullptr);
    // Exactly one line: a bad value must not set off follow-up errors. The first error is printed
    // only if there is one, since indexing an empty list would be undefined.
    ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0]);
    EXPECT_NE(errors[0].find("bad.json: Body/Part"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];
    EXPECT_EQ(errors[0].find('\n'), std::string::npos);
    EXPECT_EQ(scene().Objects().size(), before) << "nothing of the refused copy is left";

    // The checker reports the same line.
    const auto problems = Templates::Check(Paths::TemplateFile("bad"), false);
    // Check works on the file and returns its problems as a list. Matching the text exactly keeps
    // the checker and the loader from drifting apart in what they refuse or how they say it.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems[0], errors[0]);
}

// The cases fail for different reasons. 1e39 is finite as a double but too large for a float,
// whose limit is about 3.4e38. 1e38 and 2 to the 64th, 18446744073709551616, do fit a float and
// are refused by the range alone. 4294967296 is 2 to the 32nd, past a 32-bit integer. In the
// crossed limits each angle is allowed by itself and only the pair, 30 above -30, is wrong. Where
// the expected text stops early, only that much of the message is fixed.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedDataTest,
    ::testing::Values(
        // Finite as doubles, not as floats, or beyond what a level could use.
        LimitCase{"PositionBeyondDouble", Doc("", R"("position": [1e308, 0])"),
                  "position must be [x, y] or [x, y, z] of numbers from -100000"},
        LimitCase{"PositionTwoToThe64", Doc("", R"("position": [0, 18446744073709551616])"), "position must be"},
        LimitCase{"ScaleTwoToThe64", Doc("", R"("scale": [18446744073709551616, 1])"), "scale must be"},
        LimitCase{"RotationBeyondFloat", Doc("", R"("rotation": 1e39)"), "rotation must be a number of degrees"},
        LimitCase{"MassBeyondRange", Doc(R"({"type": "Rigidbody2D", "mass": 1e38})"),
                  "Rigidbody2D.mass: expected a number above 0 up to 1e+06, got 1e+38"},
        LimitCase{"MassZero", Doc(R"({"type": "Rigidbody2D", "mass": 0})"),
                  "Rigidbody2D.mass: expected a number above 0"},
        LimitCase{"MassNegative", Doc(R"({"type": "Rigidbody2D", "mass": -1})"), "Rigidbody2D.mass"},
        LimitCase{"NegativeBoxSize", Doc(R"({"type": "BoxCollider2D", "size": [-1, 1]})"),
                  "BoxCollider2D.size: expected [x, y] of a number from 0"},
        LimitCase{"NegativeCapsuleSize", Doc(R"({"type": "CapsuleCollider2D", "size": [1, -0.5]})"),
                  "CapsuleCollider2D.size"},
        LimitCase{"ZeroRadius", Doc(R"({"type": "CircleCollider2D", "radius": 0})"),
                  "CircleCollider2D.radius: expected a number above 0"},
        LimitCase{"NegativeRadius", Doc(R"({"type": "CircleCollider2D", "radius": -2})"), "CircleCollider2D.radius"},
        LimitCase{"HugeForce", Doc(R"({"type": "HingeJoint2D", "connectedBody": "", "breakForce": 1e30})"),
                  "HingeJoint2D.breakForce: expected a number from 0 to 1e+09"},
        LimitCase{
            "LimitsCrossed",
            Doc(R"({"type": "Rigidbody2D"}, {"type": "HingeJoint2D", "connectedBody": "", "lowerAngle": 30, "upperAngle": -30})"),
            "HingeJoint2D.lowerAngle: 30"},
        LimitCase{"LimitBeyondAFullTurn", Doc(R"({"type": "HingeJoint2D", "upperAngle": 720})"),
                  "HingeJoint2D.upperAngle: expected a number from -360 to 360"},
        LimitCase{"JointToItsOwnBody",
                  Doc(R"({"type": "Rigidbody2D"}, {"type": "HingeJoint2D", "connectedBody": "Part"})"),
                  "HingeJoint2D.connectedBody: the joint's own body"},
        LimitCase{"IntegerBeyond32Bits", Doc(R"({"type": "SpriteRenderer", "sortingOrder": 4294967296})"),
                  "SpriteRenderer.sortingOrder: expected an integer from -2147483648 to 2147483647"},
        LimitCase{"PointBeyondFloat", Doc(R"({"type": "PolygonCollider2D", "points": [[0, 0], [1e39, 0], [0, 1]]})"),
                  "PolygonCollider2D.points[1]"}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the refusals: the ends of a range belong to it. Mass 1e6, break force 1e9,
// angles of -360 and 360 and positions of 100000 either way are the limits quoted in the messages
// above, and must load without an error. A negative scale is valid too, unlike a negative size.
TEST_F(AuthoredLimitsTest, ValuesAtTheEdgesOfTheirRangesLoad) {
    assets.Template("edges", Doc(R"({"type": "Rigidbody2D", "mass": 1e6}, {"type": "CircleCollider2D", "radius": 0.001},
                                     {"type": "BoxCollider2D", "size": [0.02, 10000]},
                                     {"type": "HingeJoint2D", "connectedBody": "", "lowerAngle": -360, "upperAngle": 360, "breakForce": 1e9})",
                                 R"("position": [100000, -100000], "scale": [-1000, 1000], "rotation": -3600)"));
    EXPECT_NE(Templates::Instantiate("edges", {0, 0}), nullptr) << (errors.empty() ? "" : errors[0]);
    EXPECT_TRUE(errors.empty());
}

TEST_F(AuthoredLimitsTest, AbsurdNestingIsRefusedWithoutOverflowingTheStack) {
    // 8000 levels would exhaust the stack if something recursed before checking the depth. 65
    // wrappers and the leaf make 66 levels, just over the limit, where only a proper count refuses
    // them.
    for (int depth : {8000, 65}) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += R"({"name": "N", "children": [)";
        text += R"({"name": "Leaf"})";
        for (int i = 0; i < depth; ++i) text += "]}";
        assets.Template("deep", text);
        // The list lasts for the whole test, so it is emptied before each attempt to let the count
        // of one apply to that attempt.
        errors.clear();
        EXPECT_EQ(Templates::Instantiate("deep", {0, 0}), nullptr) << depth;
        ASSERT_EQ(errors.size(), 1u) << depth;
        // The path starts at the root and repeats N for each level. Only the first 200 characters
        // are printed on failure, because the line may be very long.
        EXPECT_NE(errors[0].find("deep.json: N/N/N"), std::string::npos) << errors[0].substr(0, 200);
        EXPECT_NE(errors[0].find("nested more than 64 deep"), std::string::npos);
        EXPECT_EQ(Templates::Check(Paths::TemplateFile("deep"), false).size(), 1u);
        // The scene starts empty in this test, so zero means that no part of the chain was left
        // behind.
        EXPECT_EQ(scene().Objects().size(), 0u);
    }
    // As deep as allowed loads.
    std::string text;
    // 63 wrappers and the leaf make 64 levels, exactly the limit.
    for (int i = 0; i < 63; ++i) text += R"({"name": "N", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int i = 0; i < 63; ++i) text += "]}";
    assets.Template("deep", text);
    errors.clear();
    EXPECT_NE(Templates::Instantiate("deep", {0, 0}), nullptr);
    EXPECT_TRUE(errors.empty());
}

TEST_F(AuthoredLimitsTest, ASceneOfManyRootObjectsLoadsAndGoesAway) {
    // Quadratic teardown took half a minute for 160k objects; linear takes a fraction of a second.
    constexpr int kObjects = 100000;
    // The objects are all roots, with no parent to remove them in one go, so the cost of removing
    // each from the scene's own list is what counts.
    std::string text = R"({"name": "many", "objects": [)";
    for (int i = 0; i < kObjects; ++i)
        text += std::string(i ? "," : "") + R"({"name": "O", "components": [{"type": "Rigidbody2D"}]})";
    text += "]}";
    assets.Write("scenes/many.json", text);
    {
        // The inner block ends the scene's life inside the test, so a slow teardown shows in this
        // test's time.
        Scene many("many", -1);
        ASSERT_TRUE(Templates::LoadSceneFile(many, assets.Dir() / "scenes/many.json"));
        EXPECT_EQ(many.Objects().size(), size_t(kObjects));
    }
    // Checks the same file without a scene to load into. The flag is true for this scene file,
    // where the template checks above pass false.
    EXPECT_TRUE(Templates::Check(assets.Dir() / "scenes/many.json", true).empty());
}

}  // namespace
