/*
 * Shows the login, logout and invite buttons and turns the host's login texts into profiles and a
 * picture. A tap only starts an operation; the buttons change later, when the notification "fb1"
 * (logged in) or "fb2" (logged out) arrives. A login then runs a fixed chain: own profile,
 * friends' profiles, picture download, each using what the step before has stored. Leaving by the
 * back key takes the observers, the download client and the children down before the scene is
 * replaced.
 */
#include "Services/VEXO_FBScene.h"

#include "LanguageManager.h"
#include "SceneRouting.h"
#include "Screens/ScreenCommon.h"
#include "Services/FBProfile.h"
#include "Services/SocialPluginManager.h"
#include "VEXO_PlayerData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/core/NotificationCenter.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TouchDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MessageBox.h"
#include "engine/render/Image.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"

// Read anew for each request, so a change takes effect from the next download on.
long VEXO_FBScene::pictureTimeoutMs = VEXO_FBScene::kPictureTimeoutMs;

namespace {

const engine::Color3B kYellow(255, 255, 0);

// The tag is what onClick() switches on, so it must be one of the ButtonTag values. The caller
// still has to set the listener and add the button to the layer.
MyButton* textButton(const char* textKey, int tag, float y) {
    auto* button = new MyButton(engine::Sprite::createWithSpriteFrameName("Text_Btn_Normal.png"),
                                engine::Sprite::createWithSpriteFrameName("Text_Btn_Select.png"),
                                engine::Sprite::createWithSpriteFrameName("Text_Btn_Select.png"));
    button->setText(LanguageManager::getManager()->getText(textKey).c_str(), kYellow);
    button->setTag(tag);
    button->setPosition(engine::Point(240.0f, y));
    return button;
}

// Visibility and enabling go together because the login and logout buttons lie at the same
// position: the hidden one must not take the tap. Null is accepted, as the pointers are null
// before the buttons are built and after removeAll().
void showButton(MyButton* button, bool shown) {
    if (!button)
        return;
    button->setVisible(shown);
    button->setEnabled(shown);
}

}  // namespace

engine::Scene* VEXO_FBScene::scene() {
    return ScreenCommon::sceneWith<VEXO_FBScene>();
}

VEXO_FBScene::~VEXO_FBScene() {
    // The observers' callbacks hold this pointer, so they must be gone before the object is, even
    // when the scene ends without removeAll().
    engine::NotificationCenter::getInstance()->removeAllObservers(this);
}

bool VEXO_FBScene::init() {
    if (!engine::Layer::init())
        return false;
    initAll();
    return true;
}

void VEXO_FBScene::initAll() {
    setKeypadEnabled(true);
    engine::Director* director = engine::Director::getInstance();
    m_winSize = director->getWinSize();
    // Clearing has to come before the registration below, or it would drop this layer's own
    // delegate as well.
    director->getTouchDispatcher()->removeAllDelegates();
    director->getTouchDispatcher()->addTargetedDelegate(this, 1, true);
    // The frames are loaded before addFBLoginButton(), whose sprites are looked up by frame name.
    engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Common/MainMenu/MainMenu.plist");

    engine::Sprite* background = engine::Sprite::create("Common/MainMenu/Language_BG.png");
    background->setPosition(engine::Point(240.0f, 427.0f));
    addChild(background, 0);

    engine::NotificationCenter* notifications = engine::NotificationCenter::getInstance();
    // Both callbacks capture this; removeAll() and the destructor unregister them.
    notifications->addObserver(this, "fb1", [this] { onFBLoginSuccess(); });
    notifications->addObserver(this, "fb2", [this] { onFBLogOutSuccess(); });
    // The answer of a download comes back on the engine thread at the start of a frame.
    engine::Scheduler* scheduler = director->getScheduler();
    m_pHttp = std::make_unique<engine::HttpClient>(
        [scheduler](std::function<void()> work) { scheduler->performInEngineThread(std::move(work)); });
    addFBLoginButton();
    SocialPluginManager::logScreenName("Friends Screen");
}

void VEXO_FBScene::addFBLoginButton() {
    m_pLogInButton = textButton("FB_LOG_IN", kLogIn, 540.0f);
    m_pLogOutButton = textButton("FB_LOG_OUT", kLogOut, 540.0f);
    m_pInviteButton = textButton("FB_INVITE", kInvite, 440.0f);
    for (MyButton* button : {m_pLogInButton, m_pLogOutButton, m_pInviteButton}) {
        button->m_pListener = this;
        addChild(button, 1);
    }
    // The player may be logged in already when the screen opens, so the first state comes from the
    // host and not from a notification.
    showLoggedIn(SocialPluginManager::isFBLoggedIn());
}

// Exactly one of the two buttons is shown; the invite button stays available in both states.
void VEXO_FBScene::showLoggedIn(bool loggedIn) {
    showButton(m_pLogOutButton, loggedIn);
    showButton(m_pLogInButton, !loggedIn);
}

// The login state is asked again at the tap, since the buttons follow the notifications and may
// lag behind the host. No button is switched here.
void VEXO_FBScene::onClick(MyButton* button) {
    engine::AudioEngine::getInstance()->playEffect("Common/Sound/sfx/Button.wav");
    switch (button->getTag()) {
        case kInvite:
            SocialPluginManager::inviteFriends();
            break;
        case kLogOut:
            if (SocialPluginManager::isFBLoggedIn())
                SocialPluginManager::doFBSignOut();
            break;
        case kLogIn:
            if (!SocialPluginManager::isFBLoggedIn())
                SocialPluginManager::doFBSignIn();
            break;
        default:
            break;
    }
}

// The order matters: the friends' step compares ids with the player's own profile, and the
// download takes its address from that profile.
void VEXO_FBScene::onFBLoginSuccess() {
    showLoggedIn(true);
    processMyProfile();
    processAllFriendsProfiles();
    downloadPic();
}

// Only the buttons change. The profiles and a picture already on screen stay as they are.
void VEXO_FBScene::onFBLogOutSuccess() {
    engine::log("FB Log out success!!");
    showLoggedIn(false);
}

// Parses into a local profile and assigns it only on success, so unreadable text cannot leave a
// half-filled one behind.
void VEXO_FBScene::processMyProfile() {
    FBProfile profile;
    std::string error;
    if (!parseMyProfile(SocialPluginManager::myInfo, profile, error)) {
        engine::log("MyProfile not read, kept as it was: %s", error.c_str());
        return;
    }
    VEXO_PlayerData::getInstance()->m_myFBProfile = profile;
    engine::log("MyProfile Got Created");
}

// New friends go into the vector that already holds the earlier ones, and those from index before
// on count as new. With 4 held and 3 read, the loop visits 4 to 6 and the log says 3 read, 7 kept.
void VEXO_FBScene::processAllFriendsProfiles() {
    VEXO_PlayerData* player = VEXO_PlayerData::getInstance();
    std::vector<FBProfile>& friends = player->m_vFriendsFBProfiles;
    const size_t before = friends.size();
    std::string error;
    if (!parseFriendsProfiles(SocialPluginManager::friendsScoreInfo, friends, error)) {
        engine::log("Friends' profiles not read, kept as they were: %s", error.c_str());
        return;
    }
    for (size_t i = before; i < friends.size(); ++i) {
        // The player's own entry in the friends' list supplies the rank for the player's profile.
        if (friends[i].id == player->m_myFBProfile.id)
            player->m_myFBProfile.rank = friends[i].rank;
    }
    engine::log("Friends' profiles: %zu read, %zu kept", friends.size() - before, friends.size());
}

void VEXO_FBScene::downloadPic() {
    const std::string& url = VEXO_PlayerData::getInstance()->m_myFBProfile.pictureUrl;
    if (!engine::HttpClient::isFetchable(url))
        engine::log("Picture address is not http or https: not fetched");
    engine::HttpRequest request;
    request.url = url;
    // onDownloadSuccess() uses the response's tag as the file name for the saved picture.
    request.tag = kPictureFile;
    request.maxBytes = kMaxPictureBytes;
    request.timeoutMs = pictureTimeoutMs;
    request.onResponse = [this](const engine::HttpResponse& response) { onDownloadSuccess(response); };
    m_pHttp->send(std::move(request));
}

// Handles failures too, despite its name. The data is decoded only if the transfer succeeded, so a
// failure has two causes, told apart in the log: the transfer itself, or an answer that is no
// usable picture.
void VEXO_FBScene::onDownloadSuccess(const engine::HttpResponse& response) {
    engine::log("response code: %ld", response.responseCode);
    engine::Image image;
    const bool decoded = response.succeeded &&
                         image.initWithImageData(response.data.data(), response.data.size(), response.tag);
    if (!decoded) {
        engine::log("response failed");
        engine::log("error buffer: %s", response.succeeded ? "the answer is not a PNG or JPEG picture"
                                                           : response.errorBuffer.c_str());
        engine::messageBox("error in downloaded", "Image");
        return;
    }
    engine::messageBox("Image downloaded", "Image");
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + response.tag;
    // The sprite below is created from this saved file, so without it the picture shown before
    // stays in place.
    if (!image.savePng(path)) {
        engine::log("The picture could not be saved as %s", path.c_str());
        return;
    }
    // A new picture under the same name: the cache must not keep the last login's.
    engine::TextureCache::getInstance()->removeTextureForKey(path);
    if (m_pPicture)
        m_pPicture->removeFromParent();
    // The old sprite has left the layer by now. If creation fails the member becomes null and does
    // not keep pointing at it.
    m_pPicture = engine::Sprite::create(path);
    if (!m_pPicture)
        return;
    m_pPicture->setPosition(engine::Point(m_winSize.width / 2.0f, m_winSize.height / 2.0f));
    // Order 2 puts the picture above the buttons (1) and the background (0).
    addChild(m_pPicture, 2);
}

bool VEXO_FBScene::touchBegan(engine::Touch*) {
    return true;
}

void VEXO_FBScene::keyBackClicked() {
    // Taken down first, so that no notification or download answer reaches this layer while the
    // scenes change.
    removeAll();
    engine::Director::getInstance()->replaceScene(SceneRouting::mainMenuScene());
}

// With the observers removed, "fb1" can no longer lead to downloadPic(), which would use the
// client that is reset below.
void VEXO_FBScene::removeAll() {
    setKeypadEnabled(false);
    engine::Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    engine::NotificationCenter* notifications = engine::NotificationCenter::getInstance();
    notifications->removeObserver(this, "fb1");
    notifications->removeObserver(this, "fb2");
    // A download still in flight is dropped with the client.
    m_pHttp.reset();
    // The members are plain pointers to these children, so they are cleared right after the
    // children are let go.
    removeAllChildren();
    m_pLogInButton = m_pLogOutButton = m_pInviteButton = nullptr;
    m_pPicture = nullptr;
}
