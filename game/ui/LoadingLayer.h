// LoadingLayer: the spinning loading mark laid over a screen while it waits
// for an answer it cannot hurry (the store, during a purchase). It fades in
// and out in 0.3 s and lets no tap through while it is up.
//
// The 84 pictures of the mark are loaded once, when the singleton is made,
// and one looping animation of them serves every overlay: it animates only
// the overlay opened last. One overlay is remembered at a time. A damaged
// layout is named on stderr and nothing opens.
#pragma once

#include "engine/core/Animation.h"
#include "engine/core/IntervalActions.h"
#include "engine/core/Node.h"

class LoadingLayer : public engine::Node {
public:
    static constexpr const char* kLayout = "LoadingLayer.csb";
    static constexpr const char* kOverlayName = "system_loading";
    static constexpr const char* kFramePicture = "res/Sprites/Preloader_1_%05d.png";
    static constexpr int kFrameCount = 84;
    static constexpr float kFrameDelay = 0.02f;
    static constexpr float kFadeSeconds = 0.3f;

    static LoadingLayer* getInstance();
    // Forgets the instance (tests); an overlay on screen stays where it is.
    static void destroyInstance();
    // Builds the animation of the mark.
    void initialize();

    // Lays the overlay over parent, its mark spinning, and fades it in.
    void openLoading(engine::Node* parent);
    // Fades the overlay out and removes it; nothing happens when there is
    // none (or its removal has already begun). The node is not used.
    void removeLoading(engine::Node* node = nullptr);

    // The overlay on screen, or null.
    engine::Node* getOverlay() const { return overlay_.get(); }
    engine::Animation* getAnimation() const { return animation_.get(); }

private:
    static LoadingLayer* m_mySingleton;

    engine::RefPtr<engine::Animation> animation_;
    engine::RefPtr<engine::Animate> animate_;
    engine::RefPtr<engine::RepeatForever> loop_;
    engine::RefPtr<engine::Node> overlay_;
};
