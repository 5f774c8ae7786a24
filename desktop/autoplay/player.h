// The autoplayer: before each step of the run it either carries on with the
// gesture it is making, or looks at the screen and asks the screen's
// strategy what to do. Its touches go in through the session, the way the
// mouse's do. When it cannot go on it says which screen it was on and what
// it waited for, and ends the run with kStuck.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "desktop/autoplay/play.h"
#include "desktop/autoplay/view.h"

namespace desk {
class Session;
struct StepEvent;
}  // namespace desk

namespace desk::autoplay {

class Autoplayer {
  public:
    static constexpr int kStuck = 5;
    // Game seconds one thing may be waited for, and one screen may last.
    static constexpr double kPatience = 30;
    static constexpr double kScreenLimit = 240;
    // Steps between two looks: a player's reaction.
    static constexpr int kLookEvery = 2;

    explicit Autoplayer(Course course);
    ~Autoplayer();

    // Called before each step. Returns the run's exit code once it should end.
    std::optional<int> beforeStep(Session& session);

    // How its touches reach the game: straight into the session unless set
    // (a test puts the keyboard's pointer in between).
    using Hands = std::function<void(Session&, const StepEvent&)>;
    void setHands(Hands hands) { hands_ = std::move(hands); }

  private:
    std::optional<int> look(Session& session);
    void send(Session& session, const Touch& t);
    std::optional<int> stuck(Session& session, const std::string& why);
    // With CRUSTLING_AUTOPLAY_TRACE set, each gesture and each new wait is logged.
    void trace(int64_t now, const Decision& d) const;

    Course course_;
    std::string screen_;
    std::unique_ptr<ScreenPlay> play_;
    SceneView before_;
    SceneView earlier_;
    int64_t screenSince_ = 0;
    std::string waitingFor_;
    int64_t waitingSince_ = 0;
    Gesture gesture_;
    size_t nextTouch_ = 0;
    int rest_ = 0;
    bool holding_ = false;
    eng::Vec2 fingerAt_;
    bool trace_ = false;
    Hands hands_;
};

}  // namespace desk::autoplay
