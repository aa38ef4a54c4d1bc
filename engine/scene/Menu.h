#pragma once
// A menu: a node holding menu items that takes single touches through the touch dispatcher.
//
// While it is in the running scene, a touch-enabled menu is a targeted, swallowing touch delegate
// at kMenuHandlerPriority (-128), so it sees a touch before layers (priority 0 and up) do. It claims
// a touch only when the menu is enabled, it and all its ancestors are visible, and the touch begins
// on an enabled, visible item. That item is shown selected while the finger is on it and
// unselected while it is off; when the touch ends on it, it is activated. Touches that begin
// elsewhere are left to other delegates.
//
// States: Waiting -> TrackingTouch on a claimed touch; back to Waiting on its end or cancel.
// A menu's own position defaults to (0, 0); items are placed in the menu's space. Menus and items
// pass their opacity on to what they hold, so fading a menu fades its pictures and labels.
#include <vector>

#include "engine/base/Ref.h"
#include "engine/core/TouchDelegate.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Node.h"

namespace engine {

class Touch;

constexpr int kMenuHandlerPriority = -128;

class Menu : public Node, public TouchDelegate {
  public:
    enum class State { Waiting, TrackingTouch };

    static Menu* create();
    // The items (null entries are skipped) become children in order, at z-order 0.
    static Menu* createWithItems(const std::vector<MenuItem*>& items);
    template <class... Items>
    static Menu* create(MenuItem* first, Items*... rest) {
        return createWithItems(std::vector<MenuItem*>{first, rest...});
    }
    bool init() override;
    virtual bool initWithItems(const std::vector<MenuItem*>& items);
    Menu() = default;
    ~Menu() override;

    // A disabled menu claims no touches (its items keep their own enabled flags).
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // Registered with the touch dispatcher while running and touch-enabled (the default).
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }

    // The first enabled, visible item whose rect contains the touch (design coordinates), or null.
    MenuItem* itemForTouch(Touch* touch) const;
    MenuItem* itemForPoint(const Point& worldPoint) const;

    // Lays the items out in a column (top to bottom) or a row (left to right) centred on the
    // menu's origin, `padding` design pixels apart.
    void alignItemsVertically(float padding = 5.0f);
    void alignItemsHorizontally(float padding = 5.0f);

    State getState() const { return m_state; }
    // The item the tracked touch began on (null while waiting).
    MenuItem* getTrackedItem() const { return m_trackedItem.get(); }

    bool touchBegan(Touch* touch) override;
    void touchMoved(Touch* touch) override;
    void touchEnded(Touch* touch) override;
    void touchCancelled(Touch* touch) override;

    void onEnter() override;
    void onExit() override;
    // Adds this menu to the dispatcher; subclasses may register differently.
    virtual void registerWithTouchDispatcher();
    virtual void unregisterWithTouchDispatcher();

  protected:
    // True when this menu and every ancestor are visible.
    bool isVisibleInTree() const;
    void stopTracking();

    State m_state = State::Waiting;
    RefPtr<MenuItem> m_trackedItem;
    bool m_enabled = true;
    bool m_touchEnabled = true;
    bool m_registered = false;
    int m_touchPriority = kMenuHandlerPriority;
};

}  // namespace engine
