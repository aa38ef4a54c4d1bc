// Any bytes as what the host hands the game: up to the first NUL, the text of a replay line
// "FRAME host ..." (rewarded videos, social login and logout); after it, the JSON texts of a
// social login, as the files "profile.json" and "friends.json" the line may name and as the
// login callback's texts themselves. The coins never go below zero and the store stays readable.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "Services/SocialPluginManager.h"
#include "VEXO_PlayerData.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "fuzz/FuzzScratch.h"
#include "host/services/KeyValueStore.h"
#include "host/services/LocalServices.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static host::LocalServices* services = [] {
        engine::setLogQuiet(true);
        const std::string folder = fuzzkit::scratchDir().string() + "/data/";
        engine::FileUtils::getInstance().setWritablePath(folder);
        auto* made = new host::LocalServices(folder, false);
        made->install();
        return made;
    }();
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const size_t split = bytes.find('\0');
    const std::string line = bytes.substr(0, split);
    const std::string json = split == std::string::npos ? std::string() : bytes.substr(split + 1);
    fuzzkit::writeFile("profile.json", json);
    fuzzkit::writeFile("friends.json", json);

    services->handleReplayText(line, fuzzkit::scratchDir().string());
    SocialPluginManager::onFBLoginCompleted(json, json);
    SocialPluginManager::onFBLogoutCompleted();
    if (VEXO_PlayerData::getInstance()->getGlobalCoins() < 0)
        std::abort();
    services->endOfFrame();
    services->onExit();
    host::KeyValueStore reread(services->store().getPath());
    if (host::KeyValueStore::serialize(reread.values()) !=
        host::KeyValueStore::serialize(services->store().values()))
        std::abort();
    return 0;
}
