// A bar-type progress timer: shows the part of a sprite's picture that the
// percentage uncovers, growing from the midpoint along the change-rate axes.
//
//   bar->setMidpoint({0, 0.5}); bar->setBarChangeRate({1, 0});  // fills left to right
#pragma once

#include "engine/base/geometry.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace eng {

// The visible part of a bar, as fractions of the picture (x right, y up).
// Along an axis with change rate r the visible length is 1 - r * (1 - p/100),
// placed so the midpoint keeps its place: midpoint 0 grows from the low edge,
// 1 from the high edge, 0.5 from the centre.
Rect barVisibleFraction(float percentage, Vec2 midpoint, Vec2 changeRate);

class ProgressTimer : public Node {
  public:
    enum class Type { Bar };

    // Retains `sprite`; the timer takes its picture, size, colour, opacity and blend.
    static ProgressTimer* create(Sprite* sprite);
    ~ProgressTimer() override;
    const char* kind() const override { return "ProgressTimer"; }

    void setType(Type t) { type_ = t; }
    Type getType() const { return type_; }
    void setMidpoint(Vec2 m);
    Vec2 getMidpoint() const { return midpoint_; }
    void setBarChangeRate(Vec2 r);
    Vec2 getBarChangeRate() const { return rate_; }
    // Clamped to 0..100.
    void setPercentage(float p);
    float getPercentage() const { return percentage_; }
    Sprite* getSprite() const { return sprite_; }

    void draw(Renderer& r, const AffineTransform& transform) override;

  protected:
    ProgressTimer() = default;

  private:
    Sprite* sprite_ = nullptr;
    Type type_ = Type::Bar;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 rate_{1, 1};
    float percentage_ = 0;
};

}  // namespace eng
