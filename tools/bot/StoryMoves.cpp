#include "tools/bot/StoryMoves.h"

#include "game/battle/GameScene.h"
#include "game/story/Blackout.h"

namespace kk::bot {

namespace {

constexpr double kAnswerSeconds = 0.4;
constexpr double kNextSeconds = 0.1;
// Long enough for the menu or the move the spotlight frames to come up.
constexpr double kSpotlightSeconds = 0.6;

}  // namespace

bool StoryMoves::answer() {
    // The offer of a video for an item-box prize: the player watches none,
    // so the prize drops as it is.
    if (BotScreen::pressable(screen_.find("msg_kin")) && screen_.press("btn_no")) {
        screen_.wait(kAnswerSeconds);
        return true;
    }
    for (const char* answer : {"btn_yes", "btn_ok"}) {
        if (screen_.press(answer)) {
            screen_.wait(kAnswerSeconds);
            return true;
        }
    }
    if (engine::Node* next = screen_.find("btn_next")) {
        screen_.press(next);
        screen_.wait(kNextSeconds);
        return true;
    }
    Blackout* spotlight = Blackout::getInstance();
    if (spotlight->getOverlay()) {
        const engine::Rect hole = spotlight->getHole();
        screen_.tap({hole.origin.x + hole.size.width / 2, hole.origin.y + hole.size.height / 2});
        screen_.wait(kSpotlightSeconds);
        return true;
    }
    return false;
}

void StoryMoves::followStory() {
    if (!answer()) playAlong();
}

void StoryMoves::playAlong() {
    const GameScene* scene = GameScene::running();
    if (scene && !scene->currentPanel) screen_.tap(kFieldSpot);
    screen_.wait(kNextSeconds);
}

}  // namespace kk::bot
