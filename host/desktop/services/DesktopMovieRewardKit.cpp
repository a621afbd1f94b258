#include "host/desktop/services/DesktopMovieRewardKit.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "game/platform/ADFMovieReward.h"
#include "game/platform/BuildSettings.h"
#include "host/desktop/services/PanelParts.h"

namespace {

// Above the game and the purchase sandbox.
constexpr int kOverlayZOrder = 0x7ffffff8;
using PanelParts::kFont;

const engine::Color3B kBackdrop{8, 8, 12};
const engine::Color3B kScreenColour{35, 58, 94};  // indigo
const engine::Color3B kTrackColour{70, 74, 82};
const engine::Color3B kFillColour{224, 168, 58};  // gold
const engine::Color4B kInk{27, 20, 16, 255};
const engine::Color4B kPaper{243, 231, 201, 255};
const engine::Color4B kGold{224, 168, 58, 255};

constexpr engine::Size kScreenSize{600, 338};
constexpr engine::Vec2 kScreenCentre{320, 640};
constexpr engine::Size kBarSize{560, 14};
constexpr engine::Vec2 kBarOrigin{40, 440};

// The video's lines are outlined, to stand on any picture.
engine::RefPtr<engine::ui::Text> makeText(const std::string& text, float size, engine::Vec2 at,
                                          engine::Color4B colour) {
    auto label = PanelParts::text(text, size, at, colour);
    label->enableOutline(kInk, 2);
    return label;
}

engine::RefPtr<engine::ui::Panel> makePanel(engine::Size size, engine::Color3B colour) {
    auto panel = engine::ui::Panel::create();
    panel->setContentSize(size);
    panel->setBackgroundColor(colour);
    return panel;
}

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

int DesktopMovieRewardKit::secondsLeft() const {
    return std::max(0, static_cast<int>(std::ceil(length_ - elapsed_)));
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
        case State::ClosedEarly:
            state_ = State::Idle;
            Adfurikun::ADFMovieReward::notifyFailedPlaying(id.c_str());
            Adfurikun::ADFMovieReward::notifyAdClose(id.c_str());
            Adfurikun::ADFMovieReward::notifyPrepareSuccess(appId_.c_str());
            return;
        case State::Starting:
            state_ = State::Playing;
            Adfurikun::ADFMovieReward::notifyStartPlaying(id.c_str(), kNetworkName);
            return;
        case State::Playing:
            elapsed_ += seconds;
            if (elapsed_ < length_) {
                showPlayback();
                return;
            }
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
    auto overlay = makePanel(screen, kBackdrop);
    overlay->setTouchEnabled(true);
    overlay->setSwallowTouches(true);

    auto picture = makePanel(kScreenSize, kScreenColour);
    picture->setAnchorPoint({0.5f, 0.5f});
    picture->setPosition(kScreenCentre);
    overlay->addChild(picture);
    overlay->addChild(makeText("奖励视频", 56, {kScreenCentre.x, kScreenCentre.y + 40}, kGold));
    overlay->addChild(
        makeText("视频广告播放中", 30, {kScreenCentre.x, kScreenCentre.y - 50}, kPaper));

    auto track = makePanel(kBarSize, kTrackColour);
    track->setPosition(kBarOrigin);
    overlay->addChild(track);
    auto fill = makePanel({0, kBarSize.height}, kFillColour);
    fill->setName(kProgressName);
    fill->setPosition(kBarOrigin);
    overlay->addChild(fill);
    progress_ = fill;

    auto countdown = makeText("", 30, {540, 1080}, kPaper);
    countdown->setName(kCountdownName);
    overlay->addChild(countdown);
    countdown_ = countdown;
    overlay->addChild(
        makeText("看完视频即可获得奖励，提前关闭将无法获得。", 22, {320, 380}, kPaper));

    auto close = engine::ui::Button::create("ui_btn_small_normal.png", "ui_btn_small_pressed.png");
    if (!close) close = engine::ui::Button::create();
    if (close->getContentSize().width == 0) close->setContentSize({150, 70});
    close->setName(kCloseName);
    close->setTitleText("关闭");
    close->setTitleFontName(kFont);
    close->setTitleFontSize(28);
    close->setAnchorPoint({0.5f, 0.5f});
    close->setPosition(100, 1080);
    close->setTouchEnabled(true);
    close->addTouchEventListener([this](engine::Ref*, engine::ui::TouchEventType type) {
        if (type == engine::ui::TouchEventType::ENDED) closeEarly();
    });
    overlay->addChild(close);

    overlay_ = overlay;
    showPlayback();
    engine::Director::getInstance()->getRunningScene()->addChild(overlay, kOverlayZOrder,
                                                                 kOverlayName);
}

void DesktopMovieRewardKit::showPlayback() {
    if (!overlay_) return;
    char left[32];
    std::snprintf(left, sizeof left, "剩余 %d 秒", secondsLeft());
    static_cast<engine::ui::Text*>(countdown_.get())->setString(left);
    const float played = length_ > 0 ? std::min(1.0f, elapsed_ / length_) : 1.0f;
    progress_->setContentSize({kBarSize.width * played, kBarSize.height});
}

void DesktopMovieRewardKit::closeEarly() {
    if (!isPlaying()) return;
    removeOverlay();
    state_ = State::ClosedEarly;
}

void DesktopMovieRewardKit::removeOverlay() {
    if (!overlay_) return;
    // Held until the end of this call: the close button's own handler may be running.
    engine::RefPtr<engine::Node> overlay = std::move(overlay_);
    overlay->removeFromParent();
    countdown_.reset();
    progress_.reset();
}
