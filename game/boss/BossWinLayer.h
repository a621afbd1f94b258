// BossWinLayer: the reward screen over the battlefield. After a won boss
// battle it shows what the win paid (a level of the boss's artifact, or
// heads) under the victory banner and a turning ray; its button continues the
// battle's ending. Without the banner and the ray the same screen announces
// the item box's prizes: a boss ticket or an elixir.
//
// Every reward is paid while the screen is built, in one flush with whatever
// marks it done (BossReward), before a node of the screen is looked at: a
// damaged layout is named on stderr, the reward is paid all the same and a
// battle goes on to its ending as if the button had been pressed.
#pragma once

#include "engine/core/Scene.h"

class Battlefield;
class BossReward;

class BossWinLayer : public engine::Layer {
public:
    static constexpr const char* kLayout = "BossWinLayer.csb";
    static constexpr const char* kName = "boss_win_layer";
    static constexpr int kOrder = 40000;

    enum class Screen { BossReward, TicketPrize, ElixirPrize };

    // The reward of the boss battle over `boss_id` that was just won. Null
    // when the screen could not be built (the reward is paid regardless).
    static BossWinLayer* showBossReward(Battlefield& scene);
    // The screens of the item box's ticket for boss `bossId` and of its
    // elixir, once the box has paid the prize: they only show.
    static BossWinLayer* showTicketScreen(Battlefield& scene, int bossId);
    static BossWinLayer* showElixirScreen(Battlefield& scene);

    static engine::RefPtr<BossWinLayer> create(Screen screen);
    bool init() override;

    Screen screen() const { return screen_; }
    engine::Node* getPanel() const { return panel_.get(); }

private:
    static BossWinLayer* show(Battlefield& scene, engine::RefPtr<BossWinLayer> layer);
    void showArtifact(const BossReward& reward);
    void showHeads(const BossReward& reward);
    void prepareButton();
    void onNext();
    // What the button does after a boss battle: the battle's ending.
    static void continueBattleEnding(Battlefield& scene);

    Screen screen_ = Screen::BossReward;
    engine::RefPtr<engine::Node> panel_;
    Battlefield* scene_ = nullptr;
    bool closing_ = false;
};
