// LayoutTimeline: the keyframe animation of a layout file, run as an action
// on the node the layout built. It plays from a chosen frame at its frame
// rate, once (holding the last frame) or in a loop back to the start frame;
// it never finishes on its own, so it can be played again at any time.
//
//   auto timeline = loadTimeline("FingerLayer.csb");
//   finger->runAction(timeline);
//   timeline->gotoFrameAndPlay(0, true);
//
// Frame numbers are fractional between frames: a value is where it is at that
// exact moment. Playing starts at the start frame in the frame it is asked
// for, then each frame adds its time, like every other action.
#pragma once

#include <vector>

#include "engine/core/Action.h"
#include "engine/ui/TimelineTrack.h"

namespace engine::ui {

class LayoutTimeline : public Action {
public:
    static constexpr float kDefaultFrameRate = 60;

    // durationFrames: the last frame; loops go back at it.
    static RefPtr<LayoutTimeline> create(float frameRate, int durationFrames,
                                         std::vector<TimelineTrack> tracks);

    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }

    void gotoFrameAndPlay(int startFrame, bool loop);
    void gotoFrameAndPlay(int startFrame) { gotoFrameAndPlay(startFrame, true); }
    // Shows that frame and stays there.
    void gotoFrameAndPause(int frame);
    void pause() { playing_ = false; }
    void resume() { playing_ = true; }
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }

    float getCurrentFrame() const { return frame_; }
    int getDuration() const { return duration_; }
    float getFrameRate() const { return frameRate_; }
    const std::vector<TimelineTrack>& tracks() const { return tracks_; }

private:
    void show(float frame);

    std::vector<TimelineTrack> tracks_;
    float frameRate_ = kDefaultFrameRate;
    int duration_ = 0;
    int startFrame_ = 0;
    float frame_ = 0;
    bool playing_ = false;
    bool loop_ = false;
    bool freshStart_ = false;
};

}  // namespace engine::ui
