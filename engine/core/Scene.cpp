#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Director.h"
#include "engine/core/DrawContext.h"

namespace engine {

RefPtr<Scene> Scene::create() { return makeRef<Scene>(); }

bool Scene::init() {
    setContentSize(Director::kDesignSize);
    return true;
}

RefPtr<Layer> Layer::create() { return makeRef<Layer>(); }

bool Layer::init() {
    setContentSize(Director::kDesignSize);
    return true;
}

RefPtr<TransitionScene> TransitionScene::create(Kind kind, float duration, RefPtr<Scene> incoming,
                                                Color3B color) {
    if (!incoming) return nullptr;
    RefPtr<TransitionScene> t(new TransitionScene);
    t->init();
    t->kind_ = kind;
    t->duration_ = std::max(0.0f, duration);
    t->incoming_ = std::move(incoming);
    t->color_ = color;
    return t;
}

float TransitionScene::progress() const {
    return duration_ > 0 ? static_cast<float>(std::min(1.0, elapsed_ / duration_)) : 1.0f;
}

void TransitionScene::begin(RefPtr<Scene> outgoing) { outgoing_ = std::move(outgoing); }

void TransitionScene::advance(float dt) { elapsed_ += dt; }

void TransitionScene::onEnter() {
    Scene::onEnter();
    incoming_->onEnter();
}

void TransitionScene::onExit() {
    // The incoming scene stays running: the Director hands it over.
    Scene::onExit();
}

void TransitionScene::cleanup() {
    Scene::cleanup();
    if (outgoing_) {
        if (outgoing_->isRunning()) outgoing_->onExit();
        outgoing_->cleanup();
        outgoing_.reset();
    }
}

void TransitionScene::visit(DrawContext& context, const AffineTransform& parentToWorld,
                            uint8_t parentOpacity, Color3B parentColor) {
    float p = progress();
    auto faded = [&](Scene* scene, float alpha) {
        if (scene)
            scene->visit(context, parentToWorld, static_cast<uint8_t>(parentOpacity * alpha),
                         parentColor);
    };
    if (kind_ == Kind::CrossFade) {
        // Two finished pictures blended: the old scene as it is, the new one
        // composed whole and laid over it, so neither shows its own lower
        // parts through its upper ones and the frame does not dim midway.
        faded(outgoing_.get(), 1.0f);
        auto opacity = static_cast<uint8_t>(std::lround(std::clamp(p, 0.0f, 1.0f) * 255));
        if (!incoming_ || opacity == 0) return;
        if (opacity == 255) {
            faded(incoming_.get(), 1.0f);
        } else if (context.pushLayer()) {
            faded(incoming_.get(), 1.0f);
            context.popLayer(opacity);
        } else {
            context.popLayer(opacity);
            faded(incoming_.get(), p);  // no off-screen picture here: fade node by node
        }
        return;
    }
    // Through a colour: first half darkens the old scene, second half reveals the new one.
    Scene* shown = p < 0.5f ? outgoing_.get() : incoming_.get();
    faded(shown, 1.0f);
    float cover = p < 0.5f ? p * 2 : (1 - p) * 2;
    context.drawSolidRect(
        parentToWorld, Director::kDesignSize,
        {color_.r, color_.g, color_.b, static_cast<uint8_t>(std::clamp(cover, 0.0f, 1.0f) * 255)});
}

}  // namespace engine
