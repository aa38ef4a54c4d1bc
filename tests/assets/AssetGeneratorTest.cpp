// `make assets` is reproducible: the generator, run again into a fresh folder, writes exactly
// the files that are committed under assets/.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "assets/AssetPackTest.h"

namespace {

TEST(AssetGenerator, RegeneratesTheCommittedPackByteForByte) {
    const auto out = std::filesystem::temp_directory_path() / ("quibs-assetgen-" + std::to_string(::getpid()));
    std::filesystem::remove_all(out);
    const std::string cmd = "/usr/bin/python3 \"" + (assetpack::sourceDir() / "tools/assetgen/assetgen.py").string() +
                            "\" --out \"" + out.string() + "\" > \"" + (out.string() + ".log") + "\" 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0) << assetpack::readFile(out.string() + ".log");

    int files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(out)) {
        if (!entry.is_regular_file()) continue;
        const auto rel = std::filesystem::relative(entry.path(), out);
        const auto committed = assetpack::assetsDir() / rel;
        ASSERT_TRUE(std::filesystem::exists(committed)) << rel << " is generated but not committed";
        EXPECT_TRUE(assetpack::readFile(entry.path()) == assetpack::readFile(committed))
            << rel << " differs from the committed file: run `make assets`";
        ++files;
    }
    EXPECT_GT(files, 100);
    std::filesystem::remove_all(out);
    std::filesystem::remove(out.string() + ".log");
}

}  // namespace
