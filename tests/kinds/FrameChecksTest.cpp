// The per-frame checks the worlds share: stars, the creature, falling out, saws and the rope.
#include <box2d/box2d.h>

#include <memory>
#include <string>
#include <vector>

#include "Game/Checks/CreatureReach.h"
#include "Game/Checks/DeadlyContact.h"
#include "Game/Checks/FallOut.h"
#include "Game/Checks/StarPickup.h"
#include "Game/MyPhysics.h"
#include "core_node/FrameTest.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/scene/Sprite.h"

namespace {

// Item tags used by the tests. The checks take the star and creature tags, and the test for a
// deadly tag, from their caller.
constexpr int kStar = 22, kCreature = 23, kSaw = 33, kBar = 37, kPlatform = 21;

class FrameChecks : public engine::testing::FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        auto backend = std::make_unique<engine::NullAudioBackend>();
        // The engine takes ownership of the backend, so a plain pointer is kept beforehand to read
        // the recorded calls. It is valid until AudioEngine::end() in TearDown.
        m_audio = backend.get();
        engine::AudioEngine::getInstance()->setBackend(std::move(backend));
        // The eye covers 100 to 120 on both axes; the positions in the tests are chosen around
        // that square.
        m_eye = box(-1, 100.0f, 100.0f);
    }
    void TearDown() override {
        // The rope list is static while its bodies belong to this fixture's world, so left-over
        // entries would dangle in the next test.
        MyPhysics::RopeBody.clear();
        engine::AudioEngine::end();
        FrameTest::TearDown();
    }

    // A 20 x 20 sprite with its lower-left corner at (x, y); listed as an item unless tag is -1.
    engine::Sprite* box(int tag, float x, float y) {
        engine::Sprite* sprite = engine::Sprite::create();
        sprite->setContentSize(engine::Size(20.0f, 20.0f));
        sprite->setAnchorPoint(engine::Point(0.0f, 0.0f));
        sprite->setPosition(engine::Point(x, y));
        sprite->setTag(tag);
        addNode(sprite);
        if (tag != -1)
            m_items.push_back(sprite);
        return sprite;
    }

    // A rope segment whose picture is a box at (x, y).
    void ropeSegmentAt(float x, float y) {
        // The default definition makes a static body, and its own position is not used here: the
        // rope check has to go by the sprite stored in the user data.
        b2BodyDef def;
        b2Body* segment = m_world.CreateBody(&def);
        segment->GetUserData().pointer = reinterpret_cast<uintptr_t>(box(-1, x, y));
        MyPhysics::RopeBody.push_back(segment);
    }

    // Counts the recorded audio calls that contain `part`, so a test need not know the full path
    // or the format of the record.
    int sounds(const std::string& part) const {
        int n = 0;
        for (const std::string& call : m_audio->calls())
            n += call.find(part) != std::string::npos ? 1 : 0;
        return n;
    }

    b2World m_world{b2Vec2(0.0f, -10.0f)};
    engine::NullAudioBackend* m_audio = nullptr;
    engine::Sprite* m_eye = nullptr;
    std::vector<engine::Sprite*> m_items;
};

}  // namespace

TEST_F(FrameChecks, TheEyeTakesOnlyTheVisibleStarsItTouchesAndEachOnce) {
    // This star covers 110 to 130 and overlaps the eye. The hidden one overlaps too, the far one
    // does not, and the platform lies right on the eye but has another tag, so exactly one of the
    // four may be taken.
    engine::Sprite* touched = box(kStar, 110.0f, 110.0f);
    engine::Sprite* hidden = box(kStar, 105.0f, 105.0f);
    hidden->setVisible(false);
    engine::Sprite* far = box(kStar, 300.0f, 300.0f);
    box(kPlatform, 100.0f, 100.0f);
    int taken = 0;
    EXPECT_EQ(takeStars(m_items, kStar, m_eye, [&taken] { ++taken; }), 1);
    EXPECT_EQ(taken, 1);
    EXPECT_FALSE(touched->isVisible());
    EXPECT_TRUE(far->isVisible());
    EXPECT_EQ(sounds("m_Star_01.wav"), 1);
    // Taking a star hides it, and hidden stars are skipped. That alone keeps the second pass, with
    // the eye still in place, from counting it or playing the sound again.
    EXPECT_EQ(takeStars(m_items, kStar, m_eye, [&taken] { ++taken; }), 0);
    EXPECT_EQ(taken, 1);
}

TEST_F(FrameChecks, TheCreatureIsReachedOnlyByAVisibleEyeAndOnlyWhileItIsVisible) {
    // The creature covers x 115 to 135 and y 90 to 110, so it overlaps the eye by 5 by 10. Nothing
    // moves afterwards; the later results differ through visibility and the tag.
    engine::Sprite* creature = box(kCreature, 115.0f, 90.0f);
    EXPECT_EQ(reachedCreature(m_items, kCreature, m_eye), creature);
    m_eye->setVisible(false);
    EXPECT_EQ(reachedCreature(m_items, kCreature, m_eye), nullptr);
    m_eye->setVisible(true);
    creature->setVisible(false);
    EXPECT_EQ(reachedCreature(m_items, kCreature, m_eye), nullptr);
    EXPECT_EQ(reachedCreature(m_items, kStar, m_eye), nullptr);
}

TEST_F(FrameChecks, TheEyeBelowZeroHasFallenOutAtZeroNot) {
    // The limit itself still counts as inside: 0 is not a fall, -1 is.
    m_eye->setPositionY(0.0f);
    EXPECT_FALSE(hasFallenOut(m_eye));
    m_eye->setPositionY(-1.0f);
    EXPECT_TRUE(hasFallenOut(m_eye));
    m_eye->setVisible(false);  // a won or killed eye, hidden
    EXPECT_FALSE(hasFallenOut(m_eye));
}

class DeadlyContactCheck : public FrameChecks {
  protected:
    // Builds the callbacks for a check, recording which items killed or cut. Without ropes,
    // cutsTheRope stays an empty function, which the check has to take as "do not look for ropes"
    // and not call.
    DeadlyContact contact(bool ropes = true) {
        DeadlyContact c;
        c.isDeadly = [](int tag) { return tag == kSaw || tag == kBar; };
        c.killsTheEye = [this](engine::Sprite* item) {
            kills.push_back(item);
            // Hiding the eye is what stops a second kill, since the check asks again for each item
            // whether the eye is visible.
            m_eye->setVisible(false);
        };
        if (ropes)
            c.cutsTheRope = [this](engine::Sprite* item) { cuts.push_back(item); };
        return c;
    }
    std::vector<engine::Sprite*> kills, cuts;
};

TEST_F(DeadlyContactCheck, ADeadlyItemKillsTheVisibleEyeOnce) {
    box(kStar, 100.0f, 100.0f);
    engine::Sprite* saw = box(kSaw, 110.0f, 100.0f);
    box(kBar, 100.0f, 110.0f);
    // The result tells whether the rope was cut, not whether the eye died, so a kill alone gives
    // false.
    EXPECT_FALSE(checkDeadlyContact(m_items, m_eye, contact()));
    EXPECT_EQ(kills, (std::vector<engine::Sprite*>{saw}));  // the eye hid: the bar finds none
    EXPECT_TRUE(cuts.empty());
}

TEST_F(DeadlyContactCheck, TheFirstItemOnTheRopeCutsItAndEndsTheCheck) {
    engine::Sprite* bar = box(kBar, 300.0f, 300.0f);
    box(kSaw, 300.0f, 305.0f);
    box(kSaw, 100.0f, 100.0f);  // on the eye, but after the cut
    // The segment covers 310 to 330, so both the bar at 300 to 320 and the first saw touch it. The
    // bar comes first in the list; the check stops there and does not reach the saw on the eye.
    ropeSegmentAt(310.0f, 310.0f);
    EXPECT_TRUE(checkDeadlyContact(m_items, m_eye, contact()));
    EXPECT_EQ(cuts, (std::vector<engine::Sprite*>{bar}));
    EXPECT_TRUE(kills.empty());
}

TEST_F(DeadlyContactCheck, AnItemOnEyeAndRopeKillsFirstThenCuts) {
    engine::Sprite* saw = box(kSaw, 100.0f, 100.0f);
    ropeSegmentAt(105.0f, 95.0f);
    // For one item the eye is tested before the rope, and a kill does not skip the rope test: the
    // saw appears in both lists although the eye is already hidden.
    EXPECT_TRUE(checkDeadlyContact(m_items, m_eye, contact()));
    EXPECT_EQ(kills, (std::vector<engine::Sprite*>{saw}));
    EXPECT_EQ(cuts, (std::vector<engine::Sprite*>{saw}));
}

TEST_F(DeadlyContactCheck, WithoutRopesAndForHiddenItemsNothingIsCut) {
    engine::Sprite* hidden = box(kSaw, 100.0f, 100.0f);
    // This saw lies on both the eye and the rope, so its being hidden is the sole reason that
    // nothing happens.
    hidden->setVisible(false);
    ropeSegmentAt(100.0f, 100.0f);
    EXPECT_FALSE(checkDeadlyContact(m_items, m_eye, contact()));
    box(kSaw, 300.0f, 300.0f);
    ropeSegmentAt(300.0f, 300.0f);
    // Now a visible saw does lie on a segment, but the contact has no rope callback, so the check
    // must return false and cut nothing.
    EXPECT_FALSE(checkDeadlyContact(m_items, m_eye, contact(false)));
    EXPECT_TRUE(kills.empty());
    EXPECT_TRUE(cuts.empty());
}
