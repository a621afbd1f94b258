// Whiteout: the full-screen blank-out of the boss-battle and prestige
// transitions. Opening fades a panel in over the parent in a time the caller
// chooses; removing fades it out over that same time. While it is up no tap
// reaches what lies underneath. One overlay is remembered at a time: opening
// another while one is up leaves the first on screen, forgotten. A damaged
// layout is named on stderr and nothing opens.
#pragma once

#include "engine/core/Node.h"

class Whiteout : public engine::Node {
public:
    static constexpr const char* kLayout = "WhiteoutLayer.csb";
    static constexpr const char* kOverlayName = "system_loading";
    static constexpr const char* kBackground = "Panel_bg";

    static Whiteout* getInstance();
    // Forgets the instance (tests); an overlay on screen stays where it is.
    static void destroyInstance();
    void initialize();

    // Lays the overlay over parent and fades it in over duration seconds.
    void openLoading(engine::Node* parent, float duration);
    // Fades the overlay out over the last duration and removes it; nothing
    // happens when there is none (or its removal has already begun).
    void removeLoading();

    // The overlay on screen, or null.
    engine::Node* getOverlay() const { return overlay_.get(); }
    float getDuration() const { return duration_; }

private:
    static Whiteout* m_mySingleton;

    engine::RefPtr<engine::Node> overlay_;
    float duration_ = 0;
};
