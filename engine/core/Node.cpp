/*
 * Keeps a tree of nodes in which parents own their children through RefPtr and children point back
 * with a plain pointer. insertChild and the remove functions keep both directions in step and call
 * onEnter and onExit when the parent is running. Timers, actions and listeners live in the
 * Director's services, keyed by node, and cleanup and the destructor withdraw them. Drawing and
 * walking share a sorted list that is rebuilt only when needed. The arrival counter and the walk
 * stack are shared by all nodes without a lock, so the tree has to stay on one thread.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Action.h"
#include "engine/core/Director.h"

namespace engine {
namespace {
// Rises with each insertion or change of z, so no two inserted nodes share a number and siblings
// of equal z have a fixed order.
uint64_t g_nextArrival = 1;
}

RefPtr<Node> Node::create() { return makeRef<Node>(); }

Node::~Node() {
    Director* director = Director::getInstance();
    // The services know the node by its address, so it must be withdrawn from them before its
    // memory goes.
    director->getScheduler().unscheduleAll(this);
    director->getActionManager().removeAllActions(this);
    director->getEventDispatcher().removeListenersForNode(this);
    // A child may live on through another reference and must not keep a pointer to a dead parent.
    for (auto& child : children_) child->parent_ = nullptr;
}

// --- tree ---

void Node::addChild(RefPtr<Node> child) {
    if (!child) return;
    // Read before the call, because the order in which arguments are evaluated is not fixed and
    // the move could empty child first.
    int z = child->localZOrder_;
    insertChild(std::move(child), z);
}

void Node::addChild(RefPtr<Node> child, int localZOrder) {
    insertChild(std::move(child), localZOrder);
}

void Node::addChild(RefPtr<Node> child, int localZOrder, int tag) {
    if (!child) return;
    child->tag_ = tag;
    insertChild(std::move(child), localZOrder);
}

void Node::addChild(RefPtr<Node> child, int localZOrder, std::string name) {
    if (!child) return;
    child->name_ = std::move(name);
    insertChild(std::move(child), localZOrder);
}

void Node::insertChild(RefPtr<Node> child, int localZOrder) {
    if (!child || child->parent_) return;  // a node has one parent
    Node* raw = child.get();
    raw->parent_ = this;
    raw->localZOrder_ = localZOrder;
    // A fresh number puts a child that is added again after its siblings of the same z.
    raw->orderOfArrival_ = g_nextArrival++;
    children_.push_back(std::move(child));
    drawOrderDirty_ = true;
    // Comes last, so that code run by onEnter finds the child fully linked to its parent.
    if (running_) raw->onEnter();
}

void Node::removeChild(Node* child, bool cleanup) {
    auto it = std::find_if(children_.begin(), children_.end(),
                           [child](const RefPtr<Node>& c) { return c.get() == child; });
    if (it == children_.end()) return;
    RefPtr<Node> keep = *it;  // lives until the end of this call
    // onExit and cleanup run while parent_ is still set, so code they call can reach the parent.
    if (running_ && child->running_) child->onExit();
    if (cleanup) child->cleanup();
    child->parent_ = nullptr;
    // Find it again: onExit or cleanup may have changed the list.
    it = std::find(children_.begin(), children_.end(), keep);
    if (it != children_.end()) children_.erase(it);
    drawOrderDirty_ = true;
}

void Node::removeAllChildren(bool cleanup) {
    std::vector<RefPtr<Node>> old;
    // The list is emptied first, so a child added from an onExit joins the new list and is not
    // removed by this loop.
    old.swap(children_);
    // Holds plain pointers, which would dangle once the old children are released.
    drawOrder_.clear();
    for (auto& child : old) {
        if (running_ && child->running_) child->onExit();
        if (cleanup) child->cleanup();
        child->parent_ = nullptr;
    }
}

void Node::removeFromParent(bool cleanup) {
    if (parent_) parent_->removeChild(this, cleanup);
}

Node* Node::getChildByName(std::string_view name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;
    localZOrder_ = z;
    // Counts as a new arrival: a node moved from z 0 to 1 is drawn after the siblings already at
    // 1.
    orderOfArrival_ = g_nextArrival++;
    if (parent_) parent_->drawOrderDirty_ = true;
}

void Node::sortChildrenIfNeeded() {
    if (!drawOrderDirty_ && drawOrder_.size() == children_.size()) return;
    drawOrder_.clear();
    for (auto& c : children_) drawOrder_.push_back(c.get());
    std::sort(drawOrder_.begin(), drawOrder_.end(), [](const Node* a, const Node* b) {
        if (a->localZOrder_ != b->localZOrder_) return a->localZOrder_ < b->localZOrder_;
        // std::sort does not keep equal elements in order, so the arrival number decides between
        // them.
        return a->orderOfArrival_ < b->orderOfArrival_;
    });
    drawOrderDirty_ = false;
}

// --- geometry ---

void Node::setPosition(Vec2 p) { position_ = p; }
void Node::setAnchorPoint(Vec2 anchor) { anchor_ = anchor; }
void Node::setContentSize(Size size) { contentSize_ = size; }
void Node::setScaleX(float s) { scaleX_ = s; }
void Node::setScaleY(float s) { scaleY_ = s; }
void Node::setRotation(float degrees) { rotation_ = degrees; }

AffineTransform Node::getNodeToParentTransform() const {
    // translate(position) * rotate(clockwise) * scale * translate(-anchor in points)
    float radians = -rotation_ * std::numbers::pi_v<float> / 180.0f;
    // The angle is negated because positive degrees turn clockwise while y points up. At 90
    // degrees c is 0 and s is -1, so the node's x axis points down.
    float c = std::cos(radians), s = std::sin(radians);
    if (rotation_ == 0) c = 1, s = 0;
    float ax = anchor_.x * contentSize_.width, ay = anchor_.y * contentSize_.height;
    AffineTransform t;
    t.a = c * scaleX_;
    t.b = s * scaleX_;
    t.c = -s * scaleY_;
    t.d = c * scaleY_;
    // Chosen so that the anchor lands on position_. With size 100 x 50, anchor (0.5, 0.5), scale 2
    // and position (200, 100), the offset is (100, 50), and the middle (50, 25) maps to (200,
    // 100).
    t.tx = position_.x - (t.a * ax + t.c * ay);
    t.ty = position_.y - (t.b * ax + t.d * ay);
    return t;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    // Each ancestor applies after everything below it, so its transform goes on the left.
    for (const Node* p = parent_; p; p = p->parent_) t = p->getNodeToParentTransform().concat(t);
    return t;
}

Vec2 Node::convertToNodeSpace(Vec2 worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(Vec2 nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Rect Node::getBoundingBox() const {
    // In the parent's coordinates, and from this node's own size only; children that stick out are
    // not included.
    return getNodeToParentTransform().applyToRect({0, 0, contentSize_.width, contentSize_.height});
}

// --- life in the running scene ---

void Node::onEnter() {
    // Set before the loop, so a child added meanwhile is entered by insertChild and then skipped
    // here as already running.
    running_ = true;
    // Children may be added by a child's onEnter: iterate by index.
    for (size_t i = 0; i < children_.size(); ++i)
        if (!children_[i]->running_) children_[i]->onEnter();
}

void Node::onExit() {
    running_ = false;
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i]->running_) children_[i]->onExit();
}

void Node::cleanup() {
    Director* director = Director::getInstance();
    director->getActionManager().removeAllActions(this);
    director->getScheduler().unscheduleAll(this);
    director->getEventDispatcher().removeListenersForNode(this);
    // Otherwise scheduleUpdate would return early if the node is used again.
    updateScheduled_ = false;
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->cleanup();
}

// Sets the flag on this node alone; its children are not changed.
void Node::pause() { paused_ = true; }
void Node::resume() { paused_ = false; }

// --- updates and timers ---

void Node::scheduleUpdate() {
    if (updateScheduled_) return;
    updateScheduled_ = true;
    Director::getInstance()->getScheduler().scheduleUpdate(this);
}

void Node::unscheduleUpdate() {
    if (!updateScheduled_) return;
    updateScheduled_ = false;
    Director::getInstance()->getScheduler().unscheduleUpdate(this);
}

void Node::schedule(TimerCallback callback, std::string key, float interval, unsigned repeat,
                    float delay) {
    if (repeat == 0) return;
    Director::getInstance()->getScheduler().schedule(this, std::move(callback), std::move(key),
                                                     interval, repeat, delay);
}

void Node::scheduleOnce(TimerCallback callback, float delay, std::string key) {
    // One call after the delay, so the interval does not matter.
    schedule(std::move(callback), std::move(key), 0, 1, delay);
}

void Node::unschedule(std::string_view key) {
    Director::getInstance()->getScheduler().unschedule(this, key);
}

void Node::unscheduleAllCallbacks() {
    Director::getInstance()->getScheduler().unscheduleAll(this);
    updateScheduled_ = false;
}

bool Node::isScheduled(std::string_view key) const {
    return Director::getInstance()->getScheduler().isScheduled(this, key);
}

// --- actions ---

Action* Node::runAction(RefPtr<Action> action) {
    // Taken before the move empties action; the caller gets a plain pointer and no reference of
    // its own.
    Action* raw = action.get();
    Director::getInstance()->getActionManager().addAction(std::move(action), this);
    return raw;
}

void Node::stopAction(Action* action) {
    Director::getInstance()->getActionManager().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    Director::getInstance()->getActionManager().removeActionByTag(tag, this);
}

void Node::stopAllActions() { Director::getInstance()->getActionManager().removeAllActions(this); }

Action* Node::getActionByTag(int tag) const {
    return Director::getInstance()->getActionManager().getActionByTag(tag, this);
}

size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager().runningActionCount(this);
}

// --- drawing ---

void Node::visit(DrawContext& context, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                 Color3B parentColor) {
    if (!visible_) return;
    AffineTransform world = parentToWorld.concat(getNodeToParentTransform());
    // Opacities multiply: 128 under a parent of 128 gives 64.
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    displayedColor_ = {static_cast<uint8_t>(color_.r * parentColor.r / 255),
                       static_cast<uint8_t>(color_.g * parentColor.g / 255),
                       static_cast<uint8_t>(color_.b * parentColor.b / 255)};
    // Without cascading, children get what this node received, so they skip its own opacity but
    // keep that of its ancestors.
    uint8_t childOpacity = cascadeOpacity_ ? displayedOpacity_ : parentOpacity;
    Color3B childColor = cascadeColor_ ? displayedColor_ : parentColor;

    sortChildrenIfNeeded();
    size_t i = 0;
    // Keeps this node alive until the visit ends, should drawing drop the last other reference.
    RefPtr<Node> keep(this);
    // Children with negative z are drawn behind the node; i carries on from there for those in
    // front.
    for (; i < drawOrder_.size() && drawOrder_[i]->localZOrder_ < 0; ++i)
        drawOrder_[i]->visit(context, world, childOpacity, childColor);
    draw(context, world);
    for (; i < drawOrder_.size(); ++i)
        drawOrder_[i]->visit(context, world, childOpacity, childColor);
}

namespace {
// The children lists of the walks in progress, one after another: fn must not
// see a list that changes under it, and one shared stack spares every node
// of a walk (a touch asks for one) a copy of its own.
std::vector<Node*>& walkStack() {
    static std::vector<Node*> stack;
    return stack;
}
}  // namespace

void Node::forEachInDrawOrder(const std::function<void(Node*)>& fn) {
    if (!visible_) return;
    sortChildrenIfNeeded();
    std::vector<Node*>& stack = walkStack();
    // Start of this walk's section of the shared stack. If the outermost walk pushed 3 children, a
    // walk inside it starts at 3.
    const size_t base = stack.size();
    const size_t count = drawOrder_.size();
    // Only pointers are copied, not references, so fn must not destroy a node that is still to be
    // visited.
    stack.insert(stack.end(), drawOrder_.begin(), drawOrder_.end());
    // By index: deeper walks push onto the same stack and may move it.
    size_t i = 0;
    for (; i < count && stack[base + i]->localZOrder_ < 0; ++i)
        stack[base + i]->forEachInDrawOrder(fn);
    fn(this);
    for (; i < count; ++i) stack[base + i]->forEachInDrawOrder(fn);
    // Drops only this walk's section, so the outer walks find their entries at the same indexes.
    stack.resize(base);
}

}  // namespace engine
