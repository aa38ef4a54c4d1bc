/*
 * Keeps the enabled and selected state of pressable nodes, runs their callback and, for the
 * picture variants, decides which child picture is visible. The create functions go through
 * createWith, which returns an initialised, autoreleased object or null. Changes of picture or
 * state in MenuItemSprite end in updateImagesVisibility, which works out the result afresh from
 * the flags and the three slots. Picture names are turned into sprites first and then follow the
 * same path as ready-made nodes.
 */
#include "engine/scene/MenuItem.h"

#include "engine/scene/Sprite.h"

namespace engine {

namespace {
// Two-phase creation through a named init function.
template <class T, class Init>
T* createWith(Init init) {
    T* item = new T();
    if (init(*item)) {
        item->autorelease();
        return item;
    }
    delete item;
    return nullptr;
}
}  // namespace

MenuItem* MenuItem::create(const Callback& callback) {
    // Capturing by reference is enough, because createWith calls the lambda before it returns.
    return createWith<MenuItem>([&](MenuItem& item) { return item.initWithCallback(callback); });
}

bool MenuItem::init() {
    return initWithCallback(nullptr);
}

bool MenuItem::initWithCallback(const Callback& callback) {
    if (!Node::init())
        return false;
    setAnchorPoint(Point(0.5f, 0.5f));
    setCascadeOpacityEnabled(true);
    m_callback = callback;
    return true;
}

void MenuItem::activate() {
    if (!m_enabled || !m_callback)
        return;
    // The callback may remove this item (or its whole scene) from the tree.
    RefPtr<MenuItem> keepAlive(this);
    // A copy is run so that a callback which calls setCallback on this item does not replace the
    // function object while it is executing.
    Callback callback = m_callback;
    callback(this);
}

void MenuItem::selected() {
    m_selected = true;
}

void MenuItem::unselected() {
    m_selected = false;
}

void MenuItem::setEnabled(bool enabled) {
    m_enabled = enabled;
}

// --- MenuItemSprite ---

MenuItemSprite* MenuItemSprite::create(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                       const Callback& callback) {
    return createWith<MenuItemSprite>([&](MenuItemSprite& item) {
        return item.initWithNormalSprite(normalImage, selectedImage, disabledImage, callback);
    });
}

bool MenuItemSprite::initWithNormalSprite(Node* normalImage, Node* selectedImage, Node* disabledImage,
                                          const Callback& callback) {
    if (!initWithCallback(callback))
        return false;
    setNormalImage(normalImage);
    setSelectedImage(selectedImage);
    setDisabledImage(disabledImage);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    // Setting the same picture again must stop here: addChild would refuse it for already having a
    // parent, and the removal below would then take it off the item.
    if (slot == image)
        return;
    if (image) {
        addChild(image);
        // With anchor and position both at zero, the picture's origin corner coincides with the
        // item's, so the content size taken from the normal picture covers it exactly.
        image->setAnchorPoint(Point(0.0f, 0.0f));
        image->setPosition(Point(0.0f, 0.0f));
    }
    if (slot)
        removeChild(slot, true);
    slot = image;
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(m_normalImage, image);
    // A null picture leaves the previous content size, and with it the touch area, unchanged.
    if (m_normalImage)
        setContentSize(m_normalImage->getContentSize());
    updateImagesVisibility();
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(m_selectedImage, image);
    updateImagesVisibility();
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(m_disabledImage, image);
    updateImagesVisibility();
}

void MenuItemSprite::selected() {
    // The base call comes first because updateImagesVisibility reads the flag it sets; unselected
    // and setEnabled follow the same order.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = m_normalImage;
    // The selected picture also requires m_enabled, so an item disabled while pressed shows its
    // disabled picture, or the normal one if it has none.
    if (!m_enabled && m_disabledImage) {
        shown = m_disabledImage;
    } else if (m_enabled && m_selected && m_selectedImage) {
        shown = m_selectedImage;
    }
    // shown is null when the choice falls on a missing normal picture, and then the other pictures
    // are hidden too.
    for (Node* image : {m_normalImage, m_selectedImage, m_disabledImage}) {
        if (image)
            image->setVisible(image == shown);
    }
}

// --- MenuItemImage ---

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, const Callback& callback) {
    return createWith<MenuItemImage>([&](MenuItemImage& item) {
        return item.initWithNormalImage(normalImage, selectedImage, disabledImage, callback);
    });
}

MenuItemImage* MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                     const Callback& callback) {
    return create(normalImage, selectedImage, std::string(), callback);
}

bool MenuItemImage::initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                                        const std::string& disabledImage, const Callback& callback) {
    auto spriteOrNull = [](const std::string& name) -> Node* {
        return name.empty() ? nullptr : Sprite::create(name);
    };
    return initWithNormalSprite(spriteOrNull(normalImage), spriteOrNull(selectedImage),
                                spriteOrNull(disabledImage), callback);
}

}  // namespace engine
