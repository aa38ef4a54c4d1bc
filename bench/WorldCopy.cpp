/*
 * Rebuilds a Box2D world inside another by reading each object's state back into a definition and
 * creating a new object from it. World settings go first, then bodies with their fixtures, then
 * joints, which need both of their bodies to exist; a map from original to copied body links the
 * last two stages. Contacts, user data and the solver's accumulated impulses are not carried over,
 * so the first step of the copy starts without them.
 */
#include "bench/WorldCopy.h"

#include <unordered_map>
#include <vector>

namespace bench {

namespace {

// Builds the body from its definition, then its fixtures, then its mass; the mass has to come
// last.
b2Body* copyBody(const b2Body& body, b2World& to) {
    b2BodyDef def;
    def.type = body.GetType();
    def.position = body.GetPosition();
    def.angle = body.GetAngle();
    def.linearVelocity = body.GetLinearVelocity();
    def.angularVelocity = body.GetAngularVelocity();
    def.linearDamping = body.GetLinearDamping();
    def.angularDamping = body.GetAngularDamping();
    def.allowSleep = body.IsSleepingAllowed();
    def.awake = body.IsAwake();
    def.fixedRotation = body.IsFixedRotation();
    def.bullet = body.IsBullet();
    def.enabled = body.IsEnabled();
    def.gravityScale = body.GetGravityScale();
    b2Body* copy = to.CreateBody(&def);
    for (const b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
        b2FixtureDef fixtureDef;
        // The definition only borrows the shape, so the source fixture keeps its own and the two
        // worlds share no geometry.
        fixtureDef.shape = fixture->GetShape();  // CreateFixture clones it
        fixtureDef.density = fixture->GetDensity();
        fixtureDef.friction = fixture->GetFriction();
        fixtureDef.restitution = fixture->GetRestitution();
        fixtureDef.restitutionThreshold = fixture->GetRestitutionThreshold();
        fixtureDef.isSensor = fixture->IsSensor();
        fixtureDef.filter = fixture->GetFilterData();
        copy->CreateFixture(&fixtureDef);
    }
    // The mass the fixtures give, or the one the game set.
    b2MassData mass;
    // Creating a fixture with a density above zero makes Box2D recompute the body's mass, so a
    // mass set earlier would be lost. Both calls measure the rotational inertia about the body's
    // origin, so the value passes through unconverted. Box2D ignores SetMassData for bodies that
    // are not dynamic.
    body.GetMassData(&mass);
    copy->SetMassData(&mass);
    return copy;
}

// Makes the joint `def` describes between the copies of the original's bodies.
template <class Def>
void create(Def& def, const b2Joint& original, b2Body* a, b2Body* b, b2World& to) {
    // A and B must keep their roles: the local anchors, axis and reference angle already in `def`
    // are relative to one or the other, and swapping them would change the joint.
    def.bodyA = a;
    def.bodyB = b;
    def.collideConnected = original.GetCollideConnected();
    to.CreateJoint(&def);
}

// A copy of the joint in `to`; false for a kind the game does not make.
bool copyJoint(b2Joint& joint, b2Body* a, b2Body* b, b2World& to) {
    // The type tag decides which class the joint is cast to, so each case must pair the tag with
    // its own joint and definition class.
    switch (joint.GetType()) {
        case e_revoluteJoint: {
            auto& j = static_cast<b2RevoluteJoint&>(joint);
            b2RevoluteJointDef def;
            def.localAnchorA = j.GetLocalAnchorA();
            def.localAnchorB = j.GetLocalAnchorB();
            // Read from the original instead of calling the definition's Initialize, which would
            // take the present pose as angle zero. A hinge already turned by 0.5 with limits -1
            // and 1 would then be able to reach 1.5.
            def.referenceAngle = j.GetReferenceAngle();
            def.enableLimit = j.IsLimitEnabled();
            def.lowerAngle = j.GetLowerLimit();
            def.upperAngle = j.GetUpperLimit();
            def.enableMotor = j.IsMotorEnabled();
            def.motorSpeed = j.GetMotorSpeed();
            def.maxMotorTorque = j.GetMaxMotorTorque();
            create(def, j, a, b, to);
            return true;
        }
        case e_prismaticJoint: {
            auto& j = static_cast<b2PrismaticJoint&>(joint);
            b2PrismaticJointDef def;
            def.localAnchorA = j.GetLocalAnchorA();
            def.localAnchorB = j.GetLocalAnchorB();
            // The axis is fixed in body A and turns with it, so it is copied in local form, as the
            // anchors are.
            def.localAxisA = j.GetLocalAxisA();
            def.referenceAngle = j.GetReferenceAngle();
            def.enableLimit = j.IsLimitEnabled();
            def.lowerTranslation = j.GetLowerLimit();
            def.upperTranslation = j.GetUpperLimit();
            def.enableMotor = j.IsMotorEnabled();
            def.motorSpeed = j.GetMotorSpeed();
            def.maxMotorForce = j.GetMaxMotorForce();
            create(def, j, a, b, to);
            return true;
        }
        case e_distanceJoint: {
            auto& j = static_cast<b2DistanceJoint&>(joint);
            b2DistanceJointDef def;
            def.localAnchorA = j.GetLocalAnchorA();
            def.localAnchorB = j.GetLocalAnchorB();
            // The rest length and the two limits are separate values: the definition's defaults
            // leave the range practically open, so a rope-like or rigid joint needs all three.
            def.length = j.GetLength();
            def.minLength = j.GetMinLength();
            def.maxLength = j.GetMaxLength();
            def.stiffness = j.GetStiffness();
            def.damping = j.GetDamping();
            create(def, j, a, b, to);
            return true;
        }
        case e_weldJoint: {
            auto& j = static_cast<b2WeldJoint&>(joint);
            b2WeldJointDef def;
            def.localAnchorA = j.GetLocalAnchorA();
            def.localAnchorB = j.GetLocalAnchorB();
            def.referenceAngle = j.GetReferenceAngle();
            // Zero stiffness means a rigid weld in Box2D; a larger value makes it a spring, with
            // the damping beside it.
            def.stiffness = j.GetStiffness();
            def.damping = j.GetDamping();
            create(def, j, a, b, to);
            return true;
        }
        case e_mouseJoint: {
            auto& j = static_cast<b2MouseJoint&>(joint);
            b2MouseJointDef def;
            def.target = j.GetTarget();
            def.maxForce = j.GetMaxForce();
            def.stiffness = j.GetStiffness();
            def.damping = j.GetDamping();
            create(def, j, a, b, to);
            return true;
        }
        // Nothing is created for other kinds; the two bodies stay unconnected by this joint and
        // copyWorld adds it to its count.
        default:
            return false;
    }
}

}  // namespace

int copyWorld(const b2World& from, b2World& to) {
    to.SetGravity(from.GetGravity());
    to.SetAllowSleeping(from.GetAllowSleeping());
    to.SetWarmStarting(from.GetWarmStarting());
    to.SetContinuousPhysics(from.GetContinuousPhysics());
    to.SetSubStepping(from.GetSubStepping());
    // Keyed by the original body, so each joint's ends can be translated to the new world.
    std::unordered_map<const b2Body*, b2Body*> copies;
    // Box2D lists bodies newest first: copied oldest first, the copy lists them in the same order.
    std::vector<const b2Body*> bodies;
    for (const b2Body* body = from.GetBodyList(); body; body = body->GetNext())
        bodies.push_back(body);
    for (auto it = bodies.rbegin(); it != bodies.rend(); ++it)
        copies[*it] = copyBody(**it, to);
    std::vector<b2Joint*> joints;
    // The cast is there because copyJoint takes joints non-const, as Box2D's body getters on a
    // joint require; the source world is only read.
    for (b2Joint* joint = const_cast<b2World&>(from).GetJointList(); joint; joint = joint->GetNext())
        joints.push_back(joint);
    int missed = 0;
    // New joints also go to the head of Box2D's list, and the solver's result depends on joint
    // order. Joints made as 1, 2, 3 are listed 3, 2, 1; walking that backwards creates 1, 2, 3
    // again and so gives the same list.
    for (auto it = joints.rbegin(); it != joints.rend(); ++it) {
        // Both lookups find an entry, since a joint's bodies belong to the same world and all of
        // them were copied above.
        if (!copyJoint(**it, copies[(*it)->GetBodyA()], copies[(*it)->GetBodyB()], to))
            ++missed;
    }
    return missed;
}

}  // namespace bench
