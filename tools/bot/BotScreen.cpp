/*
 * Searches walk the running scene's node tree from its root, and input goes into the session,
 * which is stepped frame by frame so the game can react. A press runs in order: check that the
 * node can be pressed, drag its enclosing list if it has one, check again, then tap the centre.
 * Positions are compared in world space, and nodes are looked up afresh on each call.
 */
#include "tools/bot/BotScreen.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"

namespace kk::bot {

namespace {

constexpr int kFramesPerSecond = 60;
// A finger drags this far a frame and rests before lifting, so the list
// stops where it is left instead of gliding on.
constexpr float kDragStep = 24;
constexpr int kRestFrames = 12;
constexpr int kDragAttempts = 4;

engine::Node* depthFirst(engine::Node* node, bool (*matches)(engine::Node*)) {
    if (!node) return nullptr;
    // The node itself is tested before its children, so a match high in the tree hides matches
    // below it.
    if (matches(node)) return node;
    for (const auto& child : node->getChildren())
        if (engine::Node* found = depthFirst(child.get(), matches)) return found;
    return nullptr;
}

engine::Node* byName(engine::Node* node, std::string_view name) {
    if (!node) return nullptr;
    if (node->getName() == name) return node;
    for (const auto& child : node->getChildren())
        if (engine::Node* found = byName(child.get(), name)) return found;
    return nullptr;
}

engine::ui::ScrollView* enclosingList(engine::Node* node) {
    // The walk starts at the parent, so a ScrollView is not its own list, and with nested lists
    // the innermost one wins.
    for (engine::Node* n = node ? node->getParent() : nullptr; n; n = n->getParent())
        if (auto* view = dynamic_cast<engine::ui::ScrollView*>(n)) return view;
    return nullptr;
}

// The view's box on the screen.
engine::Rect worldBox(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    const engine::Vec2 a = node->convertToWorldSpace({0, 0});
    const engine::Vec2 b = node->convertToWorldSpace({size.width, size.height});
    // Taking the minimum and the absolute difference keeps the size positive even when a negative
    // scale swaps the corners.
    return engine::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                        std::abs(b.y - a.y));
}

bool inside(const engine::Rect& box, engine::Vec2 at) {
    return at.x >= box.minX() && at.x <= box.maxX() && at.y >= box.minY() && at.y <= box.maxY();
}

}  // namespace

engine::Node* BotScreen::find(std::string_view name) const {
    return byName(engine::Director::getInstance()->getRunningScene(), name);
}

engine::Node* BotScreen::findUnder(engine::Node* root, std::string_view name) {
    return byName(root, name);
}

engine::Node* BotScreen::findType(bool (*matches)(engine::Node*)) const {
    return depthFirst(engine::Director::getInstance()->getRunningScene(), matches);
}

bool BotScreen::pressable(const engine::Node* node) {
    if (!node) return false;
    for (const engine::Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    if (auto* widget = dynamic_cast<const engine::ui::Widget*>(node))
        return widget->isTouchEnabled() && widget->isEnabled();
    return true;
}

engine::Vec2 BotScreen::centre(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace({size.width / 2, size.height / 2});
}

void BotScreen::wait(double seconds) {
    // At least one frame runs: 0.5 seconds gives 30 frames, while 0.001 rounds to 0 and is raised
    // to 1.
    session_.step(std::max<int64_t>(1, std::lround(seconds * kFramesPerSecond)));
}

bool BotScreen::bringIntoView(engine::Node* node) {
    engine::ui::ScrollView* list = enclosingList(node);
    // A node outside any list counts as in view, so press goes on to tap it where it stands.
    if (!list) return true;
    for (int attempt = 0; attempt < kDragAttempts; ++attempt) {
        const engine::Rect box = worldBox(list);
        const engine::Vec2 at = centre(node);
        // Well inside, so that the tap lands on the button and not on the edge.
        const engine::Rect safe(box.minX(), box.minY() + box.size.height * 0.15f, box.size.width,
                                box.size.height * 0.7f);
        if (inside(safe, at)) return true;
        // Only the vertical offset is corrected. For a list from y 100 to 500 the accepted band is
        // 160 to 440; a node at 50 gives 250, dragged in 11 equal steps of about 22.7.
        const float wanted = (box.minY() + box.size.height / 2) - at.y;
        engine::Vec2 finger{box.minX() + box.size.width / 2, box.minY() + box.size.height / 2};
        session_.touchDown(finger);
        session_.step();
        const int steps = std::max(1, static_cast<int>(std::ceil(std::abs(wanted) / kDragStep)));
        for (int i = 0; i < steps; ++i) {
            finger.y += wanted / steps;
            session_.touchMove(finger);
            session_.step();
        }
        for (int i = 0; i < kRestFrames; ++i) {
            session_.touchMove(finger);
            session_.step();
        }
        session_.touchUp(finger);
        session_.step(kRestFrames);
    }
    // The last check accepts the whole box, since a row at either end of the list may be unable to
    // scroll into the narrower band.
    return inside(worldBox(list), centre(node));
}

bool BotScreen::press(engine::Node* node) {
    // The drag steps the game, which may hide or disable the node meanwhile, hence the second
    // check. The first also stops null before centre dereferences it.
    if (!pressable(node) || !bringIntoView(node) || !pressable(node)) return false;
    session_.tap(centre(node));
    return true;
}

}  // namespace kk::bot
