// Feeds arbitrary text to the layout builder: it must build a tree or give a
// reason, never crash, leak or hang. A built tree is also laid out, drawn
// into a recorder and its timeline stepped, so what the builder accepts is
// safe to use.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/render/DrawRecorder.h"
#include "engine/ui/LayoutBuilder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::ui::LayoutBuilder::Result result = engine::ui::LayoutBuilder::build(text, "fuzz");
    if (!result.root) return 0;
    engine::DrawRecorder recorder;
    result.root->visit(recorder, engine::AffineTransform{}, 255, engine::Color3B::WHITE);
    result.timeline->startWithTarget(result.root.get());
    result.timeline->gotoFrameAndPlay(0, true);
    for (int i = 0; i < 3; ++i) result.timeline->step(0.5f);
    result.timeline->stop();
    return 0;
}
