#pragma once
// The level's countdown from 300 s, ticking in whole seconds and shown beside a clock icon. It never
// ends a level: a win reads the seconds left.
#include "engine/base/Geometry.h"
#include "engine/scene/GlyphLabel.h"
#include "engine/scene/Node.h"

class TimeMode : public engine::Node {
  public:
    TimeMode();
    ~TimeMode() override;
    ENGINE_CREATE_FUNC(TimeMode)

    // Adds the clock icon and the (empty) label; the point is not used: they sit at fixed places.
    void display(const engine::Point& point);
    void startTimer(float seconds);
    void stopTimer();
    void resetTimer();
    float getRemainingTime() const { return m_fRemaining; }

    void updateTimer(float dt);

    bool m_bRunning;
    float m_fStartTime;
    float m_fRemaining;
    bool m_bExpired;
    bool m_bDisplayed;
    engine::GlyphLabel* m_pLabel;  // a new text every second: drawn from cached glyphs
};
