#include "Screens/VEXO_GodModeLayer.h"

#include <string>

#include "LanguageManager.h"
#include "Screens/OverlayButtons.h"
#include "VEXO_PlayerData.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {
const char* const kFont = "fonts/GoodDog Cool.ttf";

// Labels get a box, so long translations and big numbers shrink instead of leaving their picture.
engine::LabelTTF* addLabel(engine::Node* parent, const std::string& text, float size,
                           const engine::Color3B& colour, const engine::Point& position,
                           const engine::Size& box) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, size, box, engine::TextAlignment::Center,
                                                       engine::VerticalTextAlignment::Center);
    label->setColor(colour);
    label->setPosition(position);
    parent->addChild(label, 1);
    return label;
}

// A small picture on a button's item (a tag on its upper right corner), carrying a label.
engine::Sprite* addBadge(engine::Node* item, const char* frame, float scale) {
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName(frame);
    const engine::Size size = item->getContentSize();
    badge->setPosition(engine::Point(size.width * 0.86f, size.height * 1.02f));
    badge->setScale(scale);
    item->addChild(badge, 5);
    return badge;
}

// The free part of "Coins_button_no_plus.png" (140 x 64) right of its coin, where its number goes.
const engine::Point kCoinsTextCentre(96.0f, 32.0f);
const engine::Size kCoinsTextBox(78.0f, 44.0f);
}  // namespace

bool VEXO_GodModeLayer::init() {
    if (!Layer::init())
        return false;
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Common/World_1/World_1.plist");
    initGodModeScene();
    return true;
}

// In the panel (440 x 260): the title along the top with the close button in its corner, the coins
// owned under it, and the two buttons along the bottom, each with a tag on its corner: the
// power-ups owned on Activate, the price on Buy. Everything stays inside the panel.
void VEXO_GodModeLayer::initGodModeScene() {
    VEXO_PlayerData* player = VEXO_PlayerData::getInstance();
    LanguageManager* texts = LanguageManager::getManager();
    m_pOverlay = overlay::addDarkening(this);

    m_pPanel = engine::Sprite::createWithSpriteFrameName("quit_panel.png");
    m_pPanel->setPosition(engine::Point(240.0f, 440.0f));
    addChild(m_pPanel, 500);

    addLabel(m_pPanel, texts->getText("GODMODE"), 60.0f, overlay::kYellow, engine::Point(210.0f, 208.0f),
             engine::Size(280.0f, 70.0f));

    m_pCloseButton = overlay::makeButton(this, "No_Btn_Normal.png", "No_Btn_Select.png", kClose);
    m_pCloseButton->setScale(0.55f);
    m_pCloseButton->setPosition(engine::Point(392.0f, 212.0f));
    m_pPanel->addChild(m_pCloseButton, 5);

    m_pActivateButton = overlay::makeButton(this, "off.png", "on.png", kActivate);
    m_pActivateButton->setPosition(engine::Point(120.0f, 58.0f));
    m_pActivateButton->setScale(0.9f);
    m_pActivateButton->setText(texts->getText("GODMODE_ACTIVATE").c_str(), overlay::kYellow);
    m_pPanel->addChild(m_pActivateButton, 5);

    m_pBuyButton = overlay::makeButton(this, "off.png", "on.png", kBuy);
    m_pBuyButton->setPosition(engine::Point(310.0f, 58.0f));
    m_pBuyButton->setText(texts->getText("GODMODE_BUY").c_str(), overlay::kYellow);
    m_pBuyButton->setScale(0.9f);
    m_pPanel->addChild(m_pBuyButton, 5);

    m_pCoinsIcon = engine::Sprite::createWithSpriteFrameName("Coins_button_no_plus.png");
    m_pCoinsIcon->setPosition(engine::Point(210.0f, 140.0f));
    m_pCoinsIcon->setScale(0.9f);
    m_pPanel->addChild(m_pCoinsIcon, 5);
    m_pCoinsLabel = addLabel(m_pCoinsIcon, std::to_string(player->getGlobalCoins()), 40.0f, overlay::kWhite,
                             kCoinsTextCentre, kCoinsTextBox);

    engine::Sprite* price = addBadge(m_pBuyButton->m_pItem, "Coins_button_no_plus.png", 0.6f);
    addLabel(price, "1000", 40.0f, overlay::kWhite, kCoinsTextCentre, kCoinsTextBox);

    engine::Sprite* count = addBadge(m_pActivateButton->m_pItem, "off.png", 0.5f);
    const engine::Size badge = count->getContentSize();
    m_pGodCountLabel = addLabel(count, "+ " + std::to_string(player->m_nGodModeCount), 50.0f,
                                overlay::kYellow, engine::Point(badge.width * 0.5f, badge.height * 0.5f),
                                engine::Size(badge.width * 0.8f, badge.height * 0.8f));
}

void VEXO_GodModeLayer::onClick(MyButton* button) {
    if (m_pListener)
        m_pListener->onGodModeButtonClick(button->getTag());
}
