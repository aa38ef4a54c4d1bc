#pragma once
// The social login's screen: log in, log out, invite friends. After a login it reads the two texts
// the host delivered into the player's and the friends' profiles (with their ranks) and downloads
// the player's picture, which it saves as "img.png" and shows at the centre. No menu leads here
// (`quibs --scene friends` does); the back key leaves for the main menu.
#include <memory>

#include "MyButton.h"
#include "engine/base/Geometry.h"
#include "engine/platform/HttpClient.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

class VEXO_FBScene : public engine::Layer, public MyButton::ButtonListener {
  public:
    enum ButtonTag { kLogIn = 1, kInvite = 2, kLogOut = 3 };
    static constexpr const char* kPictureFile = "img.png";
    // A picture larger than this, or slower than this, is refused.
    static constexpr size_t kMaxPictureBytes = 5u * 1024u * 1024u;
    static constexpr long kPictureTimeoutMs = 15000;
    // Tests shorten the time limit to meet a slow server in a few seconds.
    static long pictureTimeoutMs;

    static engine::Scene* scene();
    ENGINE_CREATE_FUNC(VEXO_FBScene)
    ~VEXO_FBScene() override;

    bool init() override;
    void initAll();
    void addFBLoginButton();
    void onClick(MyButton* button) override;
    void onFBLoginSuccess();
    void onFBLogOutSuccess();
    void processMyProfile();
    void processAllFriendsProfiles();
    void downloadPic();
    void onDownloadSuccess(const engine::HttpResponse& response);
    void keyBackClicked() override;
    void removeAll();
    bool touchBegan(engine::Touch* touch) override;

    engine::Size m_winSize;
    MyButton* m_pLogInButton = nullptr;
    MyButton* m_pLogOutButton = nullptr;
    MyButton* m_pInviteButton = nullptr;
    engine::Sprite* m_pPicture = nullptr;

  private:
    void showLoggedIn(bool loggedIn);
    std::unique_ptr<engine::HttpClient> m_pHttp;  // its answers die with the scene
};
