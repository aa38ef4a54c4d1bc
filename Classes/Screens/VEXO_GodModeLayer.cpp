#include "Screens/VEXO_GodModeLayer.h"

#include <string>

#include "Screens/OverlayButtons.h"
#include "VEXO_PlayerData.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {
const char* const kFont = "fonts/GoodDog Cool.ttf";

engine::LabelTTF* addLabel(engine::Node* parent, const std::string& text, float size,
                           const engine::Color3B& colour, const engine::Point& position) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, size);
    label->setColor(colour);
    label->setPosition(position);
    parent->addChild(label, 1);
    return label;
}

// A small frame picture on a button's item, carrying a label.
engine::Sprite* addBadge(engine::Node* item, const char* frame, const engine::Point& position) {
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(frame);
    badge->setPosition(position);
    badge->setScale(0.7f);
    item->addChild(badge, 5);
    return badge;
}
}  // namespace

bool VEXO_GodModeLayer::init() {
    if (!Layer::init())
        return false;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Common/World_1/World_1.plist");
    initGodModeScene();
    return true;
}

void VEXO_GodModeLayer::initGodModeScene() {
    VEXO_PlayerData* player = VEXO_PlayerData::getInstance();
    m_pOverlay = overlay::addDarkening(this);

    m_pPanel = engine::Sprite::createWithSpriteFrameName("quit_panel.png");
    m_pPanel->setPosition(engine::Point(240.0f, 440.0f));
    addChild(m_pPanel, 500);

    addLabel(m_pPanel, "GodMode", 60.0f, overlay::kYellow, engine::Point(220.0f, 210.0f));

    m_pCloseButton = overlay::makeButton(this, "No_Btn_Normal.png", "No_Btn_Select.png", kClose);
    m_pCloseButton->setScale(0.75f);
    m_pCloseButton->setPosition(engine::Point(350.0f, 125.0f));
    m_pPanel->addChild(m_pCloseButton, 5);

    m_pActivateButton = overlay::makeButton(this, "off.png", "on.png", kActivate);
    m_pActivateButton->setPosition(engine::Point(40.0f, 0.0f));
    m_pActivateButton->setScale(0.65f);
    m_pActivateButton->setText("Activate", overlay::kYellow);
    m_pPanel->addChild(m_pActivateButton, 5);

    m_pBuyButton = overlay::makeButton(this, "off.png", "on.png", kBuy);
    m_pBuyButton->setPosition(engine::Point(240.0f, 0.0f));
    m_pBuyButton->setText("Buy", overlay::kYellow);
    m_pBuyButton->setScale(0.65f);
    m_pPanel->addChild(m_pBuyButton, 5);

    m_pCoinsIcon = engine::Sprite::createWithSpriteFrameName("Coins_button_no_plus.png");
    m_pCoinsIcon->setPosition(engine::Point(230.0f, 60.0f));
    m_pCoinsIcon->setScale(0.7f);
    m_pPanel->addChild(m_pCoinsIcon, 5);
    m_pCoinsLabel = addLabel(m_pCoinsIcon, std::to_string(player->getGlobalCoins()), 40.0f, overlay::kWhite,
                             engine::Point(70.0f, 40.0f));

    engine::Sprite* price =
        addBadge(m_pBuyButton->m_pItem, "Coins_button_no_plus.png", engine::Point(130.0f, -5.0f));
    addLabel(price, "1000", 40.0f, overlay::kWhite, engine::Point(70.0f, 40.0f));

    engine::Sprite* count = addBadge(m_pActivateButton->m_pItem, "off.png", engine::Point(120.0f, -5.0f));
    m_pGodCountLabel = addLabel(count, "+ " + std::to_string(player->m_nGodModeCount), 50.0f,
                                overlay::kYellow, engine::Point(110.0f, 40.0f));
}

void VEXO_GodModeLayer::onClick(MyButton* button) {
    if (m_pListener)
        m_pListener->onGodModeButtonClick(button->getTag());
}
