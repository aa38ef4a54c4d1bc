// The friends' scores screen frame by frame: the login's two texts become the player's and the
// friends' profiles with their ranks, a broken text changes nothing, the buttons act only in their
// state, and the player's picture is fetched from a real server on 127.0.0.1, saved as "img.png"
// and shown at the centre, or refused with the failure message; leaving mid-download is safe.
#include <chrono>
#include <filesystem>
#include <thread>

#include "Screens/VEXO_MainMenuScene.h"
#include "Services/SocialPluginManager.h"
#include "Services/VEXO_FBScene.h"
#include "VEXO_PlayerData.h"
#include "engine/core/Director.h"
#include "engine/core/KeypadDispatcher.h"
#include "engine/render/Image.h"
#include "support/GameTest.h"
#include "support/LocalHttpServer.h"

namespace {

// Builds the player's half of a login, with the id as text and the score nested in a list of one.
// Arguments go in unescaped, so a quote or backslash in one would break the JSON.
std::string profileText(const std::string& id, const std::string& url, int score) {
    return R"({"id":")" + id + R"(","first_name":"Mira","picture":{"data":{"url":")" + url +
           R"("}},"score":{"data":[{"score":)" + std::to_string(score) + "}]}}";
}

// One entry of the scores list. The score is a plain number beside the user object here, not a
// nested list as in the profile.
std::string friendText(const std::string& id, const std::string& name, int score) {
    return R"({"score":)" + std::to_string(score) + R"(,"user":{"id":")" + id + R"(","first_name":")" + name +
           R"(","picture":{"data":{"url":"http://127.0.0.1/)" + id + R"(.png"}}}})";
}

// A comma goes before each entry but the first, and no entries give an empty but valid list.
// Entries go in as they are, which lets the broken-text test pass malformed ones.
std::string friendsText(const std::vector<std::string>& entries) {
    std::string text = R"({"scores":{"data":[)";
    for (size_t i = 0; i < entries.size(); ++i)
        text += (i ? "," : "") + entries[i];
    return text + "]}}";
}

class FriendsScreen : public gametest::GameTest {
  protected:
    // The base class runs first because scratch is used below. The timeout is cut to 2000 ms so
    // that a stalled download fails well inside the 8 seconds frameUntilLogged waits.
    void SetUp() override {
        GameTest::SetUp();
        SocialPluginManager::bIsFBLoggedIn = false;
        VEXO_FBScene::pictureTimeoutMs = 2000;
        const std::filesystem::path png = scratch.path() / "source.png";
        engine::Image picture(20, 10, engine::Color4B(255, 0, 0, 255));
        picture.savePng(png.string());
        std::ifstream in(png, std::ios::binary);
        server.answer("/me.png", {.status = 200,
                                  .contentType = "image/png",
                                  .body = std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {})});
    }
    // These fields are static and would carry a login or the short timeout into the next test.
    void TearDown() override {
        SocialPluginManager::bIsFBLoggedIn = false;
        SocialPluginManager::myInfo.clear();
        SocialPluginManager::friendsScoreInfo.clear();
        VEXO_FBScene::pictureTimeoutMs = VEXO_FBScene::kPictureTimeoutMs;
        GameTest::TearDown();
    }

    static VEXO_FBScene* start() {
        engine::Director::getInstance()->runWithScene(VEXO_FBScene::scene());
        frame();
        return screen();
    }
    // Null means that no scene is running or that it has no friends layer among its direct
    // children; the leaving test relies on this.
    static VEXO_FBScene* screen() {
        engine::Scene* running = engine::Director::getInstance()->getRunningScene();
        if (!running)
            return nullptr;
        for (engine::Node* child : running->getChildren()) {
            if (auto* friends = dynamic_cast<VEXO_FBScene*>(child))
                return friends;
        }
        return nullptr;
    }
    // Plays the host's part by calling the login callback directly, then runs one frame so the
    // screen can act on the texts before a test looks.
    static void login(const std::string& profile, const std::string& friends) {
        SocialPluginManager::onFBLoginCompleted(profile, friends);
        frame();
    }
    // Frames (with a little real time for the worker) until the log has `text`, for up to 8 s.
    bool frameUntilLogged(const std::string& text) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(8);
        // Text logged earlier ends the wait at once, so clear capture before waiting for a repeat.
        while (!logged(text) && std::chrono::steady_clock::now() < until) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            frame();
        }
        // Looks once more, as the last frame before the deadline may have logged the text.
        return logged(text);
    }
    // Both accessors return references into the player data singleton, so they show later changes;
    // copy the result to keep an earlier state.
    static const FBProfile& me() { return VEXO_PlayerData::getInstance()->m_myFBProfile; }
    static const std::vector<FBProfile>& friends() {
        return VEXO_PlayerData::getInstance()->m_vFriendsFBProfiles;
    }

    testkit::LocalHttpServer server;
};

// The rank is the 1-based place in the friends' list: id 42 is second there, so the player gets 2.
// The player's own entry stays in the list, which makes its size 3.
TEST_F(FriendsScreen, ALoginReadsThePlayerAndTheFriendsWithTheirRanks) {
    VEXO_FBScene* scene = start();
    ASSERT_NE(scene, nullptr);
    EXPECT_TRUE(scene->m_pLogInButton->isVisible());
    EXPECT_FALSE(scene->m_pLogOutButton->isVisible());
    login(profileText("42", server.url("/me.png"), 1500),
          friendsText(
              {friendText("7", "Ola", 9000), friendText("42", "Mira", 1500), friendText("9", "Tam", 10)}));
    EXPECT_TRUE(logged("MyProfile Got Created"));
    EXPECT_EQ(me().id, "42");
    EXPECT_EQ(me().firstName, "Mira");
    EXPECT_EQ(me().pictureUrl, server.url("/me.png"));
    EXPECT_EQ(me().score, 1500);
    EXPECT_EQ(me().rank, 2);
    ASSERT_EQ(friends().size(), 3u);
    EXPECT_EQ(friends()[0].firstName, "Ola");
    EXPECT_EQ(friends()[0].score, 9000);
    EXPECT_EQ(friends()[0].rank, 1);
    EXPECT_EQ(friends()[2].rank, 3);
    EXPECT_FALSE(scene->m_pLogInButton->isVisible());
    EXPECT_FALSE(scene->m_pLogInButton->isEnabled());
    EXPECT_TRUE(scene->m_pLogOutButton->isVisible());
    EXPECT_TRUE(scene->m_pLogOutButton->isEnabled());
}

// No entry has id 42, so the player's rank is 0, which cannot be mistaken for a place. The second
// login puts its friends at indices 2 and 3 and counts their ranks from 1 again, not from 3.
TEST_F(FriendsScreen, APlayerMissingFromTheFriendsKeepsRankZeroAndASecondLoginAppendsAgain) {
    start();
    const std::string list = friendsText({friendText("7", "Ola", 9000), friendText("9", "Tam", 10)});
    login(profileText("42", server.url("/me.png"), 5), list);
    EXPECT_EQ(me().rank, 0);
    ASSERT_EQ(friends().size(), 2u);
    login(profileText("42", server.url("/me.png"), 6), list);
    EXPECT_EQ(me().score, 6) << "the own profile is replaced";
    ASSERT_EQ(friends().size(), 4u);
    EXPECT_EQ(friends()[2].id, "7");
    EXPECT_EQ(friends()[2].rank, 1);
    EXPECT_EQ(friends()[3].rank, 2);
    EXPECT_EQ(me().rank, 0);
}

TEST_F(FriendsScreen, ABrokenTextGetsOneLineAndLeavesTheProfilesAsTheyWere) {
    start();
    login(profileText("42", server.url("/me.png"), 5), friendsText({friendText("42", "Mira", 5)}));
    ASSERT_EQ(friends().size(), 1u);
    // A copy, since me() refers to the live profile and would otherwise be compared with itself.
    const FBProfile before = me();
    struct Case {
        const char* what;
        std::string profile;
        std::string friends;
    };
    // Each case breaks both texts, so both log lines are expected each time. Where a good friend
    // comes before a broken one the list must still not grow, so the whole text has to be read
    // before anything is appended. 4294967296 is 2 to the power 32, one past the largest unsigned
    // 32-bit value.
    const Case cases[] = {
        {"not JSON", "{\"id\": \"42\"", "<html>"},
        {"empty", "", ""},
        {"not objects", "[1,2]", "\"scores\""},
        {"no id / no scores",
         R"({"first_name":"x","picture":{"data":{"url":"http://a/b"}},"score":{"data":[{"score":1}]}})",
         R"({"data":[]})"},
        {"no picture url / a friend without user",
         R"({"id":"1","first_name":"x","picture":{"data":{}},"score":{"data":[{"score":1}]}})",
         friendsText({friendText("8", "Ok", 1), R"({"score":3})"})},
        {"an empty score list / a score that is text",
         R"({"id":"1","first_name":"x","picture":{"data":{"url":"http://a/b"}},"score":{"data":[]}})",
         friendsText({R"({"score":"3","user":{"id":"1","first_name":"a","picture":{"data":{"url":"u"}}}})"})},
        {"a score past 32 bits / data not an array",
         R"({"id":"1","first_name":"x","picture":{"data":{"url":"http://a/b"}},"score":{"data":[{"score":4294967296}]}})",
         R"({"scores":{"data":{"0":1}}})"},
        {"an id that is a number",
         R"({"id":1,"first_name":"x","picture":{"data":{"url":"http://a/b"}},"score":{"data":[{"score":1}]}})",
         friendsText({R"({"score":3,"user":{"id":5,"first_name":"a","picture":{"data":{"url":"u"}}}})"})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without the clear, the counts of exactly 1 would add up over the cases.
        capture.clear();
        login(c.profile, c.friends);
        EXPECT_EQ(countLogged("MyProfile not read, kept as it was: "), 1);
        EXPECT_EQ(countLogged("Friends' profiles not read, kept as they were: "), 1);
        EXPECT_FALSE(logged("MyProfile Got Created"));
        EXPECT_EQ(me().id, before.id);
        EXPECT_EQ(me().score, before.score);
        EXPECT_EQ(me().rank, before.rank);
        EXPECT_EQ(friends().size(), 1u);
    }
}

// onClick is called directly, whatever the button's enabled state, so the scene's own check of the
// login state is what gets tested.
TEST_F(FriendsScreen, TheButtonsActOnlyInTheirState) {
    VEXO_FBScene* scene = start();
    scene->onClick(scene->m_pLogOutButton);
    EXPECT_FALSE(logged("host: doFBLogOut()"));
    scene->onClick(scene->m_pLogInButton);
    EXPECT_EQ(countLogged("host: doFBLogin()"), 1);
    login(profileText("42", server.url("/me.png"), 5), friendsText({}));
    capture.clear();
    scene->onClick(scene->m_pLogInButton);
    EXPECT_FALSE(logged("host: doFBLogin()"));
    scene->onClick(scene->m_pLogOutButton);
    EXPECT_EQ(countLogged("host: doFBLogOut()"), 1);
    scene->onClick(scene->m_pInviteButton);
    EXPECT_EQ(countLogged("host: doInviteFriends()"), 1);
    // The sound plays for the two ignored clicks too: log out, log in, log in, log out and invite
    // make five. Clearing capture leaves the recorded audio calls alone.
    EXPECT_EQ(audio->callsStartingWith("playEffect Common/Sound/sfx/Button.wav").size(), 5u);

    SocialPluginManager::onFBLogoutCompleted();
    EXPECT_EQ(countLogged("FB Log out success!!"), 1);
    EXPECT_TRUE(scene->m_pLogInButton->isVisible());
    EXPECT_TRUE(scene->m_pLogInButton->isEnabled());
    EXPECT_FALSE(scene->m_pLogOutButton->isVisible());
    EXPECT_FALSE(scene->m_pLogOutButton->isEnabled());
}

TEST_F(FriendsScreen, ThePictureIsSavedAsImgPngAndShownAtTheCentre) {
    VEXO_FBScene* scene = start();
    login(profileText("42", server.url("/me.png"), 5), friendsText({}));
    ASSERT_TRUE(frameUntilLogged("response code: 200"));
    EXPECT_EQ(countLogged("Image: Image downloaded"), 1);
    const std::filesystem::path saved = dataDir / "img.png";
    // Reading the file back shows that the served picture was saved: 20 wide and red, as SetUp
    // made it.
    ASSERT_TRUE(std::filesystem::exists(saved));
    engine::Image image;
    ASSERT_TRUE(image.loadPng(saved.string()));
    EXPECT_EQ(image.getWidth(), 20);
    EXPECT_EQ(image.getPixel(3, 3), engine::Color4B(255, 0, 0, 255));
    ASSERT_NE(scene->m_pPicture, nullptr);
    EXPECT_EQ(scene->m_pPicture->getParent(), scene);
    // Half of a stage 480 wide and 854 high.
    EXPECT_EQ(scene->m_pPicture->getPosition(), engine::Point(240.0f, 427.0f));
}

TEST_F(FriendsScreen, AFailedOrRefusedPictureShowsTheFailureMessage) {
    server.answer("/page", {.status = 200, .contentType = "text/html", .body = {'<', 'p', '>'}});
    // 2048 bytes in bursts of 8, with 200 ms between them, need 256 bursts or about 51 seconds.
    // Data keeps arriving all that time, so the 2000 ms limit has to cover the whole answer, not
    // just a silence between bytes.
    server.answer("/slow.png", {.status = 200,
                                .contentType = "image/png",
                                .body = std::vector<uint8_t>(2048, 1),
                                .burst = 8,
                                .pauseMs = 200});
    struct Case {
        std::string url;
        const char* errorLine;
    };
    // The address with the file scheme comes last because the check after the loop looks for its
    // log line; the clear at the start of a further case would wipe it. "/gone.png" has no answer
    // registered, which gives the 404.
    const Case cases[] = {
        {server.url("/gone.png"), "error buffer: HTTP 404"},
        {server.url("/page"), "error buffer: the answer is not a PNG or JPEG picture"},
        {server.url("/slow.png"), "error buffer: no whole answer within 2000 ms"},
        {"file:///etc/passwd", "error buffer: not an http or https address"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        // A fresh stage for each case keeps an earlier screen's picture or download out of the
        // next one.
        resetStage();
        capture.clear();
        VEXO_FBScene* scene = start();
        login(profileText("42", c.url, 5), friendsText({}));
        ASSERT_TRUE(frameUntilLogged("response failed"));
        EXPECT_EQ(countLogged(c.errorLine), 1);
        EXPECT_EQ(countLogged("Image: error in downloaded"), 1);
        EXPECT_FALSE(logged("Image downloaded"));
        EXPECT_EQ(scene->m_pPicture, nullptr);
        EXPECT_FALSE(std::filesystem::exists(dataDir / "img.png"));
    }
    EXPECT_TRUE(logged("Picture address is not http or https: not fetched"));
}

TEST_F(FriendsScreen, LeavingWhileThePictureIsOnItsWayDropsTheAnswer) {
    // 1024 bytes in bursts of 64 with 100 ms pauses take about 1.6 seconds: still running when the
    // back key is pressed, yet inside the 2000 ms limit, so the timeout is not what ends it.
    server.answer("/slow.png", {.status = 200,
                                .contentType = "image/png",
                                .body = std::vector<uint8_t>(1024, 1),
                                .burst = 64,
                                .pauseMs = 100});
    start();
    login(profileText("42", server.url("/slow.png"), 5), friendsText({}));
    engine::Director::getInstance()->getKeypadDispatcher()->dispatchKeyBackClicked();
    frame();
    EXPECT_EQ(screen(), nullptr);
    EXPECT_NE(dynamic_cast<VEXO_MainMenuScene*>(
                  engine::Director::getInstance()->getRunningScene()->getChildren()[0]),
              nullptr);
    // Frames go on for 3 seconds, longer than the download needs, so an answer still delivered to
    // the screen that was left would show as a log line or a saved file.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < until) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        frame();
    }
    EXPECT_FALSE(logged("response code"));
    EXPECT_FALSE(std::filesystem::exists(dataDir / "img.png"));
}

}  // namespace
