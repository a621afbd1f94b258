// ScrollView: a window onto a larger inner container that a finger drags
// along the view's direction. The container never leaves the view: its top
// starts at the view's top and it stops at its edges. With inertia on, a
// flick keeps the container gliding and slowing after the finger lifts.
//
// Touches that begin on widgets inside the view reach the view as well: a
// drag longer than kDragThreshold scrolls the view and cancels the press of
// that widget, so buttons in a list do not fire at the end of a scroll. With
// direction NONE the view is locked and never takes a touch over.
//
// Drawing is clipped to the view's box, so a row straddling its edge shows
// only its part inside; children wholly outside are not drawn at all.
#pragma once

#include <deque>

#include "engine/ui/Widget.h"

namespace engine::ui {

enum class ScrollDirection { NONE, VERTICAL, HORIZONTAL, BOTH };

class ScrollView : public Widget {
public:
    // Distance a finger must travel before the view takes the touch over.
    static constexpr float kDragThreshold = 10;
    // Fraction of the gliding speed lost per second.
    static constexpr float kInertiaDeceleration = 4;
    // Gliding stops below this speed (units per second).
    static constexpr float kInertiaMinSpeed = 20;

    static RefPtr<ScrollView> create();
    bool init() override;

    Node* getInnerContainer() const { return inner_.get(); }
    // Never smaller than the view itself.
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const { return inner_->getContentSize(); }
    // Keeps the container's top at the same distance from the view's top.
    void setContentSize(Size size) override;

    void setDirection(ScrollDirection direction);
    ScrollDirection getDirection() const { return direction_; }
    void setInertiaScrollEnabled(bool enabled);
    bool isInertiaScrollEnabled() const { return inertia_; }

    void jumpToTop();
    void jumpToBottom();
    // Whether the container glides after a flick.
    bool isGliding() const { return gliding_; }
    bool isDragging() const { return dragging_; }

    // Touches of the widgets inside (and of the view itself): began, moved
    // (true when the view has taken the touch over), ended. When several
    // widgets share one touch (some do not swallow), the first one drives the
    // view and the others learn from it whether the view took over.
    void childTouchBegan(Touch* touch, Widget* from);
    bool childTouchMoved(Touch* touch, Widget* from);
    // touch may be null when the widget leaves the scene mid-touch.
    void childTouchEnded(Touch* touch, bool cancelled, Widget* from);

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void visit(DrawContext& context, const AffineTransform& parentToWorld, uint8_t parentOpacity,
               Color3B parentColor) override;

protected:
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch, bool cancelledByHost) override;

    // Moves the container by delta along the allowed axes, kept inside the view.
    void scrollBy(Vec2 delta);
    // Distance of the container's top below the view's top (0 at the top).
    float scrolledFromTop() const;
    void setScrolledFromTop(float distance);

private:
    struct MoveSample {
        double time;
        Vec2 delta;
    };
    Vec2 allowedPart(Vec2 delta) const;
    void clampContainer();
    Vec2 releaseVelocity() const;

    RefPtr<Node> inner_;
    // The touch the view follows, and the widget that drives it.
    bool following_ = false;
    int followedTouch_ = -1;
    const Widget* driver_ = nullptr;
    ScrollDirection direction_ = ScrollDirection::VERTICAL;
    bool inertia_ = true;
    bool dragging_ = false;
    bool gliding_ = false;
    Vec2 glideVelocity_;
    double clock_ = 0;
    std::deque<MoveSample> samples_;
};

}  // namespace engine::ui
