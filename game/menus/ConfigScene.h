// ConfigScene: the settings, the panel behind tab 6 (the gear of the top
// bar). Three switches: background music, sound effects and the blood spray
// of the battlefield; the bonus-code button, which hands over to the host
// application; the list of how-to-play topics, each opening its page; and the
// saved game's transfer to another machine, where the host offers one
// (SaveTransfer).
//
// A switch shows the change a tap makes: bright and "OFF" while its feature
// is on, dimmed and "ON" while it is off. Every tap stores the new state at
// once; the music starts or stops with the tap, effects and blood read the
// store each time they would play.
//
// The tab change creates the panel (createScene) and removes it again; it
// drops in from the top on its first frame and has no close button.
#pragma once

#include <array>

#include "engine/core/Scene.h"

namespace engine::ui {
class Button;
class ScrollView;
}  // namespace engine::ui

class ConfigScene : public engine::Layer {
public:
    static constexpr const char* kLayout = "ConfigScene.csb";
    static constexpr const char* kContentLayout = "ConfigLayer.csb";
    static constexpr const char* kContentName = "ConfigLayer";
    static constexpr const char* kTopicsLayout = "ConfigAsobikataLayer.csb";
    static constexpr const char* kTopicsName = "ConfigAsobikataLayer";
    static constexpr const char* kMainTheme = "maintheme.mp3";
    static constexpr int kTopics = 6;
    static constexpr float kTopicsSlideSeconds = 0.5f;

    static engine::RefPtr<ConfigScene> createScene() { return create(); }
    static engine::RefPtr<ConfigScene> create();
    ~ConfigScene() override;

    // Builds the panel above the screen and schedules the entrance.
    bool init() override;
    // First frame only: the switches and buttons, and the entrance.
    void update(float dt) override;
    // Slides the how-to-play topics in over the settings.
    void show_asobikata();

    engine::Node* getMain() const { return main_.get(); }
    engine::Node* getScroll() const { return scroll_; }
    engine::ui::ScrollView* getScrollView() const { return scrollView_; }
    engine::Node* getContent() const { return content_; }
    // The topic list while it is on the panel, else null.
    engine::Node* getTopics() const;
    bool hasEntered() const { return entered_; }

private:
    struct Switch {
        const char* button;
        const char* key;
        bool music;
    };
    static const std::array<Switch, 3> kSwitches;

    void showSwitch(engine::ui::Button* button, bool featureOff);
    void onSwitch(size_t index);
    void onPlay();
    void onTopic(engine::ui::Button* view);
    void onTopicsBack(engine::Node* topics, engine::ui::Button* back);

    engine::RefPtr<engine::Node> main_;
    engine::Node* scroll_ = nullptr;
    engine::Node* ui_ = nullptr;
    engine::ui::ScrollView* scrollView_ = nullptr;
    engine::Node* content_ = nullptr;
    std::array<engine::ui::Button*, 3> switches_{};
    engine::ui::Button* tokuten_ = nullptr;
    engine::ui::Button* play_ = nullptr;
    engine::ui::Button* exportSave_ = nullptr;
    engine::ui::Button* importSave_ = nullptr;
    bool entered_ = false;
};
