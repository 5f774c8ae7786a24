// The pointer for playing without a mouse: the arrow keys (or a game
// controller's d-pad and stick) move it over the canvas, and a held key or
// button is a finger held down on it. It turns that into the game's touches
// (StepEvent Down, Move, Up at its point, design units) and says where to
// draw it. It shows once a key or the controller is used and hides on the
// next real touch. No SDL here: the window's shell feeds it.
#pragma once

#include <array>
#include <vector>

#include "desktop/step_event.h"
#include "engine/base/geometry.h"

namespace desk {

class KeyPointer {
  public:
    enum class Dir { Left, Right, Up, Down };
    // What holds the finger down; each is let go on its own.
    enum class Finger { Space, Enter, Button };

    // One press moves it this far at once (design units).
    static constexpr float kStep = 16;
    // Held that long, it glides, from kGlideStart units a second, faster by
    // kGlideSpeedUp each second held, up to kGlideMax.
    static constexpr double kHoldDelay = 0.3;
    static constexpr double kGlideStart = 240;
    static constexpr double kGlideSpeedUp = 900;
    static constexpr double kGlideMax = 960;
    // A stick pushed all the way moves it this fast; a push under kDeadZone
    // is the stick at rest.
    static constexpr double kStickSpeed = 720;
    static constexpr double kDeadZone = 0.25;

    // Starts hidden, at the centre of `canvas`.
    explicit KeyPointer(eng::Size canvas = {1024, 768});

    // Each appends the touches it makes to `out`. `now` is in seconds.
    void press(Dir d, double now, std::vector<StepEvent>& out);
    void release(Dir d, double now, std::vector<StepEvent>& out);
    // The stick's push on each axis, -1 to 1, right and up positive.
    void stick(double x, double y, double now, std::vector<StepEvent>& out);
    // The shell holds these back while a real touch is on.
    void fingerDown(Finger f, std::vector<StepEvent>& out);
    void fingerUp(Finger f, std::vector<StepEvent>& out);
    // Moves it by what gliding owes since the last call.
    void advance(double now, std::vector<StepEvent>& out);
    // Ends its own touch and lets go of every key and the stick (the window
    // went away); it stays where it is.
    void letGo(std::vector<StepEvent>& out);
    // A real touch: it lets go of everything first and hides.
    void realTouch(std::vector<StepEvent>& out);

    bool visible() const { return visible_; }
    eng::Vec2 position() const { return pos_; }
    bool fingerIsDown() const { return fingers_ != 0; }
    // It moves without new input (keys held, the stick pushed): the shell
    // should call advance() every frame.
    bool gliding() const;

  private:
    void show();
    void moveBy(double dx, double dy, std::vector<StepEvent>& out);
    // Units travelled in `held` seconds of holding, not counting the first step.
    static double glideDistance(double held);

    eng::Size canvas_;
    eng::Vec2 pos_;
    bool visible_ = false;
    unsigned fingers_ = 0;            // a bit for each Finger holding it down
    std::array<bool, 4> held_{};      // by Dir
    double heldSince_ = 0;            // when the keys now held began
    double glidedAt_ = 0;             // the hold time gliding has been paid up to
    double stickX_ = 0, stickY_ = 0;  // after the dead zone, -1 to 1
    double lastAdvance_ = 0;
};

}  // namespace desk
