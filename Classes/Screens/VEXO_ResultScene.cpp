/*
 * Runs the counting show after a level as a chain of timed steps. init builds the whole screen
 * with its buttons hidden, then sequenceAllRewards starts the chain: a star count, a short pause
 * and a time count. Each count is an unseen node moved by an action, and a scheduled step turns
 * the node's x into points and coins. The running totals live in the shared VEXO_PlayerData, not
 * only in the labels. Whether the counts run out or a tap cuts them short, both ways meet in
 * saveAndShowTheUI, which stores the result and brings up the buttons that lead to onClick.
 */
#include "Screens/VEXO_ResultScene.h"

#include <string>
#include "Screens/ScreenCommon.h"

#include "Game/CharacterNode.h"
#include "Game/LevelLoader.h"
#include "Game/ResultScreenPaper.h"
#include "LanguageManager.h"
#include "SceneRouting.h"
#include "Screens/VEXO_LevelSelectionScene.h"
#include "Screens/VEXO_WorldSelectionScene.h"
#include "Services/SocialPluginManager.h"
#include "VEXO_PlayerData.h"
#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/MoveTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/UserDefault.h"

namespace {
const char* const kFont = "fonts/GoodDog Cool.ttf";
// These two strings are the keys under which the steps are scheduled. The same key must be given
// to unschedule, or the step would go on running.
const char* const kStarStep = "decreaseAndRewardStarCoins";
const char* const kTimeStep = "decreaseAndRewardTimeCoins";
const char* const kCountSound = "Common/Sound/sfx/Score.wav";
constexpr float kStepInterval = 0.01f;
// An undisturbed run takes 2 + 4 + 1 + 2 = 9 seconds from the start of the screen to the buttons,
// plus at most a few frames.
constexpr float kIntroSeconds = 2.0f;
constexpr float kStarCountSeconds = 4.0f;
constexpr float kPauseSeconds = 1.0f;
constexpr float kTimeCountSeconds = 2.0f;
// Both the stepwise counts and instantlyFinishTheReward use these two rates, so a change here
// keeps them in agreement. The coin divisors, 20 and 10, are written out in both places and must
// be changed together.
constexpr int kScorePerStar = 1000;
constexpr int kScorePerSecond = 10;
constexpr int kButtonZ = 6;  // over the card and the confetti

// Builds a button that is hidden and disabled, since leaving must wait until the result is stored;
// saveAndShowTheUI reverses both. The selected picture serves for the second and the third sprite,
// and each is a sprite of its own because a node can have only one parent.
MyButton* fileButton(MyButton::ButtonListener* listener, const char* normal, const char* selected, int tag) {
    MyButton* button = new MyButton(engine::Sprite::create(normal), engine::Sprite::create(selected),
                                    engine::Sprite::create(selected));
    button->m_pListener = listener;
    button->setTag(tag);
    button->m_pItem->setEnabled(false);
    button->setVisible(false);
    return button;
}

// Dark on the result panel's light card and the timer's light pill.
const engine::Color3B kTextColour(90, 45, 120);

// Has no box, so the text is not fitted to a width; it is used for the plain numbers.
engine::LabelTTF* label(const std::string& text, float size) {
    engine::LabelTTF* l = engine::LabelTTF::create(text, kFont, size);
    l->setColor(kTextColour);
    return l;
}

// A label in a box (centred both ways): long translations shrink to it.
engine::LabelTTF* boxedLabel(const std::string& text, float size, const engine::Size& box) {
    engine::LabelTTF* l = engine::LabelTTF::create(text, kFont, size, box, engine::TextAlignment::Center,
                                                   engine::VerticalTextAlignment::Center);
    l->setColor(kTextColour);
    return l;
}

// The score as points, so it does not read as a number of stars beside the card's star.
std::string pointsText(int score) {
    return LanguageManager::getManager()->getTextWith("RESULT_POINTS", std::to_string(score));
}
}  // namespace

engine::Scene* VEXO_ResultScene::scene() {
    return ScreenCommon::sceneWith<VEXO_ResultScene>();
}

// Starts the chain as its last building step, because sequenceAllRewards already needs
// m_pResultAnim and the later counts write to the labels made here.
bool VEXO_ResultScene::init() {
    if (!engine::Layer::init())
        return false;
    m_nStarScore = m_nStarCoins = 0;
    m_bRewardRunning = false;
    m_pTimeCountNode = m_pStarCountNode = nullptr;
    m_pResultAnim = nullptr;
    engine::Director* director = engine::Director::getInstance();
    m_visibleSize = director->getVisibleSize();
    m_visibleOrigin = director->getVisibleOrigin();

    m_pBackground = engine::Sprite::create("Common/Result_Screen/Result_BG.png");
    m_pBackground->setPosition(m_visibleSize.width * 0.5f, m_visibleSize.height * 0.5f);
    addChild(m_pBackground, 0);

    // Clears the dispatcher before this layer enables its own touches; done afterwards, it could
    // drop this layer's registration as well.
    director->getTouchDispatcher()->removeAllDelegates();
    setTouchPriority(1);
    setTouchSwallow(true);
    setTouchEnabled(true);

    // The three buttons share one row at a quarter, a half and three quarters of the window's
    // width.
    const float width = director->getWinSize().width;
    m_pReplayButton = fileButton(this, "Common/Result_Screen/Restart_Btn_Normal.png",
                                 "Common/Result_Screen/Restart_Btn_Select.png", kReplayTag);
    m_pReplayButton->setPosition(width * 0.25f, 130.0f);
    addChild(m_pReplayButton, kButtonZ);
    m_pNextButton = fileButton(this, "Common/Result_Screen/Play_Btn_Normal.png",
                               "Common/Result_Screen/Play_Btn_Select.png", kNextTag);
    m_pNextButton->setPosition(width * 0.75f, 130.0f);
    addChild(m_pNextButton, kButtonZ);
    m_pMenuButton = fileButton(this, "Common/Result_Screen/Menu_Btn_Normal.png",
                               "Common/Result_Screen/Menu_Btn_Select.png", kMenuTag);
    m_pMenuButton->setPosition(width * 0.5f, 130.0f);
    addChild(m_pMenuButton, kButtonZ);

    engine::Sprite* timerIcon = engine::Sprite::create("Common/Result_Screen/Result_Timer_Icon.png");
    timerIcon->setPosition(50.0f, 800.0f);
    addChild(timerIcon, 1);
    // Starts at the full time left; the time count later runs this label down to 0 while the score
    // rises.
    m_pTimeLabel = label(std::to_string(VEXO_PlayerData::getInstance()->getCurrentTimeLeft()), 40.0f);
    m_pTimeLabel->setPosition(100.0f, 800.0f);
    addChild(m_pTimeLabel, 1);

    m_pResultAnim = ResultAnimNode::create();
    m_pResultAnim->addAnim();
    m_pResultAnim->setPosition(m_visibleSize.width * 0.5f, 440.0f);
    addChild(m_pResultAnim, 2);
    // The confetti falls behind the card and the buttons.
    ResultScreenPaper* paper = ResultScreenPaper::create();
    paper->addAnim();
    paper->setPosition(m_visibleSize.width * 0.5f, 440.0f);
    addChild(paper, 1);

    // The score takes the card's room right of its star icon.
    m_pScoreLabel = boxedLabel(pointsText(0), 50.0f, engine::Size(210.0f, 60.0f));
    m_pScoreLabel->setPosition(262.0f, 325.0f);
    addChild(m_pScoreLabel, 5);
    m_pCoinsLabel = label("0", 40.0f);
    m_pCoinsLabel->setPosition(240.0f, 270.0f);
    addChild(m_pCoinsLabel, 5);

    // Words for the level and the outcome: the level's number beside the timer, "Level complete"
    // over the creature, the best score between the card and the buttons.
    LanguageManager* texts = LanguageManager::getManager();
    // Level numbers run on across the worlds and start at 1. Taking 1 off before the remainder and
    // adding it afterwards makes a world's last level show kLevelsPerWorld instead of 0, and the
    // level after it show 1.
    const int levelInWorld = (LevelLoader::m_nCurrLevel - 1) % SceneRouting::kLevelsPerWorld + 1;
    engine::LabelTTF* title = boxedLabel(texts->getTextWith("RESULT_LEVEL", std::to_string(levelInWorld)),
                                         44.0f, engine::Size(260.0f, 56.0f));
    title->setPosition(300.0f, 800.0f);
    addChild(title, 5);
    engine::LabelTTF* outcome =
        boxedLabel(texts->getText("RESULT_COMPLETE"), 48.0f, engine::Size(420.0f, 60.0f));
    outcome->setPosition(240.0f, 728.0f);
    addChild(outcome, 5);
    // Read before this run is stored, so it is the earlier best. A level with no entry, or with a
    // best of 0, leaves the label empty.
    const auto best = VEXO_PlayerData::getInstance()->m_mapLevelScore.find(LevelLoader::m_nCurrLevel);
    m_pBestLabel = boxedLabel("", 30.0f, engine::Size(320.0f, 40.0f));
    if (best != VEXO_PlayerData::getInstance()->m_mapLevelScore.end() && best->second > 0)
        m_pBestLabel->setString(texts->getTextWith("RESULT_BEST", std::to_string(best->second)));
    m_pBestLabel->setPosition(240.0f, 210.0f);
    addChild(m_pBestLabel, 5);
    sequenceAllRewards();
    SocialPluginManager::logScreenName("Result Screen");
    return true;
}

// Plays the star animation and queues the first count behind a delay on the layer itself.
// m_bRewardRunning is still false during that delay, so a tap in the first two seconds skips
// nothing.
void VEXO_ResultScene::sequenceAllRewards() {
    m_pResultAnim->playAnim(VEXO_PlayerData::getInstance()->getCurrentStarCount());
    runAction(engine::Sequence::create(engine::DelayTime::create(kIntroSeconds),
                                       engine::CallFunc::create([this] { rewardStarCoins(); })));

    CharacterNode* creature = CharacterNode::create();
    // The world chosen on the world selection screen decides which creature is built and which
    // section loops. An id outside 1 to 3 adds a creature node without an animation.
    switch (VEXO_WorldSelectionScene::m_nCurrentWorldId) {
        case 3:
            creature->addAnim();
            creature->m_pAnim->playSection("Rudo_Happy", true);
            break;
        case 2:
            creature->addDizuAnim();
            creature->m_pAnim->playSection("Dizu_Happy", true);
            break;
        case 1:
            creature->addZeveAnim();
            creature->m_pAnim->playSection("Zeve_Happy", true);
            break;
        default:
            break;
    }
    // This loop's id is not kept, so it plays on through both counts until removeAll stops every
    // effect.
    engine::AudioEngine::getInstance()->playEffect("Common/Sound/sfx/Zeve_Happy.wav", true);
    creature->setPosition(240.0f, 640.0f);
    addChild(creature, 1);
}

// Uses a node as a number that changes over time: its x moves from 0 to the star score in four
// seconds. With 3 stars the target is 3000. From here on a tap can skip the count.
void VEXO_ResultScene::rewardStarCoins() {
    m_bRewardRunning = true;
    m_pStarCountNode = engine::Node::create();
    m_pStarCountNode->setPosition(0.0f, 0.0f);
    addChild(m_pStarCountNode);
    // The id is kept so that this loop alone can be stopped; the code sets it back to 0 once that
    // is done.
    m_nScoreSoundId = engine::AudioEngine::getInstance()->playEffect(kCountSound, true);
    const int stars = VEXO_PlayerData::getInstance()->getCurrentStarCount();
    m_pStarCountNode->runAction(engine::MoveTo::create(
        kStarCountSeconds, engine::Point(static_cast<float>(stars * kScorePerStar), 0.0f)));
    // The step reads the node's position instead of adding a fixed amount, so late or dropped
    // steps change only how smooth the count looks, not the total.
    schedule([this](float dt) { decreaseAndRewardStarCoins(dt); }, kStarStep, kStepInterval);
}

// Copies the node's x into the score and a twentieth of it into the coins, so each star is worth
// 1000 points and 50 coins. With no stars the target is 0 and the first step already ends the
// count.
void VEXO_ResultScene::decreaseAndRewardStarCoins(float) {
    VEXO_PlayerData* player = VEXO_PlayerData::getInstance();
    const float x = m_pStarCountNode->getPositionX();
    player->m_nCurrentScore = static_cast<int>(x);
    m_pScoreLabel->setString(pointsText(player->m_nCurrentScore));
    player->m_nCurrentCoins = static_cast<int>(x / 20.0f);
    m_pCoinsLabel->setString(std::to_string(player->m_nCurrentCoins));
    // The test is for exact equality, so the count depends on MoveTo finishing precisely on its
    // target. Whole numbers of this size have exact float values.
    if (x != static_cast<float>(player->getCurrentStarCount() * kScorePerStar))
        return;
    // Without this the step would keep finding the target reached and queue another time count on
    // each call.
    unschedule(kStarStep);
    // The star part is set aside as the base on which the time count adds; the player's current
    // values are overwritten from it at each step.
    m_nStarScore = player->m_nCurrentScore;
    m_nStarCoins = player->m_nCurrentCoins;
    // The pause is an action of the layer, not of the count node, so skipping has to stop the
    // layer's actions too.
    runAction(engine::Sequence::create(engine::DelayTime::create(kPauseSeconds),
                                       engine::CallFunc::create([this] { rewardTimeCoins(); })));
    // The engine pauses effects only all together (which would pause the creature's loop too), so
    // the counting loop stops here and starts again with the time count.
    engine::AudioEngine::getInstance()->stopEffect(m_nScoreSoundId);
    m_nScoreSoundId = 0;
}

// Moves a second node from the seconds left down to 0, so its x is the time not yet paid out.
void VEXO_ResultScene::rewardTimeCoins() {
    const int timeLeft = VEXO_PlayerData::getInstance()->getCurrentTimeLeft();
    m_pTimeCountNode = engine::Node::create();
    m_pTimeCountNode->setPosition(static_cast<float>(timeLeft), 0.0f);
    addChild(m_pTimeCountNode);
    m_pTimeCountNode->runAction(engine::MoveTo::create(kTimeCountSeconds, engine::Point(0.0f, 0.0f)));
    m_nScoreSoundId = engine::AudioEngine::getInstance()->playEffect(kCountSound, true);
    schedule([this](float dt) { decreaseAndRewardTimeCoins(dt); }, kTimeStep, kStepInterval);
}

// Pays for the seconds already counted on top of the star part, at 10 points each and one coin per
// ten. With 3 stars and 45 seconds left, x = 20 means 25 counted: 3000 + 250 = 3250 points and 150
// + 2.5, cut to 152 coins.
void VEXO_ResultScene::decreaseAndRewardTimeCoins(float) {
    VEXO_PlayerData* player = VEXO_PlayerData::getInstance();
    const float x = m_pTimeCountNode->getPositionX();
    const float counted = static_cast<float>(player->getCurrentTimeLeft()) - x;
    m_pTimeLabel->setString(std::to_string(static_cast<int>(x)));
    player->m_nCurrentScore = static_cast<int>(static_cast<float>(m_nStarScore) + counted * kScorePerSecond);
    m_pScoreLabel->setString(pointsText(player->m_nCurrentScore));
    player->m_nCurrentCoins = static_cast<int>(static_cast<float>(m_nStarCoins) + counted / 10.0f);
    m_pCoinsLabel->setString(std::to_string(player->m_nCurrentCoins));
    if (x != 0.0f)
        return;
    // Cleared before the result is stored, so a later tap no longer reaches
    // instantlyFinishTheReward.
    m_bRewardRunning = false;
    // This clears the pointer that the step reads without a check, so the step must be unscheduled
    // within the same call.
    removeCountNodes();
    unschedule(kTimeStep);
    saveAndShowTheUI();
}

// Walks over the addresses of the two members so that it can clear the members themselves. A null
// entry is skipped, which matters when a tap comes before the time node exists.
void VEXO_ResultScene::removeCountNodes() {
    for (engine::Node** node : {&m_pStarCountNode, &m_pTimeCountNode}) {
        if (*node) {
            (*node)->stopAllActions();
            (*node)->removeFromParent();
            *node = nullptr;
        }
    }
}

// Claims the touch, which is what lets touchEnded follow for it.
bool VEXO_ResultScene::touchBegan(engine::Touch*) {
    return true;
}

void VEXO_ResultScene::touchEnded(engine::Touch*) {
    if (m_bRewardRunning)
        instantlyFinishTheReward();
}

// Works out the end result directly instead of running the counts to their end. 3 stars and 45
// seconds give 3000 + 450 = 3450 points and 150 + 4 = 154 coins; the integer division drops the
// same half coin as the cast in the time step, so skipping costs nothing.
void VEXO_ResultScene::instantlyFinishTheReward() {
    m_bRewardRunning = false;
    VEXO_PlayerData* player = VEXO_PlayerData::getInstance();
    const int stars = player->getCurrentStarCount();
    const int timeLeft = player->getCurrentTimeLeft();
    const int score = stars * kScorePerStar + kScorePerSecond * timeLeft;
    const int coins = (stars * kScorePerStar) / 20 + timeLeft / 10;
    engine::log("Final Score %d, Final Coins %d", score, coins);
    player->m_nCurrentScore = score;
    player->m_nCurrentCoins = coins;

    // Nothing of the count may go on: its nodes, its steps, and a time count still waiting to start.
    removeCountNodes();
    // Both steps read a count node without a null check, so neither may run again now that the
    // nodes are gone.
    unscheduleAllSelectors();
    stopAllActions();

    m_pScoreLabel->setString(pointsText(score));
    m_pCoinsLabel->setString(std::to_string(coins));
    m_pTimeLabel->setString("0");
    saveAndShowTheUI();
}

// Expects the player's current score and coins to be final, as both callers ensure. The buttons
// are enabled only after the storing, so the player cannot leave through them with the result
// unsaved.
void VEXO_ResultScene::saveAndShowTheUI() {
    if (m_bStored)
        return;
    m_bStored = true;
    engine::AudioEngine::getInstance()->stopEffect(m_nScoreSoundId);
    m_nScoreSoundId = 0;

    VEXO_PlayerData* player = VEXO_PlayerData::getInstance();
    const int level = LevelLoader::m_nCurrLevel;
    // A true return is treated as a new best and gets its own animation and text. Otherwise the
    // label shows the best held in the map, if the level has one.
    if (player->setGlobalMapScoreCount(level)) {
        m_pResultAnim->playImprovedResultAnim(player->getCurrentStarCount());
        engine::log("Improved Result");
        m_pBestLabel->setString(LanguageManager::getManager()->getText("RESULT_NEW_BEST"));
    } else if (const auto best = player->m_mapLevelScore.find(level); best != player->m_mapLevelScore.end()) {
        m_pBestLabel->setString(
            LanguageManager::getManager()->getTextWith("RESULT_BEST", std::to_string(best->second)));
    }
    player->setGlobalMapStarCount(level);
    player->updateGlobaScore(player->m_nCurrentScore);
    player->updateGlobaCoins(player->m_nCurrentCoins);
    player->saveGlobalData();
    // Comes after all the updates, so that they are included in what is flushed.
    engine::UserDefault::getInstance().flush();
    engine::log("All data flushed");

    for (MyButton* button : {m_pReplayButton, m_pNextButton, m_pMenuButton}) {
        button->m_pItem->setEnabled(true);
        button->setVisible(true);
        // Each button pops up from nothing, overshoots to 1.2 and settles at its normal size after
        // 0.45 seconds.
        button->m_pItem->setScale(0.0f);
        button->m_pItem->runAction(engine::Sequence::create(engine::ScaleTo::create(0.3f, 1.2f),
                                                            engine::ScaleTo::create(0.15f, 1.0f)));
    }

    // True for levels 3, 6, 9 and so on. The first test keeps out 0, which also divides by 3
    // without remainder.
    if (level > 2 && level % 3 == 0)
        SocialPluginManager::showVungleAd();
}

// Each case clears this screen before it asks for the next scene. The tag is read first, because
// removeAll takes the clicked button off the layer. An unknown tag returns early, so replaceScene
// is not reached with a null scene.
void VEXO_ResultScene::onClick(MyButton* button) {
    engine::Scene* next = nullptr;
    switch (button->getTag()) {
        case kReplayTag:
            SocialPluginManager::logEvent(
                "QUIBS_MENU", "RESULT_SCREEN_RESTART_CLICK",
                "LEVEL_NO_" + std::to_string(VEXO_LevelSelectionScene::m_nCurrentLevelId));
            removeAll();
            next = SceneRouting::replayScene();
            break;
        case kNextTag:
            removeAll();
            next = SceneRouting::nextLevelScene();
            break;
        case kMenuTag:
            removeAll();
            // Only the way to the menu stops the music here; replay and next level leave it as it
            // is.
            engine::AudioEngine::getInstance()->stopBackgroundMusic();
            next = SceneRouting::levelMenuScene();
            break;
        default:
            return;
    }
    // After the clean-up, which stops every effect, so the click is heard.
    engine::AudioEngine::getInstance()->playEffect("Common/Sound/sfx/Button.wav");
    engine::Director::getInstance()->replaceScene(next);
}

// Empties the layer and clears the pointers to the removed children. It does not unschedule the
// counting steps: it is called from onClick, and the buttons appear only after both steps have
// ended.
void VEXO_ResultScene::removeAll() {
    stopAllActions();
    engine::AudioEngine::getInstance()->stopAllEffects();
    setTouchEnabled(false);
    removeAllChildren();
    m_pStarCountNode = m_pTimeCountNode = nullptr;
    m_pResultAnim = nullptr;
    m_pReplayButton = m_pNextButton = m_pMenuButton = nullptr;
    m_pScoreLabel = m_pCoinsLabel = m_pTimeLabel = nullptr;
    m_pBackground = nullptr;
}
