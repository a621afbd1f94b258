#include "host/desktop/SessionRecorder.h"

#include "engine/core/Director.h"

namespace kk::desktop {

namespace {

ReplayInput fromFeed(const engine::FedInput& fed) {
    ReplayInput input;
    input.touchId = fed.touchId;
    input.at = fed.location;
    switch (fed.kind) {
        case engine::FedInput::Kind::TouchBegan:
            input.kind = ReplayInput::Kind::TouchDown;
            break;
        case engine::FedInput::Kind::TouchMoved:
            input.kind = ReplayInput::Kind::TouchMove;
            break;
        case engine::FedInput::Kind::TouchEnded:
            input.kind = ReplayInput::Kind::TouchUp;
            break;
        case engine::FedInput::Kind::TouchCancelled:
            input.kind = ReplayInput::Kind::TouchCancel;
            break;
        case engine::FedInput::Kind::KeyReleased:
            input.kind = ReplayInput::Kind::Key;
            input.code = int(fed.key);
            break;
        case engine::FedInput::Kind::Text:
            input.kind = ReplayInput::Kind::Text;
            input.text = std::string(fed.text);
            break;
        case engine::FedInput::Kind::Edit:
            input.kind = ReplayInput::Kind::Edit;
            input.code = int(fed.edit);
            break;
    }
    return input;
}

}  // namespace

SessionRecorder::SessionRecorder(std::string build, uint32_t seed, int64_t clockStart,
                                 int clockFramesPerSecond, std::string store) {
    replay_.build = std::move(build);
    replay_.seed = seed;
    replay_.clockStart = clockStart;
    replay_.clockFramesPerSecond = clockFramesPerSecond;
    replay_.store = std::move(store);
}

void SessionRecorder::stopWatching() {
    if (!watching_) return;
    watching_ = false;
    engine::Director::getInstance()->getEventDispatcher().setInputWatcher({});
}

void SessionRecorder::watchInputFeed() {
    watching_ = true;
    engine::Director::getInstance()->getEventDispatcher().setInputWatcher(
        [this](const engine::FedInput& fed) {
            // Empty text changes nothing in the game and has no line of its own.
            if (fed.kind == engine::FedInput::Kind::Text && fed.text.empty()) return;
            add(fromFeed(fed));
        });
}

void SessionRecorder::add(ReplayInput input) {
    input.frame = frame_;
    replay_.inputs.push_back(std::move(input));
}

Replay SessionRecorder::replay() const {
    Replay replay = replay_;
    replay.frames = frame_;
    return replay;
}

}  // namespace kk::desktop
