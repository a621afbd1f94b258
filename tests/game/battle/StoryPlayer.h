// A player who does what the story asks, one move at a time: yes to a
// message box, the conversation's next button when a window is open, the middle of what the
// spotlight frames when one is up, and otherwise the battlefield (which
// also strikes a boss). Used by the tutorial's playthroughs.
#pragma once

#include "engine/io/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "game/battle/GameScene.h"
#include "game/battle/TabPanels.h"
#include "game/rules/SavedKeys.h"
#include "game/story/Blackout.h"
#include "tests/support/Harness.h"

namespace kk::testing {

class StoryPlayer {
public:
    explicit StoryPlayer(Harness& harness) : harness_(harness) {}

    engine::ui::Button* nextButton() const {
        return dynamic_cast<engine::ui::Button*>(harness_.findNode("btn_next"));
    }

    // The name of the yes or OK of a message box on screen, or null.
    const char* dialogButton() const {
        for (const char* name : {"btn_yes", "btn_ok"}) {
            auto* button = dynamic_cast<engine::ui::Button*>(harness_.findNode(name));
            bool shown = button && button->isTouchEnabled();
            for (engine::Node* n = button; shown && n; n = n->getParent()) shown = n->isVisible();
            if (shown) return name;
        }
        return nullptr;
    }

    void playOneMove() {
        // A question the story asks (spend the heads?) is answered yes.
        if (const char* answer = dialogButton()) {
            harness_.tapNode(answer);
            harness_.stepSeconds(0.4);
            return;
        }
        if (auto* next = nextButton()) {
            if (next->isTouchEnabled()) harness_.tapNode("btn_next");
            harness_.stepSeconds(0.1);
            return;
        }
        Blackout* spotlight = Blackout::getInstance();
        if (spotlight->getOverlay()) {
            const engine::Rect hole = spotlight->getHole();
            harness_.tap(
                {hole.origin.x + hole.size.width / 2, hole.origin.y + hole.size.height / 2});
            harness_.stepSeconds(0.6);
            return;
        }
        GameScene* scene = GameScene::running();
        if (scene && !scene->tutorialRunning && !scene->bossMode && fightsTheFirstBossAgain(*scene))
            return;
        // A menu open without a spotlight waits for the one it will show.
        if (scene && !scene->currentPanel) harness_.tap({320, 600});
        harness_.stepSeconds(0.1);
    }

private:
    static constexpr double kTicketPrice = 100;

    // The tutorial over with the first boss still standing (its battle was
    // cut short): buy its ticket in the shop and fight it from the boss list,
    // as a player would. False when there is nothing of that to do now.
    bool fightsTheFirstBossAgain(const GameScene& scene) {
        auto& store = harness_.store();
        if (store.getInt(keys::now_stage, 1) != 1) return false;
        const int tickets = store.getInt(KeyPattern::format(keys::boss_ticket, 1), 0);
        const char* tab = tickets > 0 ? "btn4" : "btn2";
        const char* row = tickets > 0 ? "btn_item" : "btn_skillevelup";
        if (tickets == 0 && store.getDouble(keys::money) < kTicketPrice) return false;
        const int wanted = tickets > 0 ? TabPanels::kBossListTab : TabPanels::kShopTab;
        const bool open = scene.currentPanel && store.getInt(keys::tab_change, 0) == wanted;
        harness_.tapNode(open ? row : tab);
        harness_.stepSeconds(0.6);
        return true;
    }

    Harness& harness_;
};

}  // namespace kk::testing
