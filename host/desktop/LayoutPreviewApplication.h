// LayoutPreviewApplication: shows one layout file on its own (its timeline
// looping), for looking at a screen while building it; with --headless and
// --screenshot the host renders it to a PNG.
#pragma once

#include <string>

#include "engine/core/Application.h"

namespace kk::desktop {

class LayoutPreviewApplication : public engine::Application {
public:
    explicit LayoutPreviewApplication(std::string layout) : layout_(std::move(layout)) {}
    // False when the layout is missing or broken (the loader says why), or
    // when the host was built without the widget library.
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

private:
    std::string layout_;
};

}  // namespace kk::desktop
