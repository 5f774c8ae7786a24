// A scrolling area: a view of fixed size (the content size) over a larger
// inner container that holds the children. Drags move the container within
// its bounds (no bounce, no inertia); scrollTo... glide it over a time,
// optionally easing out. With clipping on, nothing of the container shows
// or can be touched outside the view. No scroll bar is drawn.
//
// Children added to the scroll view go into the inner container. A button
// inside keeps its press until the finger has moved more than
// kCancelDistance from where it came down; from then on the drag scrolls
// and the button ends in the cancelled phase.
//
//   auto* s = eng::ui::ScrollView::create();
//   s->setDirection(eng::ui::ScrollView::Direction::VERTICAL);
//   s->setContentSize({150, 445});
//   s->setInnerContainerSize({130, 880});
//   s->addChild(button);
//   s->scrollToTop(1.0f, true);
#pragma once

#include "engine/widgets/ui_widget.h"

namespace eng::ui {

class ScrollView : public Widget {
  public:
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    // Design units a finger may travel before a press becomes a scroll.
    static constexpr float kCancelDistance = 5;

    static ScrollView* create();
    ~ScrollView() override;
    const char* kind() const override { return "ScrollView"; }

    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }

    // The view's size. The inner container is never smaller than the view.
    void setContentSize(Size view) override;
    // Sets the container's size and shows its top-left corner.
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const;
    Node* getInnerContainer() const { return inner_; }
    // The container's bottom-left corner in the view's space, kept in bounds.
    void setInnerContainerPosition(Vec2 p);
    Vec2 getInnerContainerPosition() const;

    // Into the inner container.
    void addChild(Node* child);
    void addChild(Node* child, int localZ);
    void addChild(Node* child, int localZ, int tag);
    // Empties the inner container; the container itself stays.
    void removeAllChildren() override;

    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const override { return clipping_; }
    void setScrollBarEnabled(bool enabled) { scrollBar_ = enabled; }
    bool isScrollBarEnabled() const { return scrollBar_; }

    void jumpToTop();
    void jumpToBottom();
    // Glide over `seconds` (at once when 0); attenuated eases out.
    void scrollToTop(float seconds, bool attenuated);
    void scrollToBottom(float seconds, bool attenuated);
    bool isAutoScrolling() const { return autoScrolling_; }
    void stopAutoScroll();

    void interceptTouchEvent(TouchEventType phase, Widget* sender, Touch* touch) override;
    void visit(Renderer& r, const AffineTransform& parentTransform) override;

  protected:
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;

  private:
    ScrollView();
    Vec2 topPosition() const;
    Vec2 bottomPosition() const;
    Vec2 clamp(Vec2 p) const;
    void dragBy(Vec2 delta);
    void startAutoScroll(Vec2 target, float seconds, bool attenuated);
    void autoScrollStep(float dt);

    Node* inner_ = nullptr;  // child of the view, retained so it outlives any removal
    Direction direction_ = Direction::VERTICAL;
    bool clipping_ = false;
    bool scrollBar_ = true;
    bool childDragging_ = false;
    bool autoScrolling_ = false;
    bool attenuated_ = false;
    float autoDuration_ = 0, autoElapsed_ = 0;
    Vec2 autoFrom_, autoTo_;
};

}  // namespace eng::ui
