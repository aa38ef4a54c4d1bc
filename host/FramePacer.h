#pragma once
// How many game frames of exactly 1/60 s a display callback runs, from the wall clock it reports:
// the browser's animation frames come at the display's rate (60, 120, 144 Hz ...) and late at
// times. Faster displays skip callbacks, a late callback catches up with a few frames, and a long
// stall (a hidden page) starts afresh instead of rushing.
namespace host {

class FramePacer {
  public:
    static constexpr double kFrameMilliseconds = 1000.0 / 60.0;
    static constexpr int kMostFramesPerCallback = 4;

    // The game frames to run now, for a callback at `nowMilliseconds`; the first callback runs one.
    int framesDue(double nowMilliseconds);

  private:
    bool m_started = false;
    double m_last = 0.0;
    double m_due = 0.0;
};

}  // namespace host
