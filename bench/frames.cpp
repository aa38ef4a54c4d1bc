// frames: plays one level in the real program's frame driver, headless on the GLES2 renderer with
// the driver finished every frame, and prints what each frame cost: wall time (p50, p95, max, how
// many over 16.7 ms), split into logic, physics and drawing, heap allocations (every malloc,
// calloc, realloc and operator new of the process, the GL driver's included), draw calls and
// textures on screen, and the resident memory.
//
//   frames --level N [--frames F] [--from S] [--replay FILE] [--assets DIR]
//
// Frames before S (default 200: the loading screen, the level's build and its first seconds) are
// played but not counted.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Classes/AppDelegate.h"
#include "Classes/Game/MyPhysics.h"
#include "bench/CountingAllocator.h"
#include "bench/TimedPlatform.h"
#include "engine/base/Log.h"
#include "engine/core/Director.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/Renderer.h"
#include "host/Host.h"
#include "host/services/LocalServices.h"

namespace {

using Clock = std::chrono::steady_clock;

// Plays the uncounted and counted frames in one host run, samples at the end of each frame, then
// reduces the samples to percentiles, sums and averages. Wall time and allocations are differences
// against the previous frame's baselines, while the logic, physics and drawing times and the
// render statistics are read as figures for the frame just ended. main moves the platform into the
// host but keeps a reference for the recorder. The recorder has to be registered before the host
// starts, because its launch callback creates the services that its later callbacks use.
struct FrameCost {
    double totalMs, logicMs, physicsMs, drawMs;
    uint64_t allocations, glAllocations;
    unsigned drawCalls, textures;
};

// Read without stdio, which would allocate a buffer each time.
long residentKb() {
    // Zero-filled, and the read leaves the last byte alone, so sscanf finds a terminator whatever
    // the length.
    char text[128] = {};
    const int file = open("/proc/self/statm", O_RDONLY);
    if (file < 0)
        return 0;
    const ssize_t length = read(file, text, sizeof text - 1);
    close(file);
    long pages = 0, resident = 0;
    if (length <= 0 || std::sscanf(text, "%ld %ld", &pages, &resident) != 2)
        return 0;
    // Pages to kB: with 4096-byte pages the factor is 4, so 2500 pages give 10000 kB.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

class FrameRecorder : public host::HostListener {
  public:
    FrameRecorder(bench::TimedPlatform& platform, uint64_t from, uint64_t frames)
        : m_platform(platform), m_from(from) {
        // Room for the requested samples up front, so that growing a vector does not add to the
        // time of a measured frame.
        m_costs.reserve(frames);
        m_resident.reserve(frames);
    }
    void hostWillLaunch() override {
        m_services =
            std::make_unique<host::LocalServices>(engine::FileUtils::getInstance().getWritablePath(), false);
        m_services->install();
        // Baselines for the first frame end; its differences also cover whatever the launch does
        // after this point.
        m_last = Clock::now();
        m_lastAllocations = bench::allocationCount();
        m_lastGlAllocations = m_platform.glAllocations();
    }
    void hostFrameDidEnd(uint64_t frame) override {
        // Runs before the clock and the counters are read, so its cost belongs to the frame that
        // is ending.
        m_services->endOfFrame();
        const Clock::time_point now = Clock::now();
        const uint64_t allocations = bench::allocationCount();
        const uint64_t glAllocations = m_platform.glAllocations();
        const bench::TimedPlatform::Split split = m_platform.lastSplit();
        const double physicsMs = MyPhysics::takePhysicsMilliseconds();
        // Frames before m_from still update the baselines below; otherwise the first counted frame
        // would be charged with all of them.
        if (frame >= m_from) {
            const engine::RenderStats& stats = m_platform.backend().getLastFrameStats();
            const double total = std::chrono::duration<double, std::milli>(now - m_last).count();
            m_costs.push_back({total, split.logicMs, physicsMs, split.drawMs, allocations - m_lastAllocations,
                               glAllocations - m_lastGlAllocations, stats.drawCalls, stats.textures});
            m_resident.push_back(residentKb());
        }
        // Time continues from the reading above, so this sampling falls into the next frame's wall
        // time. The allocation counters are read afresh instead, which leaves the sampling's own
        // allocations out of both frames.
        m_last = now;
        m_lastAllocations = bench::allocationCount();
        m_lastGlAllocations = m_platform.glAllocations();
    }
    void hostWillExit() override { m_services->onExit(); }

    const std::vector<FrameCost>& costs() const { return m_costs; }
    const std::vector<long>& resident() const { return m_resident; }

  private:
    bench::TimedPlatform& m_platform;
    uint64_t m_from;
    std::unique_ptr<host::LocalServices> m_services;
    std::vector<FrameCost> m_costs;
    std::vector<long> m_resident;
    Clock::time_point m_last;
    uint64_t m_lastAllocations = 0;
    uint64_t m_lastGlAllocations = 0;
};

// Nearest rank on a sorted copy; p must lie in 0..1. Adding 0.5 rounds to the closest index: 5
// values at p 0.95 give 4.3, so index 4, and p 1.0 gives the largest value. An empty list gives 0.
double percentile(std::vector<double> values, double p) {
    if (values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const auto index = static_cast<size_t>(p * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

// Pulls one member out of every sample through a pointer to member; counts become doubles so that
// percentile() serves them too.
template <class Field>
std::vector<double> column(const std::vector<FrameCost>& costs, Field field) {
    std::vector<double> values;
    for (const FrameCost& cost : costs)
        values.push_back(static_cast<double>(cost.*field));
    return values;
}

// Returns the exit status, so a caller in main can print and leave in one statement.
int usage(const char* message) {
    std::fprintf(
        stderr,
        "frames: %s\nusage: frames --level N [--frames F] [--from S] [--replay FILE] [--assets DIR]\n",
        message);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    int level = 0;
    uint64_t frames = 3000, from = 200;
    host::Options options;
    options.headless = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Arguments come in pairs, so a name in last place is rejected here before it is known to
        // be a valid option.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        if (!value)
            return usage(("missing value after " + arg).c_str());
        ++i;
        if (arg == "--level")
            level = std::atoi(value);
        else if (arg == "--frames")
            frames = std::strtoull(value, nullptr, 10);
        else if (arg == "--from")
            from = std::strtoull(value, nullptr, 10);
        else if (arg == "--replay")
            options.replayFile = value;
        else if (arg == "--assets")
            options.assetsDir = value;
        else
            return usage(("unknown option " + arg).c_str());
    }
    // Text that is no number becomes 0 in atoi, so it ends here just like a missing --level.
    if (level < 1 || !AppDelegate::setStartLevel(level))
        return usage("--level needs a level number 1..100");
    // The skipped frames come on top: the defaults run 200 + 3000 = 3200 frames and count 3000.
    options.frames = from + frames;
    // The process id keeps runs going on at the same time out of each other's data.
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("quibs-frames-" + std::to_string(getpid()));
    options.dataDir = data.string();
    engine::setLogQuiet(true);

    auto platform = std::make_unique<bench::TimedPlatform>(host::makeDefaultPlatform(options));
    // Taken before the pointer is moved into the host; the move changes the owner, not the
    // object's address.
    bench::TimedPlatform& timed = *platform;
    // Declared before the host, so it is destroyed after it: the host is given only a plain
    // pointer to it.
    FrameRecorder recorder(timed, from, frames);
    host::Host host(options, std::move(platform));
    host.addListener(&recorder);
    AppDelegate app;
    if (const int code = host.start(app))
        return code;
    host.run();
    std::filesystem::remove_all(data);

    const std::vector<FrameCost>& costs = recorder.costs();
    // Everything below relies on at least one sample: the divisions, front(), back() and
    // max_element.
    if (costs.empty())
        return usage("no frame was counted (the run ended before --from)");
    const std::vector<double> total = column(costs, &FrameCost::totalMs);
    // The limit is 1000 / 60, about 16.67 ms, the time of one frame at 60 Hz.
    const auto over = std::count_if(total.begin(), total.end(), [](double ms) { return ms > 1000.0 / 60.0; });
    const std::vector<double> allocations = column(costs, &FrameCost::allocations);
    const auto allocating =
        std::count_if(allocations.begin(), allocations.end(), [](double n) { return n > 0; });
    double allocationSum = 0.0;
    for (double n : allocations)
        allocationSum += n;
    const std::vector<long>& resident = recorder.resident();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // The last number follows from the samples taken, so a run that ended early prints its real
    // range; 3000 samples from 200 on give 200-3199.
    std::printf("level %d, frames %llu-%llu\n", level, static_cast<unsigned long long>(from),
                static_cast<unsigned long long>(from + costs.size() - 1));
    std::printf("frame ms     p50 %.2f  p95 %.2f  max %.2f  over 16.7 ms: %ld\n", percentile(total, 0.5),
                percentile(total, 0.95), percentile(total, 1.0), static_cast<long>(over));
    // The braced list needs pairs of one type, here a text and a pointer to a double member, so
    // the integer counts cannot join this loop.
    for (const auto& [name, field] :
         {std::pair{"logic ms  ", &FrameCost::logicMs}, std::pair{"physics ms", &FrameCost::physicsMs},
          std::pair{"drawing ms", &FrameCost::drawMs}}) {
        const std::vector<double> values = column(costs, field);
        std::printf("%s   p50 %.2f  p95 %.2f  max %.2f\n", name, percentile(values, 0.5),
                    percentile(values, 0.95), percentile(values, 1.0));
    }
    double glAllocationSum = 0.0;
    for (double n : column(costs, &FrameCost::glAllocations))
        glAllocationSum += n;
    std::printf("allocations  per frame %.2f  max %.0f  frames with any: %ld\n",
                allocationSum / static_cast<double>(costs.size()), percentile(allocations, 1.0),
                static_cast<long>(allocating));
    // The GL count is a part of the total, so the rest is found by subtraction.
    std::printf("allocations  per frame in the GL work (flush, end, finish) %.2f, elsewhere %.2f\n",
                glAllocationSum / static_cast<double>(costs.size()),
                (allocationSum - glAllocationSum) / static_cast<double>(costs.size()));
    std::printf("draw calls   %u  textures %u (last frame)\n", costs.back().drawCalls, costs.back().textures);
    // The peak is the larger of the kernel's figure and the samples, so it cannot print below a
    // resident value beside it.
    std::printf("memory       resident %ld kB at the first counted frame, %ld kB at the last, peak %ld kB\n",
                resident.front(), resident.back(),
                std::max(usage.ru_maxrss, *std::max_element(resident.begin(), resident.end())));
    return 0;
}
