#include "engine/anim/ClipCache.h"

#include "engine/anim/ClipReader.h"

namespace engine {
namespace {
ClipCache* s_instance = nullptr;
}

ClipCache* ClipCache::getInstance() {
    if (!s_instance)
        s_instance = new ClipCache();
    return s_instance;
}

void ClipCache::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

std::shared_ptr<const Clip> ClipCache::loadClip(const std::string& fullPath) {
    auto found = m_clips.find(fullPath);
    if (found != m_clips.end())
        return found->second;
    std::shared_ptr<const Clip> clip = ClipReader::readFile(fullPath);
    if (clip)
        m_clips.emplace(fullPath, clip);
    return clip;
}

void ClipCache::unloadClip(const std::string& fullPath) {
    m_clips.erase(fullPath);
}

void ClipCache::unloadAll() {
    m_clips.clear();
}

}  // namespace engine
