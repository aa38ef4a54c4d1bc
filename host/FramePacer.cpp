#include "host/FramePacer.h"

namespace host {

int FramePacer::framesDue(double nowMilliseconds) {
    if (!m_started) {
        m_started = true;
        m_due = kFrameMilliseconds;
    } else {
        m_due += nowMilliseconds - m_last;
    }
    m_last = nowMilliseconds;
    if (m_due > kFrameMilliseconds * kMostFramesPerCallback || m_due < -kFrameMilliseconds)
        m_due = kFrameMilliseconds;
    // A quarter frame early still counts: a 60 Hz display's callbacks jitter around 16.7 ms.
    int frames = 0;
    while (frames < kMostFramesPerCallback && m_due >= kFrameMilliseconds * 0.75) {
        m_due -= kFrameMilliseconds;
        ++frames;
    }
    return frames;
}

}  // namespace host
