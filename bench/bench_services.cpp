// The cost of saving and loading the player's progress through the services bridge (native
// runtime over an in-memory store), the work a result screen and every visit to the level grid do.
#include <benchmark/benchmark.h>

#include <map>

#include "Services/NativeHostRuntime.h"
#include "Services/SocialPluginManager.h"
#include "VEXO_PlayerData.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/base/Log.h"

namespace {

// Times saving and loading player data with the platform side replaced by lambdas over a map. The
// constructor registers those lambdas and installs the runtime, so a MemoryHost has to exist
// before the benchmark asks for the player data. The destructor undoes this, which gives each
// benchmark run its own store and player data.
struct MemoryHost {
    MemoryHost() {
        const std::string vexo = SocialPluginManager::kHostClassPath;
        // One setter serves all three signatures because HostValue carries its own type; args[0]
        // is the key and args[1] the value. It captures this, so the host must stay at the same
        // address while the methods are registered.
        auto set = [this](const std::vector<HostValue>& args) {
            store[std::get<std::string>(args[0])] = args[1];
            return HostValue();
        };
        // A missing key yields the caller's default from args[1] and is not inserted, so reads
        // leave the store unchanged.
        auto get = [this](const std::vector<HostValue>& args) {
            auto it = store.find(std::get<std::string>(args[0]));
            return it == store.end() ? args[1] : it->second;
        };
        runtime.registerMethod(vexo, "setIntegerForKey", "(Ljava/lang/String;I)V", set);
        runtime.registerMethod(vexo, "setFloatForKey", "(Ljava/lang/String;F)V", set);
        runtime.registerMethod(vexo, "setStringForKey", "(Ljava/lang/String;Ljava/lang/String;)V", set);
        runtime.registerMethod(vexo, "getIntegerForKey", "(Ljava/lang/String;I)I", get);
        runtime.registerMethod(vexo, "getFloatForKey", "(Ljava/lang/String;F)F", get);
        runtime.registerMethod(vexo, "getStringForKey",
                               "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;", get);
        SocialPluginManager::setHostRuntime(&runtime);
        engine::AudioEngine::getInstance()->setBackend(std::make_unique<engine::NullAudioBackend>());
        engine::setLogQuiet(true);
    }
    ~MemoryHost() {
        // The player data goes first, while the runtime is still installed; the runtime pointer is
        // then cleared before the member it points to is destroyed.
        VEXO_PlayerData::destroyInstance();
        SocialPluginManager::setHostRuntime(nullptr);
        engine::AudioEngine::end();
        engine::setLogQuiet(false);
    }
    NativeHostRuntime runtime;
    // Integers, floats and strings share one key space, so a later write under the same key
    // replaces the value whatever its type.
    std::map<std::string, HostValue> store;
};

void BM_SaveGlobalData(benchmark::State& state) {
    MemoryHost host;
    VEXO_PlayerData* data = VEXO_PlayerData::getInstance();
    for (auto _ : state)
        data->saveGlobalData();
}
BENCHMARK(BM_SaveGlobalData);

void BM_LoadGlobalData(benchmark::State& state) {
    MemoryHost host;
    VEXO_PlayerData* data = VEXO_PlayerData::getInstance();
    for (auto _ : state)
        data->loadGlobalData();
}
BENCHMARK(BM_LoadGlobalData);

}  // namespace
