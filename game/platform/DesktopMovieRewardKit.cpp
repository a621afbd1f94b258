#include "game/platform/DesktopMovieRewardKit.h"

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "game/platform/ADFMovieReward.h"
#include "game/platform/BuildSettings.h"

namespace {
// Above the game and the purchase sandbox.
constexpr int kOverlayZOrder = 0x7ffffff8;
}  // namespace

DesktopMovieRewardKit::DesktopMovieRewardKit(float seconds)
    : length_(seconds < 0 ? build_settings::desktop_video_seconds : seconds) {}

DesktopMovieRewardKit::~DesktopMovieRewardKit() { removeOverlay(); }

void DesktopMovieRewardKit::initialize(const std::string& appId) {
    appId_ = appId;
    initialized_ = !appId.empty();
}

bool DesktopMovieRewardKit::isPrepared(const std::string& appId) const {
    return initialized_ && appId == appId_ && state_ == State::Idle;
}

void DesktopMovieRewardKit::play(const std::string& appId) {
    if (state_ != State::Idle) return;  // one video at a time; the one playing reports
    playingId_ = appId;
    elapsed_ = 0;
    if (!isPrepared(appId) || !engine::Director::getInstance()->getRunningScene()) {
        state_ = State::Failing;
        return;
    }
    state_ = State::Starting;
    showOverlay();
}

void DesktopMovieRewardKit::advanceHostTime(float seconds) {
    // The notifications may start or end the game's frame loop; copy the
    // identifier so a listener that plays again cannot change it under us.
    const std::string id = playingId_;
    switch (state_) {
        case State::Idle:
            return;
        case State::Failing:
            state_ = State::Idle;
            Adfurikun::ADFMovieReward::notifyFailedPlaying(id.c_str());
            Adfurikun::ADFMovieReward::notifyAdClose(id.c_str());
            return;
        case State::Starting:
            state_ = State::Playing;
            Adfurikun::ADFMovieReward::notifyStartPlaying(id.c_str(), kNetworkName);
            return;
        case State::Playing:
            elapsed_ += seconds;
            if (elapsed_ < length_) return;
            state_ = State::Idle;
            removeOverlay();
            Adfurikun::ADFMovieReward::notifyFinishedPlaying(id.c_str());
            Adfurikun::ADFMovieReward::notifyAdClose(id.c_str());
            Adfurikun::ADFMovieReward::notifyPrepareSuccess(appId_.c_str());
            return;
    }
}

void DesktopMovieRewardKit::showOverlay() {
    const engine::Size screen = engine::Director::kDesignSize;
    auto overlay = engine::ui::Panel::create();
    overlay->setContentSize(screen);
    overlay->setBackgroundColor({35, 58, 94});
    overlay->setTouchEnabled(true);
    overlay->setSwallowTouches(true);
    auto caption = engine::ui::Text::create("视频广告播放中", "font/main.ttf", 40);
    caption->setAnchorPoint({0.5f, 0.5f});
    caption->setPosition(screen.width / 2, screen.height / 2);
    overlay->addChild(caption);
    overlay_ = overlay;
    engine::Director::getInstance()->getRunningScene()->addChild(overlay, kOverlayZOrder,
                                                                 kOverlayName);
}

void DesktopMovieRewardKit::removeOverlay() {
    if (!overlay_) return;
    overlay_->removeFromParent();
    overlay_.reset();
}
