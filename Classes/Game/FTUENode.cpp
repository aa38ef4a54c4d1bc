/*
 * Runs the tutorials from one table of steps. For a tutorial with several steps, a playNext call
 * raises its counter, finds the row with that level and count, and applies it to the label and the
 * hand; tutorials with a single step use count 1 directly. The node is created on first use, but
 * nothing can be seen until one of the add methods has created the hand and attached the label.
 * The counters and mode flags are static, so they do not belong to any one node.
 */
#include "Game/FTUENode.h"

#include "LanguageManager.h"
#include "engine/anim/ClipCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Sprite.h"

FTUENode* FTUENode::instance = nullptr;
bool FTUENode::isFTUEMode1_1 = false;
bool FTUENode::isFTUEMode1_4 = false;
bool FTUENode::isFTUEMode1_5 = false;
bool FTUENode::isFTUEMode1_7 = false;
bool FTUENode::isFTUEMode2_1 = false;
bool FTUENode::isFTUEMode3_1 = false;
bool FTUENode::isFTUEMode3_15 = false;
int FTUENode::cntr1_1 = 0;
int FTUENode::cntr1_4 = 0;
int FTUENode::cntr2_1 = 0;
int FTUENode::cntr3_1 = 0;

namespace {
const char* const kHandClip = "Common/Animations/FTUE/Hand_Animation.sam";
const char* const kWorld1Clip = "Common/Animations/Ftue_1/Ftue_1.sam";
const char* const kWorld2Clip = "Common/Animations/FTUE_2nd_World_Ulti/FTUE_2nd_World_Ulti_Export.sam";
const char* const kOverlayPicture = "Common/MainMenu/InGameMenu_blackoverlay.png";
constexpr float kSlowSpeed = 0.5f;  // every section of the level-1 and level-21 tutorials
const engine::Color3B kRed(255, 0, 0);
const engine::Color3B kBlack(0, 0, 0);
// World 3's hints stand on its night sky, where black would vanish.
const engine::Color3B kNightSkyHint(255, 244, 200);

std::string fullPath(const char* file) {
    return engine::FileUtils::getInstance().fullPathForFilename(file);
}
}  // namespace

FTUENode* FTUENode::getInstance() {
    if (!instance) {
        // The reference from new is the singleton's own; it is given back in destroyInstance.
        instance = new FTUENode();
        instance->init();
    }
    return instance;
}

void FTUENode::destroyInstance() {
    if (!instance)
        return;
    FTUENode* node = instance;
    // Cleared first, so that anything reached during the teardown, such as onLevelWon, sees no
    // tutorial instead of a node being destroyed.
    instance = nullptr;
    // The parent drops its reference here while the singleton's own still keeps the node alive for
    // the release below.
    node->removeFromParent();
    node->release();
}

bool FTUENode::init() {
    if (!Node::init())
        return false;
    cntr1_1 = 0;
    cntr2_1 = 0;
    cntr3_1 = 0;
    m_pLabel = engine::LabelTTF::create("", "fonts/GoodDog Cool.ttf", 45.0f, engine::Size(400.0f, 200.0f),
                                        engine::TextAlignment::Left);
    // The label has no parent until createHand adds it, so this reference is what keeps it alive
    // until then.
    m_pLabel->retain();
    m_pLabel->setAnchorPoint(engine::Point(0.0f, 0.0f));
    m_pLabel->setPosition(engine::Point(0.0f, 227.0f));
    m_pLabel->setColor(kRed);
    return true;
}

FTUENode::~FTUENode() {
    if (m_pHand) {
        // Another holder may keep the hand alive after this node, so it must stop calling back
        // here before it is released.
        m_pHand->setListener(nullptr, 1);
        m_pHand->release();
    }
    if (m_pLabel)
        m_pLabel->release();
    engine::ClipCache::getInstance()->unloadClip(fullPath(kHandClip));
}

// The first clip wins: once a hand exists, a later add call with a different clip is ignored.
void FTUENode::createHand(const std::string& samFile) {
    if (m_pHand)
        return;
    m_pHand =
        engine::ClipPlayer::create(engine::FileUtils::getInstance().fullPathForFilename(samFile), this, 1);
    m_pHand->retain();
    addChild(m_pHand, 0);
    // Above the hand's order of 0, so the hint also stays in front of the overlay pictures, which
    // are children of the hand.
    addChild(m_pLabel, 1);
}

void FTUENode::addAnim() {
    createHand(kHandClip);
}

void FTUENode::addWorld_1FTUEAnim() {
    createHand(kWorld1Clip);
}

void FTUENode::addWorld_2FTUEAnim() {
    createHand(kWorld2Clip);
}

// The hand is null until an add method has run, while the label exists from init on.
void FTUENode::showHandAndLabel() {
    if (m_pHand)
        m_pHand->setVisible(true);
    m_pLabel->setVisible(true);
}

const std::vector<FTUEStep>& FTUENode::steps() {
    // The boxes keep their top edge but reach no further down (or right) than the room each hint
    // has in its level: long translations shrink instead of running over the swipe guide, the
    // stars or the creature, or off the screen. Level 21's hints stand right of the shell's rail
    // and below the eye's platform and star, where neither the shell, the tentacle nor the hand
    // following the shell ever comes. Level 7's stands between the two teleports, clear of the
    // stars beside them and of Zeve. Levels 5 and 55 keep right of the pictures on their overlay.
    const engine::Point kShellHintAt(300.0f, 300.0f);
    const engine::Size kShellHintBox(170.0f, 205.0f);
    // Built on the first call and kept for the rest of the run, so the pointers findStep returns
    // stay valid. As an example, the second playNext1_1 call reaches the row {1, 2}: its hint
    // stands at (180, 480) in a box of 250 by 170, and the hand loops Click at half speed.
    static const std::vector<FTUEStep> kSteps = {
        {1, 1, {200.0f, 480.0f}, {250.0f, 170.0f}, "FTUE_DRAG", kRed, "Draw_01", true, kSlowSpeed},
        {1, 2, {180.0f, 480.0f}, {250.0f, 170.0f}, "FTUE_TAP", kRed, "Click", true, kSlowSpeed},
        {1, 3, {200.0f, 500.0f}, {250.0f, 150.0f}, "FTUE_COLLECT", kRed, "Draw_02", true, kSlowSpeed},
        {4, 1, {190.0f, 354.0f}, {250.0f, 250.0f}, "FTUE_TAP_SET", kBlack, "Idle_Tap", true, 1.0f},
        {4, 2, {190.0f, 50.0f}, {250.0f, 250.0f}, "FTUE_SET_POWER", kBlack, "Idle_Tap", true, 1.0f},
        {4, 3, {90.0f, 354.0f}, {250.0f, 250.0f}, "FTUE_LAUNCH_EYE", kBlack, "Idle_Tap", true, 1.0f},
        {5, 1, {200.0f, 0.0f}, {250.0f, 550.0f}, "FTUE_TELEPORT_IN_OUT", kRed, nullptr, false, 1.0f},
        {7, 1, {125.0f, 230.0f}, {215.0f, 210.0f}, "FTUE_SPL_TELEPORT", kBlack, "Idle_Tap", true, 1.0f},
        {21, 1, kShellHintAt, kShellHintBox, "FTUE_2_1_1", kRed, "Open_Shell", true, kSlowSpeed},
        {21, 2, kShellHintAt, kShellHintBox, "FTUE_2_1_2", kRed, "Move_Up", true, kSlowSpeed},
        {21, 3, kShellHintAt, kShellHintBox, "FTUE_2_1_3", kRed, "Click_Attach", false, kSlowSpeed},
        {21, 4, kShellHintAt, kShellHintBox, "FTUE_2_1_4", kRed, "Open_Shell", true, kSlowSpeed},
        {41, 1, {140.0f, 427.0f}, {250.0f, 200.0f}, "FTUE_3_1_1", kNightSkyHint, "Idle_Flick", true, 1.0f},
        {41, 2, {140.0f, 427.0f}, {250.0f, 200.0f}, "FTUE_3_1_2", kNightSkyHint, "Idle_Tap", true, 1.0f},
        {41, 3, {140.0f, 427.0f}, {250.0f, 200.0f}, "FTUE_3_1_3", kNightSkyHint, "Idle_Tap", true, 1.0f},
        {55, 1, {170.0f, 0.0f}, {250.0f, 550.0f}, "FTUE_ACCEL", kRed, nullptr, false, 1.0f},
    };
    return kSteps;
}

// The search gives null past a tutorial's last step. A fourth playNext1_1 call looks for (1, 4),
// finds nothing, and so leaves the third hint and hand section in place.
const FTUEStep* FTUENode::findStep(int level, int count) {
    for (const FTUEStep& step : steps()) {
        if (step.level == level && step.count == count)
            return &step;
    }
    return nullptr;
}

void FTUENode::showStep(const FTUEStep& step) {
    m_pLabel->setColor(step.colour);
    m_pLabel->setPosition(step.labelAt);
    m_pLabel->setDimensions(step.box);
    m_pLabel->setString(LanguageManager::getManager()->getText(step.textKey));
    if (step.handSection)
        playHand(step.handSection, step.loop, step.speed);
}

void FTUENode::showStepOf(int level, int count) {
    if (const FTUEStep* step = findStep(level, count))
        showStep(*step);
}

void FTUENode::playHand(const char* section, bool loop, float speed) {
    if (!m_pHand)
        return;
    // Steps differ in speed, so the factor is set again for each section rather than left from the
    // previous one.
    m_pHand->setSpeedFactor(speed);
    m_pHand->playSection(section, loop);
}

engine::Node* FTUENode::addOverlay() {
    engine::Sprite* overlay = engine::Sprite::create(kOverlayPicture);
    overlay->setPosition(engine::Point(5.0f, 5.0f));
    // Hanging the overlay on the hand makes it hide together with the hand, and puts its position
    // in the hand's coordinates. An add method must have run before, or the overlay has no parent
    // to be drawn under.
    if (m_pHand)
        m_pHand->addChild(overlay);
    return overlay;
}

void FTUENode::playNext1_1() {
    // Raised before the lookup, so the first call shows step 1.
    ++cntr1_1;
    // The hand may have been hidden by stopCurrent1_1 since the last step, so it is made visible
    // before the new section plays.
    showHandAndLabel();
    showStepOf(1, cntr1_1);
}

void FTUENode::playNext1_4() {
    ++cntr1_4;
    showHandAndLabel();
    showStepOf(4, cntr1_4);
}

// Call it once per node, because each call hangs a further overlay on the hand. The two teleport
// pictures are children of the overlay and are placed in its coordinates, 100 units apart
// vertically.
void FTUENode::playNext1_5() {
    engine::Node* overlay = addOverlay();
    engine::Sprite* in = engine::Sprite::createWithSpriteFrameName("teleport_n3_in.png");
    in->setPosition(engine::Point(140.0f, 527.0f));
    overlay->addChild(in);
    engine::Sprite* out = engine::Sprite::createWithSpriteFrameName("teleport_n3_out.png");
    out->setPosition(engine::Point(140.0f, 427.0f));
    overlay->addChild(out);
    showStepOf(5, 1);
}

void FTUENode::playNext1_7() {
    showHandAndLabel();
    showStepOf(7, 1);
}

// Four calls walk through the four rows of level 21. The third plays Click_Attach once, while the
// others loop until the next call.
void FTUENode::playNext2_1() {
    ++cntr2_1;
    showHandAndLabel();
    showStepOf(21, cntr2_1);
}

void FTUENode::playNext3_1() {
    ++cntr3_1;
    showHandAndLabel();
    // (240, 427) is half of the 480 by 854 design size. The hand stays there for the third step,
    // as nothing moves it back.
    if (cntr3_1 == 2 && m_pHand)
        m_pHand->setPosition(engine::Point(240.0f, 427.0f));
    // Level 41 has rows for counts 1 to 3 only, so the fourth call marks the end and hides the
    // hand and hint that were just made visible.
    if (cntr3_1 == 4) {
        stopCurrent3_1();
        return;
    }
    showStepOf(41, cntr3_1);
}

// Has one step and no counter. The phone picture goes on the overlay and so follows the hand,
// while the hint text stays on the separate label.
void FTUENode::playNext3_15() {
    engine::Node* overlay = addOverlay();
    engine::Sprite* phone = engine::Sprite::createWithSpriteFrameName("Accelerometer_FTUE.png");
    phone->setPosition(engine::Point(90.0f, 427.0f));
    phone->setScale(0.35f);
    overlay->addChild(phone);
    showStepOf(55, 1);
}

// The hint stays on screen; only the hand disappears, until the next playNext1_1 call.
void FTUENode::stopCurrent1_1() {
    if (m_pHand)
        m_pHand->setVisible(false);
}

void FTUENode::hideHandAndHint() {
    if (m_pHand)
        m_pHand->setVisible(false);
    m_pLabel->setVisible(false);
}

void FTUENode::onLevelWon() {
    // Tests the pointer instead of calling getInstance, which would create a tutorial node on a
    // level that has none.
    if (instance)
        instance->hideHandAndHint();
}

void FTUENode::stopCurrent1_4() {
    hideHandAndHint();
}

void FTUENode::stopCurrent2_1() {
    stopCurrent1_4();
}

void FTUENode::stopCurrent3_1() {
    stopCurrent1_4();
}

// Nothing to do at a section's end: steps advance through the playNext calls, not through the
// animation.
void FTUENode::OnAnimSectionEnd(int, std::string) {}
