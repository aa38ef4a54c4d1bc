#pragma once
// The desktop's stand-in for the phone's host services, registered as native functions of the
// host class "com/pellmoth/thequibs/VEXO": the persistent key-value store (one file in the data
// directory), a games service that is signed in only with --signed-in, and analytics,
// advertisement, leaderboard, achievement and social calls that are logged one line each as
// "host: NAME(ARG, ARG...)". Completions (rewarded video, social login and logout) come from
// replay lines "FRAME host NAME ARGS...".
#include <memory>
#include <string>
#include <vector>

#include "Services/NativeHostRuntime.h"
#include "host/services/KeyValueStore.h"

namespace host {

class LocalServices {
  public:
    static constexpr const char* kStoreFileName = "quibs-store.txt";

    // The store file lives in `dataDirectory` (created if missing; a trailing '/' is optional).
    LocalServices(const std::string& dataDirectory, bool signedIn);
    // Flushes pending writes and detaches from the bridge.
    ~LocalServices();
    LocalServices(const LocalServices&) = delete;
    LocalServices& operator=(const LocalServices&) = delete;

    // Makes these services the bridge's host runtime; the engine's user-default flush writes the store.
    void install();

    // The points where coalesced store writes reach the disk.
    void endOfFrame() { m_store.flushWhenDue(); }
    void onEnterBackground() { m_store.flush(); }
    void onExit() { m_store.flush(); }

    // A replay line "FRAME host NAME ARGS...", given as NAME and its arguments (quotes removed):
    //   rewardedVideo PLACEMENT AMOUNT     a watched video granting AMOUNT coins
    //   fbLogin PROFILE_JSON_FILE FRIENDS_JSON_FILE
    //   fbLogout
    // Relative file names are taken from `baseDirectory` when given. False (with one log line)
    // for an unknown name or malformed arguments.
    bool handleReplayCommand(const std::string& name, const std::vector<std::string>& args,
                             const std::string& baseDirectory = "");
    // The same from the raw text after "host" (words split at spaces, "double quotes" group).
    bool handleReplayText(const std::string& text, const std::string& baseDirectory = "");
    static std::vector<std::string> splitReplayWords(const std::string& text);

    KeyValueStore& store() { return m_store; }
    NativeHostRuntime& runtime() { return m_runtime; }
    bool isSignedIn() const { return m_signedIn; }

  private:
    void registerStore();
    void registerLoggedCalls();

    KeyValueStore m_store;
    NativeHostRuntime m_runtime;
    bool m_signedIn;
    bool m_installed = false;
};

// "host: NAME(ARG, ARG...)" with texts in double quotes.
std::string formatHostCall(const std::string& name, const std::vector<HostValue>& args);

}  // namespace host
