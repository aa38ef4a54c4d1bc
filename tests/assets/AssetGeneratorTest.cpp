// `make assets` is reproducible: the generator, run again into a fresh folder, writes exactly
// the files that are committed under assets/.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <iterator>
#include <string>

#include "assets/AssetPackTest.h"

namespace {

TEST(AssetGenerator, RegeneratesTheCommittedPackByteForByte) {
    const auto out =
        std::filesystem::temp_directory_path() / ("quibs-assetgen-" + std::to_string(::getpid()));
    std::filesystem::remove_all(out);
    // The generator is not our instrumented code: run it without anything sanitized runs put in
    // the environment. (With the sanitizer runtime preloaded, the leak check at python's exit
    // reported the interpreter's own allocations and failed the run.)
    const std::string generator = (assetpack::sourceDir() / "tools/assetgen/assetgen.py").string();
    const std::string cmd =
        "env -u LD_PRELOAD -u ASAN_OPTIONS -u LSAN_OPTIONS -u UBSAN_OPTIONS /usr/bin/python3 \"" + generator +
        "\" --out \"" + out.string() + "\" > \"" + out.string() + ".log\" 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << assetpack::readFile(out.string() + ".log");

    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file())
            continue;
        const auto rel = std::filesystem::relative(entry.path(), out);
        const auto committed = assetpack::assetsDir() / rel;
        ASSERT_TRUE(std::filesystem::exists(committed)) << rel << " is generated but not committed";
        EXPECT_TRUE(assetpack::readFile(entry.path()) == assetpack::readFile(committed))
            << rel << " differs from the committed file: run `make assets`";
        ++files;
    }
    EXPECT_GT(files, 100);
    // And nothing is left over from an older pack: every committed file is one the generator
    // writes, apart from the hand-written levels, texts and licence list.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assetpack::assetsDir())) {
        const auto rel = std::filesystem::relative(entry.path(), assetpack::assetsDir());
        const std::string top = rel.begin()->string() == "Common" && std::next(rel.begin()) != rel.end()
                                    ? "Common/" + std::next(rel.begin())->string()
                                    : rel.begin()->string();
        if (!entry.is_regular_file() || top == "Common/Levels" || top == "Common/LANG" ||
            rel == "LICENSES.md")
            continue;
        EXPECT_TRUE(std::filesystem::exists(out / rel)) << rel << " is committed but no longer generated";
    }
    std::filesystem::remove_all(out);
    std::filesystem::remove(out.string() + ".log");
}

}  // namespace
