#pragma once
// Sprite frames by name, loaded from ".plist" sprite sheets (docs/formats/sprite-sheet.md).
// A sheet is read once; its frames stay until removed, so they outlive the scene that loaded them.
#include <map>
#include <set>
#include <string>

#include "engine/base/Value.h"
#include "engine/scene/SpriteFrame.h"

namespace engine {

class Texture2D;

class SpriteFrameCache {
  public:
    // A part of the engine context, made on first use; destroyInstance() drops it early (the
    // context's shutdown ends it otherwise).
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // Adds every frame of the sheet; the texture is the sheet's textureFileName next to the .plist.
    // A sheet already added is not read again. A missing or malformed sheet logs one line once and
    // counts as added (with no frames) until it is removed.
    void addSpriteFramesWithFile(const std::string& plist);
    // Same, with the texture given explicitly.
    void addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // The frames of a sheet already read (its "frames" dictionary) in `texture`; `origin` names it in
    // log lines. Returns the names added. Frames outside the texture are left out with one line each.
    std::set<std::string> addSpriteFramesWithDictionary(const Value& sheet, Texture2D* texture,
                                                        const std::string& origin);
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    bool isSheetLoaded(const std::string& plist) const;

    // The frame, or (unknown name) one log line per name and a placeholder frame; never null.
    SpriteFrame* spriteFrameByName(const std::string& name);
    SpriteFrame* getSpriteFrameByName(const std::string& name) { return spriteFrameByName(name); }
    // Null when unknown, without logging.
    SpriteFrame* findSpriteFrame(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return findSpriteFrame(name) != nullptr; }

    void removeSpriteFrameByName(const std::string& name);
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    size_t getSpriteFrameCount() const { return m_frames.size(); }

  private:
    friend class EngineContext;
    SpriteFrameCache() = default;
    ~SpriteFrameCache();
    void addSheet(const std::string& plistFullPath, const std::string& textureFile);

    std::map<std::string, SpriteFrame*> m_frames;                // retained
    std::map<std::string, std::set<std::string>> m_sheetFrames;  // sheet full path -> its frame names
    std::set<std::string> m_loggedMissing;
    SpriteFrame* m_placeholder = nullptr;  // retained
};

}  // namespace engine
