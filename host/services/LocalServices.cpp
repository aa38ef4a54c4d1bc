/*
 * Answers the game's host calls on the desktop through functions registered under one class path:
 * storage calls go to a key-value store, the sign-in question gets a fixed flag, and the others
 * become log lines. Construction opens the store and registers the functions; install() then makes
 * the bridge use them. Completions are triggered from replay text, which handleReplayText() splits
 * into words and handleReplayCommand() turns into a call on the bridge. The registered functions
 * capture this object, so it must outlive their use.
 */
#include "host/services/LocalServices.h"

#include <charconv>
#include <climits>
#include <fstream>
#include <sstream>

#include "Services/SocialPluginManager.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"
#include "host/services/FloatText.h"

namespace host {
namespace {

std::string withSlash(const std::string& directory) {
    if (directory.empty())
        return "./";
    return directory.back() == '/' ? directory : directory + "/";
}

std::string storePath(const std::string& dataDirectory) {
    // Runs in the constructor's initializer list, so the directory is created before the store is
    // given its path.
    engine::FileUtils::createDirectories(dataDirectory);
    return withSlash(dataDirectory) + LocalServices::kStoreFileName;
}

std::string formatValue(const HostValue& value) {
    struct Formatter {
        std::string operator()(std::monostate) const { return ""; }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(int32_t v) const { return std::to_string(v); }
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(float v) const { return floatToText(v); }
        std::string operator()(const std::string& v) const {
            std::string out = "\"";
            for (char c : v) {
                // Quotes and backslashes get a backslash and a newline becomes the two characters
                // \n, so a call stays on one log line and the end of a text is clear: a"b prints
                // as "a\"b".
                if (c == '"' || c == '\\')
                    out += '\\';
                if (c == '\n') {
                    out += "\\n";
                    continue;
                }
                out += c;
            }
            return out + "\"";
        }
    };
    return std::visit(Formatter{}, value);
}

// Null for both a missing argument and one of another type, so callers need a single test. The
// pointer leads into args and is good only as long as that vector is.
template <class T>
const T* argument(const std::vector<HostValue>& args, size_t index) {
    return index < args.size() ? std::get_if<T>(&args[index]) : nullptr;
}

bool readWholeFile(const std::string& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::ostringstream s;
    // Inserting an empty file's buffer sets failbit on s; that is not checked, so an empty file
    // succeeds with empty text.
    s << in.rdbuf();
    text = s.str();
    return true;
}

// The calls that reach no real service on the desktop: each is logged and answers nothing.
struct LoggedCall {
    const char* name;
    const char* signature;
};
constexpr LoggedCall kLoggedCalls[] = {
    {"doGooglePlusSignIn", "()V"},
    {"displayAchievements", "()V"},
    {"unlockAchievement", "(Ljava/lang/String;)V"},
    {"setStepForAchievement", "(Ljava/lang/String;I)V"},
    {"incrementStepForAchievement", "(Ljava/lang/String;I)V"},
    {"updateLeaderboardScore", "(I)V"},
    {"showLeaderBoardForScore", "()V"},
    {"doFBLogin", "()V"},
    {"doFBLogOut", "()V"},
    {"doInviteFriends", "()V"},
    {"logEvent", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V"},
    {"logEventValue", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;J)V"},
    {"logScreenName", "(Ljava/lang/String;)V"},
    {"cacheNormalAd", "(Ljava/lang/String;)V"},
    {"showNormalAd", "(Ljava/lang/String;)V"},
    {"cacheRewardedVideoAd", "(Ljava/lang/String;)V"},
    {"showRewardedVideoAd", "(Ljava/lang/String;)V"},
    {"showVungleAd", "()V"},
    {"cacheMoreApps", "()V"},
    {"showMoreApps", "()V"},
};

}  // namespace

std::string formatHostCall(const std::string& name, const std::vector<HostValue>& args) {
    std::string line = "host: " + name + "(";
    for (size_t i = 0; i < args.size(); ++i) {
        if (i > 0)
            line += ", ";
        line += formatValue(args[i]);
    }
    return line + ")";
}

// m_store is declared before m_runtime, so on destruction the runtime and its functions go first,
// while the store they use still exists.
LocalServices::LocalServices(const std::string& dataDirectory, bool signedIn)
    : m_store(storePath(dataDirectory)), m_signedIn(signedIn) {
    registerStore();
    registerLoggedCalls();
}

LocalServices::~LocalServices() {
    m_store.flush();
    if (m_installed) {
        // Another runtime may have been set since install(); that one is left in place.
        if (SocialPluginManager::getHostRuntime() == &m_runtime)
            SocialPluginManager::setHostRuntime(nullptr);
        // The hook captures this and would call into a destroyed object if it stayed set.
        engine::UserDefault::getInstance().setFlushHook(nullptr);
    }
}

void LocalServices::install() {
    SocialPluginManager::setHostRuntime(&m_runtime);
    engine::UserDefault::getInstance().setFlushHook([this] { m_store.flush(); });
    m_installed = true;
}

void LocalServices::registerStore() {
    const std::string vexo = SocialPluginManager::kHostClassPath;
    m_runtime.registerMethod(vexo, "setIntegerForKey", "(Ljava/lang/String;I)V", [this](const auto& args) {
        auto* key = argument<std::string>(args, 0);
        auto* value = argument<int32_t>(args, 1);
        // A missing or wrongly typed argument makes the call do nothing, here and in the other
        // setters.
        if (key && value)
            m_store.setInteger(*key, *value);
        return HostValue();
    });
    m_runtime.registerMethod(vexo, "setFloatForKey", "(Ljava/lang/String;F)V", [this](const auto& args) {
        auto* key = argument<std::string>(args, 0);
        auto* value = argument<float>(args, 1);
        if (key && value)
            m_store.setFloat(*key, *value);
        return HostValue();
    });
    m_runtime.registerMethod(vexo, "setStringForKey", "(Ljava/lang/String;Ljava/lang/String;)V",
                             [this](const auto& args) {
                                 auto* key = argument<std::string>(args, 0);
                                 auto* value = argument<std::string>(args, 1);
                                 if (key && value)
                                     m_store.setString(*key, *value);
                                 return HostValue();
                             });
    m_runtime.registerMethod(vexo, "getIntegerForKey", "(Ljava/lang/String;I)I", [this](const auto& args) {
        auto* key = argument<std::string>(args, 0);
        auto* fallback = argument<int32_t>(args, 1);
        // Without a usable default the answer is 0, and without a usable key it is the default.
        // The other getters follow the same rule with 0.0f and the empty text.
        int32_t defaultValue = fallback ? *fallback : 0;
        return HostValue(key ? m_store.getInteger(*key, defaultValue) : defaultValue);
    });
    m_runtime.registerMethod(vexo, "getFloatForKey", "(Ljava/lang/String;F)F", [this](const auto& args) {
        auto* key = argument<std::string>(args, 0);
        auto* fallback = argument<float>(args, 1);
        float defaultValue = fallback ? *fallback : 0.0f;
        return HostValue(key ? m_store.getFloat(*key, defaultValue) : defaultValue);
    });
    m_runtime.registerMethod(vexo, "getStringForKey",
                             "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;",
                             [this](const auto& args) {
                                 auto* key = argument<std::string>(args, 0);
                                 auto* fallback = argument<std::string>(args, 1);
                                 std::string defaultValue = fallback ? *fallback : "";
                                 return HostValue(key ? m_store.getString(*key, defaultValue) : defaultValue);
                             });
    m_runtime.registerMethod(vexo, "commit", "()V", [this](const auto&) {
        // Writes pending changes at once, even while flushWhenDue() is waiting after a failed
        // write.
        m_store.flush();
        return HostValue();
    });
}

void LocalServices::registerLoggedCalls() {
    const std::string vexo = SocialPluginManager::kHostClassPath;
    m_runtime.registerMethod(vexo, "isGplusSignedIn", "()Z",
                             [this](const auto&) { return HostValue(m_signedIn); });
    for (const LoggedCall& call : kLoggedCalls) {
        std::string name = call.name;
        m_runtime.registerMethod(vexo, call.name, call.signature, [name](const std::vector<HostValue>& args) {
            // The text goes in as an argument, not as the format, so a percent sign in a game
            // string is printed as it is.
            engine::log("%s", formatHostCall(name, args).c_str());
            return HostValue();
        });
    }
}

bool LocalServices::handleReplayCommand(const std::string& name, const std::vector<std::string>& args,
                                        const std::string& baseDirectory) {
    const auto resolve = [&](const std::string& path) {
        // Absolute and empty paths stay as given; with the base "replays", "me.json" becomes
        // "replays/me.json".
        if (path.empty() || path[0] == '/' || baseDirectory.empty())
            return path;
        return withSlash(baseDirectory) + path;
    };
    if (name == "rewardedVideo" && args.size() == 2) {
        long long amount = 0;
        const std::string& text = args[1];
        // Parsed wider than needed so that the range can be tested before the cast to int:
        // "3000000000" parses but exceeds INT32_MAX, and "50x" stops before the end. Negative
        // amounts pass.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), amount);
        if (ec != std::errc() || end != text.data() + text.size() || amount < INT32_MIN ||
            amount > INT32_MAX) {
            engine::log(
                "host: replay rewardedVideo: amount \"%s\" is not a 32-bit whole number; line ignored",
                text.c_str());
            return false;
        }
        SocialPluginManager::onRewardedVideoCompleted(args[0], static_cast<int>(amount));
        return true;
    }
    if (name == "fbLogin" && args.size() == 2) {
        // Both files are read before the completion is called, so an unreadable friends file does
        // not leave a login half delivered. Each pair ties a path to the string it fills.
        std::string profile, friends;
        for (const auto& [path, text] :
             {std::pair{resolve(args[0]), &profile}, std::pair{resolve(args[1]), &friends}}) {
            if (!readWholeFile(path, *text)) {
                engine::log("host: replay fbLogin: cannot read %s; line ignored", path.c_str());
                return false;
            }
        }
        SocialPluginManager::onFBLoginCompleted(profile, friends);
        return true;
    }
    if (name == "fbLogout" && args.empty()) {
        SocialPluginManager::onFBLogoutCompleted();
        return true;
    }
    // A known name with the wrong number of arguments also ends here, as each case above tests
    // both.
    engine::log("host: replay line \"host %s\" with %zu argument(s) is not understood; line ignored",
                name.c_str(), args.size());
    return false;
}

std::vector<std::string> LocalServices::splitReplayWords(const std::string& text) {
    std::vector<std::string> words;
    std::string word;
    // quoted keeps blanks inside the word; inWord says that a word has begun, even if it is still
    // empty.
    bool inWord = false, quoted = false;
    for (char c : text) {
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else {
                word += c;
            }
        } else if (c == '"') {
            // Setting inWord here lets "" give an empty word. Quotes may also sit inside a word:
            // a"b c"d gives the one word ab cd.
            quoted = inWord = true;
        } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    // The last word may have no blank after it. A quote left open also ends here, its word running
    // to the end of the text.
    if (inWord)
        words.push_back(word);
    return words;
}

bool LocalServices::handleReplayText(const std::string& text, const std::string& baseDirectory) {
    std::vector<std::string> words = splitReplayWords(text);
    if (words.empty()) {
        engine::log("host: empty replay line \"host\"; line ignored");
        return false;
    }
    // Copied before erase() shifts the arguments down: the text rewardedVideo shop 50 becomes the
    // name rewardedVideo with the arguments shop and 50.
    std::string name = words.front();
    words.erase(words.begin());
    return handleReplayCommand(name, words, baseDirectory);
}

}  // namespace host
