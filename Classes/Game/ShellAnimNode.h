#pragma once
// A World 2 shell: idles closed until the scene opens it. Its number picks file and sections.
#include "Game/AnimActorNode.h"

class ShellAnimNode : public AnimActorNode {
  public:
    ENGINE_CREATE_FUNC(ShellAnimNode)
    ShellAnimNode() = default;

    // `index` is 0-based; the shell's number is index + 1.
    void addAnim(int index);
    void playOpenAnim();

    int m_nShellNo = 0;
};
