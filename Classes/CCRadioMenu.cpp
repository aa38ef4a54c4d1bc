/*
 * Follows one touch at a time through two states, Waiting and TrackingTouch, and keeps the checked
 * item (the current choice) apart from the item under the finger. A touch that begins on an item
 * highlights it and dims the checked one, and moves carry the highlight along. The choice itself
 * changes only when the touch ends, just before the item's callback runs.
 */
#include "CCRadioMenu.h"

#include <cstdarg>

#include "engine/base/Log.h"

namespace {
void showSelected(engine::MenuItem* item) {
    if (item)
        item->selected();
}
void showUnselected(engine::MenuItem* item) {
    if (item)
        item->unselected();
}
}  // namespace

// The loop stops only at a null pointer, so the argument list must end with one. A null first item
// gives an empty list without reading any further argument.
CCRadioMenu* CCRadioMenu::create(engine::MenuItem* item, ...) {
    std::vector<engine::MenuItem*> items;
    va_list args;
    va_start(args, item);
    for (engine::MenuItem* next = item; next; next = va_arg(args, engine::MenuItem*))
        items.push_back(next);
    va_end(args);
    return createWithItems(items);
}

CCRadioMenu* CCRadioMenu::createWithItems(const std::vector<engine::MenuItem*>& items) {
    auto* menu = new CCRadioMenu();
    if (!menu->initWithItems(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool CCRadioMenu::touchBegan(engine::Touch* touch) {
    // While one touch is tracked the state is no longer Waiting, so a second finger is refused.
    if (m_state != State::Waiting || !isEnabled() || !isVisibleInTree())
        return false;
    engine::MenuItem* item = itemForTouch(touch);
    if (!item)
        return false;
    item->selected();
    m_pTouchedItem = item;
    // Pressing the checked item skips this, or the highlight just set would be cleared again.
    if (m_pTouchedItem != m_pCheckedItem)
        showUnselected(m_pCheckedItem);
    m_state = State::TrackingTouch;
    return true;
}

void CCRadioMenu::touchMoved(engine::Touch* touch) {
    ENGINE_ASSERT_LOG(m_state == State::TrackingTouch, "[Menu ccTouchMoved] -- invalid state");
    engine::MenuItem* item = itemForTouch(touch);
    // Off every item the last touched one stays highlighted.
    if (!item || item == m_pTouchedItem)
        return;
    showUnselected(m_pTouchedItem);
    item->selected();
    m_pTouchedItem = item;
}

void CCRadioMenu::touchEnded(engine::Touch* touch) {
    ENGINE_ASSERT_LOG(m_state == State::TrackingTouch, "[Menu ccTouchEnded] -- invalid state");
    // The item's callback may tear down the screen holding this menu.
    engine::RefPtr<CCRadioMenu> keepAlive(this);
    engine::MenuItem* item = itemForTouch(touch);
    engine::MenuItem* touched = m_pTouchedItem;
    // Touch state is reset before activate(), so a callback finds the menu waiting for a new
    // touch.
    m_pTouchedItem = nullptr;
    m_state = State::Waiting;
    if (item && item != touched) {
        // Released on another item: the choice stays where it was.
        showSelected(m_pCheckedItem);
        showUnselected(touched);
        return;
    }
    // Released on the touched item, or outside every item: the touched item becomes the choice.
    if (!touched)
        return;
    // Stored before the callback runs, so code reached from activate() already reads the new
    // choice.
    m_pCheckedItem = touched;
    touched->activate();
}

void CCRadioMenu::touchCancelled(engine::Touch*) {
    ENGINE_ASSERT_LOG(m_state == State::TrackingTouch, "[Menu ccTouchCancelled] -- invalid state");
    showSelected(m_pCheckedItem);
    showUnselected(m_pTouchedItem);
    m_pTouchedItem = nullptr;
    m_state = State::Waiting;
}
