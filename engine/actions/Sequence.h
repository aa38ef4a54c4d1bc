#pragma once
// Runs actions one after the other. Time left over when one finishes goes to the next in the same
// frame, and every action (instant ones included) starts, runs to its end and stops exactly once
// per run of the sequence.
#include <cstddef>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/Ref.h"

namespace engine {

class Sequence : public ActionInterval {
  public:
    // Null entries are skipped; an empty list gives a sequence of duration 0.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... Actions>
    static Sequence* create(FiniteTimeAction* first, Actions*... rest) {
        return create(std::vector<FiniteTimeAction*>{first, rest...});
    }
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    // The reversed actions in reverse order; null if one of them has no reverse.
    Sequence* reverse() const override;

  private:
    std::vector<RefPtr<FiniteTimeAction>> m_actions;
    std::vector<float> m_ends;  // end time of each action, from the start of the sequence
    size_t m_current = 0;       // first action not yet finished
    bool m_currentStarted = false;
};

}  // namespace engine
