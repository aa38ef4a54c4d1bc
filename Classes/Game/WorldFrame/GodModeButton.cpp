/*
 * Places both nodes on the same point and returns them, so the scene can reach each one later.
 */
#include "Game/WorldFrame/GodModeButton.h"

#include "Game/PowerUpButtonAnimNode.h"
#include "engine/scene/Sprite.h"

GodModeButton addGodModeButton(engine::Node* layer) {
    GodModeButton button;
    button.area = engine::Sprite::createWithSpriteFrameName("Eye_powerup_normal.png");
    button.area->setPosition(engine::Point(450.0f, 40.0f));
    button.area->setScale(0.5f);
    // Hiding stops only the drawing; position and scale still define the box.
    button.area->setVisible(false);
    layer->addChild(button.area, 5);
    button.anim = PowerUpButtonAnimNode::create();
    button.anim->addAnim();
    button.anim->setPosition(engine::Point(450.0f, 40.0f));
    layer->addChild(button.anim, 5);
    return button;
}
