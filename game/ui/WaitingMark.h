// WaitingMark: three dots that light up one after another, forever, so a
// screen that waits on a timer (the title, the rebirth's eye-catch, the
// ending's opening) never looks stopped. It only draws; it takes no touch.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Node.h"

class WaitingMark {
public:
    static constexpr const char* kName = "waiting_mark";
    static constexpr float kStepSeconds = 0.3f;  // from one dot to the next

    // A mark centred on its position; null when the font does not load.
    static engine::RefPtr<engine::Node> create(engine::Color4B colour);
};
