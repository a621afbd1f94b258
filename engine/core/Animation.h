// Frame animation: a list of frames shown one after another with a fixed
// delay per frame, a number of loops. The frames are whatever the target
// draws (sprite frames, for sprites); the target shows them through the
// FrameDisplay interface, so the core needs no renderer.
#pragma once

#include <vector>

#include "engine/core/Action.h"

namespace engine {

class FrameDisplay {
public:
    virtual ~FrameDisplay() = default;
    virtual void displayFrame(Ref* frame) = 0;
    virtual Ref* displayedFrame() const = 0;
};

class Animation : public Ref {
public:
    static RefPtr<Animation> create(std::vector<RefPtr<Ref>> frames, float delayPerFrame,
                                    unsigned loops = 1);
    const std::vector<RefPtr<Ref>>& getFrames() const { return frames_; }
    float getDelayPerUnit() const { return delay_; }
    unsigned getLoops() const { return loops_; }
    float getDuration() const { return delay_ * static_cast<float>(frames_.size() * loops_); }
    // Put the frame that was showing before the animation back when it ends.
    void setRestoreOriginalFrame(bool restore) { restoreOriginal_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginal_; }

private:
    std::vector<RefPtr<Ref>> frames_;
    float delay_ = 0;
    unsigned loops_ = 1;
    bool restoreOriginal_ = false;
};

// Frame k of the animation shows from k * delay until (k + 1) * delay.
class Animate : public ActionInterval {
public:
    static RefPtr<Animate> create(RefPtr<Animation> animation);
    RefPtr<Action> clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animation* getAnimation() const { return animation_.get(); }

private:
    RefPtr<Animation> animation_;
    FrameDisplay* display_ = nullptr;
    RefPtr<Ref> original_;
    long shown_ = -1;
};

}  // namespace engine
