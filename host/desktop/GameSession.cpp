#include "host/desktop/GameSession.h"

#include <random>

#include "engine/core/Director.h"
#include "engine/core/Random.h"
#include "engine/io/KeyValueStore.h"

namespace kk::desktop {

using engine::Director;

GameSession::GameSession(engine::Application& app, Setup setup)
    : app_(app), setup_(std::move(setup)) {
    if (setup_.record && !setup_.seed) setup_.seed = std::random_device{}();
    if (setup_.seed) engine::Random::seed(*setup_.seed);
    clock_ = std::make_shared<engine::ManualClock>(setup_.clockStart);
    clockBase_ = setup_.clockStart;
    engine::Clock::install(clock_);
}

GameSession::~GameSession() { engine::Clock::install(nullptr); }

void GameSession::play(Replay replay) {
    playing_ = std::make_unique<SessionReplay>(std::move(replay));
}

bool GameSession::launch() {
    if (launched_) return true;
    launched_ = true;
    if (setup_.record) {
        // The saved game as the run found it, so a replay starts from it too.
        const engine::KeyValueStore& store = engine::KeyValueStore::shared();
        std::string snapshot;
        if (store.size() > 0 || store.generation() > 0) snapshot = store.encode(store.generation());
        recorder_ =
            std::make_unique<SessionRecorder>(setup_.build, *setup_.seed, setup_.clockStart,
                                              setup_.clockFramesPerSecond, std::move(snapshot));
    }
    const bool launched = app_.applicationDidFinishLaunching();
    if (recorder_) recorder_->watchInputFeed();
    return launched;
}

void GameSession::feedDue() {
    if (playing_) playing_->feedDue(frame_, *this);
}

void GameSession::step(int64_t frames) {
    if (ended_) return;
    Director* director = Director::getInstance();
    for (int64_t i = 0; i < frames; ++i) {
        if (setup_.followSystemClock) followSystemClock();
        feedDue();
        const float dt = float(director->getAnimationInterval());
        if (setup_.beforeStep) setup_.beforeStep(dt);
        director->mainLoop(dt);
        if (setup_.afterStep) setup_.afterStep();
        ++frame_;
        if (recorder_) recorder_->setFrame(frame_);
        if (setup_.clockFramesPerSecond > 0)
            clock_->set(clockBase_ + (frame_ - clockBaseFrame_) / setup_.clockFramesPerSecond);
    }
}

void GameSession::end() {
    if (ended_) return;
    feedDue();
    ended_ = true;
    if (recorder_) recorder_->stopWatching();
    if (launched_) app_.applicationWillTerminate();
    if (launched_ && !suspended_) app_.applicationDidEnterBackground();
}

void GameSession::record(ReplayInput::Kind kind, int64_t seconds) {
    if (!recorder_ || ended_) return;
    ReplayInput input;
    input.kind = kind;
    input.seconds = seconds;
    recorder_->add(std::move(input));
}

void GameSession::touchDown(engine::Vec2 at, int id) {
    Director::getInstance()->getEventDispatcher().touchBegan(id, at);
}

void GameSession::touchMove(engine::Vec2 at, int id) {
    Director::getInstance()->getEventDispatcher().touchMoved(id, at);
}

void GameSession::touchUp(engine::Vec2 at, int id) {
    Director::getInstance()->getEventDispatcher().touchEnded(id, at);
}

void GameSession::touchCancel(engine::Vec2 at, int id) {
    Director::getInstance()->getEventDispatcher().touchCancelled(id, at);
}

void GameSession::tap(engine::Vec2 at, int id) {
    touchDown(at, id);
    step();
    touchUp(at, id);
}

void GameSession::releaseKey(engine::KeyCode key) {
    Director::getInstance()->getEventDispatcher().keyReleased(key);
}

void GameSession::typeText(std::string_view utf8) {
    Director::getInstance()->getEventDispatcher().textEntered(utf8);
}

void GameSession::pressEditKey(engine::EditKey key) {
    Director::getInstance()->getEventDispatcher().editKeyPressed(key);
}

void GameSession::suspend() {
    if (suspended_ || ended_) return;
    suspended_ = true;
    record(ReplayInput::Kind::Suspend);
    app_.applicationDidEnterBackground();
}

void GameSession::resume() {
    if (!suspended_ || ended_) return;
    suspended_ = false;
    record(ReplayInput::Kind::Resume);
    app_.applicationWillEnterForeground();
}

void GameSession::setClock(int64_t unixSeconds) {
    if (unixSeconds == clock_->unixSeconds()) return;
    record(ReplayInput::Kind::Clock, unixSeconds);
    clockBase_ = unixSeconds;
    clockBaseFrame_ = frame_;
    clock_->set(unixSeconds);
}

void GameSession::followSystemClock() { setClock(engine::SystemClock().unixSeconds()); }

std::optional<Replay> GameSession::replay() const {
    if (!recorder_) return std::nullopt;
    return recorder_->replay();
}

bool GameSession::saveReplay(const std::string& path, std::string& error) const {
    if (!recorder_) {
        error = "the session was not recorded";
        return false;
    }
    return ReplayFile::save(path, recorder_->replay(), error);
}

}  // namespace kk::desktop
