#pragma once
// One object of a World 1-2 level file, as LevelLoader reads it. Coordinates are design pixels,
// y up: (m_nX, m_nY) is the object's top-left corner.
#include <string>

struct ModuleData {
    int m_nModuleId = 0;
    int m_nX = 0;
    int m_nY = 0;
    int m_nIsPhysics = 0;
    int m_nAngle = 0;
    int m_nRestitution = 0;
    int m_nDensity = 0;
    int m_nMass = 0;
    int m_nIsRemovable = 0;
    int m_nShape = 0;
    int m_nTeleTag = 0;
    int m_nDelayTime = 0;
    int m_nActiveTime = 0;
    int m_nIsScroll = 0;
    int m_nXAxis = 0;
    int m_nYAxis = 0;
    int m_nMovingPlatformDis = 0;
    int m_nDistance = 0;
    float m_fTranslation = 0.0f;
    float m_fMovingPlatformTime = 0.0f;
    float m_fFormTime = 0.0f;
    float m_fSawTime = 0.0f;
    std::string m_strTag;
    std::string m_strPngName;
    int m_nMovingPlatformPath = 0;  // SawPath type; 0 (Static) when absent or unknown
    int m_nSawPath = 0;             // SawPath type; 0 (Static) when absent or unknown
    int m_nFacing = -1;             // 0 down, 1 left, 2 right, 3 static; -1 when absent or unknown
    int m_nObjectType = 0;          // from the Tag; 0 for an unknown or missing Tag
    int m_nBodyType = 0;            // b2BodyType numbering; 0 (static) when "Type" is unknown
};
