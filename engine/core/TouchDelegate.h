#pragma once
// Receiver of targeted single touches. A delegate claims a touch by returning true from touchBegan;
// then it alone (among swallowing delegates) receives that touch's moves, end and cancel.
namespace engine {

class Touch;

class TouchDelegate {
  public:
    virtual ~TouchDelegate() = default;
    virtual bool touchBegan(Touch* touch) = 0;
    virtual void touchMoved(Touch* touch) { (void)touch; }
    virtual void touchEnded(Touch* touch) { (void)touch; }
    virtual void touchCancelled(Touch* touch) { (void)touch; }
};

}  // namespace engine
