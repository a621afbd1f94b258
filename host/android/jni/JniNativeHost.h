// JniNativeHost: the Android host of the outbound bridge. Each call goes to
// the Java side through JNI: static methods of the maker's support library,
// instance methods of the running host activity (found through its static
// rtnActivity). A class or method the host lacks makes a call do nothing.
#pragma once

#include "game/platform/NativeHost.h"

class JniNativeHost : public NativeHost {
public:
    void openShare(const std::string& imagePath, const std::string& text) override;
    // False also when the activity lacks the method.
    bool checkSharePermission() override;
    void grantPermission() override;
    void openReview() override;
    void sendAnalyticsScreen(const std::string& screenName) override;
};
