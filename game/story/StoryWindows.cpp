#include "game/story/StoryWindows.h"

namespace {

struct Installed {
    StoryWindows::ConversationOpener conversation;
    StoryWindows::SpotlightOpener spotlight;
    StoryWindows::SpotlightRemover remover;
};

Installed& installed() {
    static Installed seams;
    return seams;
}

}  // namespace

void StoryWindows::install(ConversationOpener conversation, SpotlightOpener spotlight,
                           SpotlightRemover remover) {
    installed() = {std::move(conversation), std::move(spotlight), std::move(remover)};
}

void StoryWindows::reset() { installed() = Installed{}; }

void StoryWindows::openConversation(engine::Node* parent, int id, const Callback& writeWithEnd,
                                    const Callback& onEnd) {
    if (installed().conversation) installed().conversation(parent, id, writeWithEnd, onEnd);
}

void StoryWindows::openSpotlight(engine::Node* parent, engine::Rect hole, float duration,
                                 bool withFinger, engine::Vec2 fingerPosition,
                                 const Callback& inPlace) {
    if (installed().spotlight)
        installed().spotlight(parent, hole, duration, withFinger, fingerPosition, inPlace);
}

void StoryWindows::removeSpotlight(bool immediately) {
    if (installed().remover) installed().remover(immediately);
}
