/*
 * Counts a level's time down in one-second ticks and writes it to a label. startTimer schedules
 * updateTimer under one key, which stopTimer and the destructor use to cancel it. The value stays
 * readable after a stop, because stopTimer leaves m_fRemaining alone.
 */
#include "Game/TimeMode.h"

#include <cstdio>

#include "engine/scene/Sprite.h"

namespace {
const char* const kTimerKey = "updateTimer";
}

TimeMode::TimeMode()
    : m_bRunning(false),
      m_fStartTime(0.0f),
      m_fRemaining(0.0f),
      m_bExpired(false),
      m_bDisplayed(false),
      m_pLabel(nullptr) {}

TimeMode::~TimeMode() {
    unschedule(kTimerKey);
}

void TimeMode::display(const engine::Point&) {
    m_bDisplayed = true;
    m_pLabel = engine::GlyphLabel::create("fonts/GoodDog Cool.ttf", 40.0f);
    m_pLabel->prepareGlyphs("0123456789.");  // every text updateTimer writes
    engine::Sprite* icon = engine::Sprite::create("Common/Result_Screen/Result_Timer_Icon.png");
    icon->setPosition(engine::Point(200.0f, 800.0f));
    // The digits start right of the stopwatch (never under it) and stay on the dark plate the
    // worlds' backgrounds draw under the timer.
    m_pLabel->setAnchorPoint(engine::Point(0.0f, 0.5f));
    m_pLabel->setPosition(icon->getPosition() +
                          engine::Point(icon->getContentSize().width * 0.5f + 4.0f, 2.0f));
    addChild(icon);
    addChild(m_pLabel);
}

void TimeMode::startTimer(float seconds) {
    m_bRunning = true;
    m_fStartTime = seconds;
    m_fRemaining = seconds;
    // The label is still empty here; the first text, 299.0 for a start of 300, appears one second
    // later.
    schedule([this](float dt) { updateTimer(dt); }, kTimerKey, 1.0f);
}

void TimeMode::stopTimer() {
    m_bExpired = false;
    m_bRunning = false;
    unschedule(kTimerKey);
}

void TimeMode::resetTimer() {
    stopTimer();
    startTimer(m_fStartTime);
}

void TimeMode::updateTimer(float) {
    if (m_bRunning && m_fRemaining > 0.0f) {
        m_fRemaining -= 1.0f;
    } else {
        // From 300, tick 300 brings the value to 0 and tick 301 lands here, marks the end and
        // cancels further ticks.
        m_bExpired = true;
        unschedule(kTimerKey);
    }
    if (m_bDisplayed && m_pLabel) {
        char text[32];
        std::snprintf(text, sizeof text, "%.1f", m_fRemaining);
        m_pLabel->setString(text);
    }
}
