// MyPhysics: the drawn rope, tentacles and the single joints of the level objects.
#include <cmath>

#include "Game/BeadsAnimNode.h"
#include "Game/MyPhysics.h"
#include "Game/RopeAnimNode.h"
#include "engine/base/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

const char* const kRopeFrame = "rope_creature.png";
// A swipe corner to corner of the screen makes about sixty segments of the shipped picture.
constexpr int kMostRopeSegments = 1000;
const char* const kTentacleFrame = "tentacle_creature.png";
const char* const kBubbleFrame = "tentacle_bubble.png";
// Tentacles move in water: without drag a jerked tentacle would whip about for minutes, and the
// player could never reach for a tip that hangs still.
constexpr float kTentacleWaterDrag = 2.0f;

// Width of a frame of the sprite-frame cache; 0 when the frame is missing.
float frameWidth(const char* name) {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->findSpriteFrame(name);
    if (!frame)
        return 0.0f;
    float width = frame->getOriginalSize().width;
    // Folding NaN, infinity and negative widths into 0 leaves callers a single value to test for.
    return std::isfinite(width) && width > 0.0f ? width : 0.0f;
}

// Segments along the truncated length: one per half picture width.
int segmentCount(float metres, float pictureWidth) {
    // With a picture 32 pixels wide, half a width is 0.5 m, so 10.7 m is cut to 10 m and gives 20
    // segments. A length below 1 m is cut to 0 and gives none.
    double count = MyPhysics::rndup(std::trunc(metres)) / (pictureWidth * 0.5 / MyPhysics::kPtmRatio);
    // A zero width makes the quotient infinite or NaN; both fail these comparisons, so the cast
    // sees only values that fit an int. Callers take 0 to mean that nothing can be built.
    return count >= 1.0 && count < 100000.0 ? static_cast<int>(count) : 0;
}

engine::Node* ropeSegmentNode() {
    if (MyPhysics::ropeSegmentFactory)
        return MyPhysics::ropeSegmentFactory();
    RopeAnimNode* node = RopeAnimNode::create();
    if (node)
        node->addAnim();
    return node;
}

engine::Node* beadsNode() {
    if (MyPhysics::tentacleBeadsFactory)
        return MyPhysics::tentacleBeadsFactory();
    BeadsAnimNode* node = BeadsAnimNode::create();
    if (node) {
        node->addAnim();
        node->playAnim();
    }
    return node;
}

// A tentacle segment's picture: an invisible sprite carrying the beads actor.
engine::Node* tentacleSegmentNode() {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(kTentacleFrame);
    if (!sprite)
        return nullptr;
    sprite->setOpacity(0);
    if (engine::Node* beads = beadsNode())
        sprite->addChild(beads);
    return sprite;
}

b2Joint* rigidDistanceJoint(b2World* world, b2Body* a, b2Body* b) {
    b2DistanceJointDef def;
    // The joint's length is the distance between the centres at this moment, so both bodies must
    // already be in their places.
    def.Initialize(a, b, a->GetWorldCenter(), b->GetWorldCenter());
    // Frequency 0 is rigid: no spring.
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    def.collideConnected = false;
    return world->CreateJoint(&def);
}

}  // namespace

// Callers have checked the world before they get here. The picture may be null; the body then
// simply has no node to sync. The circle sits on the body's origin, so the world centre that the
// joints use equals `position`.
b2Body* MyPhysics::addCircleSegment(const b2Vec2& position, b2BodyType type, float radius, uint16_t maskBits,
                                    engine::Node* picture) {
    b2BodyDef def;
    def.type = type;
    def.position = position;
    def.angle = 0.0f;
    def.userData.pointer = reinterpret_cast<uintptr_t>(picture);
    b2Body* body = m_pWorld->CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.density = 1.0f;
    fixture.friction = 0.0f;
    fixture.restitution = 0.0f;
    fixture.filter.categoryBits = 0x0001;
    fixture.filter.maskBits = maskBits;
    fixture.filter.groupIndex = 0;
    body->CreateFixture(&fixture);
    return body;
}

bool MyPhysics::createRope(const engine::Point& start, const engine::Point& end, engine::Node* layer) {
    // Stored ahead of the checks, so the layer is known to later tentacles even when this rope is
    // refused.
    m_pLayer = layer;
    if (!m_pWorld)
        return false;
    float metres = start.distance(end) / kPtmRatio;
    // A swipe shorter than 1 m, which is 32 pixels, makes no rope.
    if (std::trunc(metres) < 1.0f)
        return false;
    float width = frameWidth(kRopeFrame);
    // Written as a negated comparison so that a NaN length is refused too. For a picture 20 pixels
    // wide the limit is 1000 * 20 * 0.5 / 32 = 312.5 m. A missing picture skips this test and is
    // reported by the next one.
    if (width > 0.0f && !(metres <= kMostRopeSegments * width * 0.5f / kPtmRatio)) {
        // Far longer than any swipe across the screen (a broken replay or touch): no rope.
        engine::log("A rope of %g m is longer than %d segments: no rope", static_cast<double>(metres),
                    kMostRopeSegments);
        return false;
    }
    int count = width > 0.0f ? segmentCount(metres, width) : 0;
    if (count == 0 || !layer) {
        engine::log("Rope picture %s is missing or unusable (width %g), or there is no layer: no rope",
                    kRopeFrame, static_cast<double>(width));
        return false;
    }
    // The old rope goes only once the new one has passed its checks, so a refused swipe leaves it
    // hanging. This also empties RopeBody, which the loop below relies on.
    erasePrevRope();
    b2Vec2 origin(start.x / kPtmRatio, start.y / kPtmRatio);
    // The count comes from the shortened length but the step spans the full one: 10.7 m in 20
    // segments puts them 0.535 m apart. The last segment lies one step before `end`, because the
    // first one sits on `start`.
    b2Vec2 step((end.x - start.x) / kPtmRatio / static_cast<float>(count),
                (end.y - start.y) / kPtmRatio / static_cast<float>(count));
    // 60 percent of half the picture width: 32 pixels give 0.3 m. Neighbours spaced 0.5 m apart
    // therefore overlap, which is harmless because jointed bodies do not collide with each other.
    float radius = width * 0.5f / kPtmRatio * 0.6f;
    for (int i = 0; i < count; ++i) {
        b2Vec2 position = origin + static_cast<float>(i) * step;
        // Both ends are fixed and the segments between them hang free.
        b2BodyType type = (i == 0 || i == count - 1) ? b2_staticBody : b2_dynamicBody;
        engine::Node* node = ropeSegmentNode();
        b2Body* body = addCircleSegment(position, type, radius, 0xFFFF, node);
        if (node) {
            node->setPosition(engine::Point(position.x * kPtmRatio, position.y * kPtmRatio));
            layer->addChild(node);
        }
        // RopeBody started out empty, so its last entry is the segment made just before this one;
        // the first segment has nothing to be tied to.
        if (!RopeBody.empty())
            jointList.push_back(rigidDistanceJoint(m_pWorld, RopeBody.back(), body));
        RopeBody.push_back(body);
    }
    return true;
}

void MyPhysics::erasePrevRope() {
    if (RopeBody.empty())
        return;
    if (m_pWorld) {
        // Joints go before bodies: DestroyBody() also deletes the joints attached to a body, which
        // would leave dead pointers in jointList.
        for (b2Joint* joint : jointList)
            m_pWorld->DestroyJoint(joint);
    }
    jointList.clear();
    for (b2Body* body : RopeBody) {
        // The body's user data is the only way from here to the node, so the node has to be
        // fetched and removed before the body is destroyed.
        if (engine::Node* node = getSpriteFromBody(body))
            node->removeFromParentAndCleanup(true);
        if (m_pWorld)
            m_pWorld->DestroyBody(body);
    }
    RopeBody.clear();
}

// Lays out a row of circles from the edge of the head, each tied to the one before, and ends it
// with a bubble. Side 1 runs to the left and side 2 to the right; any other value starts near the
// bottom of the head and is also laid out to the right. The result is kept nowhere in this class,
// so the caller has to hold on to it.
Tentacle* MyPhysics::createTentacle(engine::Node* head, int side, b2Body* root, const engine::Point& point,
                                    int length) {
    if (!m_pWorld || !head)
        return nullptr;
    float width = frameWidth(kTentacleFrame);
    float bubbleWidth = frameWidth(kBubbleFrame);
    if (width <= 0.0f || bubbleWidth <= 0.0f || !m_pLayer) {
        engine::log("Tentacle pictures %s / %s are missing, have no width or no layer: no tentacle",
                    kTentacleFrame, kBubbleFrame);
        return nullptr;
    }
    const engine::Size& headSize = head->getContentSize();
    float lengthPixels = static_cast<float>(length);
    engine::Point start;
    engine::Point end;
    if (side == 1) {
        // For a head 100 pixels wide at x = 200 this starts at 200 - 50 + 23 = 173; side 2 starts
        // at 200 + 30 = 230.
        start = engine::Point(point.x - std::trunc(headSize.width * 0.5f) + 23.0f, point.y - 20.0f);
        end = start - engine::Point(lengthPixels, 0.0f);
    } else if (side == 2) {
        start = engine::Point(point.x + std::trunc(headSize.width * 0.5f - 20.0f), point.y - 20.0f);
        end = start + engine::Point(lengthPixels, 0.0f);
    } else {
        // Halved as a whole number: a height of 81 gives 40, so the start lies 40 - 25 = 15 pixels
        // below `point`.
        int halfHeight = static_cast<int>(std::trunc(headSize.height)) / 2;
        start = engine::Point(point.x - 20.0f, point.y - static_cast<float>(halfHeight) + 25.0f);
        end = start + engine::Point(lengthPixels, 0.0f);
    }
    int count = segmentCount(start.distance(end) / kPtmRatio, width);
    if (count == 0) {
        engine::log("Tentacle of length %d is too short for its pictures: no tentacle", length);
        return nullptr;
    }

    // Created after the last check, so no early return has to delete it.
    auto* tentacle = new Tentacle();
    b2Vec2 origin(start.x / kPtmRatio, start.y / kPtmRatio);
    b2Vec2 step((end.x - start.x) / kPtmRatio / static_cast<float>(count),
                (end.y - start.y) / kPtmRatio / static_cast<float>(count));
    float radius = width * 0.5f / kPtmRatio * 0.6f;
    for (int i = 0; i < count; ++i) {
        b2Vec2 position = origin + static_cast<float>(i) * step;
        // A tentacle of a single segment has only its base and gets no bubble.
        bool tip = i > 0 && i == count - 1;
        engine::Node* picture = nullptr;
        if (tip) {
            picture = engine::Sprite::createWithSpriteFrameName(kBubbleFrame);
            if (picture)
                picture->setScale(1.3f);
        } else {
            picture = tentacleSegmentNode();
        }
        b2BodyType type = i == 0 ? b2_staticBody : b2_dynamicBody;
        float segmentRadius = tip ? bubbleWidth * 0.5f / kPtmRatio * 0.6f : radius;
        // The tip's empty mask lets it pass through everything, yet it can still be picked up,
        // since getBodyAtPoint() looks at the picture and not at the fixture.
        b2Body* body = addCircleSegment(position, type, segmentRadius, tip ? 0 : 0xFFFF, picture);
        body->SetLinearDamping(kTentacleWaterDrag);
        body->SetAngularDamping(kTentacleWaterDrag);
        if (picture) {
            picture->setPosition(engine::Point(position.x * kPtmRatio, position.y * kPtmRatio));
            m_pLayer->addChild(picture, tip ? 4 : 5);
        }
        // With a root, the base is welded to it and made dynamic so that it can follow the root's
        // movement. Without one it stays static and holds the tentacle in place.
        if (i == 0 && root) {
            createWeldJoint(root, body);
            body->SetType(b2_dynamicBody);
        }
        // These joints are not entered in jointList, so erasing the drawn rope leaves tentacles
        // alone.
        if (i > 0)
            rigidDistanceJoint(m_pWorld, tentacle->m_vBodies.back(), body);
        tentacle->m_vBodies.push_back(body);
    }
    return tentacle;
}

b2Joint* MyPhysics::createWeldJoint(b2Body* a, b2Body* b) {
    if (!m_pWorld || !a || !b)
        return nullptr;
    b2WeldJointDef def;
    // The weld freezes the two bodies in their present position and angle to each other, so they
    // must be placed before this call.
    def.Initialize(a, b, a->GetWorldCenter());
    // Frequency 0 and damping 0: a rigid weld.
    def.stiffness = 0.0f;
    def.damping = 0.0f;
    return m_pWorld->CreateJoint(&def);
}

void MyPhysics::deleteWeldJoint(b2Joint* joint) {
    if (m_pWorld && joint)
        m_pWorld->DestroyJoint(joint);
}

b2Joint* MyPhysics::createPrismaticJoint(b2Body* body, b2Vec2 axis, float upper) {
    if (!m_pWorld || !body)
        return nullptr;
    // An axis of zero length has no direction to slide along; the negated test turns away NaN as
    // well.
    if (!(axis.Length() > b2_epsilon)) {
        engine::log("Prismatic joint without an axis: not created");
        return nullptr;
    }
    b2PrismaticJointDef def;
    // The body's present position counts as translation 0, so it can slide from there up to
    // `upper` metres along the axis and not behind its start. As the lower limit is 0, `upper`
    // must not be negative.
    def.Initialize(createGroundBody(), body, body->GetPosition(), axis);
    def.enableLimit = true;
    def.lowerTranslation = 0.0f;
    def.upperTranslation = upper;
    def.enableMotor = false;
    return m_pWorld->CreateJoint(&def);
}

b2Joint* MyPhysics::createRotatingPlatformJoint(b2Body* platform, b2Vec2 pivot, engine::Node* sprite) {
    if (!m_pWorld || !platform)
        return nullptr;
    b2BodyDef pivotDef;
    pivotDef.type = b2_staticBody;
    pivotDef.position = pivot;
    // The pivot body has no node, so updateBodies() passes over it.
    b2Body* pivotBody = m_pWorld->CreateBody(&pivotDef);
    b2CircleShape circle;
    circle.m_radius = 0.2f;
    b2FixtureDef fixture;
    fixture.shape = &circle;
    fixture.friction = 0.2f;
    fixture.restitution = 0.0f;
    fixture.density = 0.0f;
    fixture.filter.categoryBits = 0x0001;
    fixture.filter.maskBits = 0xFFFF;
    pivotBody->CreateFixture(&fixture);

    b2RevoluteJointDef def;
    def.bodyA = pivotBody;
    def.bodyB = platform;
    def.localAnchorA.Set(0.0f, 0.0f);
    // Anchoring at the centre of mass makes the platform balance on the pivot while it carries no
    // load.
    def.localAnchorB = platform->GetLocalCenter();
    def.referenceAngle = 0.0f;
    def.enableLimit = true;
    // The limits are in radians and allow a tilt of about 20 degrees either way.
    def.lowerAngle = -0.34906584f;
    def.upperAngle = 0.34906584f;
    def.enableMotor = true;
    // A motor with target speed 0 works as a brake: the platform turns only when its load exceeds
    // a torque of 80, and it is not driven back to level.
    def.motorSpeed = 0.0f;
    def.maxMotorTorque = 80.0f;
    def.collideConnected = false;
    // This member holds only the newest joint; with several platforms, each one's joint is reached
    // through its sprite's user data.
    m_pRotatingJoint = m_pWorld->CreateJoint(&def);
    if (sprite)
        sprite->setUserData(m_pRotatingJoint);
    return m_pRotatingJoint;
}
