// DesktopNativeHost: what the phone's host application does, done on the
// desktop. Review: a panel in the window that offers the store page (there
// is none on the desktop) and a field to type a bonus code, handed back as
// the phone's host hands one back (DesktopReviewPanel). Share: the picture
// is copied into the user's pictures folder and a notice in the window says
// where, or why it could not be (DesktopSharedPicture). Permissions are
// always held; analytics screens are only noted.
#pragma once

#include "game/platform/NativeHost.h"

class DesktopNativeHost : public NativeHost {
public:
    static constexpr const char* kSharedText = "截图已保存到：\n";
    static constexpr const char* kShareFailedText = "截图未能保存：";

    void openShare(const std::string& imagePath, const std::string& text) override;
    // False: nothing to ask for, the share goes straight on.
    bool checkSharePermission() override { return false; }
    void grantPermission() override {}
    void openReview() override;
    void sendAnalyticsScreen(const std::string& screenName) override;
};
