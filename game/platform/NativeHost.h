// NativeHost: the host application's side of the outbound bridge. On Android
// the JNI host forwards each call to the Java classes; on the desktop the
// desktop host does what the phone would, inside the game's window.
#pragma once

#include <string>

class NativeHost {
public:
    virtual ~NativeHost() = default;

    virtual void openShare(const std::string& imagePath, const std::string& text) = 0;
    // False when the host cannot tell (the share then goes ahead without asking).
    virtual bool checkSharePermission() = 0;
    virtual void grantPermission() = 0;
    // The store's review page; the desktop offers a bonus-code entry there too.
    virtual void openReview() = 0;
    virtual void sendAnalyticsScreen(const std::string& screenName) = 0;
};
