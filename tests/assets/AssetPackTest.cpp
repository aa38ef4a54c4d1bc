// The asset pack on disk against its manifest: every promised name exists and is well formed.
#include "assets/AssetPackTest.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <set>
#include <string>

#include "engine/base/Log.h"
#include "engine/platform/PlistReader.h"

namespace {

using assetpack::assetsDir;
using assetpack::manifest;
using assetpack::pngSize;
using assetpack::readFile;

// Compares the files of the pack with the manifest, one test per kind of asset, by reading
// headers, clip JSON and plists. expectSheetSound serves two tests: the sheet test hands it the
// frames the manifest promises, the clip test the pictures that the clip's parts and keys show.
// Paths in the manifest are relative to assetsDir, and plist joins the two. The manifest is parsed
// once and only read, so the tests can run in any order.
engine::Value plist(const std::string& rel) {
    return engine::readPlistFile((assetsDir() / rel).string());
}

// Checks one sheet: its texture exists with the size it states and every frame lies inside it.
void expectSheetSound(const std::string& rel, const std::set<std::string>& wanted) {
    SCOPED_TRACE(rel);
    const engine::Value sheet = plist(rel);
    const engine::Value& frames = sheet["frames"];
    // An ASSERT here leaves only this helper; the calling test goes on with its next sheet or
    // clip.
    ASSERT_TRUE(frames.isDictionary()) << "no frames";
    const std::string texture = sheet["metadata"]["textureFileName"].asString();
    // The texture name is relative to the plist's own folder: for Common/World_1/World_1.plist it
    // is looked up in Common/World_1.
    const auto png = pngSize(assetsDir() / std::filesystem::path(rel).parent_path() / texture);
    ASSERT_TRUE(png.ok) << "texture " << texture;
    const engine::Size stated = engine::sizeFromString(sheet["metadata"]["size"].asString());
    EXPECT_EQ(stated.width, float(png.width));
    EXPECT_EQ(stated.height, float(png.height));
    EXPECT_LE(png.width, 2048u);
    EXPECT_LE(png.height, 2048u);
    for (const auto& [name, frame] : frames.asDictionary()) {
        const engine::Rect r = engine::rectFromString(frame["frame"].asString());
        EXPECT_GT(r.size.width, 0) << name;
        EXPECT_GT(r.size.height, 0) << name;
        EXPECT_GE(r.origin.x, 0) << name;
        EXPECT_GE(r.origin.y, 0) << name;
        // The far edge may touch the border: in a texture 1024 wide, a frame at x 1000 may be 24
        // wide but not 25.
        EXPECT_LE(r.origin.x + r.size.width, float(png.width)) << name;
        EXPECT_LE(r.origin.y + r.size.height, float(png.height)) << name;
        EXPECT_FALSE(frame["rotated"].asBool()) << name;
    }
    // Checked in one direction only; a sheet may hold frames nobody asked for.
    for (const auto& name : wanted) {
        EXPECT_TRUE(frames.hasKey(name)) << "missing frame " << name;
    }
}

TEST(AssetPack, ManifestIsThere) {
    // A manifest that is missing or does not parse leaves a null document, so this stops the test
    // before HasMember, which needs an object.
    ASSERT_TRUE(manifest().IsObject()) << (assetsDir() / "manifest.json");
    for (const char* kind : {"pictures", "sheets", "clips", "sounds", "shapes", "shaders", "fonts"}) {
        EXPECT_TRUE(manifest().HasMember(kind)) << kind;
    }
}

TEST(AssetPack, EveryPictureExistsWithItsSize) {
    for (const auto& m : manifest()["pictures"].GetObject()) {
        const auto png = pngSize(assetsDir() / m.name.GetString());
        ASSERT_TRUE(png.ok) << m.name.GetString();
        // The manifest stores a picture as an array, width first and height second.
        EXPECT_EQ(png.width, m.value[0].GetUint()) << m.name.GetString();
        EXPECT_EQ(png.height, m.value[1].GetUint()) << m.name.GetString();
    }
}

TEST(AssetPack, EverySheetFrameLiesInsideItsTexture) {
    // The switch is global and must be turned back after the loop. The ASSERTs in expectSheetSound
    // do not leave this test, so the last line is still reached; an ASSERT placed directly in this
    // loop could skip it.
    engine::setLogQuiet(true);
    for (const auto& m : manifest()["sheets"].GetObject()) {
        std::set<std::string> wanted;
        for (const auto& f : m.value["frames"].GetObject()) {
            wanted.insert(f.name.GetString());
        }
        expectSheetSound(m.name.GetString(), wanted);
    }
    engine::setLogQuiet(false);
}

// Two keys of a track that show the same thing (frame numbers aside).
bool sameKey(const rapidjson::Value& a, const rapidjson::Value& b) {
    // With equal member counts, finding each member of a in b is enough; b needs no loop of its
    // own.
    if (a.MemberCount() != b.MemberCount())
        return false;
    for (const auto& m : a.GetObject()) {
        // HasMember comes first because RapidJSON's operator[] requires the member to exist.
        if (m.name != "f" && (!b.HasMember(m.name) || b[m.name] != m.value))
            return false;
    }
    return true;
}

// True when some part changes between two keys inside frames [start, end].
bool sectionMoves(const rapidjson::Value& clip, int start, int end) {
    for (const auto& t : clip["tracks"].GetArray()) {
        // Each key is compared with the track's first key in range, not with its neighbour: if
        // anything changes along the way, some key differs from the first. With keys at 0, 10 and
        // 20 and a section from 5 to 20, only 10 and 20 are compared. A track with a single key in
        // range never counts as moving.
        const rapidjson::Value* first = nullptr;
        for (const auto& k : t["keys"].GetArray()) {
            if (k["f"].GetInt() < start || k["f"].GetInt() > end)
                continue;
            if (first && !sameKey(*first, k))
                return true;
            first = first ? first : &k;
        }
    }
    return false;
}

TEST(AssetPack, EveryClipParsesAndHasItsSections) {
    for (const auto& m : manifest()["clips"].GetObject()) {
        const std::string rel = m.name.GetString();
        SCOPED_TRACE(rel);
        rapidjson::Document clip;
        clip.Parse(readFile(assetsDir() / rel).c_str());
        // Ends the whole test, so the clips after a broken one are not checked in that run.
        ASSERT_FALSE(clip.HasParseError());
        ASSERT_TRUE(clip.IsObject());
        EXPECT_EQ(clip["sam"].GetInt(), 1);
        ASSERT_GT(clip["fps"].GetInt(), 0);
        const int length = clip["length"].GetInt();
        ASSERT_GT(length, 0);

        std::set<std::string> sections;
        for (const auto& s : clip["sections"].GetArray()) {
            sections.insert(s["name"].GetString());
            EXPECT_LE(0, s["start"].GetInt());
            EXPECT_LE(s["start"].GetInt(), s["end"].GetInt());
            // The end frame is inclusive: a clip of length 30 has frames 0 to 29.
            EXPECT_LT(s["end"].GetInt(), length);
            EXPECT_TRUE(sectionMoves(clip, s["start"].GetInt(), s["end"].GetInt()))
                << "section " << s["name"].GetString() << " is a still picture";
        }
        for (const auto& want : m.value["sections"].GetArray()) {
            EXPECT_TRUE(sections.count(want.GetString())) << "missing section " << want.GetString();
        }

        // every picture a part shows must be a frame of the clip's own sheet
        const std::string sheetRel = m.value["sheet"].GetString();
        const engine::Value sheet = plist(sheetRel);
        std::set<std::string> images;
        // Pictures come from two places, the part's own image and the keys that swap it for
        // another, and both must be in the sheet.
        for (const auto& p : clip["parts"].GetArray()) {
            images.insert(p["image"].GetString());
        }
        for (const auto& t : clip["tracks"].GetArray()) {
            // Starting at -1 lets the first key sit on frame 0. The comparison is strict, so two
            // keys of a track on the same frame fail too.
            int previous = -1;
            for (const auto& k : t["keys"].GetArray()) {
                const int f = k["f"].GetInt();
                EXPECT_GT(f, previous) << "keys out of order in " << t["part"].GetString();
                EXPECT_LT(f, length);
                previous = f;
                if (k.HasMember("image")) {
                    images.insert(k["image"].GetString());
                }
            }
        }
        expectSheetSound(sheetRel, images);
    }
}

TEST(AssetPack, EveryShapeHasAFixture) {
    for (const auto& m : manifest()["shapes"].GetObject()) {
        SCOPED_TRACE(m.name.GetString());
        const engine::Value file = plist(m.name.GetString());
        EXPECT_EQ(file["metadata"]["ptm_ratio"].asDouble(), 32.0);
        const engine::Value& bodies = file["bodies"];
        ASSERT_GT(m.value.Size(), 0u);
        for (const auto& name : m.value.GetArray()) {
            const engine::Value& body = bodies[name.GetString()];
            // Stops before the fields of a missing body are read.
            ASSERT_TRUE(body.isDictionary()) << "missing shape " << name.GetString();
            EXPECT_TRUE(body.hasKey("anchorpoint")) << name.GetString();
            const engine::Value& fixtures = body["fixtures"];
            ASSERT_GE(fixtures.size(), 1u) << name.GetString();
            for (const auto& fx : fixtures.asArray()) {
                // Any type other than CIRCLE is taken to be made of polygons.
                if (fx["fixture_type"].asString() == "CIRCLE") {
                    EXPECT_GT(fx["circle"]["radius"].asDouble(), 0.0) << name.GetString();
                } else {
                    ASSERT_GE(fx["polygons"].size(), 1u) << name.GetString();
                    for (const auto& polygon : fx["polygons"].asArray()) {
                        // Three points are the fewest that enclose an area, and 8 is Box2D's
                        // default limit for the vertices of one polygon.
                        EXPECT_GE(polygon.size(), 3u) << name.GetString();
                        EXPECT_LE(polygon.size(), 8u) << name.GetString();
                    }
                }
            }
        }
    }
}

TEST(AssetPack, EverySoundIsAPlayableFile) {
    for (const auto& s : manifest()["sounds"].GetArray()) {
        const std::string rel = s.GetString();
        const std::string data = readFile(assetsDir() / rel);
        // The size check also keeps the byte reads at offsets 22 and 34 inside the data.
        ASSERT_GT(data.size(), 64u) << rel;
        if (rel.ends_with(".wav")) {
            EXPECT_EQ(data.substr(0, 4), "RIFF") << rel;
            EXPECT_EQ(data.substr(8, 4), "WAVE") << rel;
            // Low bytes of the channel count and of the bits per sample, at their offsets in a WAV
            // file whose fmt chunk comes first.
            EXPECT_EQ(uint8_t(data[22]), 1) << rel << ": mono";
            EXPECT_EQ(uint8_t(data[34]), 16) << rel << ": 16 bit";
        } else {
            EXPECT_EQ(data.substr(0, 4), "OggS") << rel;
            EXPECT_NE(data.find("vorbis"), std::string::npos) << rel;
        }
    }
}

TEST(AssetPack, PointShadersTakeMetresAndSetThePointSize) {
    // The shaders are searched as text, not compiled, so spelling and spacing count: "*32.0"
    // without the space would fail.
    const std::string vsh = readFile(assetsDir() / "Point.vsh");
    const std::string fsh = readFile(assetsDir() / "Point.fsh");
    EXPECT_NE(vsh.find("attribute vec4 a_position"), std::string::npos);
    EXPECT_NE(vsh.find("u_MVPMatrix"), std::string::npos);
    EXPECT_NE(vsh.find("* 32.0"), std::string::npos);
    EXPECT_NE(vsh.find("gl_PointSize"), std::string::npos);
    EXPECT_NE(fsh.find("gl_PointCoord"), std::string::npos);
    EXPECT_NE(fsh.find("gl_FragColor"), std::string::npos);
}

TEST(AssetPack, FontsAreFontFiles) {
    for (const auto& f : manifest()["fonts"].GetArray()) {
        const std::string data = readFile(assetsDir() / f.GetString());
        ASSERT_GE(data.size(), 4u) << f.GetString();
        const std::string magic = data.substr(0, 4);
        // The signatures of OpenType with CFF outlines and the two of TrueType. The second begins
        // with a zero byte, so its length is given; otherwise the string would end before its
        // first character.
        EXPECT_TRUE(magic == "OTTO" || magic == std::string("\0\1\0\0", 4) || magic == "true")
            << f.GetString();
    }
}

}  // namespace
