#include "engine/ui/LayoutTimeline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine::ui {

RefPtr<LayoutTimeline> LayoutTimeline::create(float frameRate, int durationFrames,
                                              std::vector<TimelineTrack> tracks) {
    RefPtr<LayoutTimeline> timeline(new LayoutTimeline());
    timeline->frameRate_ = frameRate > 0 ? frameRate : kDefaultFrameRate;
    timeline->duration_ = std::max(0, durationFrames);
    timeline->tracks_ = std::move(tracks);
    return timeline;
}

RefPtr<Action> LayoutTimeline::clone() const { return create(frameRate_, duration_, tracks_); }

void LayoutTimeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    // Asked to play before it was run: show where it stands now.
    if (playing_ || freshStart_) show(frame_);
}

void LayoutTimeline::gotoFrameAndPlay(int startFrame, bool loop) {
    startFrame_ = std::clamp(startFrame, 0, duration_);
    loop_ = loop;
    playing_ = true;
    freshStart_ = true;
    show(float(startFrame_));
}

void LayoutTimeline::gotoFrameAndPause(int frame) {
    playing_ = false;
    freshStart_ = false;
    show(float(std::clamp(frame, 0, duration_)));
}

void LayoutTimeline::step(float dt) {
    if (!playing_) return;
    // The frame it was started in shows the start frame.
    if (freshStart_) {
        freshStart_ = false;
        return;
    }
    float frame = frame_ + dt * frameRate_;
    if (frame >= float(duration_)) {
        const float span = float(duration_ - startFrame_);
        if (loop_ && span > 0) {
            frame = float(startFrame_) + std::fmod(frame - float(startFrame_), span);
        } else {
            frame = float(duration_);
            if (!loop_) playing_ = false;
        }
    }
    show(frame);
}

void LayoutTimeline::show(float frame) {
    frame_ = frame;
    if (!target_) return;
    for (const TimelineTrack& track : tracks_) track.apply(track.resolve(target_), frame);
}

}  // namespace engine::ui
