// StoryWindows: the windows the story conversations of the tutorial play
// in: the story conversation window and the spotlight. StoryTutorial::install
// puts them in at start-up; with nothing installed (tests of the story's
// steps alone) no conversation opens and no spotlight shows, and the field
// plays on without its story.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Node.h"

class StoryWindows {
public:
    using Callback = std::function<void()>;
    // Plays story conversation `id` over parent. writeWithEnd puts what the
    // conversation's end changes into the store before its read mark is
    // flushed with it; onEnd runs once the window has gone.
    using ConversationOpener = std::function<void(
        engine::Node* parent, int id, const Callback& writeWithEnd, const Callback& onEnd)>;
    using SpotlightOpener =
        std::function<void(engine::Node* parent, engine::Rect hole, float duration, bool withFinger,
                           engine::Vec2 fingerPosition, const Callback& inPlace)>;
    using SpotlightRemover = std::function<void(bool immediately)>;

    static void install(ConversationOpener conversation, SpotlightOpener spotlight,
                        SpotlightRemover remover);
    // Forgets what was installed (tests).
    static void reset();

    static void openConversation(engine::Node* parent, int id, const Callback& writeWithEnd,
                                 const Callback& onEnd);
    static void openSpotlight(engine::Node* parent, engine::Rect hole, float duration,
                              bool withFinger, engine::Vec2 fingerPosition,
                              const Callback& inPlace);
    static void removeSpotlight(bool immediately);
};
