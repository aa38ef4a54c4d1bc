/*
 * Builds the main menu with its title animation and buttons and leads from there to the other
 * screens or out of the game. scene() creates the menu layer and hangs a hidden quit panel on it;
 * both are reachable through statics while the menu is on stage. The back key switches between two
 * states: menu active, or panel shown with the menu's touch and buttons off. Each way out clears
 * the layer through removeAll, which also resets the statics if they still belong to this layer.
 */
#include "Screens/VEXO_MainMenuScene.h"

#include "Game/TittleQuibsAnimNode.h"
#include "LanguageManager.h"
#include "Screens/ScreenCommon.h"
#include "Screens/VEXO_OptionsScene.h"
#include "Screens/VEXO_WorldSelectionScene.h"
#include "Services/SocialPluginManager.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Director.h"
#include "engine/scene/SpriteFrameCache.h"

// Set by scene() and reset by removeAll, so users have to check both pointers for null.
VEXO_MainMenuScene* VEXO_MainMenuScene::layer = nullptr;
VEXO_YesNoLayer* VEXO_MainMenuScene::yesnoLayer = nullptr;
bool VEXO_MainMenuScene::b_IsSplashScreen = false;

namespace {
// The selected picture serves for the disabled state too, so the buttons look pressed while the
// quit panel is open. The caller sets the position and adds the button to the layer.
MyButton* frameButton(MyButton::ButtonListener* listener, const char* normal, const char* selected, int tag) {
    MyButton* button = new MyButton(engine::Sprite::createWithSpriteFrameName(normal),
                                    engine::Sprite::createWithSpriteFrameName(selected),
                                    engine::Sprite::createWithSpriteFrameName(selected));
    button->m_pListener = listener;
    button->setTag(tag);
    return button;
}
}  // namespace

// The panel is made here and not in init, because its listener is the finished layer. If the layer
// cannot be created, the caller gets an empty scene and the panel's pointer is left as it was.
engine::Scene* VEXO_MainMenuScene::scene() {
    engine::Scene* scene = engine::Scene::create();
    layer = VEXO_MainMenuScene::create();
    if (!layer)
        return scene;
    scene->addChild(layer);
    yesnoLayer = VEXO_YesNoLayer::create();
    yesnoLayer->m_pListener = layer;
    yesnoLayer->setVisible(false);
    // Order 200 puts the panel above the background, title and buttons, which use 0 and 1. As a
    // child of the layer it goes away with removeAllChildren.
    layer->addChild(yesnoLayer, 200);
    return scene;
}

bool VEXO_MainMenuScene::init() {
    if (!engine::Layer::init())
        return false;
    m_winSize = engine::Director::getInstance()->getWinSize();
    setKeypadEnabled(true);
    // frameButton looks up its pictures by frame name, so the sheet is loaded first.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Common/MainMenu/MainMenu.plist");

    m_pBackground = engine::Sprite::create("Common/MainMenu/MainMenu_BG.png");
    m_pBackground->setPosition(m_winSize.width * 0.5f, m_winSize.height * 0.5f);
    addChild(m_pBackground, 0);
    m_pTitleAnim = TittleQuibsAnimNode::create();
    m_pTitleAnim->addAnim();
    m_pTitleAnim->setPosition(m_winSize.width * 0.5f, 600.0f);
    addChild(m_pTitleAnim, 1);

    m_pPlayButton = frameButton(this, "Play_Btn_Normal.png", "Play_Btn_Select.png", kPlayTag);
    m_pPlayButton->setPosition(m_winSize.width * 0.5f, 361.0f);
    addChild(m_pPlayButton);
    m_pOptionsButton = frameButton(this, "Settings_Btn_Normal.png", "Settings_Btn_Select.png", kOptionsTag);
    m_pOptionsButton->setPosition(m_winSize.width * 0.5f, 204.0f);
    addChild(m_pOptionsButton);
    // Laid out below the visible area, so it takes no touch.
    m_pSignInButton = frameButton(this, "btn_g+white_normal.png", "btn_g+white_pressed.png", kSignInTag);
    m_pSignInButton->setScale(0.5f);
    m_pSignInButton->setPosition(120.0f, -120.0f);
    addChild(m_pSignInButton);

    setTouchPriority(0);
    setTouchSwallow(true);
    setTouchEnabled(true);

    ScreenCommon::playMenuMusicIfSilent();

    SocialPluginManager::logScreenName("Main Menu Screen");
    SocialPluginManager::showNormalAd("Main Menu");
    SocialPluginManager::cacheNormalAd("Main Menu");
    return true;
}

// Play and options clear this layer before the next scene is created; sign-in stays on the menu
// and does nothing when the player is already signed in.
void VEXO_MainMenuScene::onClick(MyButton* button) {
    engine::AudioEngine::getInstance()->playEffect("Common/Sound/sfx/Button.wav");
    switch (button->getTag()) {
        case kPlayTag:
            removeAll();
            engine::Director::getInstance()->replaceScene(VEXO_WorldSelectionScene::scene());
            break;
        case kOptionsTag:
            removeAll();
            engine::Director::getInstance()->replaceScene(VEXO_OptionsScene::scene());
            break;
        case kSignInTag:
            if (!SocialPluginManager::isGplusSignedIn())
                SocialPluginManager::doGooglePlusSignIn();
            break;
        default:
            break;
    }
}

// The first press opens the quit question, and a press while it is open counts as "no".
void VEXO_MainMenuScene::keyBackClicked() {
    // Without a panel there is nothing to ask with: it is null once removeAll has run.
    if (!yesnoLayer)
        return;
    if (yesnoLayer->isVisible()) {
        onNo();
        return;
    }
    SocialPluginManager::showNormalAd("Quit");
    SocialPluginManager::cacheNormalAd("Quit");
    SocialPluginManager::showVungleAd();
    popUpQuitConfirmation();
}

// Layer touch and buttons are switched off separately, so that neither reacts behind the panel;
// onNo turns both on again.
void VEXO_MainMenuScene::popUpQuitConfirmation() {
    setTouchEnabled(false);
    setButtonsEnabled(false);
    yesnoLayer->setVisible(true);
}

// The cleanup comes before end() and includes the language texts, as no other screen follows.
void VEXO_MainMenuScene::onYes() {
    engine::AudioEngine::getInstance()->playEffect("Common/Sound/sfx/m_ui_button_click.wav");
    fullCleanUp();
    engine::Director::getInstance()->end();
}

// Reached from the panel and from the back key. The visibility check keeps a stray call from
// enabling touch on a menu that is already active or cleared.
void VEXO_MainMenuScene::onNo() {
    if (!yesnoLayer || !yesnoLayer->isVisible())
        return;
    setTouchPriority(0);
    setTouchSwallow(true);
    setTouchEnabled(true);
    setButtonsEnabled(true);
    yesnoLayer->setVisible(false);
}

void VEXO_MainMenuScene::setButtonsEnabled(bool enabled) {
    for (MyButton* button : {m_pPlayButton, m_pOptionsButton, m_pSignInButton}) {
        // The pointers are null after removeAll.
        if (button)
            button->m_pItem->setEnabled(enabled);
    }
}

void VEXO_MainMenuScene::removeAll() {
    if (m_bRemoved)
        return;
    m_bRemoved = true;
    if (m_pTitleAnim)
        m_pTitleAnim->removeFromParent();
    m_pTitleAnim = nullptr;
    setTouchEnabled(false);
    setKeypadEnabled(false);
    removeAllChildren();
    m_pPlayButton = m_pOptionsButton = m_pSignInButton = nullptr;
    m_pBackground = nullptr;
    // A new main menu may be created before the old one exits. The statics then point to the new
    // layer already, and the old one's late cleanup must leave them alone.
    if (layer == this) {
        layer = nullptr;
        yesnoLayer = nullptr;
    }
}

void VEXO_MainMenuScene::fullCleanUp() {
    removeAll();
    LanguageManager::destroy();
}

// After a normal exit removeAll has already run and returns at once; otherwise this is where the
// layer is cleared.
void VEXO_MainMenuScene::onExit() {
    engine::Layer::onExit();
    removeAll();
}
