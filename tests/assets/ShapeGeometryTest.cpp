// The shapes fit their pictures, and the launch cradles hold the eye where the scenes look for it.
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "assets/AssetPackTest.h"
#include "engine/base/Log.h"
#include "engine/physics/PhysicsShapeCache.h"
#include "engine/platform/FileUtils.h"

namespace {

using engine::PhysicsShapeCache;
constexpr float kPtm = PhysicsShapeCache::kPixelsPerMetre;

class ShapeGeometry : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::FileUtils::getInstance().setResourceRoot(assetpack::assetsDir().string());
        for (const auto& f : assetpack::manifest()["shapes"].GetObject()) {
            ASSERT_TRUE(PhysicsShapeCache::getInstance().addShapesWithFile(f.name.GetString()))
                << f.name.GetString();
        }
    }
    void TearDown() override { PhysicsShapeCache::destroyInstance(); }

    // The fixtures' extent in pixels, body origin at (0, 0).
    static b2AABB extent(b2Body* body) {
        b2AABB box;
        box.lowerBound.Set(1e9f, 1e9f);
        box.upperBound.Set(-1e9f, -1e9f);
        for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
            b2AABB a;
            f->GetShape()->ComputeAABB(&a, body->GetTransform(), 0);
            box.Combine(a);
        }
        box.lowerBound *= kPtm;
        box.upperBound *= kPtm;
        return box;
    }
};

// Size of the picture a shape belongs to: the frame "<name>.png" or the file "Common/<name>.png".
bool pictureSize(const std::string& shape, float& w, float& h) {
    const auto& m = assetpack::manifest();
    for (const auto& s : m["sheets"].GetObject()) {
        const auto& frames = s.value["frames"];
        const std::string frame = shape + ".png";
        if (frames.HasMember(frame.c_str())) {
            w = frames[frame.c_str()][2].GetFloat();
            h = frames[frame.c_str()][3].GetFloat();
            return true;
        }
    }
    const std::string file = "Common/" + shape + ".png";
    if (m["pictures"].HasMember(file.c_str())) {
        w = m["pictures"][file.c_str()][0].GetFloat();
        h = m["pictures"][file.c_str()][1].GetFloat();
        return true;
    }
    return false;
}

TEST_F(ShapeGeometry, EveryShapeFillsItsPictureFromTheLowerLeftCorner) {
    b2World world(b2Vec2(0, 0));
    for (const auto& name : PhysicsShapeCache::getInstance().shapeNames()) {
        SCOPED_TRACE(name);
        float w = 0, h = 0;
        ASSERT_TRUE(pictureSize(name, w, h)) << "no picture for the shape";
        // World 3 stretches its rotating platform's sprite 1.3 times after making the body.
        if (name == "Rotating_Paltform")
            w *= 1.3f;
        EXPECT_EQ(PhysicsShapeCache::getInstance().anchorPointForShape(name), engine::Point(0, 0));
        b2BodyDef def;
        b2Body* body = world.CreateBody(&def);
        ASSERT_TRUE(PhysicsShapeCache::getInstance().addFixturesToBody(body, name));
        const b2AABB box = extent(body);
        EXPECT_GE(box.lowerBound.x, -0.5f);
        EXPECT_GE(box.lowerBound.y, -0.5f);
        EXPECT_LE(box.upperBound.x, w + 0.5f);
        EXPECT_LE(box.upperBound.y, h + 0.5f);
        EXPECT_GE(box.upperBound.x - box.lowerBound.x, 0.85f * w)
            << "the shape leaves the picture's sides bare";
        EXPECT_GE(box.upperBound.y - box.lowerBound.y, 0.85f * h)
            << "the shape leaves the picture's top bare";
    }
}

struct CradleCase {
    const char* cradle;
    const char* eye;
};

class CradleHoldsTheEye : public ShapeGeometry, public ::testing::WithParamInterface<CradleCase> {};

// The scenes start a launch when the eye's box meets the collider child placed at (60, 40) in the
// cradle (the collider frame is 40 x 24): an eye dropped into the cradle must come to rest there.
TEST_P(CradleHoldsTheEye, ADroppedEyeSettlesOnTheLaunchTrigger) {
    const CradleCase c = GetParam();
    for (float dropX : {8.0f, 38.0f, 70.0f}) {
        SCOPED_TRACE(dropX);
        b2World world(b2Vec2(0, -9.8f));
        b2BodyDef cradleDef;
        b2Body* cradle = world.CreateBody(&cradleDef);
        ASSERT_TRUE(PhysicsShapeCache::getInstance().addFixturesToBody(cradle, c.cradle));
        b2BodyDef eyeDef;
        eyeDef.type = b2_dynamicBody;
        eyeDef.position.Set(dropX / kPtm, 110.0f / kPtm);
        b2Body* eye = world.CreateBody(&eyeDef);
        ASSERT_TRUE(PhysicsShapeCache::getInstance().addFixturesToBody(eye, c.eye));
        // Two seconds to fall in and settle, then it must stay on the trigger: a ball may go on
        // rocking in a bowl (Box2D has no rolling resistance), but never out of the middle.
        for (int i = 0; i < 120; ++i)
            world.Step(1.0f / 60.0f, 8, 3);
        for (int i = 0; i < 120; ++i) {
            world.Step(1.0f / 60.0f, 8, 3);
            const b2Vec2 centre = kPtm * eye->GetWorldCenter();
            // The eye's picture is 44 x 44 around the circle's centre; its box contains this one.
            const bool onTrigger =
                centre.x + 22 > 60 && centre.x - 22 < 100 && centre.y + 22 > 40 && centre.y - 22 < 64;
            ASSERT_TRUE(onTrigger) << "eye at (" << centre.x << ", " << centre.y << ") after " << (120 + i)
                                   << " steps";
            EXPECT_NEAR(centre.x, 60.0f, 18.0f) << "rocks inside the bowl";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Worlds, CradleHoldsTheEye,
                         ::testing::Values(CradleCase{"MovingPlatform_w1", "eye_w1"},
                                           CradleCase{"w2_MovingPlatform", "w2_eye"},
                                           CradleCase{"MovingPlatform", "w3_eye"}));

}  // namespace
