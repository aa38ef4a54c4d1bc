#pragma once
// One object of a level file as the later worlds' reader (World3Loader) reads it. Coordinates are
// design pixels, y up, flipped against the 854-pixel screen height.
#include <string>

struct World3Objects {
    int m_nX = 0;
    int m_nY = 0;
    int m_nIsPhysics = 0;
    int m_nIsPlist = 0;
    int m_nModuleId = 0;
    int m_nShape = 0;
    int m_nType = 0;
    int m_nDistance = 0;
    int m_nMovingPlatformDis = 0;
    int m_nSpoutFacing = 0;
    float m_fSawTime = 0.0f;
    float m_fMovingPlatformTime = 0.0f;
    float m_fFormTime = 0.0f;
    std::string m_strTag;
    std::string m_strPngName;
    int m_nObjectType = 0;          // from the Tag; 0 for an unknown or missing Tag
    int m_nSawPath = 0;             // SawPath type; 0 (Static) when absent or unknown
    int m_nMovingPlatformPath = 0;  // SawPath type; 0 (Static) when absent or unknown
};
