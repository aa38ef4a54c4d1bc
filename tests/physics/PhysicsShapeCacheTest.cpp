/*
 * Loads a shape plist into the PhysicsShapeCache singleton, attaches named shapes to bodies in a
 * real Box2D world and reads back what Box2D then holds: material, filter, outline and mass. File
 * lengths are in pixels and Box2D lengths in metres, 32 pixels to the metre. The singleton is
 * destroyed after each test, so shapes and the memory of files already read do not carry over. The
 * last test sends the shipped shape files down the same path and expects a silent load.
 */
#include "engine/physics/PhysicsShapeCache.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/platform/FileUtils.h"
#include "support/LogCapture.h"

namespace {

using engine::PhysicsShapeCache;
using testkit::LogCapture;

class PhysicsShapeCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_world = new b2World(b2Vec2(0.0f, -9.8f));
        // QUIBS_FIXTURES must name the fixture directory before the tests run: its value goes
        // straight into a std::string, which may not be built from null.
        m_shapes = std::string(getenv("QUIBS_FIXTURES")) + "/physics/shapes.plist";
    }
    void TearDown() override {
        // Deleting the world frees its bodies and fixtures too, so the tests do not destroy the
        // bodies they create.
        delete m_world;
        PhysicsShapeCache::destroyInstance();
    }
    b2Body* body() {
        b2BodyDef def;
        def.type = b2_dynamicBody;
        return m_world->CreateBody(&def);
    }
    static int fixtureCount(b2Body* b) {
        int n = 0;
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
            ++n;
        return n;
    }
    b2World* m_world = nullptr;
    std::string m_shapes;
};

TEST_F(PhysicsShapeCacheTest, PolygonFixtureCarriesMaterialFilterAndPixelScale) {
    auto& cache = PhysicsShapeCache::getInstance();
    ASSERT_TRUE(cache.addShapesWithFile(m_shapes));
    b2Body* b = body();
    ASSERT_TRUE(cache.addFixturesToBody(b, "Platform_01"));
    ASSERT_EQ(fixtureCount(b), 1);
    b2Fixture* f = b->GetFixtureList();
    EXPECT_FLOAT_EQ(f->GetDensity(), 2.0f);
    EXPECT_FLOAT_EQ(f->GetFriction(), 0.5f);
    EXPECT_FLOAT_EQ(f->GetRestitution(), 0.1f);
    EXPECT_FALSE(f->IsSensor());
    EXPECT_EQ(f->GetFilterData().categoryBits, 2);
    EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFD);
    EXPECT_EQ(f->GetFilterData().groupIndex, -3);
    // Box2D grows a polygon's box by b2_polygonRadius on each side, hence twice that radius on top
    // of the 4 m and 1 m of the outline itself.
    b2AABB box = f->GetAABB(0);
    EXPECT_NEAR(box.upperBound.x - box.lowerBound.x, 4.0f + 2 * b2_polygonRadius, 1e-4f);  // 128 px
    EXPECT_NEAR(box.upperBound.y - box.lowerBound.y, 1.0f + 2 * b2_polygonRadius, 1e-4f);  // 32 px
    // Mass is density times area, 2 * 4 * 1 = 8. The polygon radius adds nothing to it.
    EXPECT_NEAR(b->GetMass(), 2.0f * 4.0f * 1.0f, 1e-3f);
    EXPECT_EQ(cache.anchorPointForShape("Platform_01"), engine::Point(0.5f, 0.25f));
}

TEST_F(PhysicsShapeCacheTest, CircleFixtureUsesFileValuesAndBox2DDefaults) {
    auto& cache = PhysicsShapeCache::getInstance();
    ASSERT_TRUE(cache.addShapesWithFile(m_shapes));
    b2Body* b = body();
    ASSERT_TRUE(cache.addFixturesToBody(b, "ball"));
    ASSERT_EQ(fixtureCount(b), 1);
    b2Fixture* f = b->GetFixtureList();
    // The type is asserted first because the static_cast below does not check it.
    ASSERT_EQ(f->GetType(), b2Shape::e_circle);
    auto* circle = static_cast<b2CircleShape*>(f->GetShape());
    EXPECT_FLOAT_EQ(circle->m_radius, 0.5f);
    EXPECT_FLOAT_EQ(circle->m_p.x, 1.0f);
    EXPECT_TRUE(f->IsSensor());
    EXPECT_FLOAT_EQ(f->GetDensity(), 0.0f);
    // Friction 0.2, category 1 and mask 0xFFFF are the values a fresh b2FixtureDef starts with.
    EXPECT_FLOAT_EQ(f->GetFriction(), 0.2f);
    EXPECT_EQ(f->GetFilterData().categoryBits, 1);
    EXPECT_EQ(f->GetFilterData().maskBits, 0xFFFF);
}

TEST_F(PhysicsShapeCacheTest, ConcaveAndLongPolygonsAreSplitIntoConvexPieces) {
    auto& cache = PhysicsShapeCache::getInstance();
    ASSERT_TRUE(cache.addShapesWithFile(m_shapes));
    b2Body* ell = body();
    cache.addFixturesToBody(ell, "ell");
    // A Box2D polygon must be convex, so an L needs at least two fixtures.
    EXPECT_EQ(fixtureCount(ell), 2);
    // Area of the L: 96*32 + 32*64 px = 5120 px = 5 m^2 (density 1).
    EXPECT_NEAR(ell->GetMass(), 5.0f, 1e-3f);
    // Takes a point in pixels relative to the body, turns it into metres and then world
    // coordinates, and asks each fixture in turn. One hit is enough, so the seams between pieces
    // do not matter.
    auto inside = [](b2Body* b, float px, float py) {
        for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
            if (f->TestPoint(b->GetWorldPoint(b2Vec2(px / 32.0f, py / 32.0f))))
                return true;
        }
        return false;
    };
    // (80, 16) lies in the 96 by 32 foot of the L and (16, 80) in the upright above it.
    EXPECT_TRUE(inside(ell, 80, 16));
    EXPECT_TRUE(inside(ell, 16, 80));
    EXPECT_FALSE(inside(ell, 64, 64));  // the notch stays empty

    b2Body* wheel = body();
    cache.addFixturesToBody(wheel, "wheel");
    // A polygon holds at most b2_maxPolygonVertices points, so a longer outline has to be cut even
    // when it is convex.
    EXPECT_EQ(fixtureCount(wheel), 2);
    for (b2Fixture* f = wheel->GetFixtureList(); f; f = f->GetNext()) {
        EXPECT_LE(static_cast<b2PolygonShape*>(f->GetShape())->m_count, b2_maxPolygonVertices);
    }
    // The centre and a point 60 px to either side are covered, so the cut loses neither half.
    EXPECT_TRUE(inside(wheel, 0, 0));
    EXPECT_TRUE(inside(wheel, 60, 0));
    EXPECT_TRUE(inside(wheel, -60, 0));
}

TEST_F(PhysicsShapeCacheTest, DegeneratePartsAreDroppedWithOneLogLine) {
    // Made before the load, because the line is logged while the file is read and not when
    // fixtures are attached.
    LogCapture log;
    auto& cache = PhysicsShapeCache::getInstance();
    ASSERT_TRUE(cache.addShapesWithFile(m_shapes));
    EXPECT_EQ(log.count("2 fixtures had degenerate or unreadable parts"), 1);
    b2Body* b = body();
    // A shape that lost some parts still counts as found: the call returns true and attaches what
    // is left.
    EXPECT_TRUE(cache.addFixturesToBody(b, "broken"));
    EXPECT_EQ(fixtureCount(b), 1);  // the collinear triangle and the negative circle are gone
}

TEST_F(PhysicsShapeCacheTest, UnknownShapeGivesNoFixturesAndOneLogLine) {
    LogCapture log;
    auto& cache = PhysicsShapeCache::getInstance();
    cache.addShapesWithFile(m_shapes);
    b2Body* b = body();
    EXPECT_FALSE(cache.addFixturesToBody(b, "Platform_99"));
    EXPECT_EQ(fixtureCount(b), 0);
    EXPECT_EQ(log.count("Shape Platform_99 is not in the shape cache: the body has no fixtures"), 1);
    // The anchor query has no failure result; an unknown name gives a default Point.
    EXPECT_EQ(cache.anchorPointForShape("Platform_99"), engine::Point());
}

TEST_F(PhysicsShapeCacheTest, MissingOrEmptyFilesLoadNothing) {
    LogCapture log;
    auto& cache = PhysicsShapeCache::getInstance();
    EXPECT_FALSE(cache.addShapesWithFile("Common/NoSuch.plist"));
    EXPECT_EQ(log.count("Shape file Common/NoSuch.plist has no bodies"), 1);
    EXPECT_EQ(cache.shapeCount(), 0u);
    cache.addShapesWithFile(m_shapes);
    EXPECT_EQ(cache.shapeCount(), 5u);
    // Destroying the instance drops its shapes, and the next getInstance makes a new, empty one.
    PhysicsShapeCache::destroyInstance();
    EXPECT_EQ(PhysicsShapeCache::getInstance().shapeCount(), 0u);
}

// Every level start asks for its shape file: a broken one is read and logged once, and a good one
// is not read again either.
TEST_F(PhysicsShapeCacheTest, AFileIsReadOnce) {
    LogCapture log;
    auto& cache = PhysicsShapeCache::getInstance();
    for (int level = 0; level < 3; ++level) {
        // The result of the first read is repeated on later calls, so a caller sees false for the
        // broken file each time, not just once.
        EXPECT_FALSE(cache.addShapesWithFile("Common/NoSuch.plist"));
        EXPECT_TRUE(cache.addShapesWithFile(m_shapes));
    }
    // Three requests leave two lines, both from the first round; reading the file each time would
    // leave six.
    EXPECT_EQ(log.count("Common/NoSuch.plist"), 2) << "the plist reader's line and the cache's";
    EXPECT_EQ(log.count("2 fixtures had degenerate or unreadable parts"), 1);
    // Removing the shapes also forgets which files were read. Otherwise the next call would skip
    // the file and the count would stay at 0.
    cache.removeAllShapes();
    EXPECT_TRUE(cache.addShapesWithFile(m_shapes));
    EXPECT_EQ(cache.shapeCount(), 5u);
}

}  // namespace

namespace {

// The shipped shape files load whole: every fixture of every shape reaches the body.
TEST(ShippedShapeFiles, LoadWithoutDroppedParts) {
    // The names below are relative, so the resource root must point at the assets before the first
    // load.
    engine::FileUtils::getInstance().setResourceRoot(getenv("QUIBS_ASSETS"));
    for (const char* file : {"Common/World1.plist", "Common/World2.plist", "Common/World3plist.plist",
                             "Common/World5_2.plist"}) {
        SCOPED_TRACE(file);
        LogCapture log;
        auto& cache = engine::PhysicsShapeCache::getInstance();
        ASSERT_TRUE(cache.addShapesWithFile(file));
        EXPECT_EQ(log.lines().size(), 0u);
        b2World world(b2Vec2(0.0f, -9.8f));
        for (const std::string& name : cache.shapeNames()) {
            b2BodyDef def;
            def.type = b2_dynamicBody;
            b2Body* body = world.CreateBody(&def);
            EXPECT_TRUE(cache.addFixturesToBody(body, name));
            EXPECT_NE(body->GetFixtureList(), nullptr) << name;
        }
        // A new cache for each file keeps shapeNames() to the shapes of the file under test.
        engine::PhysicsShapeCache::destroyInstance();
    }
}

}  // namespace
