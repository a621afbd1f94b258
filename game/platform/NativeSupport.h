// NativeSupport: the game's outbound calls to its host application. A
// stateless singleton whose operations forward to the installed NativeHost
// (none until the host installs its own). Main thread only.
#pragma once

#include <memory>
#include <string>

#include "game/platform/NativeHost.h"

class NativeSupport {
public:
    static NativeSupport* getInstance();

    void openShare(const std::string& imagePath, const std::string& text);
    bool checkSharePermission();
    void grantPermission();
    void openReview();
    void sendAnalyticsScreen(const std::string& screenName);

    // The host the calls go to; null puts back the host that is not there.
    static void installHost(std::unique_ptr<NativeHost> host);
    static NativeHost& host();

private:
    NativeSupport() = default;
    static NativeSupport* m_mySingleton;
};
