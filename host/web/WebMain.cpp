// The browser's program: the page's script turns its address into a command line (docs/web.md),
// this runs the host with the local services on the page's canvas. Playing, frames follow the
// browser's animation frames at 60 a second of game time; a test run (--headless: a replay, a
// level, a frame count in the address) goes as fast as it can on a timer and tells the page when
// it ends. Saved data lives in /data, which the page keeps in the browser's storage.
#include <emscripten/emscripten.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "host/CommandLine.h"
#include "host/FramePacer.h"
#include "host/GameProgram.h"
#include "host/Host.h"
#include "host/web/WebPlatform.h"

// Copies /data into the browser's storage (one transaction, after the frame's writes).
EM_JS(void, quibs_persist, (), {
    if (Module.quibsPersist)
        Module.quibsPersist();
});
EM_JS(void, quibs_first_frame, (), {
    if (Module.quibsFirstFrame)
        Module.quibsFirstFrame();
});
EM_JS(void, quibs_run_ended, (int code), {
    if (Module.quibsRunEnded)
        Module.quibsRunEnded(code);
});

namespace {

// A test run gives the page back to the browser this often, so it stays responsive.
constexpr double kTestSliceMilliseconds = 40.0;

// Persists /data after the frames that replaced a saved file.
class StorageHook : public host::HostListener {
  public:
    StorageHook() {
        engine::FileUtils::setWriteObserver([this](const std::string&) { m_written = true; });
    }
    ~StorageHook() override { engine::FileUtils::setWriteObserver({}); }
    void hostFrameDidEnd(uint64_t) override { persistIfWritten(); }
    void hostDidEnterBackground() override { persistIfWritten(); }
    void hostWillExit() override { persistIfWritten(); }

  private:
    void persistIfWritten() {
        if (!m_written)
            return;
        m_written = false;
        quibs_persist();
    }
    bool m_written = false;
};

struct Program {
    host::Options options;
    bool signedIn = false;
    std::unique_ptr<engine::Application> application;
    std::unique_ptr<host::ServicesHook> services;
    StorageHook storage;
    host::WebPlatform* platform = nullptr;
    std::unique_ptr<host::Host> host;
    bool running = false;
    bool firstFrameShown = false;
    host::FramePacer pacer;
};

Program* g_program = nullptr;

void end(Program& program) {
    program.running = false;
    emscripten_cancel_main_loop();
    program.host->finish();
    std::fflush(stdout);
    std::fflush(stderr);
    quibs_run_ended(0);
}

// One frame; false once the run is over.
bool step(Program& program) {
    if (!program.host->runFrame()) {
        end(program);
        return false;
    }
    if (!program.firstFrameShown) {
        program.firstFrameShown = true;
        quibs_first_frame();
    }
    return true;
}

void playFrame(void* data) {
    Program& program = *static_cast<Program*>(data);
    for (int frames = program.pacer.framesDue(emscripten_get_now()); frames > 0; --frames) {
        if (!step(program))
            return;
    }
}

void testSlice(void* data) {
    Program& program = *static_cast<Program*>(data);
    const double start = emscripten_get_now();
    while (program.running && emscripten_get_now() - start < kTestSliceMilliseconds) {
        if (!step(program))
            return;
    }
}

}  // namespace

extern "C" {

// The browser's back gesture, from the page's script.
EMSCRIPTEN_KEEPALIVE void quibs_back() {
    if (g_program && g_program->running)
        g_program->platform->queueBack();
}

}  // extern "C"

int main(int argc, char** argv) {
    auto* program = new Program();  // lives as long as the page
    g_program = program;
    host::addGameOptions(program->signedIn);
    const host::ParseResult parsed =
        host::parseCommandLine(std::vector<std::string>(argv + 1, argv + argc), program->options);
    if (!parsed.run) {
        std::fprintf(parsed.exitCode == 0 ? stdout : stderr, "%s\n", parsed.message.c_str());
        quibs_run_ended(parsed.exitCode);
        return parsed.exitCode;
    }
    program->application = host::makeApplication(program->options);
    program->services = std::make_unique<host::ServicesHook>(program->signedIn, program->options);
    auto platform = std::make_unique<host::WebPlatform>(program->options.headless);
    program->platform = platform.get();
    program->host = std::make_unique<host::Host>(program->options, std::move(platform));
    program->host->addListener(program->services.get());
    program->host->addListener(&program->storage);
    if (const int code = program->host->start(*program->application)) {
        program->host->finish();
        quibs_run_ended(code);
        return code;
    }
    program->running = true;
    program->platform->setUrgentHandler([program] {
        if (program->running)
            step(*program);
    });
    if (program->options.headless)
        emscripten_set_main_loop_arg(testSlice, program, 60, 0);
    else
        emscripten_set_main_loop_arg(playFrame, program, 0, 0);
    return 0;
}
