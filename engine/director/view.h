// The window as the engine sees it: its size in pixels and the design
// resolution the scenes are laid out in. Only the exact-fit policy is
// offered: each axis is scaled on its own to fill the window.
#pragma once

#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/ref.h"

namespace eng {

enum class ResolutionPolicy { EXACT_FIT };

class View : public Ref {
  public:
    // A view made by the platform's factory (the desktop program opens a
    // window); without one, a headless view of 1024x768 pixels.
    static View* create(const std::string& title);
    static View* createHeadless(const std::string& title, Size frameSize);
    using Factory = std::function<View*(const std::string& title)>;
    static void setFactory(Factory factory);

    const std::string& getTitle() const { return title_; }
    Size getFrameSize() const { return frame_; }
    virtual void setFrameSize(Size pixels) { frame_ = pixels; }
    void setDesignResolutionSize(float width, float height,
                                 ResolutionPolicy policy = ResolutionPolicy::EXACT_FIT);
    Size getDesignResolutionSize() const { return design_; }
    // Window pixels per design unit on each axis.
    float getScaleX() const { return design_.width > 0 ? frame_.width / design_.width : 1; }
    float getScaleY() const { return design_.height > 0 ? frame_.height / design_.height : 1; }
    // With exact fit the whole design area is visible.
    Size getVisibleSize() const { return design_; }
    Vec2 getVisibleOrigin() const { return {0, 0}; }
    // Asks the window to close (the desktop program watches for it).
    virtual void end() { ended_ = true; }
    bool isEnded() const { return ended_; }

  protected:
    View(const std::string& title, Size frame) : title_(title), frame_(frame), design_(frame) {}

  private:
    std::string title_;
    Size frame_;
    Size design_;
    bool ended_ = false;
};

}  // namespace eng
