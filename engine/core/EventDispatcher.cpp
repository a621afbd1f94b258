#include "engine/core/EventDispatcher.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

namespace engine {

namespace {
FedInput fedInput(FedInput::Kind kind) {
    FedInput fed;
    fed.kind = kind;
    return fed;
}
FedInput touchFed(FedInput::Kind kind, int touchId, Vec2 location) {
    FedInput fed = fedInput(kind);
    fed.touchId = touchId;
    fed.location = location;
    return fed;
}
}  // namespace

EventDispatcher::Listener* EventDispatcher::add(std::unique_ptr<Listener> listener) {
    listener->id = nextId_++;
    if (listener->owner) listener->owner->markHasListeners();
    Listener* raw = listener.get();
    listeners_.push_back(std::move(listener));
    if (raw->kind == Kind::Custom) byName_[raw->name].push_back(raw);
    return raw;
}

EventDispatcher::Listener* EventDispatcher::find(ListenerId id) const {
    for (auto& l : listeners_)
        if (l->id == id && !l->removed) return l.get();
    return nullptr;
}

ListenerId EventDispatcher::addCustomEventListener(std::string name,
                                                   std::function<void(EventCustom*)> callback,
                                                   Node* owner) {
    auto l = std::make_unique<Listener>();
    l->kind = Kind::Custom;
    l->owner = owner;
    l->name = std::move(name);
    l->custom = std::move(callback);
    return add(std::move(l))->id;
}

void EventDispatcher::dispatchCustomEvent(std::string_view name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) return;
    EventCustom event{std::string(name)};
    ++dispatching_;
    // The list may grow during the dispatch; only those present now are called.
    const size_t count = it->second.size();
    for (size_t i = 0; i < count; ++i) {
        Listener* l = it->second[i];
        if (l->removed || !l->enabled) continue;
        l->custom(&event);
    }
    --dispatching_;
    sweep();
}

void EventDispatcher::removeCustomEventListeners(std::string_view name) {
    auto it = byName_.find(name);
    if (it == byName_.end()) return;
    for (Listener* l : it->second) l->removed = true;
    needsSweep_ = true;
    sweep();
}

size_t EventDispatcher::customListenerCount(std::string_view name) const {
    auto it = byName_.find(name);
    if (it == byName_.end()) return 0;
    return std::count_if(it->second.begin(), it->second.end(),
                         [](const Listener* l) { return !l->removed; });
}

size_t EventDispatcher::listenerCount() const {
    return std::count_if(listeners_.begin(), listeners_.end(),
                         [](const std::unique_ptr<Listener>& l) { return !l->removed; });
}

ListenerId EventDispatcher::addTouchListener(TouchCallbacks callbacks, Node* owner, bool swallow) {
    auto l = std::make_unique<Listener>();
    l->kind = Kind::Touch;
    l->owner = owner;
    l->swallow = swallow;
    l->touch = std::move(callbacks);
    return add(std::move(l))->id;
}

void EventDispatcher::setSwallowTouches(ListenerId id, bool swallow) {
    if (Listener* l = find(id)) l->swallow = swallow;
}

void EventDispatcher::setModal(ListenerId id, bool modal) {
    if (Listener* l = find(id)) l->modal = modal;
}

void EventDispatcher::setEnabled(ListenerId id, bool enabled) {
    if (Listener* l = find(id)) l->enabled = enabled;
}

void EventDispatcher::touchBegan(int touchId, Vec2 location) {
    if (inputWatcher_) inputWatcher_(touchFed(FedInput::Kind::TouchBegan, touchId, location));
    if (touches_.count(touchId)) finishTouch(touchId, location, true);
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;

    // Nodes with touch listeners, in drawing order; asked front-most first.
    // The list of the last touch lends its storage (a touch begun from inside
    // a listener makes its own).
    std::vector<Node*> order;
    order.swap(touchOrder_);
    order.clear();
    scene->forEachInDrawOrder([&order](Node* n) {
        if (n->hasListeners()) order.push_back(n);
    });
    ActiveTouch& active = openTouch(touchId);
    active.touch.begin(touchId, location);
    const Node* modal = frontModal(order);
    ++dispatching_;
    bool swallowed = false;
    for (auto node = order.rbegin(); node != order.rend() && !swallowed; ++node) {
        if ((*node)->isHeld()) continue;
        if (modal && !holds(modal, *node)) continue;
        const size_t count = listeners_.size();
        for (size_t i = 0; i < count && !swallowed; ++i) {
            Listener* l = listeners_[i].get();
            if (l->kind != Kind::Touch || l->owner != *node || l->removed || !l->enabled) continue;
            if (!l->touch.began || !l->touch.began(&active.touch)) continue;
            active.claimants.push_back(l->id);
            swallowed = l->swallow;
        }
    }
    --dispatching_;
    if (touchOrder_.capacity() < order.capacity()) touchOrder_.swap(order);
    if (active.claimants.empty()) {
        auto it = touches_.find(touchId);
        if (it != touches_.end()) closeTouch(touches_.extract(it));
    }
    sweep();
}

const Node* EventDispatcher::frontModal(const std::vector<Node*>& drawOrder) const {
    bool any = false;
    for (const auto& l : listeners_) any = any || (l->modal && !l->removed && l->enabled);
    if (!any) return nullptr;
    for (auto node = drawOrder.rbegin(); node != drawOrder.rend(); ++node)
        for (const auto& l : listeners_)
            if (l->kind == Kind::Touch && l->modal && l->owner == *node && !l->removed &&
                l->enabled)
                return *node;
    return nullptr;
}

bool EventDispatcher::holds(const Node* ancestor, const Node* node) {
    for (; node; node = node->getParent())
        if (node == ancestor) return true;
    return false;
}

// Touch records are kept once made, so that fingers coming and going every
// frame cost no allocation.
EventDispatcher::ActiveTouch& EventDispatcher::openTouch(int touchId) {
    auto it = touches_.find(touchId);
    if (it != touches_.end()) return it->second;
    if (spareTouches_.empty()) return touches_[touchId];
    TouchRecord record = std::move(spareTouches_.back());
    spareTouches_.pop_back();
    record.key() = touchId;
    return touches_.insert(std::move(record)).position->second;
}

void EventDispatcher::closeTouch(TouchRecord record) {
    record.mapped().claimants.clear();
    spareTouches_.push_back(std::move(record));
}

void EventDispatcher::touchMoved(int touchId, Vec2 location) {
    if (inputWatcher_) inputWatcher_(touchFed(FedInput::Kind::TouchMoved, touchId, location));
    auto it = touches_.find(touchId);
    if (it == touches_.end()) return;
    it->second.touch.moveTo(location);
    ++dispatching_;
    // Copy: a callback may end this touch's claims.
    std::vector<ListenerId> claimants;
    claimants.swap(movedClaimants_);
    claimants.assign(it->second.claimants.begin(), it->second.claimants.end());
    Touch touch = it->second.touch;
    for (ListenerId id : claimants) {
        Listener* l = find(id);
        if (l && l->enabled && l->touch.moved) l->touch.moved(&touch);
    }
    --dispatching_;
    if (movedClaimants_.capacity() < claimants.capacity()) movedClaimants_.swap(claimants);
    sweep();
}

void EventDispatcher::touchEnded(int touchId, Vec2 location) {
    if (inputWatcher_) inputWatcher_(touchFed(FedInput::Kind::TouchEnded, touchId, location));
    finishTouch(touchId, location, false);
}

void EventDispatcher::touchCancelled(int touchId, Vec2 location) {
    if (inputWatcher_) inputWatcher_(touchFed(FedInput::Kind::TouchCancelled, touchId, location));
    finishTouch(touchId, location, true);
}

void EventDispatcher::finishTouch(int touchId, Vec2 location, bool cancelled) {
    auto it = touches_.find(touchId);
    if (it == touches_.end()) return;
    // Out of the table first: a callback may begin a touch of the same id.
    TouchRecord record = touches_.extract(it);
    ActiveTouch& active = record.mapped();
    active.touch.moveTo(location);
    ++dispatching_;
    for (ListenerId id : active.claimants) {
        Listener* l = find(id);
        if (!l) continue;
        auto& cb = cancelled ? l->touch.cancelled : l->touch.ended;
        if (cb) cb(&active.touch);
    }
    --dispatching_;
    closeTouch(std::move(record));
    sweep();
}

ListenerId EventDispatcher::addKeyListener(std::function<void(KeyCode)> released, Node* owner) {
    auto l = std::make_unique<Listener>();
    l->kind = Kind::Key;
    l->owner = owner;
    l->key = std::move(released);
    return add(std::move(l))->id;
}

void EventDispatcher::keyReleased(KeyCode key) {
    if (inputWatcher_) {
        FedInput fed = fedInput(FedInput::Kind::KeyReleased);
        fed.key = key;
        inputWatcher_(fed);
    }
    ++dispatching_;
    const size_t count = listeners_.size();
    for (size_t i = 0; i < count; ++i) {
        Listener* l = listeners_[i].get();
        if (l->kind != Kind::Key || l->removed || !l->enabled) continue;
        if (l->owner && l->owner->isHeld()) continue;
        l->key(key);
    }
    --dispatching_;
    sweep();
}

ListenerId EventDispatcher::takeTextFocus(TextCallbacks callbacks, Node* owner) {
    auto l = std::make_unique<Listener>();
    l->kind = Kind::Text;
    l->owner = owner;
    l->text = std::move(callbacks);
    const ListenerId previous = textFocus_;
    textFocus_ = add(std::move(l))->id;
    releaseTextFocus(previous);
    return textFocus_;
}

void EventDispatcher::releaseTextFocus(ListenerId id) {
    Listener* l = find(id);
    if (!l || l->kind != Kind::Text) return;
    if (textFocus_ == id) textFocus_ = 0;
    l->removed = true;
    needsSweep_ = true;
    ++dispatching_;
    if (l->text.lost) l->text.lost();
    --dispatching_;
    sweep();
}

void EventDispatcher::textEntered(std::string_view utf8) {
    if (inputWatcher_) {
        FedInput fed = fedInput(FedInput::Kind::Text);
        fed.text = utf8;
        inputWatcher_(fed);
    }
    Listener* l = find(textFocus_);
    if (!l || !l->enabled || !l->text.inserted || (l->owner && l->owner->isHeld())) return;
    ++dispatching_;
    l->text.inserted(utf8);
    --dispatching_;
    sweep();
}

void EventDispatcher::editKeyPressed(EditKey key) {
    if (inputWatcher_) {
        FedInput fed = fedInput(FedInput::Kind::Edit);
        fed.edit = key;
        inputWatcher_(fed);
    }
    Listener* l = find(textFocus_);
    if (!l || !l->enabled || !l->text.edited || (l->owner && l->owner->isHeld())) return;
    ++dispatching_;
    l->text.edited(key);
    --dispatching_;
    sweep();
}

void EventDispatcher::removeListener(ListenerId id) {
    if (Listener* l = find(id)) {
        l->removed = true;
        needsSweep_ = true;
        sweep();
    }
}

void EventDispatcher::removeListenersForNode(Node* owner) {
    if (!owner || !owner->hasListeners()) return;
    for (auto& l : listeners_) {
        if (l->owner == owner && !l->removed) {
            l->removed = true;
            needsSweep_ = true;
        }
    }
    sweep();
}

void EventDispatcher::removeAllListeners() {
    for (auto& l : listeners_) l->removed = true;
    needsSweep_ = true;
    sweep();
}

void EventDispatcher::sweep() {
    if (!needsSweep_ || dispatching_ > 0) return;
    needsSweep_ = false;
    for (auto it = byName_.begin(); it != byName_.end();) {
        auto& v = it->second;
        v.erase(std::remove_if(v.begin(), v.end(), [](Listener* l) { return l->removed; }),
                v.end());
        it = v.empty() ? byName_.erase(it) : std::next(it);
    }
    listeners_.erase(
        std::remove_if(listeners_.begin(), listeners_.end(), [](auto& l) { return l->removed; }),
        listeners_.end());
}

}  // namespace engine
