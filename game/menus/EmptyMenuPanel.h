// EmptyMenuPanel: the menu frame with nothing in it yet, opened by the tabs
// whose screens are still to come (shop, item list, settings).
// It borrows the status screen's frame, so every tab looks like one set of
// panels, and it takes every touch on the frame as the real panels will.
#pragma once

#include "engine/core/Scene.h"

class EmptyMenuPanel : public engine::Layer {
public:
    // Null when the frame's layout cannot be loaded.
    static engine::RefPtr<EmptyMenuPanel> create();
    bool init() override;
};
