// Copies an engine scene's b2World into a bare one. Not compiled on its own: the build makes one
// executable per bench/*.cpp, so a benchmark that needs it includes this file once.
#include "bench/support/BareCopy.h"

#include <cstdio>
#include <unordered_set>

#include "Code/Stickman.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsWorld.h"

namespace BenchSupport {

namespace {

// Box2D lists bodies, fixtures and joints newest first; copying from the back keeps the copy's
// lists (and so its island and solver order) in the engine's order.
template <class T, class Next>
std::vector<T*> OldestFirst(T* head, Next next) {
    // Gathers the whole list into a vector first, so the caller's loop does not depend on the
    // linked list. With a list head C -> B -> A, where A was made first, the result is A, B, C; a
    // null head gives an empty vector.
    std::vector<T*> out;
    for (T* x = head; x; x = next(x)) out.push_back(x);
    return {out.rbegin(), out.rend()};
}

// Names joint types for the skipped list that Summary prints. It covers the kinds CopyScene can
// rebuild as well, so the names stay right if that switch gains or loses a case.
const char* JointKind(b2JointType t) {
    switch (t) {
        case e_revoluteJoint: return "revolute";
        case e_prismaticJoint: return "prismatic";
        case e_distanceJoint: return "distance";
        case e_pulleyJoint: return "pulley";
        case e_mouseJoint: return "mouse";
        case e_gearJoint: return "gear";
        case e_wheelJoint: return "wheel";
        case e_weldJoint: return "weld";
        case e_frictionJoint: return "friction";
        case e_ropeJoint: return "rope";
        case e_motorJoint: return "motor";
        default: return "unknown";
    }
}

// Only for fixtures of the engine's world. In a copy made with EngineFilter the same field holds a
// small collider number, and casting that to a pointer would give a bad address. Null when the
// fixture has no user data.
const Engine::Collider2D* ColliderOf(const b2Fixture* f) {
    // The engine keeps the collider that made a fixture in the fixture's user data.
    return reinterpret_cast<const Engine::Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// The engine's contact filter, as data: each copied fixture carries its collider's number in
// its user data (0: no collider), and pairs and layers are looked up by number.
class CopiedFilter : public b2ContactFilter {
public:
    // The three vectors run in parallel and start with a filler entry for number 0, so collider n
    // is found at index n. Each collider must add one entry to all three.
    std::vector<int> layer{0};             // by collider number
    std::vector<uint32_t> layerMask{~0u};  // which layers that collider's layer collides with
    std::vector<bool> hasIgnores{false};
    std::unordered_set<uint64_t> ignored;  // pairs of collider numbers, lower first

    // Packs the pair into one value with the lower number in the high half, so order does not
    // matter: Key(5, 2) and Key(2, 5) both give (2 << 32) | 5. Each number has to fit in 32 bits.
    static uint64_t Key(uint64_t a, uint64_t b) { return a < b ? (a << 32) | b : (b << 32) | a; }

    // Applies the layer matrix first, then the ignored pairs, then Box2D's own rules. If either
    // fixture has number 0, only Box2D's rules decide. The two hasIgnores flags spare the hash
    // lookup for pairs that cannot be in the set.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const uintptr_t ia = a->GetUserData().pointer, ib = b->GetUserData().pointer;
        if (ia && ib) {
            // Reads only the first collider's mask, so the matrix has to be symmetric for the
            // answer not to depend on fixture order. With the second collider on layer 3 the bit
            // tested is 8.
            if (!(layerMask[ia] & (1u << layer[ib]))) return false;
            if (hasIgnores[ia] && hasIgnores[ib] && ignored.count(Key(ia, ib))) return false;
        }
        return b2ContactFilter::ShouldCollide(a, b);  // Box2D's group and category rules
    }
};

}  // namespace

// Climbs from the collider's object through its parents, so limbs below one Stickman all resolve
// to the same fighter. Scenery gives null. Takes engine fixtures only, as ColliderOf does.
Code::Stickman* FighterOf(const b2Fixture* f) {
    const Engine::Collider2D* c = ColliderOf(f);
    if (!c || !c->gameObject()) return nullptr;
    return c->gameObject()->GetComponentInParent<Code::Stickman>();
}

// Works in a fixed order: world settings, then the filter, then bodies with their fixtures, then
// joints, which need both bodies in the map. The source world is only read. Contacts and the
// solver's accumulated impulses are not carried over, so the copy's first step starts without
// them.
BareCopy CopyScene(Engine::Scene& scene, PairRule rule) {
    Engine::PhysicsWorld& pw = scene.Physics();
    b2World& src = pw.World();
    BareCopy out;
    out.rule = rule;
    out.velocityIterations = pw.VelocityIterations();
    out.positionIterations = pw.PositionIterations();
    out.world = std::make_unique<b2World>(src.GetGravity());
    b2World& dst = *out.world;
    dst.SetAllowSleeping(src.GetAllowSleeping());
    dst.SetWarmStarting(src.GetWarmStarting());
    dst.SetContinuousPhysics(src.GetContinuousPhysics());
    dst.SetSubStepping(src.GetSubStepping());
    dst.SetAutoClearForces(src.GetAutoClearForces());

    // Starting b at a visits each unordered pair once, a layer with itself included: 32 * 33 / 2 =
    // 528 pairs.
    for (int a = 0; a < 32; ++a)
        for (int b = a; b < 32; ++b)
            if (pw.GetIgnoreLayerCollision(a, b)) ++out.ignoredLayerPairs;

    // EngineFilter: number the colliders, then read their layers and ignored pairs.
    std::unordered_map<const Engine::Collider2D*, uintptr_t> number;
    CopiedFilter* filter = nullptr;
    if (rule == PairRule::EngineFilter) {
        auto owned = std::make_unique<CopiedFilter>();
        filter = owned.get();
        std::vector<const Engine::Collider2D*> colliders;
        // A collider can own several fixtures, but try_emplace succeeds only for the first one
        // met, so it gets one number. Numbers are the count so far plus one, the first being 1,
        // which keeps 0 free for "no collider".
        for (b2Body* b = src.GetBodyList(); b; b = b->GetNext())
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                if (const Engine::Collider2D* c = ColliderOf(f);
                    c && number.try_emplace(c, colliders.size() + 1).second) {
                    colliders.push_back(c);
                    // Keeps the layer within 0 to 31, so that the shift in ShouldCollide stays
                    // defined.
                    const int layer = c->gameObject()->layer & 31;
                    filter->layer.push_back(layer);
                    filter->layerMask.push_back(pw.LayerCollisionMask(layer));
                    filter->hasIgnores.push_back(false);
                }
        // Asks the engine about each pair once. Indices here start at 0 and collider numbers at 1,
        // hence the + 1 below. The work grows with the square of the collider count, but is done
        // once per copy and not per step.
        for (size_t i = 0; i < colliders.size(); ++i)
            for (size_t j = i + 1; j < colliders.size(); ++j)
                if (pw.GetIgnoreCollision(colliders[i], colliders[j])) {
                    filter->ignored.insert(CopiedFilter::Key(i + 1, j + 1));
                    filter->hasIgnores[i + 1] = filter->hasIgnores[j + 1] = true;
                }
        out.ignoredColliderPairs = static_cast<int>(filter->ignored.size());
        // The world keeps just a raw pointer to the filter, so the BareCopy has to own it. Moving
        // the unique_ptr leaves the object at the same address, and the filter pointer stays good.
        out.filter = std::move(owned);
        dst.SetContactFilter(filter);
    }

    // Gives each fighter its group on first sight: the size is read before the insertion, so the
    // first gets -1, the second -2. Later fixtures of that fighter find the stored value. A
    // fixture without a fighter keeps its own group index.
    std::unordered_map<const Code::Stickman*, int16> groups;
    auto groupOf = [&](const b2Fixture* f) -> int16 {
        const Code::Stickman* s = FighterOf(f);
        if (!s) return f->GetFilterData().groupIndex;
        auto [it, added] = groups.try_emplace(s, static_cast<int16>(-1 - static_cast<int>(groups.size())));
        return it->second;
    };

    for (b2Body* sb : OldestFirst(src.GetBodyList(), [](b2Body* b) { return b->GetNext(); })) {
        b2BodyDef d;
        d.type = sb->GetType();
        d.position = sb->GetPosition();
        d.angle = sb->GetAngle();
        d.linearVelocity = sb->GetLinearVelocity();
        d.angularVelocity = sb->GetAngularVelocity();
        d.linearDamping = sb->GetLinearDamping();
        d.angularDamping = sb->GetAngularDamping();
        d.allowSleep = sb->IsSleepingAllowed();
        d.awake = sb->IsAwake();
        d.fixedRotation = sb->IsFixedRotation();
        d.bullet = sb->IsBullet();
        d.enabled = sb->IsEnabled();
        d.gravityScale = sb->GetGravityScale();
        b2Body* db = dst.CreateBody(&d);
        // The joint pass below and the benchmarks find their bodies through this map.
        out.bodies.emplace(sb, db);
        ++out.bodyCount;

        for (b2Fixture* sf : OldestFirst(sb->GetFixtureList(), [](b2Fixture* f) { return f->GetNext(); })) {
            b2FixtureDef fd;
            fd.shape = sf->GetShape();  // Box2D clones the shape into the new world
            fd.density = sf->GetDensity();
            fd.friction = sf->GetFriction();
            fd.restitution = sf->GetRestitution();
            fd.restitutionThreshold = sf->GetRestitutionThreshold();
            fd.isSensor = sf->IsSensor();
            fd.filter = sf->GetFilterData();
            if (rule == PairRule::FighterGroups) {
                // Replaces only the group and keeps category and mask. Box2D never collides two
                // fixtures sharing a negative group; fixtures of different fighters still go by
                // category and mask.
                fd.filter.groupIndex = groupOf(sf);
            } else {
                groupOf(sf);  // counts the fighters only
                // The numbering pass walked these same fixtures, so at() finds every collider.
                // Without a collider the user data stays 0.
                if (const Engine::Collider2D* c = ColliderOf(sf)) fd.userData.pointer = number.at(c);
            }
            db->CreateFixture(&fd);
            ++out.fixtureCount;
        }
        // The engine sets masses explicitly (or scales them); take them as they are.
        if (sb->GetType() == b2_dynamicBody) {
            // Has to come after the fixtures, since CreateFixture recomputes the mass from density
            // and would overwrite these values.
            b2MassData m;
            sb->GetMassData(&m);
            db->SetMassData(&m);
        }
    }
    out.fighterCount = static_cast<int>(groups.size());

    for (b2Joint* sj : OldestFirst(src.GetJointList(), [](b2Joint* j) { return j->GetNext(); })) {
        b2Body* a = out.Map(sj->GetBodyA());
        b2Body* b = out.Map(sj->GetBodyB());
        b2Joint* made = nullptr;
        switch (sj->GetType()) {
            case e_revoluteJoint: {
                auto* j = static_cast<b2RevoluteJoint*>(sj);
                b2RevoluteJointDef d;
                d.bodyA = a;
                d.bodyB = b;
                d.localAnchorA = j->GetLocalAnchorA();
                d.localAnchorB = j->GetLocalAnchorB();
                // The anchors and reference angle are copied instead of calling the definition's
                // Initialize, which would take the present pose as the zero angle. For bodies now
                // 0.5 rad away from the engine's zero, that would shift both limits by 0.5.
                d.referenceAngle = j->GetReferenceAngle();
                d.enableLimit = j->IsLimitEnabled();
                d.lowerAngle = j->GetLowerLimit();
                d.upperAngle = j->GetUpperLimit();
                d.enableMotor = j->IsMotorEnabled();
                d.motorSpeed = j->GetMotorSpeed();
                d.maxMotorTorque = j->GetMaxMotorTorque();
                d.collideConnected = j->GetCollideConnected();
                made = dst.CreateJoint(&d);
                break;
            }
            case e_weldJoint: {
                auto* j = static_cast<b2WeldJoint*>(sj);
                b2WeldJointDef d;
                d.bodyA = a;
                d.bodyB = b;
                d.localAnchorA = j->GetLocalAnchorA();
                d.localAnchorB = j->GetLocalAnchorB();
                d.referenceAngle = j->GetReferenceAngle();
                d.stiffness = j->GetStiffness();
                d.damping = j->GetDamping();
                d.collideConnected = j->GetCollideConnected();
                made = dst.CreateJoint(&d);
                break;
            }
            case e_distanceJoint: {
                auto* j = static_cast<b2DistanceJoint*>(sj);
                b2DistanceJointDef d;
                d.bodyA = a;
                d.bodyB = b;
                d.localAnchorA = j->GetLocalAnchorA();
                d.localAnchorB = j->GetLocalAnchorB();
                d.length = j->GetLength();
                d.minLength = j->GetMinLength();
                d.maxLength = j->GetMaxLength();
                d.stiffness = j->GetStiffness();
                d.damping = j->GetDamping();
                d.collideConnected = j->GetCollideConnected();
                made = dst.CreateJoint(&d);
                break;
            }
            case e_mouseJoint: {
                auto* j = static_cast<b2MouseJoint*>(sj);
                b2MouseJointDef d;
                d.bodyA = a;
                d.bodyB = b;
                // The definition's target also fixes the anchor on body B: give it that anchor's
                // world point (the bodies are at the same poses), then the real target.
                d.target = j->GetAnchorB();
                d.maxForce = j->GetMaxForce();
                d.stiffness = j->GetStiffness();
                d.damping = j->GetDamping();
                d.collideConnected = j->GetCollideConnected();
                auto* m = static_cast<b2MouseJoint*>(dst.CreateJoint(&d));
                // With the anchor at (1, 0) and the target at (3, 0), the copy is still pulled 2
                // units. Passing (3, 0) in the definition would have moved the anchor there and
                // left no pull.
                m->SetTarget(j->GetTarget());
                made = m;
                break;
            }
            // Adds one entry per joint, so a kind can appear more than once. Such a joint leaves
            // made null and is not counted, and the bodies it held move without it in the copy.
            default: out.skippedJoints.push_back(JointKind(sj->GetType())); break;
        }
        if (made) ++out.jointCount;
    }
    return out;
}

std::string BareCopy::Summary() const {
    char buf[256];
    // Only the counts and fixed text go through the buffer; the joint names, whose number has no
    // limit, are appended to the string. Two skipped gear joints end the first part with "SOME
    // JOINTS NOT COPIED [gear] [gear]".
    std::snprintf(buf, sizeof buf, "%d bodies, %d fixtures, %d joints, %d fighters%s", bodyCount, fixtureCount,
                  jointCount, fighterCount, skippedJoints.empty() ? "" : ", SOME JOINTS NOT COPIED");
    std::string s = buf;
    for (const std::string& k : skippedJoints) s += " [" + k + "]";
    if (rule == PairRule::FighterGroups) {
        s += "; a group per fighter";
        if (ignoredLayerPairs > 0) s += "; " + std::to_string(ignoredLayerPairs) + " ignored layer pairs not copied";
    } else {
        s += "; the engine's filter: " + std::to_string(ignoredColliderPairs) + " ignored pairs, " +
             std::to_string(ignoredLayerPairs) + " ignored layer pairs";
    }
    return s;
}

}  // namespace BenchSupport
