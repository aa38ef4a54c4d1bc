// Any bytes as a replay driving the real game for a few hundred frames on a platform without
// a screen: touches, swipes, tilts, the back key, background and foreground and host lines reach
// the game as they would from the window. A first line "# Level N" starts level N (as the
// shipped replays do); otherwise the game starts at its title. A replay the host refuses is
// refused with a reason.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Classes/AppDelegate.h"
#include "engine/base/Log.h"
#include "engine/render/NullRenderer.h"
#include "fuzz/FuzzScratch.h"
#include "host/Host.h"
#include "host/HostCalls.h"
#include "host/Platform.h"
#include "host/Replay.h"
#include "host/services/LocalServices.h"

namespace {

constexpr uint64_t kMostFrames = 400;

class ScreenlessPlatform : public host::Platform {
  public:
    std::string defaultAssetsDir() const override { return QUIBS_FUZZ_ASSETS; }
    bool open() override { return true; }
    engine::Renderer& getRenderer() override { return m_renderer; }
    std::string describe() const override { return "no screen"; }
    host::SurfaceSize getSurfaceSize() const override { return {480, 854, 480, 854}; }
    void pollEvents(host::PlatformClient&, std::vector<host::InputEvent>&) override {}
    bool quitRequested() const override { return false; }
    void presentFrame() override {}
    void close() override {}

  private:
    engine::NullRenderer m_renderer;
};

// The services the program brings up once the data folder is known, as its main does.
class Services : public host::HostListener {
  public:
    explicit Services(std::string replayDirectory) : m_replayDirectory(std::move(replayDirectory)) {}
    ~Services() override { host::setHostCallHandler({}); }
    void hostWillLaunch() override {
        m_services = std::make_unique<host::LocalServices>(fuzzkit::scratchDir().string() + "/data/", false);
        m_services->install();
        host::setHostCallHandler([this](const std::string& name, const std::vector<std::string>& args) {
            return m_services->handleReplayCommand(name, args, m_replayDirectory);
        });
    }
    void hostFrameDidEnd(uint64_t) override { m_services->endOfFrame(); }
    void hostDidEnterBackground() override { m_services->onEnterBackground(); }
    void hostWillExit() override { m_services->onExit(); }

  private:
    std::string m_replayDirectory;
    std::unique_ptr<host::LocalServices> m_services;
};

int startLevel(const std::string& text) {
    const std::string prefix = "# Level ";
    if (text.rfind(prefix, 0) != 0)
        return 0;
    return std::atoi(text.c_str() + prefix.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (engine::setLogQuiet(true), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<host::ReplayEntry> entries;
    std::string error;
    if (!host::parseReplay(text, entries, error)) {
        if (error.empty())
            std::abort();
        return 0;
    }
    host::Options options;
    options.headless = true;
    options.assetsDir = QUIBS_FUZZ_ASSETS;
    options.dataDir = fuzzkit::scratchDir().string() + "/data/";
    options.replayFile = fuzzkit::writeFile("input.replay", data, size);
    const uint64_t last = entries.empty() ? 0 : entries.back().frame;
    options.frames = std::min<uint64_t>(last + host::kFramesAfterReplay, kMostFrames);

    AppDelegate game;
    AppDelegate::m_nStartLevel = 0;
    AppDelegate::setStartLevel(startLevel(text));  // refuses what is no level
    Services services(fuzzkit::scratchDir().string());
    host::Host program(options, std::make_unique<ScreenlessPlatform>());
    program.addListener(&services);
    if (program.start(game) == 0)
        program.run();
    else
        program.finish();
    return 0;
}
