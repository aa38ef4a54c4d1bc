/*
 * Keeps each clip that was read, and remembers the paths that failed, so neither is read again
 * until unloaded. A path is in at most one of the two containers.
 */
#include "engine/anim/ClipCache.h"

#include "engine/anim/ClipReader.h"
#include "engine/base/EngineContext.h"

namespace engine {
ClipCache* ClipCache::getInstance() {
    return &EngineContext::getInstance().part<ClipCache>(EnginePart::ClipCache);
}

void ClipCache::destroyInstance() {
    // Asking for the instance could create the context just to end a part of it.
    if (EngineContext::hasInstance())
        EngineContext::getInstance().end(EnginePart::ClipCache);
}

std::shared_ptr<const Clip> ClipCache::loadClip(const std::string& fullPath) {
    auto found = m_clips.find(fullPath);
    if (found != m_clips.end())
        return found->second;
    if (m_broken.count(fullPath))
        return nullptr;
    std::shared_ptr<const Clip> clip = ClipReader::readFile(fullPath);  // logs why it failed
    if (clip)
        m_clips.emplace(fullPath, clip);
    else
        m_broken.insert(fullPath);
    return clip;
}

void ClipCache::unloadClip(const std::string& fullPath) {
    m_clips.erase(fullPath);
    // Without this a path that failed once would stay null even after an unload.
    m_broken.erase(fullPath);
}

void ClipCache::unloadAll() {
    m_clips.clear();
    m_broken.clear();
}

}  // namespace engine
