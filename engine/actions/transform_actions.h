// Interval actions that change where a node is and how it is shaped: move,
// jump, scale, rotate, skew. The By forms add to the value at start; the To
// forms end at a given value. Moves and jumps stack: a position change made
// by someone else while they run is kept and carried along.
#pragma once

#include "engine/actions/action_interval.h"

namespace eng {

class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, Vec2 delta);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    bool onlyLooks() const override { return true; }
    MoveBy* clone() const override;
    MoveBy* reverse() const override;

  protected:
    MoveBy() = default;
    Vec2 delta_, start_, previous_;
};

class MoveTo : public MoveBy {
  public:
    static MoveTo* create(float duration, Vec2 position);
    void startWithTarget(Node* target) override;
    MoveTo* clone() const override;
    MoveTo* reverse() const override;  // a copy: a To action has no way back

  private:
    Vec2 end_;
};

// Jumps `jumps` times with arcs of `height` while travelling by `delta`.
class JumpBy : public ActionInterval {
  public:
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    bool onlyLooks() const override { return true; }
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

  protected:
    JumpBy() = default;
    Vec2 delta_, start_, previous_;
    float height_ = 0;
    int jumps_ = 1;
};

class JumpTo : public JumpBy {
  public:
    static JumpTo* create(float duration, Vec2 position, float height, int jumps);
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;
    JumpTo* reverse() const override;

  private:
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    bool onlyLooks() const override { return true; }
    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;

  protected:
    ScaleTo() = default;
    float endX_ = 1, endY_ = 1;
    float startX_ = 1, startY_ = 1, deltaX_ = 0, deltaY_ = 0;
};

// Multiplies the scale at start by the factors.
class ScaleBy : public ScaleTo {
  public:
    static ScaleBy* create(float duration, float scale);
    static ScaleBy* create(float duration, float scaleX, float scaleY);
    void startWithTarget(Node* target) override;
    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;

  private:
    ScaleBy() = default;
};

// Turns to an angle (degrees, clockwise) the shorter way round.
class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    bool onlyLooks() const override { return true; }
    RotateTo* clone() const override;
    RotateTo* reverse() const override;

  private:
    RotateTo() = default;
    float end_ = 0, start_ = 0, diff_ = 0;
};

class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    bool onlyLooks() const override { return true; }
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

  private:
    RotateBy() = default;
    float delta_ = 0, startX_ = 0, startY_ = 0;
};

class SkewTo : public ActionInterval {
  public:
    static SkewTo* create(float duration, float skewX, float skewY);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    bool onlyLooks() const override { return true; }
    SkewTo* clone() const override;
    SkewTo* reverse() const override;

  protected:
    SkewTo() = default;
    float endX_ = 0, endY_ = 0, startX_ = 0, startY_ = 0, deltaX_ = 0, deltaY_ = 0;
};

class SkewBy : public SkewTo {
  public:
    static SkewBy* create(float duration, float deltaX, float deltaY);
    void startWithTarget(Node* target) override;
    SkewBy* clone() const override;
    SkewBy* reverse() const override;

  private:
    SkewBy() = default;
    float byX_ = 0, byY_ = 0;
};

}  // namespace eng
