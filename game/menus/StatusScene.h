// StatusScene: the panel behind tab 1, where heads are spent on the three
// fighters. It shows one fighter at a time (three tabs: samurai, ninja,
// warrior monk) with his figures, a button that acquires him or raises his
// level, and the list of his skills, each row with its own level-up button.
// The samurai's fifth row is the prestige, which asks for confirmation.
// While the tutorial runs the panel points the spotlight at the button the
// story asks for.
//
// Every purchase writes the new level and the lowered heads in one flush, so
// a crash can neither keep the level with the heads nor lose both.
//
// The tab change creates the panel (createScene) and removes it again; it
// slides up from the bottom on its first frame and has no close button.
#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/ui/Widget.h"
#include "game/menus/SkillFile.h"

namespace engine::ui {
class Button;
class ListView;
}  // namespace engine::ui

class StatusScene : public engine::Layer {
public:
    static constexpr const char* kLayout = "StatusScene.csb";
    static constexpr const char* kSubLayout = "StatusSubLayer.csb";
    static constexpr const char* kRowLayout = "StatusSubItemLayer.csb";
    static constexpr int kFighters = 3;
    static constexpr int kTopFighterLevel = 99;
    // Timer key of the confirmed prestige.
    static constexpr const char* kPrestigeTimer = "tmp";

    static engine::RefPtr<StatusScene> createScene() { return create(); }
    static engine::RefPtr<StatusScene> create();
    ~StatusScene() override;

    // Builds the panel off the bottom of the screen and schedules the entrance.
    bool init() override;
    // First frame only: the entrance and the tutorial's spotlights.
    void update(float dt) override;
    // Fighter i's (0 samurai, 1 ninja, 2 monk) window figures.
    void status_init(int i);
    // Fighter i's level-up button and skill rows.
    void listview_init(int i);

    // The prestige the player confirmed, with its reward.
    void startPrestige(double reward);

    engine::Node* getMain() const { return main_.get(); }
    engine::Node* getSubLayer(int i) const { return subLayers_[i].get(); }
    bool isSpotlightShown() const { return spotlightShown_; }

private:
    using TouchHandler = engine::ui::Widget::TouchEventCallback;

    engine::Node* window(int i) const;
    engine::ui::Button* levelUpButton(int i) const;
    engine::ui::ListView* skillList(int i) const;
    engine::Node* gameScene() const;

    void buildFighterRow(int i, size_t k, const std::shared_ptr<const SkillFile::Entries>& entries);
    void fillFighterButton(int i, int level);
    void applyTutorialGates();
    void openSpotlight(engine::Rect hole, engine::Vec2 finger, bool markShown);
    void pointAtBattlefieldTabLater();

    void onFighterTab(int i);
    void onLevelUp(engine::ui::Button* button);
    void onSkillLevelUp(engine::ui::Button* button, const SkillFile::Entries& entries);
    void onPrestige(engine::ui::Button* button, const SkillFile::Entries& entries);
    // Both the new level and the heads left go out together.
    void payAndSave(double price);
    void playLevelUpEffect(int i);
    void refuseForHeads(engine::ui::Button* button, const char* message);

    engine::RefPtr<engine::Node> main_;
    std::array<engine::RefPtr<engine::Node>, kFighters> subLayers_;
    std::array<bool, kFighters> listBuilt_{};
    std::vector<double> fighterPrices_;
    TouchHandler fighterTabHandler_;
    TouchHandler levelUpHandler_;
    bool entered_ = false;
    bool spotlightShown_ = false;
};
