#include "engine/core/Director.h"

#include "engine/core/DrawContext.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
Director* g_director = nullptr;
}

Director* Director::getInstance() {
    if (!g_director) g_director = new Director();
    return g_director;
}

void Director::destroyInstance() {
    if (!g_director) return;
    delete g_director;
    g_director = nullptr;
}

Director::~Director() {
    // Tear the scenes down while the scheduler, actions and listeners they
    // unregister from still exist.
    g_director = this;
    delayedScene_.reset();
    next_.reset();
    if (running_) {
        if (running_->isTransition()) finishTransition();
        running_->onExit();
        running_->cleanup();
        running_.reset();
    }
    events_.removeAllListeners();
    scheduler_.clear();
    actions_.clear();
}

void Director::runWithScene(RefPtr<Scene> scene) {
    if (running_) {
        replaceScene(std::move(scene));
        return;
    }
    running_ = std::move(scene);
    if (running_) running_->onEnter();
}

void Director::replaceScene(RefPtr<Scene> scene) {
    if (!scene) return;
    if (!running_) {
        runWithScene(std::move(scene));
        return;
    }
    next_ = std::move(scene);
}

void Director::replaceSceneAfter(float seconds, RefPtr<Scene> scene) {
    delayedScene_ = std::move(scene);
    delayedRemaining_ = seconds;
}

void Director::setNextScene() {
    if (running_ && running_->isTransition()) finishTransition();
    RefPtr<Scene> incoming = std::move(next_);
    if (auto* transition = dynamic_cast<TransitionScene*>(incoming.get())) {
        transition->begin(running_);
        running_ = incoming;
        transition->onEnter();
        return;
    }
    if (running_) {
        running_->onExit();
        running_->cleanup();
    }
    running_ = std::move(incoming);
    running_->onEnter();
}

void Director::finishTransition() {
    RefPtr<Scene> transitionHolder = running_;
    auto* transition = static_cast<TransitionScene*>(transitionHolder.get());
    running_ = transition->incoming();
    transition->onExit();
    transition->cleanup();  // ends the outgoing scene
}

void Director::mainLoop(float dt) {
    // Work from other threads runs even while the drawing loop is stopped: a
    // rewarded video stops it, and only the host's report that the video
    // ended, posted here, can start it again.
    MainThreadQueue::instance().runPending();
    if (!animating_) return;

    if (delayedScene_) {
        delayedRemaining_ -= dt;
        if (delayedRemaining_ <= 0) next_ = std::move(delayedScene_);
    }
    if (next_) setNextScene();

    if (!paused_) {
        float scaled = dt * timeScale_;
        if (running_ && running_->isTransition())
            static_cast<TransitionScene*>(running_.get())->advance(dt);
        scheduler_.update(scaled);
        actions_.update(scaled);
        if (auto* t = dynamic_cast<TransitionScene*>(running_.get()); t && t->finished())
            finishTransition();
    }
    ++frames_;
}

void Director::drawScene(DrawContext& context) {
    if (running_) running_->visit(context, AffineTransform{}, 255, Color3B::WHITE);
}

}  // namespace engine
