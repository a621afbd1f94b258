// Node: the element of every scene tree. It has a transform (position,
// anchor, size, scale, rotation, horizontal flip), visibility, an opacity and
// a colour that cascade to its children, a local z-order (ties keep insertion
// order), a name and a tag; it owns its children, its actions and its timers.
//
// Lifetime: a parent holds a reference to each child. Removing a node with
// clean-up stops its actions and timers and removes the event listeners bound
// to it (recursively). Actions and timers of a node run only while the node is
// part of the running scene (between onEnter and onExit) and not paused.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Action.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class DrawContext;

class Node : public Ref {
public:
    using TimerCallback = std::function<void(float)>;
    // Repeat count of a timer that runs until it is unscheduled.
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    static RefPtr<Node> create();
    virtual bool init() { return true; }
    ~Node() override;

    // --- tree ---
    void addChild(RefPtr<Node> child);
    void addChild(RefPtr<Node> child, int localZOrder);
    void addChild(RefPtr<Node> child, int localZOrder, int tag);
    void addChild(RefPtr<Node> child, int localZOrder, std::string name);
    // cleanup = stop the child's actions, timers and listeners (recursively).
    void removeChild(Node* child, bool cleanup = true);
    void removeAllChildren(bool cleanup = true);
    void removeFromParent(bool cleanup = true);
    Node* getParent() const { return parent_; }
    // Children in insertion order (drawing sorts them by z-order).
    const std::vector<RefPtr<Node>>& getChildren() const { return children_; }
    size_t getChildrenCount() const { return children_.size(); }
    // Direct children only.
    Node* getChildByName(std::string_view name) const;
    Node* getChildByTag(int tag) const;
    template <class T>
    T* getChildByName(std::string_view name) const {
        return dynamic_cast<T*>(getChildByName(name));
    }

    void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    // --- geometry ---
    virtual void setPosition(Vec2 p);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    Vec2 getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }
    virtual void setAnchorPoint(Vec2 anchor);
    Vec2 getAnchorPoint() const { return anchor_; }
    virtual void setContentSize(Size size);
    Size getContentSize() const { return contentSize_; }
    void setScale(float s) {
        setScaleX(s);
        setScaleY(s);
    }
    void setScale(float sx, float sy) {
        setScaleX(sx);
        setScaleY(sy);
    }
    virtual void setScaleX(float s);
    virtual void setScaleY(float s);
    // The x scale; meaningful as "the" scale when x and y agree.
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    // Degrees, clockwise.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }
    // Mirrors what the node itself draws around its centre; children are not mirrored.
    virtual void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }

    AffineTransform getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }
    Vec2 convertToNodeSpace(Vec2 worldPoint) const;
    Vec2 convertToWorldSpace(Vec2 nodePoint) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // --- look ---
    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    virtual void setOpacity(uint8_t opacity) { opacity_ = opacity; }
    uint8_t getOpacity() const { return opacity_; }
    virtual void setColor(Color3B color) { color_ = color; }
    Color3B getColor() const { return color_; }
    // Opacity and colour as last drawn: own values times the parents'.
    uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    Color3B getDisplayedColor() const { return displayedColor_; }
    // Whether this node passes its opacity / colour on to its children (on by default).
    void setCascadeOpacityEnabled(bool on) { cascadeOpacity_ = on; }
    void setCascadeColorEnabled(bool on) { cascadeColor_ = on; }

    // --- life in the running scene ---
    virtual void onEnter();
    virtual void onExit();
    // Stops actions and timers and removes listeners of this node and its children.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    // Pausing holds this node's actions and timers (not its children's).
    void pause();
    void resume();
    bool isPaused() const { return paused_; }
    // True when the scheduler and action manager must skip this node.
    bool isHeld() const { return paused_ || !running_; }

    // --- per-frame update and keyed timers (see Scheduler for the timing rules) ---
    void scheduleUpdate();
    void unscheduleUpdate();
    virtual void update(float /*dt*/) {}
    // repeat: how many times the callback runs in all (kRepeatForever: until
    // unscheduled); delay: seconds before the first run (the interval applies
    // after that). Scheduling an existing key replaces it.
    void schedule(TimerCallback callback, std::string key, float interval = 0,
                  unsigned repeat = kRepeatForever, float delay = 0);
    // Runs once after delay seconds.
    void scheduleOnce(TimerCallback callback, float delay, std::string key);
    void unschedule(std::string_view key);
    void unscheduleAllCallbacks();
    bool isScheduled(std::string_view key) const;

    // --- actions ---
    // Starts the action on this node; returns it (the node keeps it alive).
    // An action its caller keeps may be run again once it has finished or
    // been stopped, and then plays exactly as a new one would; run again
    // while it runs, it starts over (but not from inside its own steps).
    Action* runAction(RefPtr<Action> action);
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActions();
    Action* getActionByTag(int tag) const;
    size_t getNumberOfRunningActions() const;

    // --- drawing ---
    // Draws this node and its children: children with z < 0 first, then the
    // node, then the rest, each group in z order with ties in insertion order.
    virtual void visit(DrawContext& context, const AffineTransform& parentToWorld,
                       uint8_t parentOpacity, Color3B parentColor);
    // What the node itself looks like; nothing for a plain node.
    virtual void draw(DrawContext& /*context*/, const AffineTransform& /*nodeToWorld*/) {}
    // Calls fn for this node and every descendant in drawing order, skipping
    // invisible branches.
    void forEachInDrawOrder(const std::function<void(Node*)>& fn);

    // Set by whoever binds event listeners to the node, so that clean-up
    // knows to remove them.
    void markHasListeners() { hasListeners_ = true; }
    bool hasListeners() const { return hasListeners_; }

protected:
    void sortChildrenIfNeeded();

private:
    friend class ActionManager;
    void insertChild(RefPtr<Node> child, int localZOrder);

    // Kept by the ActionManager: this node's running actions and its slot in
    // the manager's list of nodes with actions.
    std::vector<RefPtr<Action>> actions_;
    int actionSlot_ = -1;

    Node* parent_ = nullptr;
    std::vector<RefPtr<Node>> children_;
    std::vector<Node*> drawOrder_;  // children sorted by (z, arrival)
    bool drawOrderDirty_ = false;
    uint64_t orderOfArrival_ = 0;
    int localZOrder_ = 0;
    std::string name_;
    int tag_ = -1;

    Vec2 position_;
    Vec2 anchor_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotation_ = 0;
    bool flippedX_ = false;

    bool visible_ = true;
    uint8_t opacity_ = 255;
    Color3B color_;
    uint8_t displayedOpacity_ = 255;
    Color3B displayedColor_;
    bool cascadeOpacity_ = true;
    bool cascadeColor_ = true;

    bool running_ = false;
    bool paused_ = false;
    bool hasListeners_ = false;
    bool updateScheduled_ = false;
};

}  // namespace engine
