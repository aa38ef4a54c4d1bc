#pragma once
// The engine's process-wide state in one owner: the director, the scheduler and action manager,
// the notification centre, audio and the caches. Each is made on first use through its own
// `getInstance()`, which is only a way into this context, and all of them end in one call,
// `EngineContext::shutdown()`, in the fixed order of `EnginePart` below.
//
// Shutdown: the director first (the scenes exit and are cleaned up, every delegate is forgotten,
// the pool is drained), then the shutdown hooks, newest first (the game ends its own singletons
// there), the pool is drained, then every part ends in the order of `EnginePart`, the pool is
// drained once more and the context goes. Anything asked for afterwards starts a fresh context.
//
// The file utilities, user defaults, the autorelease pool and the application object are not
// parts: they hold the process's configuration (where the files are, where the store goes), not
// the state of a run, and live as long as the process.
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

// In the order shutdown ends them: whatever holds others goes before what it holds.
enum class EnginePart {
    Director,            // the scenes, the input dispatchers
    Scheduling,          // the scheduler and the action manager
    NotificationCenter,  // observers
    Audio,               // the audio engine and its backend
    ClipCache,           // clips, which name sprite frames
    ShapeCache,          // physics shapes
    SpriteFrameCache,    // frames, which hold textures
    TextureCache,        // textures
    Count
};

class EngineContext {
  public:
    // Created on first use.
    static EngineContext& getInstance();
    static bool hasInstance();
    // The one shutdown (see above); nothing happens when no context exists.
    static void shutdown();

    // The part, made with T's default constructor the first time (a part's class befriends
    // EngineContext). While a part ends, asking for it answers the ending object.
    template <class T>
    T& part(EnginePart which) {
        Slot& slot = m_parts[index(which)];
        if (!slot.object) {
            slot.object = new T();
            slot.type = &kPartType<T>;
            slot.destroy = [](void* object) { delete static_cast<T*>(object); };
        } else if (slot.type != &kPartType<T>) {
            wrongType(which);
        }
        return *static_cast<T*>(slot.object);
    }
    bool has(EnginePart which) const { return m_parts[index(which)].object != nullptr; }
    // Deletes the part now; the next request makes a fresh one.
    void end(EnginePart which);

    // Runs at shutdown after the director has ended. A hook added under a name already present
    // takes that one's place, so registering twice is harmless.
    void addShutdownHook(const std::string& name, std::function<void()> hook);

  private:
    struct Slot {
        void* object = nullptr;
        const void* type = nullptr;
        void (*destroy)(void*) = nullptr;
    };
    template <class T>
    static constexpr char kPartType = 0;

    EngineContext() = default;
    ~EngineContext();
    EngineContext(const EngineContext&) = delete;
    EngineContext& operator=(const EngineContext&) = delete;

    static constexpr size_t index(EnginePart which) { return static_cast<size_t>(which); }
    [[noreturn]] static void wrongType(EnginePart which);
    void runShutdownHooks();

    std::array<Slot, static_cast<size_t>(EnginePart::Count)> m_parts{};
    std::vector<std::pair<std::string, std::function<void()>>> m_hooks;
};

}  // namespace engine
