/*
 * Steps that do their whole work in a single update on the target node and ignore the progress
 * value they are given. A clone goes back through create with the stored settings alone, so it
 * takes over nothing from a run in progress.
 */
#include "engine/core/InstantActions.h"

#include "engine/core/Node.h"

namespace engine {

RefPtr<Place> Place::create(Vec2 position) {
    RefPtr<Place> a(new Place);
    a->position_ = position;
    return a;
}
RefPtr<Action> Place::clone() const { return create(position_); }
void Place::update(float) { target_->setPosition(position_); }

RefPtr<Show> Show::create() { return RefPtr<Show>(new Show); }
RefPtr<Action> Show::clone() const { return create(); }
void Show::update(float) { target_->setVisible(true); }

RefPtr<Hide> Hide::create() { return RefPtr<Hide>(new Hide); }
RefPtr<Action> Hide::clone() const { return create(); }
void Hide::update(float) { target_->setVisible(false); }

RefPtr<CallFunc> CallFunc::create(std::function<void()> callback) {
    RefPtr<CallFunc> a(new CallFunc);
    a->callback_ = std::move(callback);
    return a;
}
RefPtr<Action> CallFunc::clone() const { return create(callback_); }
void CallFunc::update(float) {
    // Calling an empty std::function throws, so a step made without a callback does nothing
    // instead.
    if (callback_) callback_();
}

RefPtr<RemoveSelf> RemoveSelf::create(bool cleanup) {
    RefPtr<RemoveSelf> a(new RemoveSelf);
    a->cleanup_ = cleanup;
    return a;
}
RefPtr<Action> RemoveSelf::clone() const { return create(cleanup_); }
// With clean-up the node drops its actions while this update is still running, so target_ is not
// touched afterwards.
void RemoveSelf::update(float) { target_->removeFromParent(cleanup_); }

}  // namespace engine
