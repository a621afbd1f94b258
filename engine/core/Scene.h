// Scene: the root of a tree the Director runs. Layer: a full-screen node to
// group a screen's content. TransitionScene: runs two scenes while one hands
// over to the other; the Director keeps its timing and the renderer draws it
// from kind() and progress().
#pragma once

#include "engine/core/Node.h"

namespace engine {

class Scene : public Node {
public:
    static RefPtr<Scene> create();
    bool init() override;
    virtual bool isTransition() const { return false; }
};

class Layer : public Node {
public:
    static RefPtr<Layer> create();
    bool init() override;
};

class TransitionScene : public Scene {
public:
    enum class Kind {
        CrossFade,         // the old scene fades out while the new one fades in
        FadeThroughColor,  // the old scene fades to a colour, then the new one fades in from it
    };
    // Standard timings of the game's transitions.
    static constexpr float kCrossFadeSeconds = 0.5f;
    static constexpr float kFadeThroughBlackSeconds = 2.0f;

    static RefPtr<TransitionScene> create(Kind kind, float duration, RefPtr<Scene> incoming,
                                          Color3B color = Color3B::BLACK);
    static RefPtr<TransitionScene> crossFade(RefPtr<Scene> incoming) {
        return create(Kind::CrossFade, kCrossFadeSeconds, std::move(incoming));
    }
    static RefPtr<TransitionScene> fadeThroughBlack(RefPtr<Scene> incoming) {
        return create(Kind::FadeThroughColor, kFadeThroughBlackSeconds, std::move(incoming));
    }

    bool isTransition() const override { return true; }
    Kind kind() const { return kind_; }
    Color3B fadeColor() const { return color_; }
    float duration() const { return duration_; }
    // 0 at the start, 1 when the new scene takes over.
    float progress() const;
    Scene* incoming() const { return incoming_.get(); }
    Scene* outgoing() const { return outgoing_.get(); }

    // Director's side.
    void begin(RefPtr<Scene> outgoing);
    void advance(float dt);
    bool finished() const { return elapsed_ >= duration_; }
    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(DrawContext& context, const AffineTransform& parentToWorld, uint8_t parentOpacity,
               Color3B parentColor) override;

private:
    Kind kind_ = Kind::CrossFade;
    float duration_ = 0;
    double elapsed_ = 0;
    Color3B color_;
    RefPtr<Scene> incoming_;
    RefPtr<Scene> outgoing_;
};

}  // namespace engine
