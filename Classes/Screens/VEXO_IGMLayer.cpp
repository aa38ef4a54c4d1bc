/*
 * Builds the pause menu in init() from three rows of data and passes presses on to its listener.
 * Each button carries its tag from the row, and onClick() uses that tag to choose the callback.
 * The owner sets m_pListener after creation.
 */
#include "Screens/VEXO_IGMLayer.h"

#include <string>

#include "LanguageManager.h"
#include "Screens/OverlayButtons.h"
#include "Screens/VEXO_LevelSelectionScene.h"
#include "Services/SocialPluginManager.h"

bool VEXO_IGMLayer::init() {
    if (!Layer::init())
        return false;
    initRetryScene();
    return true;
}

void VEXO_IGMLayer::initRetryScene() {
    addRetryPanel();
}

void VEXO_IGMLayer::addRetryPanel() {
    m_pOverlay = overlay::addDarkening(this);
    struct Row {
        float y;
        int tag;
        const char* textKey;
    };
    // The rows are 100 units apart around the screen centre at 427. Since y grows upwards,
    // Continue is the lowest and MainMenu the highest.
    for (const Row& row : {Row{327.0f, kContinue, "Continue"}, Row{427.0f, kLevelSelect, "LevelSelect"},
                           Row{527.0f, kMainMenu, "MainMenu"}}) {
        MyButton* button = overlay::makeButton(this, "Text_Btn_Normal.png", "Text_Btn_Select.png", row.tag);
        button->setPosition(engine::Point(240.0f, row.y));
        button->setText(LanguageManager::getManager()->getText(row.textKey).c_str(), overlay::kYellow);
        // One above the darkening picture's z-order of 100, so the buttons aren't dimmed.
        addChild(button, 101);
    }
    // Logged each time a level scene builds its pause menu, not when the player pauses.
    SocialPluginManager::logEvent("QUIBS_MENU", "PAUSE_CLICK",
                                  "LEVEL_NO_" + std::to_string(VEXO_LevelSelectionScene::m_nCurrentLevelId));
}

void VEXO_IGMLayer::onClick(MyButton* button) {
    // Without a listener a press is dropped silently.
    if (!m_pListener)
        return;
    const int tag = button->getTag();
    // Continue has a callback of its own; the other two share one and are told apart by tag.
    if (tag == kContinue)
        m_pListener->onResume();
    else if (tag == kLevelSelect || tag == kMainMenu)
        m_pListener->onIGMButtonClick(tag);
}
