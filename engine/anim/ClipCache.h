#pragma once
// Loaded clips by full path, read once. Players hold their clip themselves, so unloading a clip
// that is still on screen only drops the cache's copy; the next load reads the file again.
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/anim/Clip.h"

namespace engine {

class ClipCache {
  public:
    // A part of the engine context, made on first use; destroyInstance() drops it early (the
    // context's shutdown ends it otherwise).
    static ClipCache* getInstance();
    static void destroyInstance();

    // The clip at this full path, read on first use. Null when the file is missing or rejected:
    // it is read and logged once and then known as broken, so every later use is null at no cost.
    std::shared_ptr<const Clip> loadClip(const std::string& fullPath);
    // Forgets the clip, or that it is broken (a repaired file is read again); unknown paths are
    // ignored.
    void unloadClip(const std::string& fullPath);
    void unloadAll();
    bool isLoaded(const std::string& fullPath) const { return m_clips.count(fullPath) != 0; }
    bool isBroken(const std::string& fullPath) const { return m_broken.count(fullPath) != 0; }
    size_t getClipCount() const { return m_clips.size(); }

  private:
    friend class EngineContext;
    ClipCache() = default;
    std::map<std::string, std::shared_ptr<const Clip>> m_clips;
    std::set<std::string> m_broken;
};

}  // namespace engine
