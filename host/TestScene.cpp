/*
 * Builds an interactive scene whose pictures are computed rather than loaded, and runs it as an
 * application. The shapes are drawn pixel by pixel into one image, which becomes a single texture
 * cut into named frames. The widgets look those frames up by name, so the sheet has to be in the
 * cache before any of them is created. Touches, button presses and dial changes each end in a
 * callback that rewrites a label, so working input can be seen on screen.
 */
#include "host/TestScene.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/actions/ProgressFromTo.h"
#include "engine/actions/Repeat.h"
#include "engine/actions/Sequence.h"
#include "engine/core/Director.h"
#include "engine/core/Touch.h"
#include "engine/render/Image.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/RotaryControl.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/SpriteFrame.h"
#include "engine/scene/SpriteFrameCache.h"

namespace host {

namespace {

using engine::Color4B;
using engine::Point;
using engine::Rect;

const char* const kFont = "fonts/GoodDog Cool.ttf";

struct Rgb {
    float r, g, b;
};

uint8_t toByte(float v) {
    // Adding 0.5 before the cast rounds to nearest: 0.5 gives 128. The clamp keeps the cast within
    // 0 to 255.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// Coverage of a pixel by a shape given its signed distance (negative inside), one pixel of soft edge.
float coverage(float distance) {
    // Half a pixel inside or deeper gives 1, the exact edge gives 0.5, and half a pixel outside
    // gives 0.
    return std::clamp(0.5f - distance, 0.0f, 1.0f);
}

// A rounded rectangle with a vertical gradient (top colour to bottom colour) and a dark outline.
void drawPanel(engine::Image& image, int x0, int y0, int w, int h, Rgb top, Rgb bottom, float radius) {
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            // Symmetry folds the four corners into one. qx and qy say how far the pixel lies
            // beyond the rectangle shrunk by the radius: with w = 220 and radius 22, qx stays 0
            // within 88 pixels of the centre.
            const float qx = std::max(std::abs(px - w / 2.0f) - (w / 2.0f - radius), 0.0f);
            const float qy = std::max(std::abs(py - h / 2.0f) - (h / 2.0f - radius), 0.0f);
            // Where qx and qy are both 0 this is simply -radius, not the true distance to the
            // edge, but still far enough inside for full coverage.
            const float distance = std::sqrt(qx * qx + qy * qy) - radius;
            const float alpha = coverage(distance);
            // Pixels outside the shape are not written, so a panel drawn over another shape leaves
            // its surroundings intact.
            if (alpha <= 0.0f)
                continue;
            // Sampled at pixel centres, so t runs from just above 0 in the top row to just below 1
            // in the bottom one.
            const float t = py / h;
            Rgb c{top.r + (bottom.r - top.r) * t, top.g + (bottom.g - top.g) * t,
                  top.b + (bottom.b - top.b) * t};
            const float outline = coverage(-distance - 3.0f);  // 0 inside, 1 at the rim
            const float shade = 1.0f - 0.55f * (1.0f - outline);
            image.setPixel(
                x0 + x, y0 + y,
                Color4B(toByte(c.r * shade), toByte(c.g * shade), toByte(c.b * shade), toByte(alpha)));
        }
    }
}

// A disc or ring (inner radius > 0) centred in a size x size square.
void drawRing(engine::Image& image, int x0, int y0, int size, float outer, float inner, Rgb colour) {
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float dx = x + 0.5f - size / 2.0f, dy = y + 0.5f - size / 2.0f;
            const float r = std::sqrt(dx * dx + dy * dy);
            // A pixel must be inside the outer circle and outside the hole. With radii 58 and 40,
            // r = 49 is opaque while r = 20 falls in the hole and gives 0. The test for inner > 0
            // keeps a disc solid: coverage(0) would make a pixel exactly at the centre half
            // transparent.
            const float alpha = std::min(coverage(r - outer), inner > 0.0f ? coverage(inner - r) : 1.0f);
            if (alpha <= 0.0f)
                continue;
            // Brightness falls from nearly 1 in the top row to nearly 0.65 in the bottom row.
            const float light = 1.0f - 0.35f * (dy + size / 2.0f) / size;  // lit from above
            image.setPixel(x0 + x, y0 + y,
                           Color4B(toByte(colour.r * light), toByte(colour.g * light),
                                   toByte(colour.b * light), toByte(alpha)));
        }
    }
}

struct SheetFrame {
    const char* name;
    Rect rect;
};

// These rectangles must match the positions and sizes of the draw calls in addTestSheet(), and
// must stay inside its 512 x 256 image; the rightmost ends at 504 and the lowest at 240.
const SheetFrame kFrames[] = {
    {"hostTest/button.png", Rect(0, 0, 220, 72)},   {"hostTest/buttonPressed.png", Rect(0, 72, 220, 72)},
    {"hostTest/bar.png", Rect(0, 144, 300, 28)},    {"hostTest/dot.png", Rect(0, 176, 40, 40)},
    {"hostTest/track.png", Rect(304, 0, 120, 120)}, {"hostTest/progress.png", Rect(304, 120, 120, 120)},
    {"hostTest/knob.png", Rect(424, 0, 80, 80)},
};

class TouchDotLayer : public engine::Layer {
  public:
    ENGINE_CREATE_FUNC(TouchDotLayer)
    bool init() override {
        if (!Layer::init())
            return false;
        // Needs the generated sheet in the cache, which createTestScene() sees to before it
        // creates this layer.
        m_dot = engine::Sprite::createWithSpriteFrameName("hostTest/dot.png");
        m_dot->setPosition(Point(240, 120));
        addChild(m_dot, 5);
        m_label = engine::LabelTTF::create("Touch anywhere", kFont, 26);
        m_label->setPosition(Point(240, 720));
        addChild(m_label, 5);
        // Enabled last, when the dot and the label that the touch handlers use without a null
        // check are both set.
        setTouchEnabled(true);
        return true;
    }
    bool touchBegan(engine::Touch* touch) override {
        follow(touch->getLocation(), "down");
        return true;
    }
    void touchMoved(engine::Touch* touch) override { follow(touch->getLocation(), "move"); }
    void touchEnded(engine::Touch* touch) override { follow(touch->getLocation(), "up"); }

  private:
    // All three touch phases come through here, so the dot and the text show the same point.
    void follow(const Point& p, const char* phase) {
        m_dot->setPosition(p);
        char text[64];
        std::snprintf(text, sizeof text, "Touch %s at (%.0f, %.0f)", phase, p.x, p.y);
        m_label->setString(text);
    }
    engine::Sprite* m_dot = nullptr;
    engine::LabelTTF* m_label = nullptr;
};

}  // namespace

void addTestSheet() {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    // The first frame stands for the whole set: if it is cached, the sheet is not drawn again.
    if (cache->hasSpriteFrame(kFrames[0].name))
        return;
    engine::Image sheet(512, 256);
    drawPanel(sheet, 0, 0, 220, 72, {0.35f, 0.75f, 1.0f}, {0.1f, 0.35f, 0.8f}, 22);
    drawPanel(sheet, 0, 72, 220, 72, {1.0f, 0.85f, 0.3f}, {0.95f, 0.5f, 0.1f}, 22);
    drawPanel(sheet, 0, 144, 300, 28, {0.6f, 1.0f, 0.5f}, {0.15f, 0.7f, 0.2f}, 12);
    drawRing(sheet, 0, 176, 40, 18, 0, {1.0f, 0.9f, 0.2f});
    drawRing(sheet, 304, 0, 120, 58, 0, {0.25f, 0.2f, 0.35f});
    drawRing(sheet, 304, 120, 120, 58, 40, {1.0f, 0.4f, 0.7f});
    drawRing(sheet, 424, 0, 80, 34, 0, {0.85f, 0.85f, 0.95f});
    // Drawn after the knob's disc, which would otherwise cover it. The mark spans x 460 to 468,
    // centred on the knob's middle at 464, and lies in the upper half of its square.
    drawPanel(sheet, 424 + 36, 8, 8, 26, {0.2f, 0.2f, 0.3f}, {0.2f, 0.2f, 0.3f}, 4);  // the knob's mark
    engine::Texture2D* texture = engine::Texture2D::createWithImage(sheet);
    // All the frames refer to the one texture and differ just in their rectangle.
    for (const SheetFrame& frame : kFrames)
        cache->addSpriteFrame(engine::SpriteFrame::create(texture, frame.rect), frame.name);
}

engine::Scene* createTestScene() {
    // Has to come first, since the sprites below are created from the sheet's frame names.
    addTestSheet();
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(engine::LayerColor::create(Color4B(40, 30, 70, 255)), -1);

    engine::LabelTTF* title = engine::LabelTTF::create("Quibs host test", kFont, 40);
    title->setPosition(Point(240, 790));
    scene->addChild(title);

    scene->addChild(TouchDotLayer::create());

    // A progress bar filling and emptying, over a faint copy of itself.
    engine::Sprite* barTrack = engine::Sprite::createWithSpriteFrameName("hostTest/bar.png");
    barTrack->setOpacity(60);
    barTrack->setPosition(Point(240, 440));
    scene->addChild(barTrack);
    engine::ProgressTimer* bar =
        engine::ProgressTimer::create(engine::Sprite::createWithSpriteFrameName("hostTest/bar.png"));
    bar->setType(engine::ProgressTimerType::Bar);
    bar->setMidpoint(Point(0, 0.5f));
    bar->setBarChangeRate(Point(1, 0));
    // Same position as the track, so the moving bar lies exactly over its faint copy.
    bar->setPosition(Point(240, 440));
    // Two seconds up and two seconds down; the cycle ends at the 0 it began with, so repeating it
    // shows no jump.
    bar->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ProgressFromTo::create(2.0f, 0.0f, 100.0f),
                                 engine::ProgressFromTo::create(2.0f, 100.0f, 0.0f))));
    scene->addChild(bar);

    // A button counting its presses.
    engine::LabelTTF* pressLabel = engine::LabelTTF::create("Press me", kFont, 30);
    // The callback holds a share of the counter, so the number outlives this function and lasts as
    // long as the callback does.
    auto presses = std::make_shared<int>(0);
    auto* button = engine::MenuItemSprite::create(
        engine::Sprite::createWithSpriteFrameName("hostTest/button.png"),
        engine::Sprite::createWithSpriteFrameName("hostTest/buttonPressed.png"), nullptr,
        [pressLabel, presses](engine::Ref*) {
            char text[48];
            // Incremented before printing, so the first press shows 1.
            std::snprintf(text, sizeof text, "Pressed %d", ++*presses);
            pressLabel->setString(text);
        });
    // The middle of the 220 x 72 button, as the label becomes the button's child.
    pressLabel->setPosition(Point(110, 36));
    button->addChild(pressLabel, 5);
    engine::Menu* menu = engine::Menu::create(button);
    menu->setPosition(Point(240, 580));
    scene->addChild(menu);

    // A rotary control showing its value.
    engine::LabelTTF* valueLabel = engine::LabelTTF::create("Value 0.00", kFont, 26);
    valueLabel->setPosition(Point(240, 180));
    scene->addChild(valueLabel);
    engine::RotaryControl* dial =
        engine::RotaryControl::create("#hostTest/track.png", "#hostTest/progress.png", "#hostTest/knob.png");
    dial->setPosition(Point(240, 290));
    // Added before the starting value is set, so a change event raised by setValue() would already
    // reach the label.
    dial->addHandler(
        valueLabel,
        [valueLabel](engine::Ref* sender, engine::ControlEvent) {
            char text[32];
            std::snprintf(text, sizeof text, "Value %.2f",
                          static_cast<engine::RotaryControl*>(sender)->getValue());
            valueLabel->setString(text);
        },
        engine::ControlEvent::ValueChanged);
    dial->setValue(0.35f);
    scene->addChild(dial);
    return scene;
}

bool TestSceneApplication::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // The scene's fixed coordinates assume this size: x = 240 is the horizontal centre of 480. It
    // is therefore set before the scene is built.
    director->setDesignResolution(480, 854);
    director->setAnimationInterval(1.0 / 60.0);
    director->runWithScene(createTestScene());
    return true;
}

void TestSceneApplication::applicationDidEnterBackground() {
    // Paired with startAnimation() on the return to the foreground; the scene itself is not
    // rebuilt.
    engine::Director::getInstance()->stopAnimation();
}

void TestSceneApplication::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
}

}  // namespace host
