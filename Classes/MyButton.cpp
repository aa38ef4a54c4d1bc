#include "MyButton.h"

#include "engine/base/Log.h"

MyButton::MyButton(engine::Sprite* normal, engine::Sprite* selected, engine::Sprite* disabled)
    : m_pLabel(nullptr), m_pItem(nullptr), m_pListener(nullptr) {
    m_pItem = engine::MenuItemSprite::create(normal, selected, disabled,
                                             [this](engine::Ref* sender) { buttonCallBack(sender); });
    initWithItems({m_pItem});
    m_pLabel = engine::LabelTTF::create("", "fonts/GoodDog Cool.ttf", 30.0f);
    if (m_pItem) {
        const engine::Size size = normal ? normal->getContentSize() : engine::Size();
        m_pLabel->setPosition(engine::Point(size.width / 2.0f, size.height / 2.0f));
        m_pItem->addChild(m_pLabel, 5);
    }
    autorelease();
}

void MyButton::setText(const char* text, const engine::Color3B& rgb) {
    m_pLabel->setString(text ? text : "");
    m_pLabel->setColor(rgb);
}

void MyButton::buttonCallBack(engine::Ref*) {
    // A button nobody listens to is a screen's mistake: say so instead of crashing.
    if (!m_pListener) {
        engine::log("MyButton %d pressed without a listener", getTag());
        return;
    }
    m_pListener->onClick(this);
}
