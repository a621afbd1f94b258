#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/DrawContext.h"

namespace engine::ui {
namespace {

// Moves older than this do not count towards the speed of a flick.
constexpr double kFlickWindowSeconds = 0.1;
constexpr double kFrameSeconds = 1.0 / 60.0;

}  // namespace

RefPtr<ScrollView> ScrollView::create() { return makeRef<ScrollView>(); }

bool ScrollView::init() {
    inner_ = Node::create();
    addChild(inner_);
    setTouchEnabled(true);
    return true;
}

void ScrollView::setInnerContainerSize(Size size) {
    const float fromTop = scrolledFromTop();
    Size view = getContentSize();
    inner_->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    setScrolledFromTop(fromTop);
}

void ScrollView::setContentSize(Size size) {
    const float fromTop = inner_ ? scrolledFromTop() : 0;
    Widget::setContentSize(size);
    if (!inner_) return;
    Size inner = inner_->getContentSize();
    inner_->setContentSize(
        {std::max(inner.width, size.width), std::max(inner.height, size.height)});
    setScrolledFromTop(fromTop);
}

void ScrollView::setDirection(ScrollDirection direction) {
    direction_ = direction;
    if (direction == ScrollDirection::NONE) {
        dragging_ = gliding_ = false;
        samples_.clear();
    }
}

void ScrollView::setInertiaScrollEnabled(bool enabled) {
    inertia_ = enabled;
    if (!enabled) gliding_ = false;
}

void ScrollView::jumpToTop() {
    gliding_ = false;
    setScrolledFromTop(0);
}

void ScrollView::jumpToBottom() {
    gliding_ = false;
    inner_->setPositionY(0);
}

float ScrollView::scrolledFromTop() const {
    const float topY = getContentSize().height - inner_->getContentSize().height;
    return inner_->getPositionY() - topY;
}

void ScrollView::setScrolledFromTop(float distance) {
    const float topY = getContentSize().height - inner_->getContentSize().height;
    inner_->setPositionY(topY + distance);
    clampContainer();
}

void ScrollView::childTouchBegan(Touch* touch, Widget* from) {
    if (following_ && followedTouch_ == touch->getId()) return;
    following_ = true;
    followedTouch_ = touch->getId();
    driver_ = from;
    gliding_ = false;
    dragging_ = false;
    samples_.clear();
}

bool ScrollView::childTouchMoved(Touch* touch, Widget* from) {
    if (!following_ || followedTouch_ != touch->getId()) return false;
    if (from != driver_) return dragging_;
    if (direction_ == ScrollDirection::NONE) return false;
    if (!dragging_) {
        Vec2 travelled = allowedPart(touch->getLocation() - touch->getStartLocation());
        if (travelled.length() <= kDragThreshold) return false;
        dragging_ = true;
        // The first step covers the whole way from where the finger went down.
        scrollBy(travelled);
        samples_.push_back({clock_, allowedPart(travelled)});
        return true;
    }
    Vec2 delta = allowedPart(touch->getDelta());
    scrollBy(delta);
    samples_.push_back({clock_, delta});
    while (samples_.size() > 2 && clock_ - samples_[1].time > kFlickWindowSeconds)
        samples_.pop_front();
    return true;
}

void ScrollView::childTouchEnded(Touch*, bool cancelled, Widget* from) {
    if (!following_ || from != driver_) return;
    following_ = false;
    driver_ = nullptr;
    if (dragging_ && inertia_ && !cancelled && direction_ != ScrollDirection::NONE) {
        glideVelocity_ = releaseVelocity();
        gliding_ = glideVelocity_.length() >= kInertiaMinSpeed;
    }
    dragging_ = false;
    samples_.clear();
}

Vec2 ScrollView::releaseVelocity() const {
    // The moves of the last moments, over the time since the move before
    // them (or since about a frame before the first, when it opened the drag).
    Vec2 sum;
    double since = -1;
    for (size_t i = 0; i < samples_.size(); ++i) {
        if (clock_ - samples_[i].time > kFlickWindowSeconds) continue;
        if (since < 0) since = i > 0 ? samples_[i - 1].time : samples_[i].time - kFrameSeconds;
        sum += samples_[i].delta;
    }
    if (since < 0) return {};
    double span = std::max(clock_ - since, kFrameSeconds);
    return sum * static_cast<float>(1.0 / span);
}

void ScrollView::onEnter() {
    Widget::onEnter();
    scheduleUpdate();
}

void ScrollView::onExit() {
    Widget::onExit();
    following_ = dragging_ = gliding_ = false;
    driver_ = nullptr;
    samples_.clear();
}

void ScrollView::update(float dt) {
    clock_ += dt;
    if (!gliding_) return;
    Vec2 before = inner_->getPosition();
    scrollBy(glideVelocity_ * dt);
    glideVelocity_ = glideVelocity_ * std::max(0.0f, 1.0f - kInertiaDeceleration * dt);
    // Stops when slow, or when an edge of the view holds the container back.
    if (glideVelocity_.length() < kInertiaMinSpeed || inner_->getPosition() == before)
        gliding_ = false;
}

bool ScrollView::onTouchBegan(Touch* touch) {
    // Already followed through a widget inside that let the touch through.
    if (following_ && followedTouch_ == touch->getId()) return false;
    if (!Widget::onTouchBegan(touch)) return false;
    childTouchBegan(touch, this);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    childTouchMoved(touch, this);
    Widget::onTouchMoved(touch);
}

void ScrollView::onTouchEnded(Touch* touch, bool cancelledByHost) {
    const bool wasDragging = dragging_;
    childTouchEnded(touch, cancelledByHost, this);
    // A drag on the view's own background is no tap on it.
    if (wasDragging) cancelPress();
    Widget::onTouchEnded(touch, cancelledByHost);
}

void ScrollView::scrollBy(Vec2 delta) {
    inner_->setPosition(inner_->getPosition() + allowedPart(delta));
    clampContainer();
}

Vec2 ScrollView::allowedPart(Vec2 delta) const {
    switch (direction_) {
        case ScrollDirection::NONE:
            return {};
        case ScrollDirection::VERTICAL:
            return {0, delta.y};
        case ScrollDirection::HORIZONTAL:
            return {delta.x, 0};
        case ScrollDirection::BOTH:
            return delta;
    }
    return {};
}

void ScrollView::clampContainer() {
    Size view = getContentSize();
    Size inner = inner_->getContentSize();
    Vec2 p = inner_->getPosition();
    p.x = std::clamp(p.x, std::min(0.0f, view.width - inner.width), 0.0f);
    p.y = std::clamp(p.y, std::min(0.0f, view.height - inner.height), 0.0f);
    inner_->setPosition(p);
}

void ScrollView::visit(DrawContext& context, const AffineTransform& parentToWorld,
                       uint8_t parentOpacity, Color3B parentColor) {
    if (!isVisible()) return;
    const AffineTransform viewToWorld = parentToWorld.concat(getNodeToParentTransform());
    const Size size = getContentSize();
    const Rect view = viewToWorld.applyToRect(Rect(0, 0, size.width, size.height));
    const AffineTransform innerToWorld = viewToWorld.concat(inner_->getNodeToParentTransform());
    // Children wholly outside the view are hidden for this one drawing.
    std::vector<Node*> hidden;
    for (const RefPtr<Node>& child : inner_->getChildren()) {
        if (!child->isVisible()) continue;
        if (innerToWorld.applyToRect(child->getBoundingBox()).intersectsRect(view)) continue;
        child->Node::setVisible(false);
        hidden.push_back(child.get());
    }
    // The view draws nothing of its own, so clipping the whole of it clips
    // just what scrolls.
    context.pushClip(view);
    Widget::visit(context, parentToWorld, parentOpacity, parentColor);
    context.popClip();
    for (Node* child : hidden) child->Node::setVisible(true);
}

}  // namespace engine::ui
