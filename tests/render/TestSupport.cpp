#include "render/TestSupport.h"

#include <gtest/gtest.h>

#include "engine/base/AutoreleasePool.h"

namespace rendertest {

namespace {
// What the director does at the end of every frame: objects a test created and handed to the pool go.
class DrainPoolAfterEachTest : public ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo&) override { engine::AutoreleasePool::getInstance().drain(); }
};
[[maybe_unused]] const bool s_listening = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new DrainPoolAfterEachTest());
    return true;
}();
}  // namespace

}  // namespace rendertest
