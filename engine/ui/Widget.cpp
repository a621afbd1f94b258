#include "engine/ui/Widget.h"

#include "engine/core/Director.h"
#include "engine/ui/ScrollView.h"

namespace engine::ui {

RefPtr<Widget> Widget::create() { return makeRef<Widget>(); }

Widget::~Widget() = default;

void Widget::setTouchEnabled(bool enabled) {
    if (touchEnabled_ == enabled) return;
    touchEnabled_ = enabled;
    if (!enabled) {
        // A touch in progress ends with the listener.
        abandonTouch();
        stopListening();
    } else if (isRunning()) {
        listen();
    }
}

void Widget::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_)
        Director::getInstance()->getEventDispatcher().setSwallowTouches(listener_, swallow);
}

void Widget::setModal(bool modal) {
    modal_ = modal;
    if (listener_) Director::getInstance()->getEventDispatcher().setModal(listener_, modal);
}

void Widget::setEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!enabled && pressing_) cancelPress();
    onEnabledChanged();
}

void Widget::setBright(bool bright) {
    if (bright_ == bright) return;
    bright_ = bright;
    onBrightChanged();
}

bool Widget::hitTest(Vec2 worldPoint) const {
    Size size = getContentSize();
    return Rect(0, 0, size.width, size.height).containsPoint(convertToNodeSpace(worldPoint));
}

bool Widget::isInsideScrollViews(Vec2 worldPoint) const {
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* view = dynamic_cast<ScrollView*>(n); view && !view->hitTest(worldPoint))
            return false;
    return true;
}

void Widget::cancelPress() {
    if (!pressing_) return;
    pressing_ = false;
    setHighlighted(false);
    report(TouchEventType::CANCELED);
}

void Widget::onEnter() {
    Node::onEnter();
    if (touchEnabled_) listen();
}

void Widget::onExit() {
    // Leaving the scene ends a press without a click.
    abandonTouch();
    stopListening();
    Node::onExit();
}

void Widget::cleanup() {
    // The dispatcher drops this node's listeners here; forget the id first.
    listener_ = 0;
    Node::cleanup();
}

bool Widget::onTouchBegan(Touch* touch) {
    if (!enabled_ || !touchEnabled_ || tracking_) return false;
    Vec2 at = touch->getLocation();
    if (!hitTest(at) || !isInsideScrollViews(at)) return false;
    RefPtr<Widget> keep(this);
    tracking_ = pressing_ = true;
    setHighlighted(true);
    report(TouchEventType::BEGAN);
    if (ScrollView* view = enclosingScrollView(); view && tracking_)
        view->childTouchBegan(touch, this);
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    if (!tracking_) return;
    RefPtr<Widget> keep(this);
    if (ScrollView* view = enclosingScrollView(); view && view->childTouchMoved(touch, this)) {
        cancelPress();
        return;
    }
    if (!pressing_) return;
    setHighlighted(hitTest(touch->getLocation()));
    report(TouchEventType::MOVED);
}

void Widget::onTouchEnded(Touch* touch, bool cancelledByHost) {
    if (!tracking_) return;
    RefPtr<Widget> keep(this);
    tracking_ = false;
    const bool wasPressing = pressing_;
    pressing_ = false;
    setHighlighted(false);
    // The view hears of the end first: the callbacks may take this widget out of it.
    if (RefPtr<ScrollView> view = enclosingScrollView())
        view->childTouchEnded(touch, cancelledByHost, this);
    if (!wasPressing) return;
    const bool inside = !cancelledByHost && hitTest(touch->getLocation()) && enabled_;
    report(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
    if (inside && onClick_) {
        ClickCallback click = onClick_;
        click(this);
    }
}

void Widget::abandonTouch() {
    if (!tracking_) return;
    RefPtr<Widget> keep(this);
    cancelPress();
    tracking_ = false;
    if (ScrollView* view = enclosingScrollView()) view->childTouchEnded(nullptr, true, this);
}

void Widget::setHighlighted(bool highlighted) {
    if (highlighted_ == highlighted) return;
    highlighted_ = highlighted;
    onPressStateChanged();
}

void Widget::report(TouchEventType type) {
    if (!onTouch_) return;
    // A copy: the callback may replace the widget's callbacks or remove the widget.
    TouchEventCallback callback = onTouch_;
    callback(this, type);
}

void Widget::listen() {
    if (listener_) return;
    TouchCallbacks callbacks;
    callbacks.began = [this](Touch* t) { return onTouchBegan(t); };
    callbacks.moved = [this](Touch* t) { onTouchMoved(t); };
    callbacks.ended = [this](Touch* t) { onTouchEnded(t, false); };
    callbacks.cancelled = [this](Touch* t) { onTouchEnded(t, true); };
    EventDispatcher& dispatcher = Director::getInstance()->getEventDispatcher();
    listener_ = dispatcher.addTouchListener(std::move(callbacks), this, swallow_);
    if (modal_) dispatcher.setModal(listener_, true);
}

void Widget::stopListening() {
    if (!listener_) return;
    Director::getInstance()->getEventDispatcher().removeListener(listener_);
    listener_ = 0;
}

ScrollView* Widget::enclosingScrollView() const {
    for (Node* n = getParent(); n; n = n->getParent())
        if (auto* view = dynamic_cast<ScrollView*>(n)) return view;
    return nullptr;
}

}  // namespace engine::ui
