// StageBanner: the stage-start banner ("StageStartLayer.csb") that holds the
// field at the start of a stage: the two bars part, the stage name swings in,
// waits, swings out, the layer fades and goes. Its timed steps run on the
// field's layer, so a restart cancels them.
#pragma once

#include "engine/core/Node.h"

class Battlefield;

class StageBanner {
public:
    static constexpr const char* kLayout = "StageStartLayer.csb";
    static constexpr float kFadeSeconds = 0.3f;

    // The banner's layout, checked for the parts the show moves; null when it
    // is damaged (the reason is on stderr).
    static engine::RefPtr<engine::Node> load();

    // The 0.3 s fade-in and the show; at its end the field is released (or,
    // in the tutorial at stage 1, the first conversation opens).
    static void start(Battlefield& field);

private:
    static void show(Battlefield& field);
    static void finish(Battlefield& field);
};
