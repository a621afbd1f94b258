// Widget: a node that can take touches. A touch-enabled widget claims a touch
// that begins on its content box (in world space, and inside every scroll view
// that holds it), reports it through its touch-event callback and, when the
// touch ends on it, through its click callback. A touch released outside ends
// as CANCELED. A widget that swallows (the default) keeps the touch from the
// nodes behind it.
//
// Inside a scroll view, a widget passes its touch on to the view too; when the
// view starts dragging, the widget's press ends as CANCELED.
//
// The widget listens only while it is in the running scene: the listener is
// added on enter and removed on exit.
#pragma once

#include <functional>

// Node keeps its actions by RefPtr, which needs the complete Action type.
#include "engine/core/Action.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Node.h"

namespace engine::ui {

class ScrollView;

enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };

class Widget : public Node {
public:
    using TouchEventCallback = std::function<void(Ref* sender, TouchEventType type)>;
    using ClickCallback = std::function<void(Ref* sender)>;

    static RefPtr<Widget> create();
    ~Widget() override;

    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallow_; }
    // A modal widget (a dialog's backdrop) keeps every touch from whatever is
    // not inside it, even what is drawn in front of it, while it listens.
    void setModal(bool modal);
    bool isModal() const { return modal_; }
    // A disabled widget ignores touches and shows its disabled look.
    virtual void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // The dimmed look when false; touches are not affected.
    virtual void setBright(bool bright);
    bool isBright() const { return bright_; }
    // True while a finger holds the widget down over it.
    bool isHighlighted() const { return highlighted_; }

    void addTouchEventListener(TouchEventCallback callback) { onTouch_ = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { onClick_ = std::move(callback); }

    // Whether the world point lies on the content box.
    virtual bool hitTest(Vec2 worldPoint) const;
    // Whether the world point lies inside every scroll view that holds the widget.
    bool isInsideScrollViews(Vec2 worldPoint) const;

    // Ends a press in progress as CANCELED (a scroll view took the touch over).
    void cancelPress();

    void onEnter() override;
    void onExit() override;
    void cleanup() override;

protected:
    // Hooks for the look of the subclasses.
    virtual void onPressStateChanged() {}
    virtual void onBrightChanged() {}
    virtual void onEnabledChanged() {}

    // The widget's own touch handling; a scroll view adds its dragging.
    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch, bool cancelledByHost);

private:
    // Lets go of a touch in progress: the press ends as CANCELED and the
    // enclosing scroll view stops following it.
    void abandonTouch();
    void setHighlighted(bool highlighted);
    void report(TouchEventType type);
    void listen();
    void stopListening();
    ScrollView* enclosingScrollView() const;

    TouchEventCallback onTouch_;
    ClickCallback onClick_;
    ListenerId listener_ = 0;
    bool touchEnabled_ = false;
    bool swallow_ = true;
    bool modal_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    // A touch claimed by this widget is in progress and still counts as a press.
    bool pressing_ = false;
    // A touch claimed by this widget is in progress (pressed or taken over).
    bool tracking_ = false;
};

}  // namespace engine::ui
