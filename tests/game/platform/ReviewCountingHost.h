// A native host that shares and grants nothing but counts the store reviews
// the game asks it for, so a test can tell whether a button reached it.
#pragma once

#include <string>

#include "game/platform/NativeHost.h"

namespace kk::testing {

class ReviewCountingHost : public NativeHost {
public:
    explicit ReviewCountingHost(int& reviews) : reviews_(reviews) {}
    void openShare(const std::string&, const std::string&) override {}
    bool checkSharePermission() override { return true; }
    void grantPermission() override {}
    void openReview() override { ++reviews_; }
    void sendAnalyticsScreen(const std::string&) override {}

private:
    int& reviews_;
};

}  // namespace kk::testing
