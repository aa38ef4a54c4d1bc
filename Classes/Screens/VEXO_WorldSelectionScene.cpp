/*
 * Lets the player drag a strip of four world pictures and tap the centred one to open its levels.
 * touchBegan records where the finger and the strip start, touchMoved shifts the strip and notes
 * the direction, and touchEnded decides between changing world, snapping back and opening. The
 * centred world is numbered from 1, so the position tables and m_pWorldPics are read at that
 * number less one. The choice is handed on through the static m_nCurrentWorldId, which outlives
 * the scene.
 */
#include "Screens/VEXO_WorldSelectionScene.h"

#include <cmath>
#include <string>
#include "Screens/ScreenCommon.h"

#include "LanguageManager.h"
#include "Screens/VEXO_LevelSelectionScene.h"
#include "Screens/VEXO_MainMenuScene.h"
#include "Services/SocialPluginManager.h"
#include "VEXO_PlayerData.h"
#include "engine/actions/MoveTo.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/scene/SpriteFrameCache.h"

// 0 until this screen is first built, -1 while it is open with nothing chosen, and 1 to 3 after a
// tap. The result screen reads it too, to pick its creature.
int VEXO_WorldSelectionScene::m_nCurrentWorldId = 0;

namespace {
const char* const kFont = "fonts/GoodDog Cool.ttf";
const char* const kForeground = "APP_IN_FOREGROUND";
// This world can be centred and highlighted, but touching it makes no sound and opens nothing.
constexpr int kComingSoonWorld = 4;

// Per world (index 0 = world 1): strip x and indicator x while it is centred.
const char* const kPictureFrames[] = {"world1_normal.png", "world2_normal.png", "world3_normal.png"};
const char* const kHighlightFrames[] = {"world1_onpress.png", "world2_onpress.png", "world3_onpress.png"};
// The steps of 300 equal the spacing of the pictures in addWorlds; change one and the other must
// follow, or the pictures stop off centre.
constexpr float kStripX[] = {0.0f, -300.0f, -600.0f, -900.0f};
constexpr float kScrollMarkX[] = {150.0f, 205.0f, 260.0f, 320.0f};
// The two limits are the last and the first entry of kStripX.
constexpr float kStripMinX = -900.0f;
constexpr float kStripMaxX = 0.0f;
constexpr float kIndicatorY = 135.0f;
// A tap counts on this area, whose lower-left corner is the centred picture's.
const engine::Size kHitArea(333.0f, 302.0f);
// Measured on the finger, while kSwitchDrag is measured on the strip. As the strip moves at half
// speed, the finger must travel more than 200 units to change the world.
constexpr float kTapTravel = 20.0f;
constexpr float kSwitchDrag = 100.0f;
constexpr float kSnapSeconds = 0.2f;

engine::LabelTTF* label(const std::string& text, float size, const engine::Color3B& colour) {
    engine::LabelTTF* l = engine::LabelTTF::create(text, kFont, size);
    l->setColor(colour);
    return l;
}
}  // namespace

engine::Scene* VEXO_WorldSelectionScene::scene() {
    return ScreenCommon::sceneWith<VEXO_WorldSelectionScene>();
}

bool VEXO_WorldSelectionScene::init() {
    if (!engine::Layer::init())
        return false;
    engine::Director* director = engine::Director::getInstance();
    m_visibleSize = director->getVisibleSize();
    m_visibleOrigin = director->getVisibleOrigin();
    initAll();
    return true;
}

void VEXO_WorldSelectionScene::initAll() {
    // Must come first: the sprites created by frame name below and in addWorlds look their
    // pictures up in this sheet.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
        "Common/World_Selection/WorldSelection.plist");
    m_fScrollMarkX = kScrollMarkX[0];
    m_bMovedLeft = m_bMovedRight = m_bDragged = m_bTapped = false;
    setKeypadEnabled(true);
    // Forgets the world of an earlier visit until a picture is tapped.
    m_nCurrentWorldId = -1;
    m_fSwipeDistance = 0.0f;

    m_pBackground = engine::Sprite::create("Common/World_Selection/World selection.png");
    m_pBackground->setPosition(m_visibleSize.width * 0.5f, m_visibleSize.height * 0.5f);
    addChild(m_pBackground, -1);

    addWorlds();

    VEXO_PlayerData* player = VEXO_PlayerData::getInstance();
    const engine::Color3B white(255, 255, 255);
    m_pCoinsLabel = label(std::to_string(player->getGlobalCoins()), 40.0f, white);
    m_pCoinsLabel->setPosition(330.0f, 815.0f);
    addChild(m_pCoinsLabel, 1);
    engine::Sprite* starIcon = engine::Sprite::createWithSpriteFrameName("GlobalStar.png");
    starIcon->setPosition(100.0f, 815.0f);
    addChild(starIcon, 1);
    engine::LabelTTF* stars = label(std::to_string(player->getGlobalStarCount()), 40.0f, white);
    stars->setPosition(130.0f, 815.0f);
    addChild(stars, 1);
    m_pScrollMark = engine::Sprite::createWithSpriteFrameName("Scroll_on.png");
    m_pScrollMark->setPosition(m_fScrollMarkX, kIndicatorY);
    addChild(m_pScrollMark, 1);

    // Set after addWorlds has filled m_pWorldPics and before touches are enabled, since touchBegan
    // uses m_pCentredPic without a null check.
    m_nCentredWorld = 1;
    m_pCentredPic = m_pWorldPics[0];
    m_pLeftPic = nullptr;
    m_fStripTargetX = kStripX[0];

    setTouchPriority(0);
    setTouchSwallow(true);
    setTouchEnabled(true);
    ScreenCommon::playMenuMusicIfSilent();
    // Coming back to the foreground refreshes the coin label. The callback holds a bare pointer to
    // this layer, so removeAll has to take the observer off.
    engine::NotificationCenter::getInstance()->addObserver(this, kForeground, [this] { resumeIt(nullptr); });
    SocialPluginManager::logScreenName("World Selection Screen");
}

// Lays the pictures out side by side on one node, so that moving this strip moves them all. With a
// visible width of 480 their left edges are at 80, 380, 680 and 980; moving the strip to -300
// brings the second to 80, where the first one was.
void VEXO_WorldSelectionScene::addWorlds() {
    m_pStrip = engine::Node::create();
    m_pStrip->setPosition(0.0f, 0.0f);
    addChild(m_pStrip);

    VEXO_PlayerData* player = VEXO_PlayerData::getInstance();
    const int starTotals[] = {player->getWorld1StarCount(), player->getWorld2StarCount(),
                              player->getWorld3StarCount()};
    engine::Point corner(m_visibleSize.width * 0.5f - 160.0f, m_visibleSize.height / 3.0f);
    for (int i = 0; i < 3; ++i) {
        engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(kPictureFrames[i]);
        picture->setAnchorPoint(engine::Point(0.0f, 0.0f));
        picture->setPosition(corner);
        engine::Sprite* highlight = engine::Sprite::createWithSpriteFrameName(kHighlightFrames[i]);
        highlight->setPosition(picture->getContentSize().width * 0.5f, 172.0f);
        highlight->setVisible(false);
        // The tag is how setHighlight finds this child again.
        picture->addChild(highlight, 0, kHighlightTag);
        m_pStrip->addChild(picture, 4);

        engine::Sprite* starIcon = engine::Sprite::createWithSpriteFrameName("GlobalStar.png");
        starIcon->setPosition(180.0f, -40.0f);
        picture->addChild(starIcon, 2);
        engine::LabelTTF* total =
            label(std::to_string(starTotals[i]) + " / 60", 40.0f, engine::Color3B(255, 255, 255));
        total->setPosition(120.0f, 30.0f);
        starIcon->addChild(total, 5);

        m_pWorldPics[i] = picture;
        corner = corner + engine::Point(300.0f, 0.0f);
    }

    const char* const comingSoonFile = "Common/World_Selection/world4_off.png";
    // The loop has already moved the corner on to the fourth place; this only lowers it by 20.
    corner = corner + engine::Point(0.0f, -20.0f);
    engine::Sprite* picture = engine::Sprite::create(comingSoonFile);
    picture->setAnchorPoint(engine::Point(0.0f, 0.0f));
    picture->setPosition(corner);
    // Its "highlight" sits at the picture's own strip position inside the picture, off screen.
    engine::Sprite* highlight = engine::Sprite::create(comingSoonFile);
    highlight->setPosition(corner);
    highlight->setVisible(false);
    picture->addChild(highlight, 0, kHighlightTag);
    m_pStrip->addChild(picture, 4);
    engine::LabelTTF* comingSoon =
        label(LanguageManager::getManager()->getText("COMINGSOON"), 70.0f, engine::Color3B(0, 0, 0));
    comingSoon->setDimensions(engine::Size(260.0f, 0.0f));  // long words shrink to stay on the picture
    comingSoon->setHorizontalAlignment(engine::TextAlignment::Center);
    comingSoon->setPosition(180.0f, 200.0f);
    comingSoon->setRotation(-20.0f);
    picture->addChild(comingSoon, 1);
    m_pWorldPics[3] = picture;
}

namespace {
// Picture positions are relative to the strip, but touches come in world coordinates, so the
// corner is converted first. With the strip at -300, a picture at 380 is hit from x = 80 to 413.
// The pictures are anchored at their lower-left corner, so their position is the corner itself.
engine::Rect hitArea(const engine::Sprite* picture) {
    const engine::Node* strip = picture->getParent();
    const engine::Point corner =
        strip ? strip->convertToWorldSpace(picture->getPosition()) : picture->getPosition();
    return engine::Rect(corner, kHitArea);
}

// A null picture, or one without the tagged child, is simply left alone.
void setHighlight(engine::Sprite* picture, bool visible) {
    if (!picture)
        return;
    if (engine::Node* highlight = picture->getChildByTag(VEXO_WorldSelectionScene::kHighlightTag))
        highlight->setVisible(visible);
}
}  // namespace

// Remembers the strip's position as well as the finger's, because touchEnded judges a change of
// world by how far the strip moved.
bool VEXO_WorldSelectionScene::touchBegan(engine::Touch* touch) {
    const engine::Point p = touch->getLocation();
    m_ptTouchStart = m_ptLastTouch = p;
    m_fStripXAtStart = m_pStrip->getPositionX();
    if (hitArea(m_pCentredPic).containsPoint(p)) {
        setHighlight(m_pCentredPic, true);
        if (m_nCentredWorld != kComingSoonWorld)
            engine::AudioEngine::getInstance()->playEffect("Common/Sound/sfx/Button.wav");
    }
    return true;
}

void VEXO_WorldSelectionScene::touchMoved(engine::Touch* touch) {
    const engine::Point p = touch->getLocation();
    // The strip follows the finger at half speed.
    const float dx = (p.x - m_ptLastTouch.x) * 0.5f;
    engine::log("The Value of dir is %f", dx);
    const float stripX = m_pStrip->getPositionX();
    // The strip moves only while it has not reached the end it is heading for. The test comes
    // before the move, so one long step can carry the strip past the end; the snap in touchEnded
    // brings it back.
    if (dx <= 0.0f && stripX > kStripMinX) {
        m_pStrip->setPositionX(stripX + dx);
        // The mark runs against the strip at a fifth of its travel: 300 units of strip make 60,
        // close to the gaps of 55 to 60 in kScrollMarkX.
        m_pScrollMark->setPositionX(m_pScrollMark->getPositionX() - dx / 5.0f);
        m_bMovedLeft = true;
        m_bMovedRight = false;
    } else if (dx > 0.0f && stripX < kStripMaxX) {
        m_pStrip->setPositionX(stripX + dx);
        m_pScrollMark->setPositionX(m_pScrollMark->getPositionX() - dx / 5.0f);
        m_bMovedRight = true;
        m_bMovedLeft = false;
    }
    m_ptLastTouch = p;
    m_bTapped = false;
}

// Settles the gesture in order: change of world, snap, then tap. A finger moved 220 to the left
// takes the strip from 0 to about -110, which is more than 100, so world 2 becomes the centred one
// with -300 as target.
void VEXO_WorldSelectionScene::touchEnded(engine::Touch* touch) {
    const engine::Point p = touch->getLocation();
    const float dragged = std::fabs(m_fStripXAtStart - m_pStrip->getPositionX());
    m_fSwipeDistance = std::fabs(m_ptTouchStart.x - p.x);
    engine::log("The distance swiped is s %f", m_fSwipeDistance);
    // Only sideways travel counts here; more than 20 units rules out a tap.
    if (m_fSwipeDistance > kTapTravel)
        m_bDragged = true;

    bool changed = false;
    // A shorter drag, or one beyond the first or last world, changes nothing, so the strip returns
    // to the target it already had.
    if (m_bMovedLeft && dragged > kSwitchDrag && m_nCentredWorld < kWorldCount) {
        m_pLeftPic = m_pCentredPic;
        ++m_nCentredWorld;
        changed = true;
        m_fStripTargetX = kStripX[m_nCentredWorld - 1];
        engine::log("The leftSwipe After update pos is %f", m_fStripTargetX);
    } else if (m_bMovedRight && dragged > kSwitchDrag && m_nCentredWorld > 1) {
        m_pLeftPic = m_pCentredPic;
        --m_nCentredWorld;
        changed = true;
        m_fStripTargetX = kStripX[m_nCentredWorld - 1];
        engine::log("The RightSwipe After update pos is %d", static_cast<int>(m_fStripTargetX));
    }
    if (changed) {
        // Picture and mark position follow the new number, so that the snap and the tap test below
        // work with the world now centred.
        m_pCentredPic = m_pWorldPics[m_nCentredWorld - 1];
        m_fScrollMarkX = kScrollMarkX[m_nCentredWorld - 1];
        setHighlight(m_pLeftPic, false);
    }

    m_pStrip->stopAllActions();
    m_pStrip->runAction(engine::MoveTo::create(kSnapSeconds, engine::Point(m_fStripTargetX, 0.0f)));
    setHighlight(m_pCentredPic, false);
    // The snap has only just been started, so this is still the place where the strip was let go.
    // At or beyond either end the mark is not animated.
    const float stripX = m_pStrip->getPositionX();
    if (stripX > kStripMinX && stripX < kStripMaxX) {
        m_pScrollMark->stopAllActions();
        m_pScrollMark->runAction(
            engine::MoveTo::create(kSnapSeconds, engine::Point(m_fScrollMarkX, kIndicatorY)));
    }

    if (hitArea(m_pCentredPic).containsPoint(p) && !m_bDragged)
        m_bTapped = true;
    if (m_bTapped && m_nCentredWorld != kComingSoonWorld) {
        // Stored before the level screen is built. The return skips the resetting of flags below,
        // as this screen is finished.
        m_nCurrentWorldId = m_nCentredWorld;
        removeAll();
        engine::Director::getInstance()->replaceScene(VEXO_LevelSelectionScene::scene());
        return;
    }
    m_bTapped = false;
    // touchBegan does not clear this flag, so left set it would block every later tap.
    m_bDragged = false;
}

void VEXO_WorldSelectionScene::keyBackClicked() {
    removeAll();
    engine::Director::getInstance()->replaceScene(VEXO_MainMenuScene::scene());
}

// The label is null once removeAll has run, hence the check.
void VEXO_WorldSelectionScene::resumeIt(engine::Ref*) {
    if (m_pCoinsLabel)
        m_pCoinsLabel->setString(std::to_string(VEXO_PlayerData::getInstance()->getGlobalCoins()));
}

// Runs once per screen: a tap or the back key calls it before the scene is replaced, and onExit
// calls it again. Touches are turned off before the pointers are cleared, because the touch
// methods use the strip and the centred picture unchecked.
void VEXO_WorldSelectionScene::removeAll() {
    if (m_bRemoved)
        return;
    m_bRemoved = true;
    engine::NotificationCenter::getInstance()->removeObserver(this, kForeground);
    setKeypadEnabled(false);
    setTouchEnabled(false);
    removeAllChildren();
    m_pStrip = nullptr;
    m_pScrollMark = nullptr;
    m_pCoinsLabel = nullptr;
    m_pBackground = nullptr;
    m_pCentredPic = m_pLeftPic = nullptr;
    for (engine::Sprite*& picture : m_pWorldPics)
        picture = nullptr;
}

void VEXO_WorldSelectionScene::onExit() {
    engine::Layer::onExit();
    // The observer must not outlive the layer, whichever way the screen is left.
    removeAll();
}
