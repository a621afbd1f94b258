#include "game/story/StoryTutorial.h"

#include "game/story/Blackout.h"
#include "game/story/BossKaiwa.h"
#include "game/story/StoryConversations.h"
#include "game/story/StoryKaiwa.h"
#include "game/story/StoryWindows.h"

void StoryTutorial::install() {
    StoryWindows::install(
        [](engine::Node* parent, int id, const StoryWindows::Callback& writeWithEnd,
           const StoryWindows::Callback& onEnd) {
            StoryKaiwa::getInstance()->openKaiwaDialog(parent, id, "", onEnd, writeWithEnd);
        },
        [](engine::Node* parent, engine::Rect hole, float duration, bool withFinger,
           engine::Vec2 fingerPosition, const StoryWindows::Callback& inPlace) {
            Blackout::getInstance()->openLoading(parent, hole, duration, withFinger, fingerPosition,
                                                 inPlace);
        },
        [](bool immediately) { Blackout::getInstance()->removeLoading(immediately); });
    StoryConversations::install();
    BossKaiwa::install();
}
