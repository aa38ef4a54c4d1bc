/*
 * Checks pictures in memory and on disk: a PNG written and read back keeps its pixels, unreadable
 * files leave the image empty with one log line, and premultiplying and the placeholder pattern
 * give exact colours.
 */
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "render/TestSupport.h"

using engine::Color4B;
using engine::Image;
using testkit::LogCapture;
using testkit::ScratchDir;

TEST(Image, PngRoundTripKeepsEveryPixelAndTopRowFirst) {
    ScratchDir dir;
    // Width and height differ so that swapping them would show, and the two marked pixels sit in
    // opposite corners so that a flipped row order would too.
    Image image(3, 2, Color4B(0, 0, 0, 0));
    image.setPixel(0, 0, Color4B(255, 0, 0, 255));
    // Colour with a low alpha: if saving or loading scaled it by alpha, 10, 20, 30 would not come
    // back.
    image.setPixel(2, 1, Color4B(10, 20, 30, 40));
    ASSERT_TRUE(image.savePng(dir.file("a.png")));

    Image back;
    ASSERT_TRUE(back.loadPng(dir.file("a.png")));
    EXPECT_EQ(back.getWidth(), 3);
    EXPECT_EQ(back.getHeight(), 2);
    EXPECT_EQ(back.getPixels(), image.getPixels());
    EXPECT_EQ(back.getPixel(0, 0), Color4B(255, 0, 0, 255));
}

TEST(Image, MissingTruncatedAndForeignFilesFailWithOneLogLine) {
    ScratchDir dir;
    Image good(4, 4, Color4B(1, 2, 3, 255));
    ASSERT_TRUE(good.savePng(dir.file("good.png")));
    std::ifstream in(dir.file("good.png"), std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Half the bytes still begin like a real PNG, so the failure comes from the missing rest and
    // not from the signature.
    dir.write("truncated.png", bytes.substr(0, bytes.size() / 2));
    dir.write("text.png", "this is not a picture");

    for (const char* name : {"missing.png", "truncated.png", "text.png"}) {
        LogCapture log;
        Image image;
        EXPECT_FALSE(image.loadPng(dir.file(name))) << name;
        EXPECT_TRUE(image.empty()) << name;
        EXPECT_EQ(log.lines().size(), 1u) << name;
    }
}

TEST(Image, PremultiplyScalesColourByAlpha) {
    Image image(1, 1, Color4B(255, 128, 0, 128));
    image.premultiplyAlpha();
    // Each colour is multiplied by 128/255: 255 gives 128, and 128 gives 64.25, stored as 64.
    // Alpha itself stays.
    EXPECT_EQ(image.getPixel(0, 0), Color4B(128, 64, 0, 128));
}

TEST(Image, PlaceholderIsAMagentaChecker) {
    const Image checker = Image::placeholder(32);
    EXPECT_EQ(checker.getPixel(0, 0), Color4B(255, 0, 255, 255));
    // Eight pixels to the right the colour changes, and eight further down it changes back, as in
    // a checkerboard.
    EXPECT_EQ(checker.getPixel(8, 0), Color4B(0, 0, 0, 255));
    EXPECT_EQ(checker.getPixel(8, 8), Color4B(255, 0, 255, 255));
}
