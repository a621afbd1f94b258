// TutorialReturn: what coming back to the battlefield does while the
// tutorial runs. Three story conversations wait for the player to return
// from a menu after doing what the story asked (the first level-up, the first
// skill, the first boss ticket); the last check ends the tutorial once the
// first boss battle has been started. The story's handler of that return
// (StoryConversations) asks it what to do.
#pragma once

#include <array>

namespace engine {
class KeyValueStore;
}

class TutorialReturn {
public:
    // Seconds between the return and the conversation.
    static constexpr float kConversationDelay = 0.5f;

    struct Steps {
        // Conversations to start, in check order; the first `count` are used.
        std::array<int, 3> conversations{};
        int count = 0;
        bool endsTutorial = false;
    };
    static Steps check(const engine::KeyValueStore& store);

    // Tag of the delayed action on the game scene that opens conversation n.
    static int conversationActionTag(int n) { return kConversationActionTags + n; }

private:
    static constexpr int kConversationActionTags = 0x7a00;
};
