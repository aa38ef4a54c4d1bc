/*
 * Builds file and section names from the shell number. addAnim must come before playOpenAnim,
 * since it sets that number: index 0 gives "Shell_01_Idle", later "Shell_01_Open".
 */
#include "Game/ShellAnimNode.h"

#include <cstdio>
#include <string>

namespace {
std::string format(const char* pattern, int a, int b = 0) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, a, b);
    return buffer;
}
}  // namespace

void ShellAnimNode::addAnim(int index) {
    if (m_pAnim)
        return;
    m_nShellNo = index + 1;
    createAnim(format("Common/SAMFILES/Shell_Anim_%d/Shell_Anim_%d.sam", m_nShellNo, m_nShellNo), 0.5f);
    playLoop(format("Shell_0%d_Idle", m_nShellNo));
}

void ShellAnimNode::playOpenAnim() {
    playOnce(format("Shell_0%d_Open", m_nShellNo));
}
