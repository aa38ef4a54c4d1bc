/*
 * Turns single touches into presses of child items and lays the children out in a column or a row.
 * A claimed touch enters at touchBegan, passes through touchMoved and finishes in touchEnded or
 * touchCancelled; m_state and m_trackedItem change together, so one item is tracked at a time.
 * Entering and leaving the running scene drives the dispatcher registration, and m_registered
 * records whether there is one to undo.
 */
#include "engine/scene/Menu.h"

#include "engine/core/Director.h"
#include "engine/core/Touch.h"

namespace engine {

Menu* Menu::create() {
    return createWithItems({});
}

Menu* Menu::createWithItems(const std::vector<MenuItem*>& items) {
    Menu* menu = new Menu();
    if (menu->initWithItems(items)) {
        menu->autorelease();
        return menu;
    }
    delete menu;
    return nullptr;
}

bool Menu::init() {
    return initWithItems({});
}

bool Menu::initWithItems(const std::vector<MenuItem*>& items) {
    if (!Node::init())
        return false;
    for (MenuItem* item : items) {
        if (item)
            addChild(item, 0);
    }
    m_state = State::Waiting;
    // Fading a menu (a button) fades what it shows.
    setCascadeOpacityEnabled(true);
    return true;
}

Menu::~Menu() {
    // During destruction this calls Menu's own version, even if a subclass overrides it. It does
    // nothing when onExit has already unregistered.
    unregisterWithTouchDispatcher();
}

void Menu::setTouchEnabled(bool enabled) {
    if (m_touchEnabled == enabled)
        return;
    // Stored even outside the running scene, because onEnter reads it to decide whether to
    // register.
    m_touchEnabled = enabled;
    if (!isRunning())
        return;
    if (enabled) {
        registerWithTouchDispatcher();
    } else {
        unregisterWithTouchDispatcher();
        // Without this, a press cut short would leave m_state at TrackingTouch and touchBegan
        // would refuse all later touches.
        stopTracking();
    }
}

void Menu::setTouchPriority(int priority) {
    m_touchPriority = priority;
    if (m_registered)
        Director::getInstance()->getTouchDispatcher()->setPriority(priority, this);
}

void Menu::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, true);
    m_registered = true;
}

void Menu::unregisterWithTouchDispatcher() {
    if (!m_registered)
        return;
    m_registered = false;
    if (Director::hasInstance())
        Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

void Menu::onEnter() {
    Node::onEnter();
    if (m_touchEnabled)
        registerWithTouchDispatcher();
}

void Menu::onExit() {
    unregisterWithTouchDispatcher();
    stopTracking();
    Node::onExit();
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    return touch ? itemForPoint(touch->getLocation()) : nullptr;
}

MenuItem* Menu::itemForPoint(const Point& worldPoint) const {
    // Converted once, since the rects of the items are in this menu's space. Children come in
    // ascending z-order, so where two items overlap, the lower one is found.
    const Point local = convertToNodeSpace(worldPoint);
    for (Node* child : getChildren()) {
        auto* item = dynamic_cast<MenuItem*>(child);
        if (item && item->isVisible() && item->isEnabled() && item->rect().containsPoint(local))
            return item;
    }
    return nullptr;
}

bool Menu::isVisibleInTree() const {
    for (const Node* node = this; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

bool Menu::touchBegan(Touch* touch) {
    if (m_state != State::Waiting || !m_enabled || !isVisibleInTree())
        return false;
    MenuItem* item = itemForTouch(touch);
    if (!item)
        return false;
    m_trackedItem = item;
    m_state = State::TrackingTouch;
    item->selected();
    return true;
}

void Menu::touchMoved(Touch* touch) {
    if (m_state != State::TrackingTouch || !m_trackedItem)
        return;
    // Compared by identity: sliding onto a different item unselects the tracked one and does not
    // select the other.
    const bool onItem = itemForTouch(touch) == m_trackedItem.get();
    if (onItem && !m_trackedItem->isSelected()) {
        m_trackedItem->selected();
    } else if (!onItem && m_trackedItem->isSelected()) {
        m_trackedItem->unselected();
    }
}

void Menu::touchEnded(Touch* touch) {
    if (m_state != State::TrackingTouch || !m_trackedItem)
        return;
    // The local reference keeps the item alive after the reset. The menu is back in Waiting before
    // activate() runs, and no member is used afterwards, because the callback may tear the menu
    // down.
    RefPtr<MenuItem> item = m_trackedItem;
    const bool onItem = itemForTouch(touch) == item.get();
    m_trackedItem.reset();
    m_state = State::Waiting;
    item->unselected();
    if (onItem)
        item->activate();
}

void Menu::touchCancelled(Touch* touch) {
    (void)touch;
    stopTracking();
}

void Menu::stopTracking() {
    if (m_trackedItem)
        m_trackedItem->unselected();
    m_trackedItem.reset();
    m_state = State::Waiting;
}

void Menu::alignItemsVertically(float padding) {
    std::vector<Node*> items = getChildren();
    // Starting at minus one padding cancels the gap added after the last item. Heights 40 and 60
    // with padding 5 give 105, so y starts at 52.5 and the items land at 32.5 and -22.5. The
    // positions are slot centres and so rely on centred anchors.
    float height = -padding;
    for (Node* item : items)
        height += item->getContentSize().height * item->getScaleY() + padding;
    float y = height / 2.0f;
    for (Node* item : items) {
        const float h = item->getContentSize().height * item->getScaleY();
        item->setPosition(Point(0.0f, y - h / 2.0f));
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontally(float padding) {
    std::vector<Node*> items = getChildren();
    float width = -padding;
    for (Node* item : items)
        width += item->getContentSize().width * item->getScaleX() + padding;
    // x is the left edge of the next slot: widths 40 and 60 with padding 5 start at -52.5 and give
    // positions -32.5 and 22.5.
    float x = -width / 2.0f;
    for (Node* item : items) {
        const float w = item->getContentSize().width * item->getScaleX();
        item->setPosition(Point(x + w / 2.0f, 0.0f));
        x += w + padding;
    }
}

}  // namespace engine
