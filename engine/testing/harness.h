// Headless harness: the real director with no window, no audio and no
// renderer, stepped by hand in fixed 1/60 s steps. Touches are given in
// design coordinates (bottom-left origin). Each fixture gets a fresh
// director state; the destructor frees everything again.
//
//   eng::testing::Harness h;
//   h.run(MyScreen::createScene());
//   h.tap({512, 300});
//   h.stepSeconds(1.0f);
//   EXPECT_EQ(h.find<eng::Sprite>("Next_Btn")->getOpacity(), 255);
#pragma once

#include <functional>
#include <string>

#include "engine/director/director.h"

namespace eng::testing {

class Harness {
  public:
    explicit Harness(Size design = {1024, 768}, Size frame = {1024, 768}, uint32_t seed = 5489u);
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    Director& director() { return *Director::getInstance(); }
    // Runs the first scene, or replaces the running one at once.
    void run(Scene* scene);
    Scene* scene() const { return Director::getInstance()->getRunningScene(); }

    void step(int frames = 1);
    // round(seconds * 60) steps.
    void stepSeconds(float seconds);
    // Steps until `done` holds (true) or `maxSeconds` pass (false).
    bool stepUntil(const std::function<bool()>& done, float maxSeconds);
    uint64_t frames() const { return Director::getInstance()->getTotalFrames(); }

    // Each call queues the event and runs one step, so handlers have run on return.
    void touchDown(Vec2 design, int id = 0);
    void touchMove(Vec2 design, int id = 0);
    void touchUp(Vec2 design, int id = 0);
    void touchCancel(Vec2 design, int id = 0);
    // Down, then up at the same point (two steps).
    void tap(Vec2 design, int id = 0);
    // Down at `from`, `moves` moves along the line, up at `to`.
    void drag(Vec2 from, Vec2 to, int moves = 10, int id = 0);
    void keyRelease(int code);
    void keyPress(int code);
    static constexpr int kBackKey = 6;

    // Design point to window pixels (top-left origin).
    Vec2 toView(Vec2 design) const { return Director::getInstance()->convertToUI(design); }

    // The first node of that name in the running scene (depth first).
    Node* findNode(const std::string& name) const;
    template <class T>
    T* find(const std::string& name) const {
        return dynamic_cast<T*>(findNode(name));
    }

  private:
    void touch(EventTouch::EventCode phase, Vec2 design, int id);
};

}  // namespace eng::testing
