#include "MyButton.h"

#include "engine/base/Log.h"
#include "engine/scene/SpriteFrame.h"

namespace {
// Screens without a third picture pass the selected one again, but one node cannot fill two
// picture slots (replacing one slot later would free the picture the other still shows): the
// second use gets a sprite of its own showing the same frame.
engine::Sprite* ownPicture(engine::Sprite* picture, engine::Sprite* usedA, engine::Sprite* usedB) {
    if (!picture || (picture != usedA && picture != usedB))
        return picture;
    engine::SpriteFrame* frame = picture->displayFrame();
    return frame ? engine::Sprite::createWithSpriteFrame(frame) : nullptr;
}

// Rounded ends and borders take this share of the picture on each side.
constexpr float kSideMargin = 0.1f;
constexpr float kTopMargin = 0.14f;
}  // namespace

MyButton::MyButton(engine::Sprite* normal, engine::Sprite* selected, engine::Sprite* disabled)
    : m_pLabel(nullptr), m_pItem(nullptr), m_pListener(nullptr) {
    selected = ownPicture(selected, normal, nullptr);
    disabled = ownPicture(disabled, normal, selected);
    m_pItem = engine::MenuItemSprite::create(normal, selected, disabled,
                                             [this](engine::Ref* sender) { buttonCallBack(sender); });
    initWithItems({m_pItem});
    m_pLabel = engine::LabelTTF::create("", "fonts/GoodDog Cool.ttf", 30.0f);
    if (m_pItem) {
        const engine::Size size = normal ? normal->getContentSize() : engine::Size();
        m_pItem->addChild(m_pLabel, 5);
        setTextArea(engine::Rect(size.width * kSideMargin, size.height * kTopMargin,
                                 size.width * (1.0f - 2.0f * kSideMargin),
                                 size.height * (1.0f - 2.0f * kTopMargin)));
    }
    autorelease();
}

void MyButton::setText(const char* text, const engine::Color3B& rgb) {
    m_pLabel->setString(text ? text : "");
    m_pLabel->setColor(rgb);
}

void MyButton::setTextArea(const engine::Rect& area) {
    m_pLabel->setHorizontalAlignment(engine::TextAlignment::Center);
    m_pLabel->setVerticalAlignment(engine::VerticalTextAlignment::Center);
    m_pLabel->setDimensions(area.size);
    m_pLabel->setPosition(engine::Point(area.getMidX(), area.getMidY()));
}

void MyButton::buttonCallBack(engine::Ref*) {
    // A button nobody listens to is a screen's mistake: say so instead of crashing.
    if (!m_pListener) {
        engine::log("MyButton %d pressed without a listener", getTag());
        return;
    }
    m_pListener->onClick(this);
}
