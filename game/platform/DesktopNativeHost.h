// DesktopNativeHost: what the phone's host application does, done on the
// desktop. Review: a notice in the window with a field to type a bonus code,
// handed back as the phone's host hands one back. Share: the picture is kept
// in the user's pictures folder and the window says where. Permissions are
// always granted; analytics screens are only noted.
#pragma once

#include "game/platform/NativeHost.h"

class DesktopNativeHost : public NativeHost {
public:
    void openShare(const std::string& imagePath, const std::string& text) override;
    bool checkSharePermission() override { return true; }
    void grantPermission() override {}
    void openReview() override;
    void sendAnalyticsScreen(const std::string& screenName) override;
};
