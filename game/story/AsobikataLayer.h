// AsobikataLayer: the how-to-play pages. A page is one full-screen picture
// with a close button, laid over the screen that opened it; while it is up
// nothing underneath takes a tap. Closing a page marks it as read in the
// store, fades it out and then tells the opener.
//
// A page takes one close: a second tap during its fade does nothing. A
// damaged layout is named on stderr, no page opens and the opener is told at
// once, as after a close; the page is not marked as read.
#pragma once

#include <functional>
#include <mutex>

#include "engine/core/Node.h"

class AsobikataLayer : public engine::Node {
public:
    using Callback = std::function<void()>;
    static constexpr const char* kLayout = "AsobikataLayer.csb";
    static constexpr const char* kOverlayName = "system_asobikata";
    static constexpr const char* kPagePicture = "asobikata_%02d.png";
    static constexpr float kFadeSeconds = 0.3f;

    static AsobikataLayer* getInstance();
    // Forgets the instance (tests); a page on screen stays where it is.
    static void destroyInstance();
    void initialize() { pageOverlay_ = nullptr; }

    // Shows how-to-play page `page` (1 is asobikata_01.png) over parent;
    // onClose runs once the page has faded away after its close button.
    void openAsobikata(engine::Node* parent, int page, const Callback& onClose);

    // The page last opened, while it is on screen.
    engine::Node* getPageOverlay() const { return pageOverlay_.get(); }

private:
    static AsobikataLayer* m_mySingleton;

    // Marks the page as read in the store, durably.
    void recordRead(int page);
    void close(engine::Node* page, int number, const Callback& onClose);

    engine::RefPtr<engine::Node> pageOverlay_;
    std::mutex lock_;
};
