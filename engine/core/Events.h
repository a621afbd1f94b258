// Event types delivered by the EventDispatcher.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace engine {

// A named event with no payload: the sender writes what the receiver needs
// into the store before dispatching.
struct EventCustom {
    std::string name;
};

// One finger. Locations are in design coordinates (origin bottom left).
class Touch {
public:
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

    void begin(int id, Vec2 at) {
        id_ = id;
        location_ = previous_ = start_ = at;
    }
    void moveTo(Vec2 at) {
        previous_ = location_;
        location_ = at;
    }

private:
    int id_ = 0;
    Vec2 location_, previous_, start_;
};

enum class KeyCode { Back, Menu, Other };

// Keys that act on the text field being typed into: Cancel puts the
// keyboard away (a phone's back key while its keyboard shows).
enum class EditKey { Backspace, Enter, Cancel };

}  // namespace engine
