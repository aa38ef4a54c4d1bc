#pragma once
// Device tilt. The host feeds readings; every enabled delegate receives each one, in order of
// enabling. Delegates may enable or disable themselves and others from inside didAccelerate (a
// removed one gets nothing further, an added one starts with the next reading).
#include <cstddef>
#include <memory>
#include <vector>

namespace engine {

// Acceleration in g along the device axes (x right, y up, z out of the screen); timestamp in seconds.
struct Acceleration {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double timestamp = 0.0;
};

class AccelerometerDelegate {
  public:
    virtual ~AccelerometerDelegate() = default;
    virtual void didAccelerate(const Acceleration& acceleration) { (void)acceleration; }
};

class Accelerometer {
  public:
    void addDelegate(AccelerometerDelegate* delegate);  // once; adding again does nothing
    void removeDelegate(AccelerometerDelegate* delegate);
    void removeAllDelegates();
    bool isRegistered(const AccelerometerDelegate* delegate) const;
    size_t delegateCount() const { return m_entries.size(); }

    // How often the host should sample (seconds); 1/60 by default. Values <= 0 are ignored.
    void setAccelerometerInterval(float seconds);
    float getAccelerometerInterval() const { return m_interval; }

    // Host entry point.
    void dispatchAcceleration(const Acceleration& acceleration);
    const Acceleration& getLastAcceleration() const { return m_last; }

  private:
    struct Entry {
        AccelerometerDelegate* delegate;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Entry>> m_entries;
    float m_interval = 1.0f / 60.0f;
    Acceleration m_last;
};

}  // namespace engine
