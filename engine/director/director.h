// The director runs one scene at a time in fixed steps of 1/60 s. Each step:
// the input queued since the last step, then actions, then timers, then the
// transition clock, then drawing (when a renderer is set and drawing is
// asked for), then the autorelease pool is drained.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/random.h"
#include "engine/director/transition.h"
#include "engine/director/view.h"
#include "engine/input/event_dispatcher.h"
#include "engine/picture/texture.h"
#include "engine/scene/renderer.h"

namespace eng {

class Director {
  public:
    static constexpr float kStep = 1.0f / 60.0f;

    static Director* getInstance();

    // --- view and coordinates ---------------------------------------------
    void setOpenGLView(View* view);  // retained
    View* getOpenGLView() const { return view_; }
    // The design size (the window's size as scenes see it).
    Size getWinSize() const;
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    Size getFrameSize() const;
    // Window pixels, top-left origin -> design units, bottom-left origin; and back.
    Vec2 convertToGL(Vec2 viewPoint) const;
    Vec2 convertToUI(Vec2 glPoint) const;

    // --- scenes --------------------------------------------------------------
    void runWithScene(Scene* scene);
    // Swaps at once, or through a fade when given a TransitionFade. The old
    // scene leaves the stage immediately: its actions, timers and listeners
    // never run again.
    void replaceScene(Scene* scene);
    // Same as replaceScene(TransitionFade::create(fadeSeconds, scene, color)).
    void replaceScene(Scene* scene, float fadeSeconds, Color3B color = Color3B::white());
    // The scene being run (during a fade, the incoming one).
    Scene* getRunningScene() const { return running_; }
    bool isInTransition() const { return fade_.active; }

    // --- frame loop ------------------------------------------------------------
    // One fixed step; does nothing while the animation is stopped.
    void step(bool draw = true);
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    float getDeltaTime() const { return kStep; }
    uint64_t getTotalFrames() const { return frames_; }
    // Seconds until a step could change anything without new input: 0 while
    // input waits, a fade runs or an action runs; the time to the nearest
    // timer; infinity when nothing is pending or the animation is stopped.
    double secondsUntilChange() const;
    // Kept for the program's sake; the simulation always steps 1/60 s.
    void setAnimationInterval(double seconds) { interval_ = seconds; }
    double getAnimationInterval() const { return interval_; }
    void setDisplayStats(bool show) { stats_ = show; }
    bool isDisplayStats() const { return stats_; }

    // --- input ----------------------------------------------------------------
    EventDispatcher* getEventDispatcher() { return &dispatcher_; }
    // Touches queued in view coordinates (window pixels, top-left origin) or
    // in design units; the next step delivers them with both locations.
    void queueTouch(EventTouch::EventCode phase, int id, Vec2 viewPoint);
    void queueTouchInDesign(EventTouch::EventCode phase, int id, Vec2 designPoint);
    void queueKey(EventKeyboard::KeyCode code, bool pressed);
    size_t getQueuedEventCount() const { return queue_.size(); }

    // --- drawing ----------------------------------------------------------------
    void setRenderer(Renderer* renderer) { renderer_ = renderer; }  // not owned
    Renderer* getRenderer() const { return renderer_; }
    // Draws the running scene (and the fade) into the renderer.
    void drawScene();
    // The same frame into `r` (a signature of it, another target).
    void drawScene(Renderer& r);

    // --- random -------------------------------------------------------------------
    Random& getRandom() { return Random::shared(); }
    void seedRandom(uint32_t seed) { Random::seedAll(seed); }

    // --- lifetime -------------------------------------------------------------------
    // Releases the scenes, listeners, queued input and the view: back to a
    // fresh director. The program calls it at shutdown, the harness per test.
    void reset();

  private:
    Director();
    struct InputEvent {
        bool isKey;
        EventTouch::EventCode phase;
        int id;
        Vec2 point;
        bool inDesign;  // `point` is in design units, else in view pixels
        EventKeyboard::KeyCode key;
        bool pressed;
    };
    struct Fade {
        bool active = false;
        Scene* outgoing = nullptr;  // retained, already off stage
        double elapsed = 0;
        float duration = 0;
        Color3B color;
    };
    void swapTo(Scene* next);
    void retire(Scene* scene);
    void finishFade();
    void deliver(const InputEvent& e);

    View* view_ = nullptr;
    Scene* running_ = nullptr;  // retained
    Fade fade_;
    EventDispatcher dispatcher_;
    std::vector<InputEvent> queue_;
    Renderer* renderer_ = nullptr;
    std::shared_ptr<Texture> white_;
    bool animating_ = true;
    bool stats_ = false;
    double interval_ = 1.0 / 60;
    uint64_t frames_ = 0;
    bool sceneLeft_ = false;  // a scene was let go: trim the caches after the drain
};

}  // namespace eng
