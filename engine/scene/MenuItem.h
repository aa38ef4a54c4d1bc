#pragma once
// Menu items: things a Menu can select and activate. A plain MenuItem has no look of its own;
// MenuItemSprite shows a normal, a selected (pressed) and a disabled picture; MenuItemImage builds
// those pictures from file names (or "#frame" names of the sprite-frame cache).
//
// An item's anchor is its centre; its rect() is its bounding box in the menu's space, which is what
// the menu hit-tests. The callback receives the item as sender.
#include <functional>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class MenuItem : public Node {
  public:
    using Callback = std::function<void(Ref* sender)>;

    static MenuItem* create(const Callback& callback = nullptr);
    bool init() override;
    bool initWithCallback(const Callback& callback);
    MenuItem() = default;

    // The item's bounding box in its parent's (the menu's) space.
    Rect rect() const { return boundingBox(); }

    // Runs the callback (sender = this item) when the item is enabled. The callback may remove the
    // item or tear down its whole scene: the item stays alive until the callback returns.
    virtual void activate();
    // Shown pressed while a finger is on it; a plain item only remembers the state.
    virtual void selected();
    virtual void unselected();
    // A disabled item is never found by a menu's look-up, so it takes no touches.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return m_enabled; }
    bool isSelected() const { return m_selected; }

    void setCallback(const Callback& callback) { m_callback = callback; }

  protected:
    bool m_enabled = true;
    bool m_selected = false;
    Callback m_callback;
};

// An item showing one of three pictures (any nodes, usually sprites), which become its children:
// the disabled picture while disabled, the selected one while selected, the normal one otherwise.
// A missing selected or disabled picture falls back to the normal one. The item's content size is
// the normal picture's.
class MenuItemSprite : public MenuItem {
  public:
    static MenuItemSprite* create(Node* normalImage, Node* selectedImage, Node* disabledImage = nullptr,
                                  const Callback& callback = nullptr);
    bool initWithNormalSprite(Node* normalImage, Node* selectedImage, Node* disabledImage,
                              const Callback& callback);
    MenuItemSprite() = default;

    // Replacing a picture removes the old one from the item.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return m_normalImage; }
    Node* getSelectedImage() const { return m_selectedImage; }
    Node* getDisabledImage() const { return m_disabledImage; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

  protected:
    void replaceImage(Node*& slot, Node* image);
    void updateImagesVisibility();

    Node* m_normalImage = nullptr;  // children of the item
    Node* m_selectedImage = nullptr;
    Node* m_disabledImage = nullptr;
};

// MenuItemSprite from picture names. An empty selected or disabled name means "none".
class MenuItemImage : public MenuItemSprite {
  public:
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const std::string& disabledImage = std::string(),
                                 const Callback& callback = nullptr);
    static MenuItemImage* create(const std::string& normalImage, const std::string& selectedImage,
                                 const Callback& callback);
    bool initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                             const std::string& disabledImage, const Callback& callback);
    MenuItemImage() = default;
};

}  // namespace engine
