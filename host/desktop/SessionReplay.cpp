#include "host/desktop/SessionReplay.h"

#include "host/desktop/GameSession.h"

namespace kk::desktop {

void SessionReplay::feedDue(int64_t frame, GameSession& session) {
    using Kind = ReplayInput::Kind;
    // By index: an input may end in a scene change, never in a change of this list.
    while (next_ < replay_.inputs.size() && replay_.inputs[next_].frame <= frame) {
        const ReplayInput& input = replay_.inputs[next_++];
        switch (input.kind) {
            case Kind::TouchDown:
                session.touchDown(input.at, input.touchId);
                break;
            case Kind::TouchMove:
                session.touchMove(input.at, input.touchId);
                break;
            case Kind::TouchUp:
                session.touchUp(input.at, input.touchId);
                break;
            case Kind::TouchCancel:
                session.touchCancel(input.at, input.touchId);
                break;
            case Kind::Key:
                session.releaseKey(engine::KeyCode(input.code));
                break;
            case Kind::Text:
                session.typeText(input.text);
                break;
            case Kind::Edit:
                session.pressEditKey(engine::EditKey(input.code));
                break;
            case Kind::Suspend:
                session.suspend();
                break;
            case Kind::Resume:
                session.resume();
                break;
            case Kind::Clock:
                session.setClock(input.seconds);
                break;
        }
    }
}

}  // namespace kk::desktop
