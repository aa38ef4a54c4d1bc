// Every asset name written in the game's code is one the pack promises.
#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

#include "assets/AssetPackTest.h"

namespace {

using assetpack::manifest;

// Scans the text of the .cpp and .h files under Classes and host for two kinds of literal, asset
// file names and the sections given to play calls, and compares them with the manifest.
// promisedNames and promisedSections flatten the manifest into sets, so a lookup does not tell
// which sheet or clip a name came from. A literal with a format specifier goes through
// formatPattern and passes when the resulting pattern fits some promised name. The last two tests
// feed these helpers fixed strings, so they need neither the sources nor the pack.
std::set<std::string> promisedNames() {
    std::set<std::string> names;
    const auto& m = manifest();
    for (const auto& p : m["pictures"].GetObject())
        names.insert(p.name.GetString());
    for (const auto& s : m["sheets"].GetObject()) {
        names.insert(s.name.GetString());
        for (const auto& f : s.value["frames"].GetObject())
            names.insert(f.name.GetString());
    }
    for (const auto& c : m["clips"].GetObject())
        names.insert(c.name.GetString());
    for (const auto& s : m["sounds"].GetArray())
        names.insert(s.GetString());
    for (const auto& s : m["shapes"].GetObject()) {
        names.insert(s.name.GetString());
        for (const auto& n : s.value.GetArray())
            names.insert(n.GetString());
    }
    for (const auto& s : m["shaders"].GetArray())
        names.insert(s.GetString());
    for (const auto& f : m["fonts"].GetArray())
        names.insert(f.GetString());
    return names;
}

// "Level_%d.png" -> a pattern that accepts what the format can produce.
std::regex formatPattern(const std::string& literal) {
    std::string out;
    for (size_t i = 0; i < literal.size(); ++i) {
        const char c = literal[i];
        // For "Level_%d.png" the percent sign is at index 6 and j stops on the d at 7, which gives
        // Level_[0-9]+\.png. A lone percent sign at the very end is kept as plain text.
        if (c == '%' && i + 1 < literal.size()) {
            size_t j = i + 1;
            // Skips a width or precision, so %02d and %d both become [0-9]+ and the number of
            // digits is not checked.
            while (j < literal.size() &&
                   (std::isdigit(static_cast<unsigned char>(literal[j])) || literal[j] == '.'))
                ++j;
            // Other conversions, such as %f, fall through and stay literal text. Setting i to j
            // leaves it on the conversion letter, and the loop's own ++i then steps past it.
            if (j < literal.size() && (literal[j] == 'd' || literal[j] == 's' || literal[j] == 'i')) {
                out += literal[j] == 's' ? ".+" : "[0-9]+";
                i = j;
                continue;
            }
        }
        // Without the escape, the dot of ".png" would match any character.
        if (std::string("\\^$.|?*+()[]{}").find(c) != std::string::npos)
            out += '\\';
        out += c;
    }
    return std::regex(out);
}

// Names in the code that are not assets of the pack: written at run time, a loader default, a clip
// World 1's clean-up unloads though no screen loads it, or frames the host's test scene makes in
// memory.
const std::set<std::string> kNotPackAssets = {"img.png", "closeNormal.png",
                                              "Common/SWF_Anim/Anim_VEXO/ZIDA.sam"};
bool madeInMemory(const std::string& name) {
    return name.starts_with("hostTest/") || name.starts_with("#hostTest/");
}

TEST(AssetNamesInCode, EveryAssetLiteralIsInTheManifest) {
    const std::set<std::string> names = promisedNames();
    // Group 1 is the text between the quotes. It may hold no quote, backslash or newline, so a
    // match cannot run across lines, and the extension must stand right before the closing quote.
    // The pattern itself contains a parenthesis followed by a quote, hence the "re" delimiter of
    // the raw string.
    const std::regex literal(R"re("([^"\\\n]*\.(png|plist|sam|wav|ogg|ttf|vsh|fsh))")re");
    std::vector<std::string> missing;
    int seen = 0;
    for (const char* dir : {"Classes", "host"}) {
        const auto root = assetpack::sourceDir() / dir;
        // The recursive iterator throws on a directory that does not exist.
        if (!std::filesystem::exists(root))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const auto ext = entry.path().extension();
            if (ext != ".cpp" && ext != ".h")
                continue;
            const std::string text = assetpack::readFile(entry.path());
            // The matches point into text, so text has to outlive the iterator.
            for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
                const std::string name = (*it)[1];
                ++seen;
                // Exact lookups come first; a regular expression is built only for a name that is
                // not found and holds a percent sign.
                if (kNotPackAssets.count(name) || madeInMemory(name) || names.count(name))
                    continue;
                bool matched = false;
                if (name.find('%') != std::string::npos) {
                    const std::regex pattern = formatPattern(name);
                    for (const auto& n : names) {
                        // The whole name must fit, and one fitting name is enough: a
                        // "Level_%d.png" literal passes as soon as a single such picture is
                        // promised.
                        if (std::regex_match(n, pattern)) {
                            matched = true;
                            break;
                        }
                    }
                }
                if (!matched)
                    missing.push_back(entry.path().filename().string() + ": " + name);
            }
        }
    }
    // Reported after the scan, one failure per occurrence, so a name written in two places is
    // listed twice.
    for (const auto& m : missing)
        ADD_FAILURE() << "not in the asset pack: " << m;
    // Goes into the test report only; the count does not affect the result.
    RecordProperty("asset_literals", seen);
}

std::set<std::string> promisedSections() {
    std::set<std::string> sections;
    // Sections of all clips are merged, so a call passes if any clip has the section, even when it
    // plays on another one.
    for (const auto& c : manifest()["clips"].GetObject()) {
        for (const auto& s : c.value["sections"].GetArray())
            sections.insert(s.GetString());
    }
    return sections;
}

// A section name the code plays: whole ("Zeve_Cry"), formatted ("Shell_0%d_Open") or the start of
// a name it completes at run time ("grass_0" + n).
bool sectionIsPromised(const std::set<std::string>& sections, const std::string& name, bool completed) {
    if (sections.count(name))
        return true;
    const bool formatted = name.find('%') != std::string::npos;
    const std::regex pattern = formatPattern(name);
    for (const auto& s : sections) {
        // A completed name is a plain prefix test, so "grass_0" accepts "grass_02"; a formatted
        // one must fit the whole section name.
        if ((completed && s.starts_with(name)) || (formatted && std::regex_match(s, pattern)))
            return true;
    }
    return false;
}

TEST(AssetNamesInCode, EverySectionTheCodePlaysIsInAClip) {
    const std::set<std::string> sections = promisedSections();
    // playLoop("X"), playOnce(node, "X"), playSection(format("X%d", n), ...), playHand("X" + ...)
    const std::regex call(
        R"re(play(?:Loop|Once|Section|Hand)\((?:[A-Za-z_][\w>.-]*,\s*)?(?:format\()?"([^"\\\n]*)"\s*(\+)?)re");
    int seen = 0;
    for (const char* dir : {"Classes", "host"}) {
        const auto root = assetpack::sourceDir() / dir;
        if (!std::filesystem::exists(root))
            continue;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h")
                continue;
            const std::string text = assetpack::readFile(entry.path());
            for (std::sregex_iterator it(text.begin(), text.end(), call), end; it != end; ++it) {
                ++seen;
                const std::string name = (*it)[1];
                // Group 2 is matched only when a plus sign follows the literal, which marks a name
                // completed at run time. In format("X%d", n) a comma follows, so that name is
                // judged by its pattern instead.
                EXPECT_TRUE(sectionIsPromised(sections, name, (*it)[2].matched))
                    << entry.path().filename().string() << " plays section \"" << name
                    << "\", which no clip has";
            }
        }
    }
    // With no match the loop above checks nothing and would pass, so an outdated pattern has to
    // fail here.
    EXPECT_GT(seen, 0) << "no section played in the code: the pattern no longer fits the calls";
}

TEST(AssetNamesInCode, SectionCheckAcceptsFormattedAndCompletedNames) {
    const std::set<std::string> sections = {"Shell_01_Open", "grass_02", "Star3_ir"};
    EXPECT_TRUE(sectionIsPromised(sections, "Shell_0%d_Open", false));
    EXPECT_TRUE(sectionIsPromised(sections, "grass_0", true));
    EXPECT_TRUE(sectionIsPromised(sections, "Star", true));
    // The same text as two lines above, but without the plus sign it must be a whole section name.
    EXPECT_FALSE(sectionIsPromised(sections, "grass_0", false));
    EXPECT_FALSE(sectionIsPromised(sections, "Dance", true));
}

TEST(AssetNamesInCode, FormatPatternsMatchWhatTheyFormat) {
    EXPECT_TRUE(std::regex_match("Common/Levels/Level_12.png", formatPattern("Common/Levels/Level_%d.png")));
    EXPECT_TRUE(std::regex_match("Bar_w1_long.png", formatPattern("%s.png")));
    EXPECT_FALSE(std::regex_match("Bar_w1_long.plist", formatPattern("%s.png")));
    // The two placeholders are independent: the pattern would accept
    // "Shell_Anim_2/Shell_Anim_3.sam" as well.
    EXPECT_TRUE(
        std::regex_match("Shell_Anim_2/Shell_Anim_2.sam", formatPattern("Shell_Anim_%d/Shell_Anim_%d.sam")));
}

}  // namespace
