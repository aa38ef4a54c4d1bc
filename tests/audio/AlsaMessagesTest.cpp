// ALSA's complaints (a sound device that does not open) go to the log while routed, never straight
// to stderr. An unknown PCM name makes ALSA complain on any machine, sound card or not.
#include "engine/audio/AlsaMessages.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "support/LogCapture.h"
#include "support/ScratchDir.h"

namespace {

using OpenPcm = int (*)(void** pcm, const char* name, int stream, int mode);

// What ALSA wrote to stderr while it was asked to open a PCM that does not exist.
std::string stderrOfAnUnknownPcm(OpenPcm open, const std::string& path) {
    std::fflush(stderr);
    const int saved = dup(STDERR_FILENO);
    std::FILE* file = std::fopen(path.c_str(), "w");
    dup2(fileno(file), STDERR_FILENO);
    void* pcm = nullptr;
    EXPECT_LT(open(&pcm, "quibs_no_such_pcm", 0, 0), 0);
    std::fflush(stderr);
    dup2(saved, STDERR_FILENO);
    close(saved);
    std::fclose(file);
    return testkit::readFile(path);
}

TEST(AlsaMessages, GoToTheLogWhileRoutedAndBackToStderrAfter) {
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (!alsa)
        GTEST_SKIP() << "no libasound on this machine";
    auto open = reinterpret_cast<OpenPcm>(dlsym(alsa, "snd_pcm_open"));
    ASSERT_NE(open, nullptr);
    const testkit::ScratchDir scratch("alsa");
    {
        testkit::LogCapture log;  // keeps the engine's own log lines off stderr
        ASSERT_TRUE(engine::routeAlsaMessagesToLog(true));
        EXPECT_TRUE(engine::routeAlsaMessagesToLog(true));   // a second user
        EXPECT_TRUE(engine::routeAlsaMessagesToLog(false));  // the first still routes
        EXPECT_EQ(stderrOfAnUnknownPcm(open, scratch.file("routed.txt")), "");
        EXPECT_EQ(log.count("Audio: ALSA lib "), log.count("quibs_no_such_pcm"));
        EXPECT_TRUE(log.has("quibs_no_such_pcm")) << "ALSA said nothing to the log";
        EXPECT_FALSE(engine::routeAlsaMessagesToLog(false));
        log.clear();
        // Given back: ALSA prints for itself again (which shows the routing is what kept it quiet).
        EXPECT_NE(stderrOfAnUnknownPcm(open, scratch.file("unrouted.txt")).find("quibs_no_such_pcm"),
                  std::string::npos);
        EXPECT_FALSE(log.has("ALSA"));
        EXPECT_FALSE(engine::routeAlsaMessagesToLog(false));  // one too many: nothing happens
    }
    dlclose(alsa);
}

}  // namespace
