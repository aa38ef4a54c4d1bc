#pragma once
// A progress node: shows part of a sprite according to a percentage (0..100), as a bar or as a
// clockwise sweep around the centre (radial). ProgressFromTo drives the percentage.
//
// Bar: along each axis the shown fraction is 1 - rate * (1 - percentage / 100), where `rate` is
// that axis of the bar change rate (1 = the axis grows with the percentage, 0 = always whole). The
// shown part grows out of the midpoint (0..1 of the content in each axis): midpoint (0, 0) with
// rate (0, 1) fills from the bottom up, midpoint (0.5, 0.5) with rate (1, 0) grows from the centre
// outwards to both sides.
// Radial: a clockwise sweep starting at twelve o'clock around the midpoint (counter-clockwise when
// reversed).
//
// The node's content size is the sprite's; the sprite is held, not a child, and drawn with the
// node's transform and displayed opacity (times the sprite's own opacity) in the sprite's colour.
// The sprite's flip flags are not applied.
#include "engine/actions/ProgressFromTo.h"
#include "engine/base/Geometry.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

enum class ProgressTimerType { Radial, Bar };

class ProgressTimer : public Node, public PercentageNode {
  public:
    // Null when the sprite is null.
    static ProgressTimer* create(Sprite* sprite);
    bool initWithSprite(Sprite* sprite);
    ProgressTimer() = default;
    ~ProgressTimer() override;

    void setSprite(Sprite* sprite);
    Sprite* getSprite() const { return m_sprite; }
    void setType(ProgressTimerType type) { m_type = type; }
    ProgressTimerType getType() const { return m_type; }
    void setMidpoint(const Point& midpoint);
    const Point& getMidpoint() const { return m_midpoint; }
    void setBarChangeRate(const Point& rate);
    const Point& getBarChangeRate() const { return m_barChangeRate; }
    void setReverseDirection(bool reverse) { m_reverseDirection = reverse; }
    bool isReverseDirection() const { return m_reverseDirection; }

    // Clamped to 0..100.
    void setPercentage(float percentage) override;
    float getPercentage() const override { return m_percentage; }

    // The shown part of a bar, in the node's content space (origin bottom-left).
    Rect barRect() const;

    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;

  private:
    void drawBar(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity);
    void drawRadial(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity);

    Sprite* m_sprite = nullptr;  // retained
    ProgressTimerType m_type = ProgressTimerType::Bar;
    Point m_midpoint{0.5f, 0.5f};
    Point m_barChangeRate{1.0f, 1.0f};
    float m_percentage = 0.0f;
    bool m_reverseDirection = false;
};

}  // namespace engine
