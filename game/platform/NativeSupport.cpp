#include "game/platform/NativeSupport.h"

NativeSupport* NativeSupport::m_mySingleton = nullptr;

namespace {

// Where the outbound calls go until the host installs its own: nowhere.
class UnavailableNativeHost : public NativeHost {
public:
    void openShare(const std::string&, const std::string&) override {}
    bool checkSharePermission() override { return false; }
    void grantPermission() override {}
    void openReview() override {}
    void sendAnalyticsScreen(const std::string&) override {}
};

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
