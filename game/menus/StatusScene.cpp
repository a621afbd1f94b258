#include "game/menus/StatusScene.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "engine/core/Director.h"
#include "engine/core/InstantActions.h"
#include "engine/core/IntervalActions.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/ParticleSystemQuad.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutNodes.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "game/battle/Player.h"
#include "game/menus/ScrollHint.h"
#include "game/menus/StatusFigures.h"
#include "game/progress/PrestigeReset.h"
#include "game/rules/MasterData.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedKeys.h"
#include "game/story/Blackout.h"
#include "game/ui/EffectSound.h"
#include "game/ui/Msgbox.h"
#include "game/ui/MsgboxTensei.h"
#include "game/ui/NavBarLayer.h"
#include "game/ui/TopBarLayer.h"

namespace {

using engine::Node;
using engine::RefPtr;
using engine::ui::Button;
using engine::ui::TouchEventType;

constexpr const char* kLevelUpSound = "levelup.mp3";
constexpr const char* kLevelUpEffect = "levelup.plist";
constexpr const char* kNamePicture = "status_name%d.png";
constexpr const char* kNotEnoughHeads = "首级不足。";
constexpr const char* kNotEnoughHeadsForThis = "所需首级不足。";
constexpr const char* kBossBattleRefusal = "现在专心与BOSS战斗！";

constexpr engine::Vec2 kSubLayerPosition{0, 220};
constexpr engine::Vec2 kOffScreen{0, -1136};
constexpr float kFadeInSeconds = 0.1f;
constexpr float kSlideInSeconds = 0.3f;
constexpr engine::Vec2 kFighterPosition{220, 400};
constexpr engine::Vec2 kEffectPosition{100, 10};
constexpr engine::Vec2 kMonkEffectPosition{180, 10};
constexpr engine::Color3B kLockedTint{128, 128, 128};
constexpr engine::Color3B kUnlockedTint{255, 255, 255};
// Tutorial spotlights: the samurai's level-up button and his first skill row.
constexpr engine::Vec2 kLevelUpHole{300, 640};
constexpr engine::Rect kFirstSkillHole{420, 490, 160, 100};
constexpr float kSpotlightSeconds = 0.1f;
constexpr float kBattlefieldPointerDelay = 0.5f;
constexpr float kPrestigeDelay = 0.1f;
// The samurai's fifth skill row is the prestige.
constexpr int kPrestigeRow = 4;
constexpr int kRowTagsPerFighter = 100;

// Everything the panel looks up, asked for once: a damaged layout opens no
// panel and is named on stderr, instead of a panel that breaks on a tap.
bool holdsStatusNodes(Node* main) {
    engine::ui::LayoutNodes nodes(main, StatusScene::kLayout);
    nodes.require<engine::ui::Widget>("Panel_bg");
    for (const char* tab : {"sambtn1", "sambtn2", "sambtn3"}) nodes.require<Button>(tab);
    return nodes.report();
}

bool holdsSubLayerNodes(Node* sub) {
    using engine::ui::Text;
    engine::ui::LayoutNodes nodes(sub, StatusScene::kSubLayout);
    nodes.require<engine::ui::ListView>("ListView");
    for (const char* text : {"txt_level", "txt_attack", "txt_speed", "txt_crit", "txt_damage"})
        nodes.require<Text>(std::string("window/") + text);
    nodes.require<engine::Sprite>("window/txt_name");
    nodes.require<Button>("window/btn_levelup");
    nodes.require<Text>("window/btn_levelup/txt_title");
    nodes.require<Text>("window/btn_levelup/txt_kinbuf");
    nodes.require<engine::ui::TextBMFont>("window/btn_levelup/txt_kin");
    return nodes.report();
}

bool holdsRowNodes() {
    using engine::ui::Text;
    engine::ui::LayoutNodes nodes = engine::ui::LayoutNodes::load(StatusScene::kRowLayout);
    nodes.require<engine::ui::Widget>("Panel_bg");
    for (const char* text : {"txt_name", "txt_profile", "txt_level"})
        nodes.require<Text>(std::string("Panel_bg/") + text);
    nodes.require<engine::Sprite>("Panel_bg/skil_icon");
    nodes.require<Button>("Panel_bg/btn_skillevelup");
    nodes.require<engine::ui::TextBMFont>("Panel_bg/btn_skillevelup/txt_kin");
    nodes.require<Text>("Panel_bg/btn_skillevelup/txt_lv");
    return nodes.report();
}

engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }

template <class... Args>
std::string format(const char* pattern, Args... args) {
    char text[96];
    std::snprintf(text, sizeof text, pattern, args...);
    return text;
}

// Both text widgets of the layouts take a string.
void setText(Node* parent, const char* name, const std::string& text) {
    Node* node = parent->getChildByName(name);
    if (auto* ttf = dynamic_cast<engine::ui::Text*>(node)) {
        ttf->setString(text);
    } else if (auto* bitmap = dynamic_cast<engine::ui::TextBMFont*>(node)) {
        bitmap->setString(text);
    }
}

std::string textOf(Node* parent, const char* name) {
    Node* node = parent->getChildByName(name);
    if (auto* ttf = dynamic_cast<engine::ui::Text*>(node)) return ttf->getString();
    if (auto* bitmap = dynamic_cast<engine::ui::TextBMFont*>(node)) return bitmap->getString();
    return {};
}

std::string shortHeads(double heads) { return OssanController::numformat(heads, true); }

void setTouchable(engine::ui::Widget* widget, bool touchable) {
    widget->setTouchEnabled(touchable);
    widget->setBright(touchable);
}

int fighterLevel(int fighter) {
    return store().getInt(KeyPattern::format(keys::player_level, fighter), 0);
}

int skillLevel(int fighter, int skill) {
    return store().getInt(KeyPattern::format(keys::player_skil_level, fighter, skill), 0);
}

bool flag(const char* key) { return store().getBool(key, false); }
bool storyEnded(int n) { return flag(KeyPattern::format(keys::story_end, n).c_str()); }

double skillPrice(const SkillFile::Entry& entry, int level) {
    if (level < 1 || level > SkillFile::kTopLevel) return 0;
    return entry.price[level];
}

double fighterLevelPrice(int fighter, int level) {
    return OssanController::getInstance()->master(MasterData::kKin, fighter, level);
}

}  // namespace

RefPtr<StatusScene> StatusScene::create() { return engine::makeRef<StatusScene>(); }

StatusScene::~StatusScene() {
    for (auto& sub : subLayers_) {
        if (!sub) continue;
        if (auto* list = sub->getChildByName<engine::ui::ListView>("ListView"))
            list->removeAllItems();
        sub->removeFromParent();
    }
    if (main_) main_->removeFromParent();
}

bool StatusScene::init() {
    if (!Layer::init()) return false;
    main_ = engine::ui::loadLayout(kLayout);
    if (!main_ || !holdsStatusNodes(main_.get())) return false;
    main_->setName("main");
    main_->setOpacity(0);
    addChild(main_);
    if (auto* background = main_->getChildByName<engine::ui::Widget>("Panel_bg")) {
        background->setTouchEnabled(true);
        background->setSwallowTouches(true);
    }

    fighterTabHandler_ = [this](engine::Ref* sender, TouchEventType type) {
        if (type == TouchEventType::ENDED) onFighterTab(static_cast<Node*>(sender)->getTag());
    };
    levelUpHandler_ = [this](engine::Ref* sender, TouchEventType type) {
        if (type == TouchEventType::ENDED) onLevelUp(static_cast<Button*>(sender));
    };
    fighterPrices_ = SkillFile::fighterPrices();

    for (int i = 0; i < kFighters; ++i) {
        listBuilt_[i] = false;
        auto* tab = main_->getChildByName<Button>("sambtn" + std::to_string(i + 1));
        if (!tab) return false;
        tab->setPressedActionEnabled(true);
        tab->setTag(i);
        tab->addTouchEventListener(fighterTabHandler_);
        if (i == 0) setTouchable(tab, false);

        RefPtr<Node> sub = engine::ui::loadLayout(kSubLayout);
        if (!sub || !holdsSubLayerNodes(sub.get())) return false;
        sub->setPosition(kSubLayerPosition);
        if (i > 0) sub->setVisible(false);
        ScrollHint::attach(sub->getChildByName<engine::ui::ListView>("ListView"));
        subLayers_[i] = sub;
        main_->addChild(std::move(sub));
    }
    if (!holdsRowNodes()) return false;

    listview_init(0);
    status_init(0);
    main_->setPosition(kOffScreen);
    scheduleUpdate();
    return true;
}

void StatusScene::update(float) {
    entered_ = true;
    main_->runAction(engine::FadeIn::create(kFadeInSeconds));
    applyTutorialGates();
    main_->runAction(engine::MoveTo::create(kSlideInSeconds, {0, 0}));
    unscheduleUpdate();
}

Node* StatusScene::window(int i) const { return subLayers_[i]->getChildByName("window"); }

Button* StatusScene::levelUpButton(int i) const {
    return window(i)->getChildByName<Button>("btn_levelup");
}

engine::ui::ListView* StatusScene::skillList(int i) const {
    return subLayers_[i]->getChildByName<engine::ui::ListView>("ListView");
}

// The panel sits in the scene's main layout, which sits in the game scene.
Node* StatusScene::gameScene() const {
    Node* layout = getParent();
    return layout ? layout->getParent() : nullptr;
}

void StatusScene::status_init(int i) {
    const StatusFigures figures = StatusFigures::of(*OssanController::getInstance(), i + 1);
    Node* w = window(i);
    setText(w, "txt_level", figures.levelText);
    setText(w, "txt_attack", figures.attackText);
    setText(w, "txt_speed", figures.speedText);
    setText(w, "txt_damage", figures.damageText);
    setText(w, "txt_crit", figures.criticalText);
}

void StatusScene::listview_init(int i) {
    const int p = i + 1;
    auto entries = std::make_shared<const SkillFile::Entries>(SkillFile::load(p));
    const int level = fighterLevel(p);
    Node* sub = subLayers_[i].get();
    if (!listBuilt_[i]) {
        if (RefPtr<Player> fighter = Player::createPlayer(p, Player::kFighterRole)) {
            fighter->setAnchorPoint({0.5f, 0});
            fighter->setPosition(kFighterPosition);
            fighter->setName("player");
            sub->addChild(std::move(fighter));
        }
        if (auto* name = window(i)->getChildByName<engine::Sprite>("txt_name"))
            name->setTexture(format(kNamePicture, p));
        Button* button = levelUpButton(i);
        button->setPressedActionEnabled(true);
        button->setTag(i);
        button->addTouchEventListener(levelUpHandler_);
    }
    fillFighterButton(i, level);
    for (size_t k = 0; k < entries->size(); ++k) buildFighterRow(i, k, entries);
    skillList(i)->jumpToTop();
    listBuilt_[i] = true;
}

void StatusScene::fillFighterButton(int i, int level) {
    const int p = i + 1;
    Button* button = levelUpButton(i);
    if (level == 0) {
        const double kin = i < static_cast<int>(fighterPrices_.size()) ? fighterPrices_[i] : 0;
        setText(button, "txt_title", "获得");
        setText(button, "txt_kin", "¥" + shortHeads(kin));
        setText(button, "txt_kinbuf", format("%.0f", kin));
    } else if (level < kTopFighterLevel) {
        const double price = fighterLevelPrice(p, level + 1);
        setText(button, "txt_title", format("▲ Lv. %d", level + 1));
        setText(button, "txt_kin", "¥" + shortHeads(price));
        setText(button, "txt_kinbuf", format("%.0f", price));
    } else {
        setText(button, "txt_title", "最大等级");
        setText(button, "txt_kin", "");
        setTouchable(button, false);
    }
}

void StatusScene::buildFighterRow(int i, size_t k,
                                  const std::shared_ptr<const SkillFile::Entries>& entries) {
    const SkillFile::Entry& entry = (*entries)[k];
    const int p = i + 1;
    const int level = skillLevel(p, static_cast<int>(k) + 1);
    engine::ui::ListView* list = skillList(i);
    Node* row = list->getItem(k);
    Button* button = nullptr;
    if (!row) {
        RefPtr<Node> layout = engine::ui::loadLayout(kRowLayout);
        RefPtr<Node> panel = layout ? layout->getChildByName("Panel_bg") : nullptr;
        if (!panel) return;
        panel->removeFromParent(false);
        row = panel.get();
        list->pushBackCustomItem(std::move(panel));
        button = row->getChildByName<Button>("btn_skillevelup");
        button->setPressedActionEnabled(true);
        button->setTag(i * kRowTagsPerFighter + static_cast<int>(k));
        // The button belongs to the panel, so the panel outlives every call.
        button->addTouchEventListener([this, entries, button](engine::Ref*, TouchEventType type) {
            if (type == TouchEventType::ENDED) onSkillLevelUp(button, *entries);
        });
    } else {
        button = row->getChildByName<Button>("btn_skillevelup");
    }

    setText(row, "txt_name", entry.name);
    setText(row, "txt_profile", entry.profile);
    auto* icon = row->getChildByName<engine::Sprite>("skil_icon");
    if (icon && !entry.filename.empty()) icon->setTexture(entry.filename);
    setText(row, "txt_level", format("Lv. %d", level));

    if (fighterLevel(p) < entry.level) {
        setTouchable(button, false);
        setText(button, "txt_kin", "");
        setText(button, "txt_lv", format("Lv. %d解锁", entry.level));
        if (icon) icon->setColor(kLockedTint);
        button->setColor(kLockedTint);
        return;
    }
    setTouchable(button, true);
    if (icon) icon->setColor(kUnlockedTint);
    button->setColor(kUnlockedTint);
    if (level < SkillFile::kTopLevel) {
        setText(button, "txt_kin", "¥" + shortHeads(skillPrice(entry, level + 1)));
        setText(button, "txt_lv", level > 0 ? format("▲ Lv. %d", level + 1) : "获得");
    } else {
        setText(button, "txt_kin", "");
        setText(button, "txt_lv", "Lv. MAX");
        setTouchable(button, false);
    }
}

void StatusScene::applyTutorialGates() {
    if (!flag(keys::tutorial_tyu)) return;
    const int samuraiLevel =
        store().getInt(KeyPattern::format(keys::player_level, Player::kSamurai), 1);
    if (storyEnded(4) && !storyEnded(5) && samuraiLevel == 1) {
        const engine::Size size = levelUpButton(0)->getContentSize();
        openSpotlight(engine::Rect(kLevelUpHole.x, kLevelUpHole.y, size.width, size.height),
                      {kLevelUpHole.x + size.width * 0.5f, kLevelUpHole.y + size.height}, true);
    }
    if (storyEnded(6) && !storyEnded(7) && skillLevel(Player::kSamurai, 1) == 0) {
        engine::ui::ListView* list = skillList(0);
        list->setInertiaScrollEnabled(false);
        list->setDirection(engine::ui::ScrollDirection::NONE);
        const engine::Rect hole = kFirstSkillHole;
        openSpotlight(hole, {hole.minX() + hole.size.width * 0.5f, hole.maxY()}, true);
    }
}

void StatusScene::openSpotlight(engine::Rect hole, engine::Vec2 finger, bool markShown) {
    Node* scene = gameScene();
    if (!scene) return;
    // The spotlight belongs to the game scene and may call back after the panel is gone.
    RefPtr<StatusScene> panel(this);
    Blackout::getInstance()->openLoading(scene, hole, kSpotlightSeconds, true, finger,
                                         [panel, markShown] {
                                             if (markShown) panel->spotlightShown_ = true;
                                         });
}

void StatusScene::pointAtBattlefieldTabLater() {
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kBattlefieldPointerDelay), engine::CallFunc::create([this] {
             const engine::Rect tab = NavBarLayer::getInstance()->getButtonRect(3);
             openSpotlight(tab, {tab.maxX(), tab.maxY()}, false);
         })}));
}

void StatusScene::onFighterTab(int i) {
    if (i < 0 || i >= kFighters) return;
    listview_init(i);
    status_init(i);
    for (int n = 0; n < kFighters; ++n) {
        subLayers_[n]->setVisible(false);
        setTouchable(main_->getChildByName<Button>("sambtn" + std::to_string(n + 1)), true);
    }
    setTouchable(main_->getChildByName<Button>("sambtn" + std::to_string(i + 1)), false);
    subLayers_[i]->setVisible(true);
}

void StatusScene::refuseForHeads(Button* button, const char* message) {
    Msgbox::getInstance()->openOKDialog(this, message, [button] { button->setEnabled(true); });
}

void StatusScene::payAndSave(double price) {
    TopBarLayer* bar = TopBarLayer::getInstance();
    bar->setMoney(-price);
    bar->storeMoney();
    store().flush();
}

void StatusScene::onLevelUp(Button* button) {
    const int i = button->getTag();
    if (i < 0 || i >= kFighters) return;
    const int p = i + 1;
    button->setEnabled(false);
    if (spotlightShown_) {
        Blackout::getInstance()->removeLoading(false);
        spotlightShown_ = false;
    }
    const double price = std::strtod(textOf(button, "txt_kinbuf").c_str(), nullptr);
    if (price > TopBarLayer::getInstance()->getMoney()) {
        refuseForHeads(button, kNotEnoughHeads);
        return;
    }
    EffectSound::play(kLevelUpSound);
    const int level = fighterLevel(p);
    const std::string& levelKey = KeyPattern::format(keys::player_level, p);
    if (level > 0) {
        store().setInt(levelKey, level + 1);
        if (level + 1 == 2 && flag(keys::tutorial_tyu) && storyEnded(4) && !storyEnded(5))
            pointAtBattlefieldTabLater();
        if (level + 1 < kTopFighterLevel) {
            const double next = fighterLevelPrice(p, level + 2);
            setText(button, "txt_title", format("▲ Lv. %d", level + 2));
            setText(button, "txt_kin", "¥" + shortHeads(next));
            setText(button, "txt_kinbuf", format("%.0f", next));
        } else {
            setText(button, "txt_title", "最大等级");
            setText(button, "txt_kin", "");
            setTouchable(button, false);
        }
        payAndSave(price);
        status_init(i);
    } else {
        store().setInt(levelKey, 1);
        const double next = fighterLevelPrice(p, 2);
        setText(button, "txt_title", format("▲ Lv. %d", 2));
        setText(button, "txt_kin", "¥" + shortHeads(next));
        setText(button, "txt_kinbuf", format("%.0f", next));
        payAndSave(price);
    }
    listview_init(i);
    playLevelUpEffect(i);
    engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(
        events::player_status);
    // During the tutorial one purchase is all the story asks for.
    if (!flag(keys::tutorial_tyu)) button->setEnabled(true);
}

void StatusScene::onSkillLevelUp(Button* button, const SkillFile::Entries& entries) {
    const int tag = button->getTag();
    const int i = tag / kRowTagsPerFighter;
    const int k = tag % kRowTagsPerFighter;
    if (i == 0 && k == kPrestigeRow) {
        onPrestige(button, entries);
        return;
    }
    if (i < 0 || i >= kFighters || k >= static_cast<int>(entries.size())) return;
    const int p = i + 1;
    const int s = k + 1;
    button->setEnabled(false);
    const int level = skillLevel(p, s);
    if (spotlightShown_ && level == 0) Blackout::getInstance()->removeLoading(false);
    const SkillFile::Entry& entry = entries[k];
    const double price = skillPrice(entry, level + 1);
    if (price > TopBarLayer::getInstance()->getMoney()) {
        refuseForHeads(button, kNotEnoughHeadsForThis);
        return;
    }
    EffectSound::play(kLevelUpSound);
    const int next = level + 1;
    store().setInt(KeyPattern::format(keys::player_skil_level, p, s), next);
    if (i == 0 && next == 1 && flag(keys::tutorial_tyu) && storyEnded(6) && !storyEnded(7))
        pointAtBattlefieldTabLater();
    const bool firstSkill = !flag(keys::open_skil_panel);
    if (firstSkill) store().setBool(keys::open_skil_panel, true);
    payAndSave(price);

    setText(button, "txt_lv", format("▲ Lv. %d", next + 1));
    if (next < SkillFile::kTopLevel) {
        setText(button, "txt_kin", "¥" + shortHeads(skillPrice(entry, next + 1)));
    } else {
        setText(button, "txt_kin", "");
        setText(button, "txt_lv", "Lv. MAX");
        setTouchable(button, false);
    }
    if (firstSkill)
        engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(
            events::skil_panel_open);
    if (Node* row = button->getParent()) setText(row, "txt_level", format("Lv. %d", next));
    status_init(i);
    if (!flag(keys::tutorial_tyu)) button->setEnabled(true);
    playLevelUpEffect(i);
}

void StatusScene::onPrestige(Button* button, const SkillFile::Entries& entries) {
    button->setEnabled(false);
    if (flag(keys::boss_battle)) {
        Msgbox::getInstance()->openOKDialog(this, kBossBattleRefusal, [] {});
        button->setEnabled(true);
        return;
    }
    const double price =
        kPrestigeRow < static_cast<int>(entries.size()) ? skillPrice(entries[kPrestigeRow], 1) : 0;
    if (price > TopBarLayer::getInstance()->getMoney()) {
        refuseForHeads(button, kNotEnoughHeadsForThis);
        return;
    }
    // The figure asked with is the figure paid.
    const double reward = PrestigeReset::bonus();
    MsgboxTensei::getInstance()->openYesNoDialog(
        this, "¥" + OssanController::numformat(reward, false) + "k",
        [this, reward] {
            scheduleOnce([this, reward](float) { startPrestige(reward); }, kPrestigeDelay,
                         kPrestigeTimer);
        },
        [button] { button->setEnabled(true); });
}

void StatusScene::startPrestige(double reward) { PrestigeReset::fromStatusScreen(reward); }

void StatusScene::playLevelUpEffect(int i) {
    Node* fighter = subLayers_[i]->getChildByName("player");
    if (!fighter) return;
    RefPtr<engine::ParticleSystemQuad> effect = engine::ParticleSystemQuad::create(kLevelUpEffect);
    if (!effect) return;
    effect->setAnchorPoint({0.5f, 0});
    effect->setPosition(i == Player::kSohei - 1 ? kMonkEffectPosition : kEffectPosition);
    effect->setAutoRemoveOnFinish(true);
    fighter->addChild(std::move(effect));
}
