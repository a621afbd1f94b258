#include "engine/core/Animation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {

RefPtr<Animation> Animation::create(std::vector<RefPtr<Ref>> frames, float delayPerFrame,
                                    unsigned loops) {
    if (frames.empty()) return nullptr;
    RefPtr<Animation> a(new Animation);
    a->frames_ = std::move(frames);
    a->delay_ = std::max(0.0f, delayPerFrame);
    a->loops_ = std::max(1u, loops);
    return a;
}

RefPtr<Animate> Animate::create(RefPtr<Animation> animation) {
    if (!animation) return nullptr;
    RefPtr<Animate> a(new Animate);
    a->setDuration(animation->getDuration());
    a->animation_ = std::move(animation);
    return a;
}

RefPtr<Action> Animate::clone() const { return create(animation_); }

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    display_ = dynamic_cast<FrameDisplay*>(target);
    original_ = display_ ? display_->displayedFrame() : nullptr;
    shown_ = -1;
}

void Animate::update(float t) {
    if (!display_) return;
    const auto& frames = animation_->getFrames();
    long total = static_cast<long>(frames.size() * animation_->getLoops());
    long index = t >= 1 ? total - 1 : std::min(total - 1, static_cast<long>(std::floor(t * total)));
    if (index == shown_) return;
    shown_ = index;
    display_->displayFrame(frames[index % frames.size()].get());
}

void Animate::stop() {
    if (display_ && animation_->getRestoreOriginalFrame() && original_)
        display_->displayFrame(original_.get());
    display_ = nullptr;
    original_.reset();
    ActionInterval::stop();
}

}  // namespace engine
