// A window of any shape shows the whole 480 x 854 design area undistorted, centred between black
// bars, and a click lands on what is drawn under the pointer.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>

#include "MyButton.h"
#include "engine/core/Director.h"
#include "engine/platform/Application.h"
#include "engine/render/Image.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "host/Host.h"
#include "host/Letterbox.h"
#include "support/ScratchDir.h"
#include "support/TestSprites.h"

namespace {

const engine::Size kDesign(480.0f, 854.0f);

TEST(Letterbox, TheDesignAreaKeepsItsShapeCentredInAnyWindow) {
    struct Case {
        int width, height;
        host::Letterbox expected;
    };
    const Case cases[] = {
        {480, 854, {0, 0, 480, 854}},    // the design's own shape: no bars
        {960, 1708, {0, 0, 960, 1708}},  // twice as large
        {900, 700, {253, 0, 393, 700}},  // wide: bars left and right
        {400, 900, {0, 94, 400, 712}},   // tall: bars above and below
        {1, 1000, {0, 499, 1, 2}},       // a sliver still gets a pixel
        {0, 700, {}},                    // no area at all
        {900, -5, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(host::fitDesignArea(c.width, c.height, kDesign), c.expected) << c.width << "x" << c.height;
}

TEST(Letterbox, WindowPointsMapThroughTheBars) {
    const host::Letterbox wide = host::fitDesignArea(900, 700, kDesign);
    struct Case {
        float x, y;
        engine::Point design;
    };
    const Case cases[] = {
        {253.0f, 700.0f, {0.0f, 0.0f}},        // the area's bottom-left corner
        {646.0f, 0.0f, {480.0f, 854.0f}},      // its top-right corner
        {449.5f, 350.0f, {240.0f, 427.0f}},    // the centre
        {100.0f, 350.0f, {-186.87f, 427.0f}},  // on the left bar: off the design area
    };
    for (const Case& c : cases) {
        const engine::Point p = host::surfaceToDesign(wide, kDesign, c.x, c.y);
        EXPECT_NEAR(p.x, c.design.x, 0.01f) << c.x << "," << c.y;
        EXPECT_NEAR(p.y, c.design.y, 0.01f) << c.x << "," << c.y;
    }
    EXPECT_EQ(host::surfaceToDesign({}, kDesign, 10.0f, 10.0f), engine::Point(0.0f, 0.0f));
}

// A green design area with a red button at the design's (360, 200), 80 x 60.
class ButtonApplication : public engine::Application, public MyButton::ButtonListener {
  public:
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::LayerColor::create(engine::Color4B(0, 200, 0, 255), 480.0f, 854.0f));
        const engine::Color4B red(220, 0, 0, 255);
        auto* button = new MyButton(testkit::solidSprite(80, 60, red), testkit::solidSprite(80, 60, red),
                                    testkit::solidSprite(80, 60, red));
        button->m_pListener = this;
        button->setPosition(engine::Point(360.0f, 200.0f));
        scene->addChild(button);
        director->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}
    void onClick(MyButton*) override { ++clicks; }
    int clicks = 0;
};

struct Found {
    int count = 0;
    int minX = INT_MAX, minY = INT_MAX, maxX = -1, maxY = -1;
};

Found findColour(const engine::Image& image, bool (*match)(const engine::Color4B&)) {
    Found found;
    for (int y = 0; y < image.getHeight(); ++y) {
        for (int x = 0; x < image.getWidth(); ++x) {
            if (!match(image.getPixel(x, y)))
                continue;
            ++found.count;
            found.minX = std::min(found.minX, x);
            found.maxX = std::max(found.maxX, x);
            found.minY = std::min(found.minY, y);
            found.maxY = std::max(found.maxY, y);
        }
    }
    return found;
}

bool isRed(const engine::Color4B& c) {
    return c.r > 180 && c.g < 60 && c.b < 60;
}
bool isGreen(const engine::Color4B& c) {
    return c.g > 160 && c.r < 60 && c.b < 60;
}
bool isBlack(const engine::Color4B& c) {
    return c.r < 10 && c.g < 10 && c.b < 10;
}

void click(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event event{};
        event.type = type;
        event.button.button = SDL_BUTTON_LEFT;
        event.button.x = x;
        event.button.y = y;
        SDL_PushEvent(&event);
    }
}

TEST(LetterboxWindow, AWideAndATallWindowShowTheWholeSceneAndClicksLandWhereTheyAreSeen) {
    const testkit::ScratchDir scratch("letterbox");
    struct Case {
        int width, height;
        bool barsAtTheSides;
    };
    for (const Case c : {Case{900, 700, true}, Case{400, 900, false}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        host::Options options;  // windowed, on SDL's offscreen driver
        options.dataDir = scratch.file("data");
        options.windowSize = host::WindowSize{c.width, c.height};
        const std::string shot = scratch.file("window.png");
        options.screenshots.push_back({1, shot});
        host::Host program(options);
        ButtonApplication app;
        ASSERT_EQ(program.start(app), 0);
        program.runFrame();
        program.runFrame();

        engine::Image image;
        ASSERT_TRUE(image.loadPng(shot));
        ASSERT_EQ(image.getWidth(), c.width);
        ASSERT_EQ(image.getHeight(), c.height);
        // The design area: all that is not black, the design's shape, centred, touching two opposite edges.
        const Found area = findColour(image, [](const engine::Color4B& p) { return !isBlack(p); });
        const int areaWidth = area.maxX - area.minX + 1, areaHeight = area.maxY - area.minY + 1;
        EXPECT_NEAR(static_cast<float>(areaWidth) / static_cast<float>(areaHeight), 480.0f / 854.0f, 0.01f);
        EXPECT_NEAR(area.minX, c.width - 1 - area.maxX, 1);
        EXPECT_NEAR(area.minY, c.height - 1 - area.maxY, 1);
        EXPECT_EQ(c.barsAtTheSides ? areaHeight : areaWidth, c.barsAtTheSides ? c.height : c.width);
        EXPECT_EQ(area.count, areaWidth * areaHeight);  // a solid rectangle, black all around
        EXPECT_GT(findColour(image, isGreen).count, area.count * 9 / 10);
        // The button, undistorted: 80 x 60 design pixels at the area's scale.
        const Found button = findColour(image, isRed);
        const float scale = static_cast<float>(areaWidth) / 480.0f;
        EXPECT_NEAR(button.maxX - button.minX + 1, 80.0f * scale, 1.5f);
        EXPECT_NEAR(button.maxY - button.minY + 1, 60.0f * scale, 1.5f);

        // A click in the middle of the red seen in the window presses the button; one on a bar,
        // level with it, does not.
        const int seenX = (button.minX + button.maxX) / 2, seenY = (button.minY + button.maxY) / 2;
        click(seenX, seenY);
        program.runFrame();
        EXPECT_EQ(app.clicks, 1);
        click(c.barsAtTheSides ? c.width - 2 : seenX, c.barsAtTheSides ? seenY : c.height - 2);
        program.runFrame();
        EXPECT_EQ(app.clicks, 1);
        program.finish();
    }
}

}  // namespace
