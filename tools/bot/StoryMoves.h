// StoryMoves: the moves of a player who does what the game asks of him, the
// same for the bot and for a scripted tutorial: whatever the screen asks
// before play goes on, and, while the story leads, the battlefield.
#pragma once

#include "engine/core/Math.h"
#include "tools/bot/BotScreen.h"

namespace kk::bot {

class StoryMoves {
public:
    // Where a player's thumb strikes the field: clear of the bars, the skill
    // panel and the birds' flight.
    static constexpr engine::Vec2 kFieldSpot{320, 600};

    explicit StoryMoves(BotScreen& screen) : screen_(screen) {}

    // No to a video offered for an item-box prize, yes or OK to a message
    // box, the conversation's next button, the middle of what the spotlight
    // frames; true when it pressed one of them (and waited for it to act).
    bool answer();
    // One move while the story leads: an answer, else playAlong().
    void followStory();
    // While the story leads and asks nothing: a strike of the field (which
    // also strikes a boss). A menu open without a spotlight is left alone:
    // the story shows the spotlight it wants pressed there.
    void playAlong();

private:
    BotScreen& screen_;
};

}  // namespace kk::bot
