/*
 * Reads sprite sheets into a map from frame name to retained frame, and remembers for each sheet's
 * full path which names it brought in. Loading resolves the path, picks the texture, checks each
 * rectangle against it and adds the frames; removal by sheet walks the remembered names. Names
 * share one space across sheets, so a later frame replaces an earlier one of the same name.
 * Lookups of unknown names share a single placeholder frame kept outside the map.
 */
#include "engine/scene/SpriteFrameCache.h"

#include <cmath>

#include "engine/base/EngineContext.h"
#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/PlistReader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureCache.h"

namespace engine {

namespace {

// Keeps the slash, so "ui/menu.plist" gives "ui/" and a file name can be appended directly; a bare
// name gives an empty string.
std::string directoryOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string withPngExtension(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    const size_t slash = path.find_last_of('/');
    // A dot before the last slash belongs to a directory: "v1.2/menu" becomes "v1.2/menu.png",
    // while "ui/menu.plist" becomes "ui/menu.png".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + ".png";
    return path.substr(0, dot) + ".png";
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    return &EngineContext::getInstance().part<SpriteFrameCache>(EnginePart::SpriteFrameCache);
}

void SpriteFrameCache::destroyInstance() {
    // Checked first, so that dropping the cache does not ask for a context when there is none.
    if (EngineContext::hasInstance())
        EngineContext::getInstance().end(EnginePart::SpriteFrameCache);
}

SpriteFrameCache::~SpriteFrameCache() {
    removeSpriteFrames();
    if (m_placeholder)
        m_placeholder->release();
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    addSpriteFramesWithFile(plist, "");
}

void SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile) {
    const std::string fullPath = FileUtils::getInstance().fullPathForFilename(plist);
    // The key is the sheet's path alone: a second call naming another texture changes nothing
    // until the sheet is removed.
    if (m_sheetFrames.count(fullPath))
        return;
    if (!FileUtils::getInstance().isFileExist(fullPath)) {
        log("SpriteFrameCache: cannot read sheet %s", plist.c_str());
        m_sheetFrames[fullPath];  // known missing: not looked for or logged again
        return;
    }
    addSheet(fullPath, textureFile);
}

// Also true for a sheet that was missing or had no frames, since those are recorded with an empty
// set of names.
bool SpriteFrameCache::isSheetLoaded(const std::string& plist) const {
    return m_sheetFrames.count(FileUtils::getInstance().fullPathForFilename(plist)) != 0;
}

void SpriteFrameCache::addSheet(const std::string& plistFullPath, const std::string& textureFile) {
    const Value root = readPlistFile(plistFullPath);
    std::set<std::string>& names = m_sheetFrames[plistFullPath];  // read once, even when broken
    if (!root["frames"].isDictionary()) {
        log("SpriteFrameCache: sheet %s has no frames", plistFullPath.c_str());
        return;
    }
    std::string texturePath = textureFile;
    // An explicit texture wins, then the name in the sheet's metadata, taken relative to the
    // sheet, then the sheet's own path with ".png".
    if (texturePath.empty()) {
        const std::string named = root["metadata"]["textureFileName"].asString();
        texturePath = named.empty() ? withPngExtension(plistFullPath) : directoryOf(plistFullPath) + named;
    }
    names = addSpriteFramesWithDictionary(root, TextureCache::getInstance()->addImage(texturePath),
                                          plistFullPath);
}

std::set<std::string> SpriteFrameCache::addSpriteFramesWithDictionary(const Value& sheet, Texture2D* texture,
                                                                      const std::string& origin) {
    std::set<std::string> names;
    if (!texture)
        return names;
    const float textureWide = static_cast<float>(texture->getPixelsWide());
    const float textureHigh = static_cast<float>(texture->getPixelsHigh());
    auto finite = [](float v) { return std::isfinite(v); };
    for (const auto& [name, entry] : sheet["frames"].asDictionary()) {
        const Rect rect = rectFromString(entry["frame"].asString());
        const bool rotated = entry["rotated"].asBool();
        Point offset = pointFromString(entry["offset"].asString());
        if (!finite(offset.x) || !finite(offset.y))
            offset = Point();
        Size sourceSize = sizeFromString(entry["sourceSize"].asString());
        // The test is for a usable size and then negated, so NaN, zero and negative sizes all fall
        // back to the trimmed size.
        if (!(sourceSize.width > 0 && finite(sourceSize.width) && sourceSize.height > 0 &&
              finite(sourceSize.height)))
            sourceSize = rect.size;

        SpriteFrame* frame = nullptr;
        if (texture->isPlaceholder()) {
            // The sheet's picture is missing (logged by the texture cache): keep the layout, show the
            // checker.
            frame = SpriteFrame::create(texture, Rect(0, 0, textureWide, textureHigh), false, Point(),
                                        sourceSize);
        } else {
            // Stored turned: the rectangle in the texture is the picture's height wide. Written so that
            // NaN fails every test.
            const float usedWide = rotated ? rect.size.height : rect.size.width;
            const float usedHigh = rotated ? rect.size.width : rect.size.height;
            // A 60x40 picture stored turned at x 200 ends at 240 and fits a texture 256 wide;
            // unturned it would end at 260 and be left out. Ending exactly on the edge is allowed.
            const bool inside = rect.size.width > 0 && rect.size.height > 0 && rect.origin.x >= 0 &&
                                rect.origin.y >= 0 && rect.origin.x + usedWide <= textureWide &&
                                rect.origin.y + usedHigh <= textureHigh;
            if (!inside) {
                log("SpriteFrameCache: frame %s of %s is outside its texture", name.c_str(), origin.c_str());
                continue;
            }
            frame = SpriteFrame::create(texture, rect, rotated, offset, sourceSize);
        }
        addSpriteFrame(frame, name);
        // Only frames that passed are listed, so removing the sheet later does not touch a skipped
        // name that another sheet supplied.
        names.insert(name);
    }
    return names;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    if (!frame)
        return;
    // Taken before the old frame is released, because both may be the same object when a frame is
    // added again under its name.
    frame->retain();
    auto found = m_frames.find(name);
    if (found != m_frames.end()) {
        found->second->release();
        found->second = frame;
    } else {
        m_frames[name] = frame;
    }
}

SpriteFrame* SpriteFrameCache::findSpriteFrame(const std::string& name) const {
    auto found = m_frames.find(name);
    return found == m_frames.end() ? nullptr : found->second;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) {
    if (SpriteFrame* frame = findSpriteFrame(name))
        return frame;
    // insert() reports true just the first time a name is seen, which limits the log to one line
    // per name.
    if (m_loggedMissing.insert(name).second)
        log("SpriteFrameCache: unknown frame %s", name.c_str());
    if (!m_placeholder) {
        Texture2D* texture = TextureCache::getInstance()->getPlaceholderTexture();
        // create() returns an autoreleased frame, so the retain below keeps it for later lookups.
        // It is not stored under the requested name: findSpriteFrame() still returns null, and a
        // sheet loaded afterwards can supply the real frame.
        m_placeholder = SpriteFrame::create(texture, Rect(Point(), texture->getContentSize()));
        m_placeholder->retain();
    }
    return m_placeholder;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto found = m_frames.find(name);
    if (found == m_frames.end())
        return;
    // Drops the cache's reference only. A sprite already showing the frame keeps drawing, as it
    // copied the rectangle and holds the texture itself.
    found->second->release();
    m_frames.erase(found);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist) {
    auto sheet = m_sheetFrames.find(FileUtils::getInstance().fullPathForFilename(plist));
    if (sheet == m_sheetFrames.end())
        return;
    // Removal goes by name, not by origin: if two sheets share a name, removing either one drops
    // whichever frame is stored under it.
    for (const std::string& name : sheet->second)
        removeSpriteFrameByName(name);
    // Forgetting the path lets the sheet be read again, including one recorded as missing.
    m_sheetFrames.erase(sheet);
}

// The names already logged and the placeholder stay, so an unknown name reported earlier is not
// logged again after a full clear.
void SpriteFrameCache::removeSpriteFrames() {
    for (auto& entry : m_frames)
        entry.second->release();
    m_frames.clear();
    m_sheetFrames.clear();
}

}  // namespace engine
