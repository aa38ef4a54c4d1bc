#pragma once
// The game's push button: a one-item menu whose item shows a normal, a pressed and a disabled
// picture with an optional text on top (kept inside the picture), reporting presses to one listener. Screens
// tell their buttons apart by the button's tag.
#include "engine/base/Color.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/Sprite.h"

class MyButton : public engine::Menu {
  public:
    class ButtonListener {
      public:
        virtual ~ButtonListener() = default;
        virtual void onClick(MyButton* button) = 0;
    };

    // The button is autoreleased when the constructor returns: add it to a parent in this frame.
    // Where a screen has no third picture it passes the selected one again.
    MyButton(engine::Sprite* normal, engine::Sprite* selected, engine::Sprite* disabled);

    void setText(const char* text, const engine::Color3B& rgb);
    // The part of the picture the text may take (item coordinates); the text shrinks to fit it.
    // By default the picture less a margin on every side.
    void setTextArea(const engine::Rect& area);
    void buttonCallBack(engine::Ref* sender);

    engine::LabelTTF* m_pLabel;
    engine::MenuItemSprite* m_pItem;
    ButtonListener* m_pListener;  // not owned; set by the creator right after construction
};
