// Blackout: the tutorial's spotlight. Four dimming panels slide in from the
// screen's edges until they frame one rectangle (the hole) of the parent,
// optionally with an animated pointing finger instead of the dimming, and a
// callback runs once the panels are in place. Only the last spotlight opened
// is remembered; removing it again is always safe.
//
// A damaged layout is named on stderr. Without the panels nothing opens and
// the callback runs at once, so the tutorial step that waits for it is not
// stuck; without the finger the spotlight opens dimmed, as one without it.
//
//   Blackout::getInstance()->openLoading(scene, tabRect, 0.5f, true,
//       Vec2(tabRect.maxX() - 20, tabRect.maxY() - 20), [] { ... });
//   ...
//   Blackout::getInstance()->removeLoading(false);   // fades out
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Node.h"

class Blackout : public engine::Node {
public:
    using Callback = std::function<void()>;
    static constexpr const char* kLayout = "CloseupLayer.csb";
    static constexpr const char* kFingerLayout = "FingerLayer.csb";
    static constexpr const char* kOverlayName = "system_loading_blackout";
    // How much narrower the screen is taken on a tablet: its two side margins.
    static constexpr float kTabletWidthCut = 212;

    static Blackout* getInstance();
    // Forgets the instance (tests); a spotlight on screen stays where it is.
    static void destroyInstance();
    void initialize();

    // Frames hole (design points, origin bottom left) over parent, the panels
    // sliding in over duration seconds; then onInPlace runs once. With a
    // finger the panels are transparent and the finger points at
    // fingerPosition. A spotlight already up stays on screen but is forgotten.
    void openLoading(engine::Node* parent, engine::Rect hole, float duration, bool withFinger,
                     engine::Vec2 fingerPosition, const Callback& onInPlace);
    // Takes the last spotlight away: at once, or by a fade over its duration.
    void removeLoading(bool immediately);

    // The spotlight on screen, or null.
    engine::Node* getOverlay() const { return overlay_.get(); }
    // The finger of the last spotlight opened with one, or null.
    engine::Node* getFinger() const { return finger_.get(); }
    engine::Rect getHole() const { return hole_; }
    float getDuration() const { return duration_; }
    bool isWithFinger() const { return withFinger_; }

private:
    static Blackout* m_mySingleton;

    // The finger's layout, or null when it is damaged (said on stderr).
    static engine::RefPtr<engine::Node> loadFinger();

    engine::RefPtr<engine::Node> overlay_;
    engine::RefPtr<engine::Node> finger_;
    engine::Rect hole_;
    float duration_ = 0;
    bool withFinger_ = false;
};
