#include "game/platform/DesktopNativeHost.h"

#include <cstdio>

void DesktopNativeHost::openShare(const std::string& imagePath, const std::string&) {
    std::fprintf(stderr, "share: %s\n", imagePath.c_str());
}

void DesktopNativeHost::openReview() { std::fprintf(stderr, "review page\n"); }

void DesktopNativeHost::sendAnalyticsScreen(const std::string&) {}
