/*
 * Gives host::isWarningOrError sample log lines of two kinds, problems it must let through and
 * routine lines it must hold back.
 */
#include "host/ConsoleFilter.h"

#include <gtest/gtest.h>

TEST(ConsoleFilter, ProblemsPassAndTheEverydayLinesDoNot) {
    for (const char* problem :
         {"Texture: cannot load Common/x.png: no such file", "SpriteFrameCache: unknown frame teleport.png",
          "Achievement.xml is corrupt (not XML)", "OpenGL error 0x0502 after draw",
          "LabelTTF: font fonts/x.ttf not found, using the fallback fonts",
          "LabelTTF: \"Long\" does not fit its 10x10 box even at size 6: cut with an ellipsis",
          "host: no asset folder at \"/x\""}) {
        EXPECT_TRUE(host::isWarningOrError(problem)) << problem;
    }
    // The ALSA line contains "cannot" and must still be held back, while "Texture: cannot load"
    // above must pass, so matching that word alone would not do.
    for (const char* everyday : {"Getting Int Key: -1", "Test:[ 5555 ]", "Level 5 started", "All data saved",
                                 "host: assets in /work/assets", "Xml Path: /a/Level_1.xml ",
                                 "Audio: ALSA lib confmisc.c:855:(parse_card) cannot find card '0'"}) {
        EXPECT_FALSE(host::isWarningOrError(everyday)) << everyday;
    }
}
