/*
 * Builds the panel once in init and turns a click on either button into a call to the listener;
 * the button's tag alone decides which answer it is. Nothing here removes the layer after an
 * answer, so it stays until other code takes it away.
 */
#include "Screens/VEXO_YesNoLayer.h"

#include "LanguageManager.h"
#include "Screens/OverlayButtons.h"
#include "engine/scene/Label.h"

bool VEXO_YesNoLayer::init() {
    if (!Layer::init())
        return false;
    addRetryPanel();
    return true;
}

void VEXO_YesNoLayer::addRetryPanel() {
    m_pOverlay = overlay::addDarkening(this);
    engine::Sprite* panel = engine::Sprite::createWithSpriteFrameName("quit_panel.png");
    panel->setPosition(engine::Point(240.0f, 427.0f));
    // The panel goes in at order 100 and the question and buttons at 101, so they draw over it.
    addChild(panel, 100);

    // The upper half of the 250 x 250 box centred at (240, 377): the lower half lies behind the
    // buttons, so a long question shrinks rather than run behind them.
    engine::LabelTTF* question = engine::LabelTTF::create(
        LanguageManager::getManager()->getText("YesNo"), "fonts/GoodDog Cool.ttf", 40.0f,
        engine::Size(250.0f, 120.0f), engine::TextAlignment::Center, engine::VerticalTextAlignment::Center);
    question->setColor(overlay::kYellow);
    question->setPosition(engine::Point(240.0f, 442.0f));
    addChild(question, 101);

    MyButton* yes = overlay::makeButton(this, "Yes_Btn_Normal.png", "Yes_Btn_Select.png", kYes);
    // The two buttons sit 120 to either side of the panel's centre at x = 240, at 120 and 360.
    yes->setPosition(engine::Point(120.0f, 327.0f));
    addChild(yes, 101);
    MyButton* no = overlay::makeButton(this, "No_Btn_Normal.png", "No_Btn_Select.png", kNo);
    no->setPosition(engine::Point(360.0f, 327.0f));
    addChild(no, 101);
}

void VEXO_YesNoLayer::onClick(MyButton* button) {
    // The listener is null after creation; until one is set, a click is dropped.
    if (!m_pListener)
        return;
    if (button->getTag() == kYes)
        m_pListener->onYes();
    else if (button->getTag() == kNo)
        m_pListener->onNo();
}
