/*
 * Builds both buttons through one helper, so they differ only in pictures, position and tag. The
 * scene can pass the same listener to both and tell them apart by the tag.
 */
#include "Game/WorldFrame/HudButtons.h"

#include "engine/scene/Node.h"

namespace HudButtons {

namespace {
engine::Sprite* frameSprite(const char* frameName) {
    return engine::Sprite::createWithSpriteFrameName(frameName);
}

MyButton* addButton(engine::Node* layer, MyButton::ButtonListener* listener, const char* normal,
                    const char* selected, const engine::Point& position, int tag) {
    // The selected picture is created twice, so the second and third states each have a sprite of
    // their own.
    auto* button = new MyButton(frameSprite(normal), frameSprite(selected), frameSprite(selected));
    // Set before the button joins the layer, so it is never on screen without a listener.
    button->m_pListener = listener;
    button->setScale(0.75f);
    button->setPosition(position);
    button->setTag(tag);
    layer->addChild(button, 5);
    return button;
}
}  // namespace

MyButton* addPauseButton(engine::Node* layer, MyButton::ButtonListener* listener) {
    return addButton(layer, listener, "Pause_Btn_Normal.png", "Pause_Btn_Select.png",
                     engine::Point(370.0f, 690.0f), kPause);
}

MyButton* addRestartButton(engine::Node* layer, MyButton::ButtonListener* listener) {
    return addButton(layer, listener, "Restart_Btn_Normal.png", "Restart_Btn_Select.png",
                     engine::Point(-10.0f, 690.0f), kRestart);
}

}  // namespace HudButtons
