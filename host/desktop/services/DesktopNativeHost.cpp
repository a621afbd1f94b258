#include "host/desktop/services/DesktopNativeHost.h"

#include <cstdio>

#include "engine/core/Clock.h"
#include "host/desktop/services/DesktopNotice.h"
#include "host/desktop/services/DesktopPicturesFolder.h"
#include "host/desktop/services/DesktopReviewPanel.h"
#include "host/desktop/services/DesktopSharedPicture.h"

void DesktopNativeHost::openShare(const std::string& imagePath, const std::string&) {
    // The share text goes with the picture to a share sheet; a folder has no place for it.
    const std::string folder =
        DesktopPicturesFolder::locate(DesktopPicturesFolder::Environment::fromProcess());
    const DesktopSharedPicture::Outcome outcome =
        DesktopSharedPicture::keep(imagePath, folder, engine::Clock::now());
    if (outcome.kept) {
        std::fprintf(stderr, "kubikatana: shared picture saved as %s\n", outcome.path.c_str());
        DesktopNotice::show(kSharedText + outcome.path);
    } else {
        std::fprintf(stderr, "kubikatana: the shared picture could not be saved: %s\n",
                     outcome.reason.c_str());
        DesktopNotice::show(kShareFailedText + outcome.reason);
    }
}

void DesktopNativeHost::openReview() { DesktopReviewPanel::open(); }

void DesktopNativeHost::sendAnalyticsScreen(const std::string&) {}
