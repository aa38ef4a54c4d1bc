/*
 * Builds the parts the in-game overlays have in common, leaving the owner to place the buttons and
 * add them to a parent.
 */
#include "Screens/OverlayButtons.h"

namespace overlay {

engine::Sprite* addDarkening(engine::Node* parent) {
    engine::Sprite* darkening = engine::Sprite::create("Common/MainMenu/InGameMenu_blackoverlay.png");
    darkening->setPosition(engine::Point(240.0f, 427.0f));
    parent->addChild(darkening, 100);
    return darkening;
}

MyButton* makeButton(MyButton::ButtonListener* listener, const char* normalFrame, const char* selectedFrame,
                     int tag) {
    auto* button = new MyButton(engine::Sprite::createWithSpriteFrameName(normalFrame),
                                engine::Sprite::createWithSpriteFrameName(selectedFrame),
                                engine::Sprite::createWithSpriteFrameName(selectedFrame));
    // The button doesn't own its listener, so the listener has to stay alive for as long as the
    // button can be pressed.
    button->m_pListener = listener;
    button->setTag(tag);
    return button;
}

}  // namespace overlay
