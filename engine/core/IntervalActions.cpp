/*
 * Turns a progress value from 0 to 1 into positions, scales, angles, opacity and visibility of a
 * target node. The create functions store only settings; startWithTarget reads the node's current
 * state, and update works out the new state from both. The combinators hold other actions and
 * drive them through the same calls: startWithTarget first, then update with a local progress,
 * then stop. They convert their own progress to seconds and back to each inner action's share. An
 * inner action may stop its combinator from inside update, so the combinators compare target_ with
 * a saved copy before they go on.
 */
#include "engine/core/IntervalActions.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Node.h"

namespace engine {
namespace {

// Takes ownership of the new action and turns a negative duration into 0, so the timed actions
// built through it have no negative length.
template <class T>
RefPtr<T> made(T* action, float duration) {
    RefPtr<T> p(action);
    p->setDuration(std::max(0.0f, duration));
    return p;
}

Vec2 lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }

}  // namespace

// --- moves ---

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    auto a = made(new MoveTo, duration);
    a->end_ = position;
    return a;
}
// Copies the settings but not start_, which the clone reads from its own target when it starts.
RefPtr<Action> MoveTo::clone() const { return create(duration_, end_); }
void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at the start and not in create, so a move inside a sequence begins where the step
    // before it left the node.
    start_ = target->getPosition();
}
// The end uses end_ itself, so rounding in the interpolation cannot leave the node slightly off.
void MoveTo::update(float t) { target_->setPosition(t >= 1 ? end_ : lerp(start_, end_, t)); }

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    auto a = made(new MoveBy, duration);
    a->delta_ = delta;
    return a;
}
RefPtr<Action> MoveBy::clone() const { return create(duration_, delta_); }
void MoveBy::startWithTarget(Node* target) {
    MoveTo::startWithTarget(target);
    end_ = start_ + delta_;
    // Must match the node's position here, or the first update would take the difference for
    // movement from outside.
    placed_ = start_;
}
// Works from the shifted start, not from fixed end points. With a start of x = 0 and a delta of
// 100, the node stands at 50 at t = 0.5. If something else then puts it at 60, the next update at
// t = 0.6 moves start_ to 10 and the node to 70, and the move ends at 110.
void MoveBy::update(float t) {
    // Whatever else moved the node since this move's last step moves the path with it.
    start_ = start_ + (target_->getPosition() - placed_);
    placed_ = t >= 1 ? start_ + delta_ : lerp(start_, start_ + delta_, t);
    target_->setPosition(placed_);
}

RefPtr<BezierTo> BezierTo::create(float duration, const BezierConfig& config) {
    auto a = made(new BezierTo, duration);
    a->config_ = config;
    return a;
}
RefPtr<Action> BezierTo::clone() const { return create(duration_, config_); }
void BezierTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}
void BezierTo::update(float t) {
    if (t >= 1) {
        target_->setPosition(config_.endPosition);
        return;
    }
    float u = 1 - t;
    // The four weights add up to 1 for every t. At t = 0.5 they are 1/8, 3/8, 3/8 and 1/8, so the
    // control points pull the path towards them without lying on it.
    Vec2 p = start_ * (u * u * u) + config_.controlPoint1 * (3 * u * u * t) +
             config_.controlPoint2 * (3 * u * t * t) + config_.endPosition * (t * t * t);
    target_->setPosition(p);
}

RefPtr<JumpBy> JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    auto a = made(new JumpBy, duration);
    a->delta_ = delta;
    a->height_ = height;
    // A count of 0 would give no lift at all, and a negative one would make the phase negative and
    // push the node below its path.
    a->jumps_ = std::max(1, jumps);
    return a;
}
RefPtr<Action> JumpBy::clone() const { return create(duration_, delta_, height_, jumps_); }
void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}
void JumpBy::update(float t) {
    if (t >= 1) {
        target_->setPosition(start_ + delta_);
        return;
    }
    float phase = std::fmod(t * jumps_, 1.0f);
    // A parabola that is 0 at both ends of a jump and reaches height_ in the middle. With two
    // jumps, t = 0.25 gives phase 0.5 and full height, and t = 0.5 gives phase 0, back on the
    // straight line between the jumps.
    float lift = height_ * 4 * phase * (1 - phase);
    target_->setPosition(start_.x + delta_.x * t, start_.y + delta_.y * t + lift);
}

RefPtr<JumpTo> JumpTo::create(float duration, Vec2 position, float height, int jumps) {
    auto a = made(new JumpTo, duration);
    a->end_ = position;
    a->height_ = height;
    a->jumps_ = std::max(1, jumps);
    return a;
}
RefPtr<Action> JumpTo::clone() const { return create(duration_, end_, height_, jumps_); }
void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // The distance is known only once the base call has read start_; from here JumpBy::update does
    // the rest.
    delta_ = end_ - start_;
}

// --- scales and rotations ---

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return create(duration, scale, scale);
}
RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    auto a = made(new ScaleTo, duration);
    a->endX_ = scaleX;
    a->endY_ = scaleY;
    return a;
}
RefPtr<Action> ScaleTo::clone() const { return create(duration_, endX_, endY_); }
void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}
void ScaleTo::update(float t) {
    if (t >= 1) {
        target_->setScale(endX_, endY_);
        return;
    }
    target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float factor) {
    return create(duration, factor, factor);
}
RefPtr<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY) {
    auto a = made(new ScaleBy, duration);
    a->factorX_ = factorX;
    a->factorY_ = factorY;
    return a;
}
RefPtr<Action> ScaleBy::clone() const { return create(duration_, factorX_, factorY_); }
void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // Needs the start scale the base call has just read: a node at 1.5 with factor 2 ends at 3.
    // ScaleTo::update then runs unchanged towards these end values.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) {
    auto a = made(new RotateBy, duration);
    a->delta_ = degrees;
    return a;
}
RefPtr<Action> RotateBy::clone() const { return create(duration_, delta_); }
void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}
// The angle is not wrapped, so 720 degrees makes two full turns. The limit of 1 keeps a late step
// from turning past the end.
void RotateBy::update(float t) { target_->setRotation(start_ + delta_ * std::min(t, 1.0f)); }

// --- fades and blinks ---

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    auto a = made(new FadeTo, duration);
    a->end_ = opacity;
    return a;
}
RefPtr<Action> FadeTo::clone() const { return create(duration_, end_); }
void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}
void FadeTo::update(float t) {
    if (t >= 1) {
        target_->setOpacity(end_);
        return;
    }
    float v = start_ + (static_cast<float>(end_) - start_) * t;
    // Converting a float outside 0 to 255 to uint8_t is undefined, hence the clamp. The cast drops
    // the fraction: halfway from 255 to 0 gives 127.
    target_->setOpacity(static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f)));
}

RefPtr<FadeIn> FadeIn::create(float duration) {
    auto a = made(new FadeIn, duration);
    // Only the end is fixed; the fade begins at the opacity the node has then, so a node already
    // at 255 shows no change.
    a->end_ = 255;
    return a;
}
RefPtr<Action> FadeIn::clone() const { return create(duration_); }

RefPtr<FadeOut> FadeOut::create(float duration) {
    auto a = made(new FadeOut, duration);
    a->end_ = 0;
    return a;
}
RefPtr<Action> FadeOut::clone() const { return create(duration_); }

RefPtr<Blink> Blink::create(float duration, int times) {
    auto a = made(new Blink, duration);
    // At least one blink, since update divides by this count.
    a->times_ = std::max(1, times);
    return a;
}
RefPtr<Action> Blink::clone() const { return create(duration_, times_); }
void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}
void Blink::update(float t) {
    if (t >= 1) {
        target_->setVisible(originalVisible_);
        return;
    }
    float slice = 1.0f / times_;
    // Each slice is hidden in its first half and shown in its second. With two blinks a slice is
    // 0.5, so the node is hidden up to t = 0.25, shown until 0.5, then hidden again.
    target_->setVisible(std::fmod(t, slice) > slice / 2);
}
void Blink::stop() {
    // A blink cut short in a hidden half would otherwise leave the node invisible. Without a
    // target there is nothing to restore.
    if (target_) target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

RefPtr<DelayTime> DelayTime::create(float duration) { return made(new DelayTime, duration); }
RefPtr<Action> DelayTime::clone() const { return create(duration_); }

// --- combinators ---

namespace {
RefPtr<FiniteTimeAction> cloneFinite(const RefPtr<FiniteTimeAction>& a) {
    RefPtr<Action> c = a->clone();
    // The cast relies on clone returning the same kind of action as the original.
    return RefPtr<FiniteTimeAction>(static_cast<FiniteTimeAction*>(c.get()));
}
// Copies each action itself and not just the reference, because actions keep their target and
// start values inside and two combinators must not share them.
std::vector<RefPtr<FiniteTimeAction>> cloneAll(const std::vector<RefPtr<FiniteTimeAction>>& v) {
    std::vector<RefPtr<FiniteTimeAction>> out;
    out.reserve(v.size());
    for (auto& a : v) out.push_back(cloneFinite(a));
    return out;
}
}  // namespace

RefPtr<Sequence> Sequence::create(std::vector<RefPtr<FiniteTimeAction>> steps) {
    // Nulls are dropped first, so a step whose own create returned null is left out and the others
    // still run.
    steps.erase(std::remove(steps.begin(), steps.end(), nullptr), steps.end());
    if (steps.empty()) return nullptr;
    RefPtr<Sequence> a(new Sequence);
    double total = 0;
    for (auto& s : steps) {
        // Start times in seconds: steps of 1, 0.5 and 2 start at 0, 1 and 1.5, and the total is
        // 3.5.
        a->starts_.push_back(total);
        total += s->getDuration();
    }
    a->steps_ = std::move(steps);
    a->setDuration(static_cast<float>(total));
    return a;
}
RefPtr<Action> Sequence::clone() const { return create(cloneAll(steps_)); }
void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    // No step is started here. Each one starts when its turn comes in update, so it reads the
    // state its predecessor left.
    currentStarted_ = false;
}
// One call may pass several steps, and each passed step still gets its final update and its stop.
// With steps of 1, 0.5 and 2 seconds, a jump to progress 0.5 means 1.75 seconds: the first two
// finish and the third gets (1.75 - 1.5) / 2 = 0.125.
void Sequence::update(float progress) {
    double now = progress >= 1 ? duration_ : static_cast<double>(progress) * duration_;
    Node* target = target_;
    while (current_ < steps_.size()) {
        FiniteTimeAction* step = steps_[current_].get();
        if (!currentStarted_) {
            step->startWithTarget(target);
            currentStarted_ = true;
        }
        double start = starts_[current_];
        double length = step->getDuration();
        // The last step finishes only at progress 1, so it ends together with the sequence and not
        // before it through rounding.
        bool last = current_ + 1 == steps_.size();
        // At the end every remaining step finishes, even when the float total
        // came out a hair below the sum of the steps.
        if (progress >= 1 || (now >= start + length && !last)) {
            step->update(1.0f);
            step->stop();
            ++current_;
            currentStarted_ = false;
            if (target_ != target) return;  // a step stopped this sequence
            continue;
        }
        step->update(length > 0 ? static_cast<float>(std::clamp((now - start) / length, 0.0, 1.0))
                                : 1.0f);
        return;
    }
}
void Sequence::stop() {
    // Only the step under way is stopped: earlier ones already were, and later ones have not
    // started. After the end current_ equals the number of steps, so the range is checked first.
    if (current_ < steps_.size() && currentStarted_) steps_[current_]->stop();
    currentStarted_ = false;
    ActionInterval::stop();
}

RefPtr<Spawn> Spawn::create(std::vector<RefPtr<FiniteTimeAction>> parts) {
    parts.erase(std::remove(parts.begin(), parts.end(), nullptr), parts.end());
    if (parts.empty()) return nullptr;
    RefPtr<Spawn> a(new Spawn);
    float longest = 0;
    for (auto& p : parts) longest = std::max(longest, p->getDuration());
    a->parts_ = std::move(parts);
    // Sized from parts_, because the parameter has just been moved from.
    a->finished_.assign(a->parts_.size(), false);
    a->setDuration(longest);
    return a;
}
RefPtr<Action> Spawn::clone() const { return create(cloneAll(parts_)); }
void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    std::fill(finished_.begin(), finished_.end(), false);
    // The parts all start before any of them is updated, so each reads the node as it was before
    // the spawn changed it.
    for (auto& p : parts_) p->startWithTarget(target);
}
void Spawn::update(float progress) {
    double now = progress >= 1 ? duration_ : static_cast<double>(progress) * duration_;
    Node* target = target_;
    for (size_t i = 0; i < parts_.size(); ++i) {
        if (finished_[i]) continue;
        double length = parts_[i]->getDuration();
        // Each part runs against its own length. In a spawn of 2 seconds, a part of 0.5 seconds is
        // complete at progress 0.25. A part without length completes on the first update.
        float local = length > 0 ? static_cast<float>(std::min(1.0, now / length)) : 1.0f;
        parts_[i]->update(local);
        if (local >= 1) {
            finished_[i] = true;
            parts_[i]->stop();
        }
        // The part may have stopped this spawn, and then the remaining parts must not be updated.
        if (target_ != target) return;
    }
}
void Spawn::stop() {
    for (size_t i = 0; i < parts_.size(); ++i)
        if (!finished_[i]) parts_[i]->stop();
    ActionInterval::stop();
}

RefPtr<Repeat> Repeat::create(RefPtr<FiniteTimeAction> action, unsigned times) {
    if (!action || times == 0) return nullptr;
    RefPtr<Repeat> a(new Repeat);
    a->inner_ = std::move(action);
    a->times_ = times;
    a->setDuration(a->inner_->getDuration() * times);
    return a;
}
RefPtr<Action> Repeat::clone() const { return create(cloneFinite(inner_), times_); }
void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    inner_->startWithTarget(target);
}
void Repeat::update(float progress) {
    double length = inner_->getDuration();
    double now = progress >= 1 ? duration_ : static_cast<double>(progress) * duration_;
    // The number of rounds that should be complete by now. Three rounds of 2 seconds at progress
    // 0.75 give 4.5 seconds, so 2 rounds are done and the third stands at (4.5 - 4) / 2 = 0.25. An
    // inner action without length runs all its rounds at progress 1.
    unsigned reached = progress >= 1 ? times_
                       : length > 0
                           ? std::min<unsigned>(times_, static_cast<unsigned>(now / length))
                           : 0;
    Node* target = target_;
    // A long frame can complete several rounds; each gets its final update and its stop, so a call
    // inside the inner action is not skipped.
    while (completed_ < reached) {
        inner_->update(1.0f);
        inner_->stop();
        if (target_ != target) return;
        // Not started again after the last round. stop relies on this: completed_ below times_
        // means the inner action is under way.
        if (++completed_ < times_) inner_->startWithTarget(target);
    }
    if (completed_ < times_ && length > 0)
        inner_->update(static_cast<float>((now - completed_ * length) / length));
}
void Repeat::stop() {
    if (completed_ < times_) inner_->stop();
    ActionInterval::stop();
}

RefPtr<RepeatForever> RepeatForever::create(RefPtr<ActionInterval> action) {
    if (!action) return nullptr;
    RefPtr<RepeatForever> a(new RepeatForever);
    a->inner_ = std::move(action);
    return a;
}
RefPtr<Action> RepeatForever::clone() const {
    RefPtr<Action> c = inner_->clone();
    return create(RefPtr<ActionInterval>(static_cast<ActionInterval*>(c.get())));
}
void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}
void RepeatForever::step(float dt) {
    Node* target = target_;
    inner_->step(dt);
    // A zero-length inner action restarts once per frame, never in a loop.
    bool restarted = false;
    // Goes round again while the time carried over fills further rounds. It ends when the inner
    // action has stopped this one and target_ has changed.
    while (target_ == target && inner_->isDone() && !(restarted && inner_->getDuration() <= 0)) {
        // Read before stop and startWithTarget, which may reset the inner action's elapsed time.
        double over = inner_->overshoot();
        inner_->stop();
        inner_->startWithTarget(target);
        inner_->restartWithElapsed(over);
        restarted = true;
    }
}
void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

}  // namespace engine
