// DesktopMovieRewardKit: the rewarded-video kit simulated on the desktop. Once
// initialised, a video is prepared for that identifier. play() lays a
// full-screen "video" over the running scene: a screen with the reward's
// title, a bar that fills as it plays and the seconds left counting down in
// the corner, as a phone's rewarded video shows them. From then on the host's
// real time drives it (the listener stops the game's frame loop while it
// plays): at the next advance the kit reports startPlaying, after the
// video's length finishedPlaying and adClose, and then it is prepared again.
// Its close button ends the video early: failedPlaying and adClose at the
// next advance, so the desktop can try the path of a video not watched. A
// play that cannot show a video reports failedPlaying and adClose at the
// next advance.
#pragma once

#include <string>

#include "engine/core/Node.h"
#include "game/platform/MovieRewardKit.h"

class DesktopMovieRewardKit : public MovieRewardKit {
public:
    static constexpr const char* kOverlayName = "reward_video";
    static constexpr const char* kCountdownName = "txt_countdown";
    static constexpr const char* kProgressName = "bar_progress";
    static constexpr const char* kCloseName = "btn_close";
    static constexpr const char* kNetworkName = "desktop";

    // seconds < 0: the length set for this build.
    explicit DesktopMovieRewardKit(float seconds = -1);
    ~DesktopMovieRewardKit() override;

    void initialize(const std::string& appId) override;
    bool isPrepared(const std::string& appId) const override;
    void play(const std::string& appId) override;
    void advanceHostTime(float seconds) override;

    bool isPlaying() const { return state_ == State::Starting || state_ == State::Playing; }
    // Whole seconds of the video still to run, as its corner shows them.
    int secondsLeft() const;

private:
    enum class State { Idle, Starting, Playing, Failing, ClosedEarly };

    void showOverlay();
    void showPlayback();
    void closeEarly();
    void removeOverlay();

    std::string appId_;
    bool initialized_ = false;
    float length_;
    float elapsed_ = 0;
    State state_ = State::Idle;
    std::string playingId_;
    engine::RefPtr<engine::Node> overlay_;
    engine::RefPtr<engine::Node> countdown_;
    engine::RefPtr<engine::Node> progress_;
};
