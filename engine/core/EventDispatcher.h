// EventDispatcher: custom events by name, single-touch listeners and key
// listeners, each bound to a node and removed with it at clean-up.
//
// Custom events are delivered synchronously inside dispatchCustomEvent, to
// the listeners of that name in the order they were added. A listener may add
// or remove listeners (itself included) during a dispatch: removed ones are
// not called again, added ones are called from the next dispatch on.
//
// Touches go to the listeners of nodes in the running scene, front-most node
// first (reverse drawing order); hidden branches and held nodes are skipped. A
// listener whose began callback returns true claims the touch and receives its
// moves and its end or cancel; a claiming listener that swallows stops the
// touch from reaching the listeners behind it.
//
// Typed text goes to one listener at a time, the one that last took the
// focus (a text field tapped). Taking it tells the previous holder it lost
// it; removing the holder (its node cleaned up) leaves no focus, so the host
// knows to put its keyboard away.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Events.h"

namespace engine {

class Node;

using ListenerId = uint64_t;

struct TouchCallbacks {
    std::function<bool(Touch*)> began;
    std::function<void(Touch*)> moved;
    std::function<void(Touch*)> ended;
    std::function<void(Touch*)> cancelled;
};

// One input as the host fed it in, for a watcher (a recorded session).
struct FedInput {
    enum class Kind { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyReleased, Text, Edit };
    Kind kind = Kind::TouchBegan;
    int touchId = 0;
    Vec2 location;
    KeyCode key = KeyCode::Other;
    EditKey edit = EditKey::Enter;
    std::string_view text;
};

struct TextCallbacks {
    // UTF-8 text as the keyboard produced it (one or more characters).
    std::function<void(std::string_view)> inserted;
    std::function<void(EditKey)> edited;
    // Another listener took the focus, or releaseTextFocus was called.
    std::function<void()> lost;
};

class EventDispatcher {
public:
    // --- custom events ---
    ListenerId addCustomEventListener(std::string name, std::function<void(EventCustom*)> callback,
                                      Node* owner = nullptr);
    void dispatchCustomEvent(std::string_view name);
    // Removes every listener of that event name.
    void removeCustomEventListeners(std::string_view name);
    size_t customListenerCount(std::string_view name) const;
    // Every live listener of any kind (a soak run watches it for leaks).
    size_t listenerCount() const;

    // --- touches ---
    ListenerId addTouchListener(TouchCallbacks callbacks, Node* owner, bool swallow);
    void setSwallowTouches(ListenerId id, bool swallow);
    // While a modal listener's node is in the scene, a touch is offered only
    // to that node and what it holds, wherever the touch lands and whatever is
    // drawn in front; of several, the one drawn front-most counts.
    void setModal(ListenerId id, bool modal);
    void setEnabled(ListenerId id, bool enabled);
    // Feed from the host, in design coordinates.
    void touchBegan(int touchId, Vec2 location);
    void touchMoved(int touchId, Vec2 location);
    void touchEnded(int touchId, Vec2 location);
    void touchCancelled(int touchId, Vec2 location);

    // --- keys ---
    ListenerId addKeyListener(std::function<void(KeyCode)> released, Node* owner);
    void keyReleased(KeyCode key);

    // --- typed text ---
    // The listener takes the focus from whoever held it.
    ListenerId takeTextFocus(TextCallbacks callbacks, Node* owner);
    // Ends that listener's focus (nothing when it no longer holds it).
    void releaseTextFocus(ListenerId id);
    // Whether some listener waits for typing: the host shows its keyboard then.
    bool hasTextFocus() const { return find(textFocus_) != nullptr; }
    // Feed from the host; dropped when nobody holds the focus.
    void textEntered(std::string_view utf8);
    void editKeyPressed(EditKey key);

    // --- watching the feed ---
    // Sees every touch, key and text fed in above as it arrives, before it
    // is delivered, so a host can record a session. An empty one stops it.
    void setInputWatcher(std::function<void(const FedInput&)> watcher) {
        inputWatcher_ = std::move(watcher);
    }

    // --- removal ---
    void removeListener(ListenerId id);
    void removeListenersForNode(Node* owner);
    void removeAllListeners();

private:
    enum class Kind { Custom, Touch, Key, Text };
    struct Listener {
        ListenerId id;
        Kind kind;
        Node* owner;
        bool removed = false;
        bool enabled = true;
        bool swallow = false;
        bool modal = false;
        std::string name;
        std::function<void(EventCustom*)> custom;
        TouchCallbacks touch;
        std::function<void(KeyCode)> key;
        TextCallbacks text;
        std::vector<int> claimedTouches;
    };
    struct ActiveTouch {
        Touch touch;
        std::vector<ListenerId> claimants;
    };

    using TouchRecord = std::map<int, ActiveTouch>::node_type;

    Listener* add(std::unique_ptr<Listener> listener);
    // The front-most node, in drawing order, of an enabled modal touch listener.
    const Node* frontModal(const std::vector<Node*>& drawOrder) const;
    static bool holds(const Node* ancestor, const Node* node);
    Listener* find(ListenerId id) const;
    ActiveTouch& openTouch(int touchId);
    void closeTouch(TouchRecord record);
    void finishTouch(int touchId, Vec2 location, bool cancelled);
    void sweep();

    std::vector<std::unique_ptr<Listener>> listeners_;
    std::map<std::string, std::vector<Listener*>, std::less<>> byName_;
    std::map<int, ActiveTouch> touches_;
    // Records of ended touches, and the lists of the last dispatch, kept for reuse.
    std::vector<TouchRecord> spareTouches_;
    std::vector<Node*> touchOrder_;
    std::vector<ListenerId> movedClaimants_;
    ListenerId nextId_ = 1;
    ListenerId textFocus_ = 0;
    std::function<void(const FedInput&)> inputWatcher_;
    int dispatching_ = 0;
    bool needsSweep_ = false;
};

}  // namespace engine
