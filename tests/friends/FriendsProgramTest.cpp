// `quibs --scene friends`: the real program opens the friends' screen, a replay's login line logs
// in with the two texts from files, and the player's picture comes from a server on 127.0.0.1
// into the data folder as "img.png". An unknown screen name is a bad command line.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/render/Image.h"
#include "support/LocalHttpServer.h"
#include "support/ProgramRun.h"

namespace {

TEST(FriendsProgram, ALoginFromAReplayReadsTheProfilesAndFetchesThePicture) {
    testkit::ScratchDir work;
    testkit::LocalHttpServer server;
    const std::filesystem::path png = work.path() / "served.png";
    engine::Image(12, 12, engine::Color4B(0, 0, 255, 255)).savePng(png.string());
    std::ifstream in(png, std::ios::binary);
    server.answer("/me.png", {.status = 200,
                              .contentType = "image/png",
                              .body = std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {})});
    std::ofstream(work.path() / "profile.json")
        << R"({"id":"42","first_name":"Mira","picture":{"data":{"url":")" << server.url("/me.png")
        << R"("}},"score":{"data":[{"score":1500}]}})";
    std::ofstream(work.path() / "friends.json")
        << R"({"scores":{"data":[{"score":1500,"user":{"id":"42","first_name":"Mira","picture":{"data":{"url":"x"}}}}]}})";
    std::ofstream(work.path() / "login.replay") << "10 host fbLogin profile.json friends.json\n";

    testkit::HeadlessRun run;
    run.folder = work.path();
    // The answer comes on the engine thread some frames after the login; a headless frame is quick.
    run.arguments = {"--scene",  "friends", "--replay", (work.path() / "login.replay").string(),
                     "--frames", "3000"};
    const testkit::ProgramResult result = run.run();
    EXPECT_EQ(result.exitStatus, 0) << result.output;
    EXPECT_EQ(testkit::countIn(result.log, "MyProfile Got Created"), 1) << result.log;
    EXPECT_EQ(testkit::countIn(result.log, "response code: 200"), 1) << result.log;
    EXPECT_EQ(testkit::countIn(result.log, "Image: Image downloaded"), 1);
    EXPECT_TRUE(std::filesystem::exists(run.dataDir() / "img.png"));
}

TEST(FriendsProgram, AnUnknownSceneNameIsABadCommandLine) {
    const testkit::ProgramResult result = testkit::runProgram({"--scene", "nowhere"});
    EXPECT_EQ(result.exitStatus, 2);
    EXPECT_NE(result.output.find("--scene knows only friends"), std::string::npos) << result.output;
}

}  // namespace
