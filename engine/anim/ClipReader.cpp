/*
 * Turns clip JSON into a Clip, or into null and one log line. ClipReader parses the text and hands
 * the document to a ClipBuilder, which reads it block by block in a fixed order, because later
 * blocks are checked against earlier ones. The first failure stores its reason and returns false
 * through every caller up to parse, which drops the half-filled clip. Image names from parts and
 * keys are gathered into one list, and poses refer to them by index.
 */
#include "engine/anim/ClipReader.h"

#include <algorithm>
#include <cmath>
#include <map>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// The highest "sam" value readVersion accepts.
constexpr int kFormatVersion = 1;
constexpr double kMaxFps = 1000.0;

using Json = rapidjson::Value;

// Keeps the trailing slash so that a file name can be appended directly: "a/b/c.sam" gives "a/b/",
// and a path without a slash gives an empty folder.
std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Builds one clip; the first problem found stops it with a reason.
class ClipBuilder {
  public:
    explicit ClipBuilder(const std::string& clipPath) : m_folder(folderOf(clipPath)) {}

    // The order matters. Sections and tracks check frames against the length from readTimeline,
    // readParts needs to know whether there is a sheet, and readTracks finds its parts through the
    // index readParts fills.
    bool build(const Json& root, Clip& clip) {
        if (!root.IsObject())
            return fail("not a JSON object");
        if (!readVersion(root, clip))
            return false;
        if (!readTimeline(root, clip))
            return false;
        if (!readSheet(root, clip))
            return false;
        if (!readParts(root, clip))
            return false;
        if (!readSections(root, clip))
            return false;
        if (!readTracks(root, clip))
            return false;
        // Moved last, since both readParts and readTracks may still add images. The builder's list
        // is given away here, so a builder serves one clip.
        clip.images = std::move(m_images);
        return true;
    }

    const std::string& reason() const { return m_reason; }

  private:
    // Returns false so that a check can store its reason and leave in one statement.
    bool fail(std::string reason) {
        m_reason = std::move(reason);
        return false;
    }

    // Null when the name is absent, which lets callers tell a missing member from one of the wrong
    // type. The value must already be known to be an object.
    static const Json* member(const Json& object, const char* name) {
        auto it = object.FindMember(name);
        return it == object.MemberEnd() ? nullptr : &it->value;
    }

    bool readVersion(const Json& root, Clip& clip) {
        const Json* version = member(root, "sam");
        if (!version)
            return true;  // early clips carry no version: they are version 1
        if (!version->IsInt() || version->GetInt() < 1 || version->GetInt() > kFormatVersion) {
            return fail("unsupported \"sam\" version");
        }
        clip.version = version->GetInt();
        return true;
    }

    bool readTimeline(const Json& root, Clip& clip) {
        const Json* fps = member(root, "fps");
        // Written as !(fps > 0) so that a NaN, for which every comparison is false, would be
        // refused too.
        if (!fps || !fps->IsNumber() || !(fps->GetDouble() > 0.0) || fps->GetDouble() > kMaxFps) {
            return fail("missing or invalid \"fps\"");
        }
        const Json* length = member(root, "length");
        // Whole numbers only: 30 is accepted, 30.0 is not an int to rapidjson and is refused.
        if (!length || !length->IsInt() || length->GetInt() < 1)
            return fail("missing or invalid \"length\"");
        clip.fps = static_cast<float>(fps->GetDouble());
        clip.length = length->GetInt();
        return true;
    }

    bool readSheet(const Json& root, Clip& clip) {
        const Json* sheet = member(root, "sheet");
        if (!sheet)
            return true;
        // An empty name is refused because an empty clip.sheet is how the rest of the code
        // recognises a clip without a sheet.
        if (!sheet->IsString() || sheet->GetStringLength() == 0)
            return fail("invalid \"sheet\"");
        clip.sheet = m_folder + sheet->GetString();
        return true;
    }

    // Gives each distinct image one index, in order of first appearance: "a", "b", "a" yield 0, 1,
    // 0. Without a sheet the name is a file and gets the clip's folder in front; with one it stays
    // as written, to match a frame name in the sheet.
    int internImage(const Json& name) {
        std::string key = name.GetString();
        if (m_sheetless)
            key = m_folder + key;
        // The candidate index is the next free slot in m_images. If the key is already known,
        // emplace changes nothing and the earlier index is returned.
        auto [it, added] = m_imageIndex.emplace(key, static_cast<int>(m_images.size()));
        if (added)
            m_images.push_back(key);
        return it->second;
    }

    bool readParts(const Json& root, Clip& clip) {
        // Set before the first internImage call, which depends on it, and set even when the clip
        // has no parts.
        m_sheetless = clip.sheet.empty();
        const Json* parts = member(root, "parts");
        if (!parts)
            return true;
        if (!parts->IsArray())
            return fail("\"parts\" is not an array");
        for (const Json& entry : parts->GetArray()) {
            if (!entry.IsObject())
                return fail("a part is not an object");
            const Json* name = member(entry, "name");
            if (!name || !name->IsString())
                return fail("a part has no name");
            ClipPart part;
            part.name = name->GetString();
            // Tracks refer to parts by name, so a name has to identify one part.
            if (m_partIndex.count(part.name))
                return fail("part \"" + part.name + "\" is given twice");
            if (const Json* image = member(entry, "image")) {
                if (!image->IsString())
                    return fail("part \"" + part.name + "\" has an invalid image");
                part.image = internImage(*image);
            }
            // Must precede the push_back: the size is then the index the part is about to get, and
            // the name has not been moved away yet.
            m_partIndex.emplace(part.name, clip.parts.size());
            clip.parts.push_back(std::move(part));
        }
        return true;
    }

    // With a length of 30, frames 0 to 29 pass and 30 does not. The type test comes first because
    // GetInt needs an int.
    bool frameInRange(const Json& value, const Clip& clip) const {
        return value.IsInt() && value.GetInt() >= 0 && value.GetInt() < clip.length;
    }

    bool readSections(const Json& root, Clip& clip) {
        const Json* sections = member(root, "sections");
        if (!sections)
            return true;
        if (!sections->IsArray())
            return fail("\"sections\" is not an array");
        for (const Json& entry : sections->GetArray()) {
            if (!entry.IsObject())
                return fail("a section is not an object");
            const Json* name = member(entry, "name");
            const Json* start = member(entry, "start");
            const Json* end = member(entry, "end");
            if (!name || !name->IsString())
                return fail("a section has no name");
            const std::string sectionName = name->GetString();
            // The null tests guard the dereferences, and the range tests guarantee ints for the
            // final comparison. Start may equal end, which gives a section on a single frame.
            if (!start || !end || !frameInRange(*start, clip) || !frameInRange(*end, clip) ||
                start->GetInt() > end->GetInt()) {
                return fail("section \"" + sectionName + "\" is outside the timeline");
            }
            clip.sections.push_back({sectionName, start->GetInt(), end->GetInt()});
        }
        return true;
    }

    // A finite number that fits a float, or the reason it is not.
    bool readFloat(const Json& key, const char* name, float& out) {
        const Json* value = member(key, name);
        // An absent property is no error: out keeps its value, which is how a key inherits from
        // the pose before it.
        if (!value)
            return true;
        if (!value->IsNumber())
            return fail(std::string("key property \"") + name + "\" is not a number");
        const float f = static_cast<float>(value->GetDouble());
        if (!std::isfinite(f))
            return fail(std::string("key property \"") + name + "\" is out of range");
        out = f;
        return true;
    }

    // Reads the properties a key gives over the pose it starts from.
    bool readKey(const Json& entry, ClipPartPose& pose) {
        if (!readFloat(entry, "x", pose.position.x) || !readFloat(entry, "y", pose.position.y) ||
            !readFloat(entry, "r", pose.rotation) || !readFloat(entry, "sx", pose.scaleX) ||
            !readFloat(entry, "sy", pose.scaleY) || !readFloat(entry, "a", pose.opacity)) {
            return false;
        }
        // Out-of-range opacity is corrected rather than refused: 300 becomes 255 and -5 becomes 0.
        pose.opacity = std::clamp(pose.opacity, 0.0f, 255.0f);
        if (const Json* z = member(entry, "z")) {
            if (!z->IsInt())
                return fail("key property \"z\" is not an integer");
            pose.z = z->GetInt();
        }
        if (const Json* image = member(entry, "image")) {
            if (!image->IsString())
                return fail("key property \"image\" is not a string");
            // A key may name an image that no part mentions; it joins the same list here.
            pose.image = internImage(*image);
        }
        return true;
    }

    bool readTracks(const Json& root, Clip& clip) {
        const Json* tracks = member(root, "tracks");
        if (!tracks)
            return true;
        if (!tracks->IsArray())
            return fail("\"tracks\" is not an array");
        for (const Json& track : tracks->GetArray()) {
            if (!track.IsObject())
                return fail("a track is not an object");
            const Json* partName = member(track, "part");
            if (!partName || !partName->IsString())
                return fail("a track names no part");
            auto found = m_partIndex.find(partName->GetString());
            if (found == m_partIndex.end()) {
                return fail(std::string("a track names the unknown part \"") + partName->GetString() + "\"");
            }
            const Json* keys = member(track, "keys");
            if (!keys || !keys->IsArray())
                return fail("a track has no \"keys\" array");
            // The part is reached by index in clip.parts, which no longer grows at this stage, so
            // the reference stays valid.
            if (!readTrackKeys(*keys, clip, clip.parts[found->second], static_cast<int>(found->second))) {
                return false;
            }
        }
        return true;
    }

    // Turns sparse keys into full poses. With keys {f:10, x:5} and {f:0, y:3}, frame 0 is applied
    // first and stores y 3, then frame 10 stores x 5 and still y 3. The file may list keys in any
    // order.
    bool readTrackKeys(const Json& keys, const Clip& clip, ClipPart& part, int partIndex) {
        // Holds pointers into the parsed document, which stays unchanged while the clip is built;
        // sorting moves only these pairs. The sort is stable, so keys on the same frame keep their
        // file order and the later one builds on the earlier.
        std::vector<std::pair<int, const Json*>> ordered;
        for (const Json& entry : keys.GetArray()) {
            if (!entry.IsObject())
                return fail("a key is not an object");
            const Json* frame = member(entry, "f");
            if (!frame || !frameInRange(*frame, clip))
                return fail("a key is outside the timeline");
            ordered.emplace_back(frame->GetInt(), &entry);
        }
        // Applied in frame order; each key starts from the pose before it.
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        // One pose runs through the whole loop and each key stores a copy. It starts with the
        // part's own image and its index as z, for keys that give neither.
        ClipPartPose pose;
        pose.z = partIndex;
        pose.image = part.image;
        // A second track for the same part replaces the keys of the first.
        part.keys.clear();
        for (const auto& [frame, entry] : ordered) {
            if (!readKey(*entry, pose))
                return false;
            part.keys.push_back({frame, pose});
        }
        return true;
    }

    // Empty or ending in a slash, so it can be put straight in front of a file name.
    std::string m_folder;
    std::string m_reason;
    bool m_sheetless = true;
    std::vector<std::string> m_images;
    std::map<std::string, int> m_imageIndex;
    // Holds indices rather than pointers, because clip.parts may reallocate while parts are being
    // added.
    std::map<std::string, size_t> m_partIndex;
};

}  // namespace

// The builder fills a clip that is handed out only on success, so callers never see a partly read
// one.
std::shared_ptr<Clip> ClipReader::parse(const std::string& text, const std::string& clipPath) {
    rapidjson::Document document;
    // Iterative parsing: nesting depth cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text.data(), text.size());
    if (document.HasParseError()) {
        log("Clip %s rejected: not JSON (%s at offset %zu)", clipPath.c_str(),
            rapidjson::GetParseError_En(document.GetParseError()), document.GetErrorOffset());
        return nullptr;
    }
    auto clip = std::make_shared<Clip>();
    ClipBuilder builder(clipPath);
    if (!builder.build(document, *clip)) {
        log("Clip %s rejected: %s", clipPath.c_str(), builder.reason().c_str());
        return nullptr;
    }
    return clip;
}

std::shared_ptr<Clip> ClipReader::readFile(const std::string& fullPath) {
    std::string text;
    if (!FileUtils::getInstance().readFile(fullPath, text)) {
        log("Clip file not found: %s", fullPath.c_str());
        return nullptr;
    }
    // The path goes along with the text because it supplies the folder for the sheet and pictures.
    return parse(text, fullPath);
}

}  // namespace engine
