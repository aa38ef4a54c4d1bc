// The HUD timer's digits stay on the dark plate every world's background draws under them, with a
// margin, whatever the time: the widest of all 300 texts is measured as it is drawn. The plate
// stands out from each world's sky, the night of World 3 too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Game/TimeMode.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Image.h"
#include "support/GameTest.h"
#include "support/TestSprites.h"

namespace {

constexpr float kMargin = 8.0f;     // digits to the plate's edge, at the least
constexpr float kStandOut = 60.0f;  // luminance between the plate's edge (fill or rim) and the sky

float luminance(const engine::Color4B& c) {
    return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
}

class TimerPlate : public gametest::GameTest {};

TEST_F(TimerPlate, TheWidestTimeLeavesAMarginOfPlateOnEveryWorld) {
    TimeMode* timer = TimeMode::create();
    timer->display(engine::Point(200.0f, 800.0f));
    // The drawn extent of the digits over every text the timer can show.
    float left = 1e9f, right = -1e9f, middle = 0.0f;
    std::string widest;
    for (int seconds = 0; seconds < 300; ++seconds) {
        timer->m_bRunning = true;
        timer->m_fRemaining = static_cast<float>(seconds + 1);
        timer->updateTimer(1.0f);
        const engine::Texture2D* icon = nullptr;
        for (const auto& drawn : testkit::drawnQuads(*timer)) {
            if (!icon)
                icon = drawn.texture;  // the stopwatch comes first
            if (drawn.texture == icon)
                continue;
            left = std::min(left, drawn.quad.bl.position.x);
            if (drawn.quad.br.position.x > right) {
                right = drawn.quad.br.position.x;
                widest = timer->m_pLabel->getString();
            }
            middle = (drawn.quad.bl.position.y + drawn.quad.tl.position.y) / 2.0f;
        }
    }
    ASSERT_GT(right, left) << "no digits drawn";
    const int row = static_cast<int>(std::lround(854.0f - middle));
    for (const char* background :
         {"Common/World_1/BG_1.png", "Common/World_2/BG_2.png", "Common/World_3/BG_3.png"}) {
        SCOPED_TRACE(background);
        engine::Image image;
        ASSERT_TRUE(image.loadPng(engine::FileUtils::getInstance().fullPathForFilename(background)));
        // The plate is the dark run around the digits on their middle row.
        const int inside = static_cast<int>(left) + 2;
        const float plate = luminance(image.getPixel(inside, row));
        auto onPlate = [&](int x) { return std::fabs(luminance(image.getPixel(x, row)) - plate) < 25.0f; };
        int plateRight = inside;
        while (plateRight + 1 < image.getWidth() && onPlate(plateRight + 1))
            ++plateRight;
        int plateLeft = inside;
        while (plateLeft > 0 && onPlate(plateLeft - 1))
            --plateLeft;
        EXPECT_GE(static_cast<float>(plateRight) - right, kMargin)
            << "\"" << widest << "\" ends at " << right;
        EXPECT_LT(static_cast<float>(plateLeft), 176.0f) << "the plate starts right of the stopwatch";
        // The sky beyond the plate (the median of a short run, so a painted star does not count),
        // against the plate's last pixels and whatever edge it has.
        std::vector<float> sky;
        for (int x = plateRight + 10; x < plateRight + 30 && x < image.getWidth(); ++x)
            sky.push_back(luminance(image.getPixel(x, row)));
        ASSERT_FALSE(sky.empty()) << "the plate runs into the sky with no edge on its row";
        std::nth_element(sky.begin(), sky.begin() + sky.size() / 2, sky.end());
        const float skyLuminance = sky[sky.size() / 2];
        float edge = 0.0f;
        for (int x = plateRight - 2; x <= plateRight + 4; ++x)
            edge = std::max(edge, std::fabs(luminance(image.getPixel(x, row)) - skyLuminance));
        EXPECT_GE(edge, kStandOut) << "the plate does not stand out from the sky";
    }
}

}  // namespace
