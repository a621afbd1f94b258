#include "game/platform/NativeSupport.h"

#include "game/platform/UnavailableServices.h"

NativeSupport* NativeSupport::m_mySingleton = nullptr;

namespace {
std::unique_ptr<NativeHost>& installed() {
    static std::unique_ptr<NativeHost> host;
    return host;
}
}  // namespace

NativeSupport* NativeSupport::getInstance() {
    if (!m_mySingleton) m_mySingleton = new NativeSupport();
    return m_mySingleton;
}

NativeHost& NativeSupport::host() {
    auto& host = installed();
    if (!host) host = std::make_unique<UnavailableNativeHost>();
    return *host;
}

void NativeSupport::installHost(std::unique_ptr<NativeHost> host) { installed() = std::move(host); }

void NativeSupport::openShare(const std::string& imagePath, const std::string& text) {
    host().openShare(imagePath, text);
}

bool NativeSupport::checkSharePermission() { return host().checkSharePermission(); }

void NativeSupport::grantPermission() { host().grantPermission(); }

void NativeSupport::openReview() { host().openReview(); }

void NativeSupport::sendAnalyticsScreen(const std::string& screenName) {
    host().sendAnalyticsScreen(screenName);
}
