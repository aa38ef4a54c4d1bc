// libFuzzer target: any bytes through the clip reader, then every section played and every part
// sampled, must end in a clip or a rejection, never in a crash or a sanitizer report.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/anim/ClipReader.h"
#include "engine/anim/ClipTimeline.h"
#include "engine/base/Log.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::setLogQuiet(true), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto clip = engine::ClipReader::parse(text, "/fuzz/clips/input.sam");
    if (!clip)
        return 0;
    engine::ClipTimeline timeline;
    timeline.setClip(clip);
    for (const engine::ClipSection& section : clip->sections) {
        timeline.play(section.name, true);
        for (int step = 0; step < 4; ++step) {
            timeline.advance(0.37f, [](const std::string&) {});
            engine::ClipPartPose pose;
            for (size_t part = 0; part < clip->parts.size(); ++part) {
                clip->samplePart(part, timeline.getFrame(), pose);
            }
        }
    }
    return 0;
}
