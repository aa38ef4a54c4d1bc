/*
 * Tests file lookup, the writable path and atomic writes against a real temporary directory, and
 * then the flush hook of UserDefault. SetUp builds a small tree whose two a.txt files hold
 * different text, so the content read back tells which directory answered. FileUtils is a
 * singleton that outlives each test, so the search paths are cleared before and after, and the
 * resource root is set anew each time.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/FileUtils.h"
#include "engine/platform/UserDefault.h"

namespace {

class FileUtilsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so this has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/quibs-files-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_dir = pattern;
        // mkdir makes one level at a time, so res must come before res/hd.
        mkdir((m_dir + "/res").c_str(), 0755);
        mkdir((m_dir + "/res/hd").c_str(), 0755);
        write("res/a.txt", "root a");
        write("res/hd/a.txt", "hd a");
        write("res/b.txt", "root b");
        auto& files = engine::FileUtils::getInstance();
        files.setResourceRoot(m_dir + "/res");
        files.setSearchPaths({});
    }
    void TearDown() override {
        engine::FileUtils::getInstance().setSearchPaths({});
        std::string command = "rm -rf '" + m_dir + "'";
        ASSERT_EQ(system(command.c_str()), 0);
    }
    void write(const std::string& relative, const std::string& text) {
        // The unnamed stream closes at the end of the statement, so the text is flushed before a
        // test reads the file.
        std::ofstream(m_dir + "/" + relative) << text;
    }
    std::string m_dir;
};

TEST_F(FileUtilsTest, SearchPathsComeBeforeTheRoot) {
    auto& files = engine::FileUtils::getInstance();
    EXPECT_EQ(files.getStringFromFile("a.txt"), "root a");
    // The search path is relative to the resource root and is tried first. b.txt is not in hd, so
    // that lookup falls back to the root.
    files.addSearchPath("hd");
    EXPECT_EQ(files.getStringFromFile("a.txt"), "hd a");
    EXPECT_EQ(files.getStringFromFile("b.txt"), "root b");
    EXPECT_EQ(files.fullPathForFilename("b.txt"), m_dir + "/res/b.txt");
}

TEST_F(FileUtilsTest, AMissingRelativeNameResolvesToItself) {
    auto& files = engine::FileUtils::getInstance();
    // An unresolved name comes back unchanged, not empty, so a returned path does not prove that
    // the file exists.
    EXPECT_EQ(files.fullPathForFilename("Common/none.png"), "Common/none.png");
    EXPECT_FALSE(files.isFileExist("Common/none.png"));
    EXPECT_FALSE(files.isFileExist(""));
    EXPECT_EQ(files.getStringFromFile("Common/none.png"), "");
    EXPECT_TRUE(files.getDataFromFile("none").empty());
    EXPECT_FALSE(files.isFileExist(m_dir + "/res/hd"));  // a directory is no file
}

TEST_F(FileUtilsTest, WritablePathIsCreatedAndOverridable) {
    auto& files = engine::FileUtils::getInstance();
    // Neither data nor nested exists yet, so both levels have to be made. The path comes back with
    // a slash at the end, so a file name can be appended directly.
    files.setWritablePath(m_dir + "/data/nested");
    std::string path = files.getWritablePath();
    EXPECT_EQ(path, m_dir + "/data/nested/");
    EXPECT_TRUE(files.isDirectoryExist(path));
}

TEST_F(FileUtilsTest, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
    std::string path = m_dir + "/store.txt";
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(path, "first"));
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(path, "second, longer"));
    EXPECT_EQ(engine::FileUtils::getInstance().getStringFromFile(path), "second, longer");
    EXPECT_NE(access((path + ".tmp").c_str(), F_OK), 0);
    // The write does not create missing parent directories; it fails and returns false.
    EXPECT_FALSE(engine::FileUtils::writeFileAtomically(m_dir + "/no/such/dir/x", "y"));
}

TEST_F(FileUtilsTest, TheWriteObserverHearsOfEachReplacementThatSucceeded) {
    std::vector<std::string> told;
    engine::FileUtils::setWriteObserver([&told](const std::string& path) { told.push_back(path); });
    const std::string path = m_dir + "/store.txt";
    EXPECT_TRUE(engine::FileUtils::writeFileAtomically(path, "one"));
    EXPECT_FALSE(engine::FileUtils::writeFileAtomically(m_dir + "/no/such/dir/x", "y", nullptr));
    EXPECT_TRUE(engine::FileUtils::writeFileAtomically(path, "two"));
    // The observer is static and holds a reference to told, so it must be cleared before the test
    // ends. The write after this one shows that it is no longer called.
    engine::FileUtils::setWriteObserver({});
    EXPECT_TRUE(engine::FileUtils::writeFileAtomically(path, "three"));
    EXPECT_EQ(told, (std::vector<std::string>{path, path}));
}

TEST_F(FileUtilsTest, AtomicWriteLeavesAnotherProcesssTemporaryAlone) {
    // Another copy of the program half way through its own write of the same file.
    std::string path = m_dir + "/store.txt";
    const std::string theirs = path + ".tmp";
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(theirs, "their half"));
    ASSERT_TRUE(engine::FileUtils::writeFileAtomically(path, "mine"));
    EXPECT_EQ(engine::FileUtils::getInstance().getStringFromFile(theirs), "their half");
    EXPECT_EQ(engine::FileUtils::getInstance().getStringFromFile(path), "mine");
    // The writer's own temporary carries its process id, as in store.txt.1234.tmp, so it does not
    // clash with the plain .tmp name above. It must be gone once the write is done.
    EXPECT_NE(access((path + "." + std::to_string(getpid()) + ".tmp").c_str(), F_OK), 0);
}

TEST(UserDefault, FlushRunsTheHostHook) {
    int flushes = 0;
    engine::UserDefault::getInstance().setFlushHook([&] { ++flushes; });
    engine::UserDefault::getInstance().flush();
    // The hook captures a local by reference and the singleton outlives the test, so it is cleared
    // here. A flush without a hook runs nothing, and the count stays at 1.
    engine::UserDefault::getInstance().setFlushHook(nullptr);
    engine::UserDefault::getInstance().flush();
    EXPECT_EQ(flushes, 1);
}

}  // namespace
