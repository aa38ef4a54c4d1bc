#pragma once
// A menu with radio behaviour: exactly one item stays selected as the current choice, and a touch
// moves the choice to the item it ends on (or began on, when it ends outside every item).
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"

class CCRadioMenu : public engine::Menu {
  public:
    // A null-terminated list of items; no current choice yet. Null when the menu cannot be made.
    static CCRadioMenu* create(engine::MenuItem* item, ...);
    static CCRadioMenu* createWithItems(const std::vector<engine::MenuItem*>& items);

    // Sets the current choice without showing it; the caller also calls selected() on the item.
    // Call it before the first touch.
    void setSelectedItem_(engine::MenuItem* item) { m_pCheckedItem = item; }

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

    engine::MenuItem* m_pCheckedItem = nullptr;  // not owned
    engine::MenuItem* m_pTouchedItem = nullptr;  // not owned; set while a touch is tracked
};
