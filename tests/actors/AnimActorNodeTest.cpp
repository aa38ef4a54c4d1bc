/*
 * Checks how the actor nodes create their clip players and what they do when a section ends. A
 * table of AddCase rows drives one parameterized test: each row's factory builds a node and runs
 * its add operation twice, and the test compares the resulting player with the row. The ActorNodes
 * tests then cover single behaviours by stepping frames, such as the saw's return to idle, a
 * missing clip file and a player that outlives its node. The frame counts assume 60 frames to a
 * second and the fixture's clip, whose sections last 1 s at speed 1.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Game/BeadsAnimNode.h"
#include "Game/BubbleAnimNode.h"
#include "Game/CharacterNode.h"
#include "Game/DeadlyGrassAnimNode.h"
#include "Game/EyeAnimNode.h"
#include "Game/GodModeGlowAnimNode.h"
#include "Game/PlatformNode.h"
#include "Game/PowerUpButtonAnimNode.h"
#include "Game/ResultScreenPaper.h"
#include "Game/RopeAnimNode.h"
#include "Game/SawAnimNode.h"
#include "Game/ShellAnimNode.h"
#include "Game/StarAnimNode.h"
#include "Game/TeleportAnimNode.h"
#include "Game/TittleQuibsAnimNode.h"
#include "actors/ActorTestSupport.h"

namespace {

using actortest::ActorTest;

// One row of the table: how to make the node and what its player must look like afterwards.
struct AddCase {
    const char* name;
    // A function rather than a node, because GoogleTest builds the parameters outside any test,
    // when the fixture's SetUp has not yet prepared the engine and the clip files.
    std::function<AnimActorNode*()> make;  // constructs and runs the add operation (twice)
    // Relative to the resource root; the test resolves it with fullPath(), since the temporary
    // directory is known only while it runs.
    const char* file;
    float speed;
    const char* section;  // "" = nothing started
    bool loop;
};

// T has to be written out at each use: a lambda is not a std::function, so T cannot be deduced
// from it. Once T is given, the generic lambdas in the table receive a T* and need not repeat the
// type.
template <class T>
std::function<AnimActorNode*()> added(std::function<void(T*)> addOperation) {
    // The explicit return type turns the T* into the common base pointer that AddCase stores. The
    // operation is captured by copy, as the parameter is gone when the factory runs.
    return [addOperation]() -> AnimActorNode* {
        T* node = T::create();
        addOperation(node);
        addOperation(node);  // a second call must not make a second player
        return node;
    };
}

// The counterpart of added() for a node whose create() takes arguments. The add operation runs
// twice here for the same reason.
std::function<AnimActorNode*()> teleport(int switchable, std::function<void(TeleportAnimNode*)> add) {
    return [switchable, add]() -> AnimActorNode* {
        TeleportAnimNode* node = TeleportAnimNode::create(nullptr, switchable);
        add(node);
        add(node);
        return node;
    };
}

// GoogleTest finds this by the argument's namespace, so it must stay beside AddCase. Without it a
// failing case would be printed as raw bytes.
void PrintTo(const AddCase& c, std::ostream* os) {
    *os << c.name;
}

class AddOperation : public ActorTest, public ::testing::WithParamInterface<AddCase> {};

// Runs once for each row. The node is made and given its player before it joins the running tree,
// and no frame is stepped, so the checks see the state right after the add operation.
TEST_P(AddOperation, CreatesOnePlayerFromItsFileAtItsSpeedAndStartsItsSection) {
    const AddCase& c = GetParam();
    AnimActorNode* node = add(c.make());
    // ASSERT and not EXPECT, because the checks that follow go through this pointer.
    ASSERT_NE(node->m_pAnim, nullptr);
    // The factory ran the add operation twice, so a count of one shows that the second call added
    // no further child.
    EXPECT_EQ(node->getChildrenCount(), 1u);
    EXPECT_EQ(node->m_pAnim->getParent(), node);
    EXPECT_EQ(node->m_pAnim->getPosition(), engine::Point(0, 0));
    EXPECT_EQ(node->m_pAnim->getId(), 1);
    // The cast makes both sides the same pointer type; the node must have made itself the listener
    // to hear when sections end.
    EXPECT_EQ(node->m_pAnim->getListener(), static_cast<engine::ClipListener*>(node));
    EXPECT_EQ(node->m_pAnim->getClipPath(), fullPath(c.file));
    EXPECT_TRUE(node->m_pAnim->hasClip());
    EXPECT_FLOAT_EQ(node->m_pAnim->getSpeedFactor(), c.speed);
    // Rows with an empty section expect a loaded player that has not started; their loop value is
    // not looked at.
    if (*c.section) {
        EXPECT_EQ(node->m_pAnim->getCurrentSection(), c.section);
        EXPECT_TRUE(node->m_pAnim->isPlaying());
        EXPECT_EQ(node->m_pAnim->isLooping(), c.loop);
    } else {
        EXPECT_FALSE(node->m_pAnim->isPlaying());
        EXPECT_EQ(node->m_pAnim->getCurrentSection(), "");
    }
    // A clip or section that could not be found would leave a log line. The conditional avoids
    // calling front() on an empty list, and the first line is shown when the check fails.
    EXPECT_TRUE(log.lines().empty()) << (log.lines().empty() ? "" : log.lines().front());
}

// A row with two calls joined by a comma runs both as one operation, so add and play are each
// repeated. The numbers show how arguments map to names: grass bar 2 plays grass_02, while shells
// count from 0, so 2 gives Shell_Anim_3 and Shell_03_Idle. The name generator at the end puts a
// row's name into the test's name, so names must be unique and made of characters that are valid
// there.
INSTANTIATE_TEST_SUITE_P(
    Family, AddOperation,
    ::testing::Values(
        AddCase{"Eye", added<EyeAnimNode>([](auto* n) { n->addAnim(); }),
                "Common/SAMFILES/Eye_Ball_Blinks_Respawn/Eye_Ball_Blinks_02.sam", 0.5f, "", false},
        AddCase{"Zeve", added<CharacterNode>([](auto* n) { n->addZeveAnim(); }),
                "Common/SAMFILES/Zeve_Character/Zeve_Character_Anim.sam", 1.0f, "Zeve_Idle", true},
        AddCase{"Dizu", added<CharacterNode>([](auto* n) { n->addDizuAnim(); }),
                "Common/SAMFILES/Dizu/Dizu_Character_Anim.sam", 1.0f, "Dizu_Idle", true},
        AddCase{"Rudo", added<CharacterNode>([](auto* n) { n->addAnim(); }),
                "Common/SAMFILES/Rudo/Zezi_Character_Anim_V04.sam", 1.0f, "Rudo_Idle", true},
        AddCase{"Star", added<StarAnimNode>([](auto* n) { n->addIdleAnim(); }),
                "Common/SAMFILES/stars/Star_Anim_V03.sam", 0.5f, "idle", true},
        AddCase{"SawCreature", added<SawAnimNode>([](auto* n) { n->addSawCreature(); }),
                "Common/SAMFILES/Saw_Creature/Saw_Character_V02.sam", 1.0f, "Saw_Idle", true},
        AddCase{"SawBlade", added<SawAnimNode>([](auto* n) { n->addAnim(); }), "Common/SAMFILES/saw.sam",
                4.0f, "saw_rotation", true},
        AddCase{"Grass", added<DeadlyGrassAnimNode>([](auto* n) { n->addAnim(); }),
                "Common/SAMFILES/All_Grass/All_Grass.sam", 1.0f, "", false},
        AddCase{"GrassBar2", added<DeadlyGrassAnimNode>([](auto* n) { n->addAnim(), n->playAnim(2); }),
                "Common/SAMFILES/All_Grass/All_Grass.sam", 1.0f, "grass_02", true},
        AddCase{"FirstShell", added<ShellAnimNode>([](auto* n) { n->addAnim(0); }),
                "Common/SAMFILES/Shell_Anim_1/Shell_Anim_1.sam", 0.5f, "Shell_01_Idle", true},
        AddCase{"ThirdShell", added<ShellAnimNode>([](auto* n) { n->addAnim(2); }),
                "Common/SAMFILES/Shell_Anim_3/Shell_Anim_3.sam", 0.5f, "Shell_03_Idle", true},
        AddCase{"Bubble", added<BubbleAnimNode>([](auto* n) { n->addAnim(); }),
                "Common/SAMFILES/Impact/Impact_Anim_V01.sam", 0.2f, "", false},
        AddCase{"BubbleImpact", added<BubbleAnimNode>([](auto* n) { n->addAnim(), n->playAnim(); }),
                "Common/SAMFILES/Impact/Impact_Anim_V01.sam", 0.2f, "Impact", false},
        AddCase{"Beads", added<BeadsAnimNode>([](auto* n) { n->addAnim(), n->playAnim(); }),
                "Common/SAMFILES/Beads/Beads.sam", 1.0f, "Eyeblink", true},
        AddCase{"Rope", added<RopeAnimNode>([](auto* n) { n->addAnim(); }),
                "Common/SAMFILES/Rope_Creature/Rope_Eyeblink_V03.sam", 1.0f, "Eye", true},
        AddCase{"Platform", added<PlatformNode>([](auto* n) { n->addAnim(); }),
                "Common/SAMFILES/Eye_Platform.sam", 4.0f, "Idle", true},
        AddCase{"PlainEntry", teleport(0, [](auto* n) { n->addInAnim(0); }),
                "Common/SAMFILES/All_Teleports/All_Teleports.sam", 1.0f, "N_idle_1", true},
        AddCase{"PlainExit", teleport(0, [](auto* n) { n->addOutAnim(1); }),
                "Common/SAMFILES/All_Teleports/All_Teleports.sam", 1.0f, "N_out_1", true},
        AddCase{"SwitchableSecondEntry", teleport(1, [](auto* n) { n->addInAnim(2); }),
                "Common/SAMFILES/All_Teleports/All_Teleports.sam", 1.0f, "S_idle_2", true},
        AddCase{"SwitchableSecondExit", teleport(1, [](auto* n) { n->addOutAnim(3); }),
                "Common/SAMFILES/All_Teleports/All_Teleports.sam", 1.0f, "S_out_2", true},
        AddCase{"GodGlow", added<GodModeGlowAnimNode>([](auto* n) { n->addAnim(), n->playAnim(3); }),
                "Common/SAMFILES/GodGlow/God_Glow_Export.sam", 1.0f, "God_Glow", true},
        AddCase{"PowerUp", added<PowerUpButtonAnimNode>([](auto* n) { n->addAnim(), n->playAnim(3); }),
                "Common/SAMFILES/Powerups/Powerups_export_01.sam", 1.0f, "Yellow_Pwr_up", true},
        AddCase{"Title", added<TittleQuibsAnimNode>([](auto* n) { n->addAnim(), n->playAnim(3); }),
                "Common/SAMFILES/Quibs_SAM/Quibs_Eyeblink_03.sam", 1.0f, "Quibs_Title_Blink", true},
        AddCase{"Papers", added<ResultScreenPaper>([](auto* n) { n->addAnim(), n->playAnim(3); }),
                "Common/SAMFILES/ResultScreenPaper/Result Screen_new_Export.sam", 1.0f, "Papers_Fall", true}),
    [](const ::testing::TestParamInfo<AddCase>& param_info) { return std::string(param_info.param.name); });

// An own suite name for the tests without parameters; the fixture adds nothing.
class ActorNodes : public ActorTest {};

// The player appears with the add operation and not with create().
TEST_F(ActorNodes, NodesStartWithoutAPlayer) {
    EXPECT_EQ(EyeAnimNode::create()->m_pAnim, nullptr);
    EXPECT_EQ(TeleportAnimNode::create(nullptr, 0)->m_pAnim, nullptr);
    // Operations before the add operation do nothing.
    StarAnimNode::create()->playBlastAnim();
    // There is nothing to compare for these two calls: the test passes if they return without
    // touching the player that is not there.
    ShellAnimNode::create()->playOpenAnim();
}

// Index 0 must become number 1 in three places: the directory, the file name and the section name.
TEST_F(ActorNodes, FirstShellFillsBothFileNumbersAndTheSectionNumberWithOne) {
    ShellAnimNode* shell = add(ShellAnimNode::create());
    shell->addAnim(0);
    EXPECT_EQ(shell->m_nShellNo, 1);
    EXPECT_EQ(shell->m_pAnim->getClipPath(), fullPath("Common/SAMFILES/Shell_Anim_1/Shell_Anim_1.sam"));
    EXPECT_EQ(shell->m_pAnim->getCurrentSection(), "Shell_01_Idle");
    shell->addAnim(4);  // already has its player: nothing changes
    EXPECT_EQ(shell->m_nShellNo, 1);
    // The section follows the stored shell number, so it is still Shell_01 after the ignored
    // addAnim(4). Opening plays once, unlike the idle.
    shell->playOpenAnim();
    EXPECT_EQ(shell->m_pAnim->getCurrentSection(), "Shell_01_Open");
    EXPECT_FALSE(shell->m_pAnim->isLooping());
}

// The 0.7 belongs to the player only. The node stays at 1, so anything else that scales or
// measures the node is not affected.
TEST_F(ActorNodes, TeleportPlayerIsScaled) {
    TeleportAnimNode* portal = add(TeleportAnimNode::create(nullptr, 1));
    EXPECT_TRUE(portal->isSwitchable());
    portal->addInAnim(0);
    EXPECT_FLOAT_EQ(portal->m_pAnim->getScale(), 0.7f);
    EXPECT_FLOAT_EQ(portal->getScale(), 1.0f);
}

// The section lasts 1 s at speed 1, which is 60 frames: after 59 it is still playing, and the next
// one ends it and starts the idle loop.
TEST_F(ActorNodes, SawCreatureReturnsToIdleAfterAKill) {
    SawAnimNode* saw = add(SawAnimNode::create());
    saw->addSawCreature();
    // Started directly on the player, so the return to idle can come only from the node hearing
    // the section's end.
    saw->m_pAnim->playSection("Saw_Anim", false);
    frames(59);
    EXPECT_EQ(saw->m_pAnim->getCurrentSection(), "Saw_Anim");
    frame();
    EXPECT_EQ(saw->m_pAnim->getCurrentSection(), "Saw_Idle");
    EXPECT_TRUE(saw->m_pAnim->isLooping());
    frames(120);  // idling passes do not change anything
    EXPECT_EQ(saw->m_pAnim->getCurrentSection(), "Saw_Idle");
}

// The counterpart of the saw test: here the section set by the caller must stay current after its
// end.
TEST_F(ActorNodes, OtherNodesIgnoreSectionEnds) {
    StarAnimNode* star = add(StarAnimNode::create());
    star->addIdleAnim();
    star->playBlastAnim();
    // At speed 0.5 the section takes 2 s, or 120 frames, so 150 are well past its end.
    frames(150);  // 1 s of clip at speed 0.5
    EXPECT_EQ(star->m_pAnim->getCurrentSection(), "blast");
    EXPECT_FALSE(star->m_pAnim->isPlaying());
    CharacterNode* zeve = add(CharacterNode::create());
    zeve->addZeveAnim();
    zeve->m_pAnim->playSection("Zeve_Happy", true);
    // At speed 1 this looping section ends its pass twice within 150 frames, and neither end may
    // switch the character back to Zeve_Idle.
    frames(150);
    EXPECT_EQ(zeve->m_pAnim->getCurrentSection(), "Zeve_Happy");
}

// A missing file must not leave m_pAnim null, since the nodes go on using their player; it is
// simply one without a clip.
TEST_F(ActorNodes, MissingClipGivesAQuietPlayerAndOneLogLine) {
    // Must come before addAnim(), which is what loads the clip.
    std::filesystem::remove(fullPath("Common/SAMFILES/saw.sam"));
    SawAnimNode* saw = add(SawAnimNode::create());
    saw->addAnim();
    ASSERT_NE(saw->m_pAnim, nullptr);
    EXPECT_FALSE(saw->m_pAnim->hasClip());
    // Stepping a second of frames shows that the log line comes from the failed load and is not
    // repeated each frame.
    frames(60);
    EXPECT_EQ(log.lines().size(), 1u);
}

// The player reports to its node through a plain listener pointer, so the node has to withdraw
// itself when it is destroyed. Otherwise the section's end would call into a freed object.
TEST_F(ActorNodes, PlayerOutlivingItsNodeNoLongerCallsIt) {
    SawAnimNode* saw = SawAnimNode::create();
    saw->addSawCreature();
    // Holds the player across removeFromParent(), which gives up the node's share in it and could
    // otherwise destroy it.
    engine::RefPtr<engine::ClipPlayer> player(saw->m_pAnim);
    saw->m_pAnim->removeFromParent();
    add(player.get());
    // The saw was never added to the running tree, so nothing but the pool keeps it alive.
    engine::AutoreleasePool::getInstance().drain();  // the saw node goes with the pool
    player->playSection("Saw_Anim", false);
    // The section ends at frame 60. With a living saw it would be Saw_Idle by now, as in the test
    // above, so Saw_Anim shows that nobody answered.
    frames(70);
    EXPECT_EQ(player->getCurrentSection(), "Saw_Anim");
    EXPECT_EQ(player->getListener(), nullptr);
}

}  // namespace
