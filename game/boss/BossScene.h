// BossScene: the boss list, the panel behind tab 4. It lists the current
// stage's boss (always, even with no ticket) and every random boss the
// player holds a ticket for, each row with its tickets; a row's button
// spends one ticket and starts the battle, and the buy button leads to the
// shop. Bosses never challenged show a placeholder picture (and a stage boss
// no name). While the tutorial waits for the first battle the panel points
// the spotlight at the first row.
//
// Spending a ticket writes the lowered count with everything that marks the
// battle started in one flush, then asks for the battlefield tab and the
// battle.
//
// The tab change creates the panel (createScene) and removes it again. It is a
// ListPanel: the list is built on its first frame, once, and slides up from
// the bottom.
#pragma once

#include <string>

#include "engine/ui/Widget.h"
#include "game/ui/ListPanel.h"

namespace engine::ui {
class Button;
}  // namespace engine::ui
class ModelBoss;

class BossScene : public ListPanel {
public:
    static constexpr const char* kLayout = "BossScene.csb";
    static constexpr const char* kRowLayout = "BossSubItemLayer.csb";
    static constexpr const char* kUnknownPicture = "boss_thumb_unknown.png";
    // Timer key of the confirmed ticket use.
    static constexpr const char* kTicketTimer = "tmp";
    static constexpr int kLongName = 6;
    static constexpr int kStageNameDrop = 13;
    static constexpr int kRandomNameDrop = 10;

    static engine::RefPtr<BossScene> createScene() { return create(); }
    static engine::RefPtr<BossScene> create();
    BossScene();

    // Loads the layout off the bottom of the screen and schedules the list.
    bool init() override;

    // Spends one ticket of the boss and starts its battle.
    void useTicket(int bossId);

    engine::ui::Button* getBuyButton() const { return buyButton_; }
    bool isSpotlightOpen() const { return spotlightOpen_; }

    // "name", "nameLvN" for the last stage's boss above level 1, or "？？？"
    // for a stage boss never challenged.
    static std::string stageBossName(const ModelBoss& boss, bool challenged, int lastBossLevel);
    // Characters (not bytes) of a text.
    static size_t characters(const std::string& text);

private:
    void requireUiNodes(engine::ui::LayoutNodes& ui) override;
    void requireRowNodes(engine::ui::LayoutNodes& row) override;
    void requireDrawnRowNodes(engine::ui::LayoutNodes& row) override;
    void fillList() override;
    void onListUp() override { openTutorialSpotlight(); }
    void addEntry(const ModelBoss& boss, bool stageBoss);
    void openTutorialSpotlight();
    void onEntry(int bossId);
    void onBuy();

    engine::ui::Button* buyButton_ = nullptr;
    engine::ui::Widget::TouchEventCallback entryHandler_;
    bool spotlightOpen_ = false;
};
