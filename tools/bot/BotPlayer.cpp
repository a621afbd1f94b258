#include "tools/bot/BotPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Director.h"
#include "engine/io/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "game/battle/GameScene.h"
#include "game/battle/Player.h"
#include "game/battle/TabPanels.h"
#include "game/boss/BossScene.h"
#include "game/boss/BossWinLayer.h"
#include "game/menus/ShopScene.h"
#include "game/menus/SkillFile.h"
#include "game/menus/StatusScene.h"
#include "game/progress/EndingScene.h"
#include "game/rules/OssanController.h"
#include "game/rules/SavedKeys.h"
#include "game/rules/SavedState.h"
#include "game/skills/Elixir.h"
#include "game/skills/ItemBird.h"
#include "game/skills/SkillTimers.h"
#include "game/ui/TopBarLayer.h"
#include "tools/bot/StoryMoves.h"

namespace kk::bot {

namespace {

constexpr int kFramesPerSecond = 60;
constexpr int kFighters = 3;
constexpr int kSkillSlots = 5;
constexpr int kPrestigeRow = 4;
constexpr int kBossIds = 22;
constexpr float kScreenWidth = 640;
const engine::Vec2 kFieldSpot = StoryMoves::kFieldSpot;
// Enough for a panel to slide up and build its rows.
constexpr double kPanelSeconds = 0.7;
constexpr double kAnswerSeconds = 0.4;
// Purchases in one visit to the status screen, at most.
constexpr int kPurchasesPerVisit = 40;
// The game showing no battlefield for this long means the bot is lost.
constexpr int kLostSeconds = 600;

engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }

int fighterLevel(int fighter) {
    return store().getInt(KeyPattern::format(keys::player_level, fighter), 0);
}

int skillLevel(int fighter, int skill) {
    return store().getInt(KeyPattern::format(keys::player_skil_level, fighter, skill), 0);
}

int tickets(int bossId) { return store().getInt(KeyPattern::format(keys::boss_ticket, bossId), 0); }

}  // namespace

BotPlayer::BotPlayer(desktop::GameSession& session, ReferencePlayer& model, BotSettings settings)
    : session_(session), model_(model), settings_(settings), screen_(session) {}

int BotPlayer::stage() const { return store().getInt(keys::now_stage, 1); }

double BotPlayer::heads() const {
    // What the counter at the top shows (the saved figure lags behind kills).
    if (GameScene::running()) return TopBarLayer::getInstance()->getMoney();
    return store().getDouble(keys::money, 0);
}

bool BotPlayer::tutorialOver() const {
    const GameScene* scene = GameScene::running();
    return scene && !scene->tutorialRunning && !store().getBool(keys::tutorial_tyu, true);
}

bool BotPlayer::done() const {
    if (!result_.stuck.empty()) return true;
    if (now() - start_ >= static_cast<int64_t>(settings_.hours * 3600)) return true;
    if (prestiged_ && !result_.secondRun.empty() &&
        result_.secondRun.back().stage >= settings_.secondRunGoal)
        return true;
    return screen_.findType<EndingScene>() != nullptr;
}

void BotPlayer::play() {
    start_ = runStart_ = now();
    sessionEnd_ = start_ + settings_.playSeconds;
    lastStage_ = stage();
    while (!done()) {
        const GameScene* scene = GameScene::running();
        if (now() >= sessionEnd_ && tutorialOver() && scene && !scene->bossMode) {
            leaveForAWhile();
            continue;
        }
        playOneSecond();
        watch();
    }
    result_.seconds = now() - start_;
    result_.frames = session_.frame();
}

void BotPlayer::playOneSecond() {
    if (answerScreens() == Move::Acted) return;
    GameScene* scene = GameScene::running();
    if (!scene) {
        screen_.wait(0.1);
        return;
    }
    if (scene->tutorialRunning || !tutorialOver()) {
        StoryMoves(screen_).playAlong();
        return;
    }
    if (catchBird() == Move::Acted) return;
    if (engine::Node* chest = screen_.find("btnget"); screen_.press(chest)) {
        screen_.wait(0.5);
        if (!BotScreen::pressable(chest)) say("offline chest collected");
        return;
    }
    if (scene->bossMode) {
        fightBoss();
        return;
    }
    decide();
    tapField(static_cast<int>(settings_.tapsPerSecond));
}

BotPlayer::Move BotPlayer::answerScreens() {
    return StoryMoves(screen_).answer() ? Move::Acted : Move::Nothing;
}

BotPlayer::Move BotPlayer::catchBird() {
    GameScene* scene = GameScene::running();
    ItemBird* bird = scene ? scene->itemBird : nullptr;
    if (!bird || !BotScreen::pressable(bird)) return Move::Nothing;
    const engine::Vec2 at = BotScreen::centre(bird);
    if (at.x < 0 || at.x > kScreenWidth || at.y > engine::Director::kDesignSize.height)
        return Move::Nothing;
    screen_.tap(at);
    screen_.wait(0.2);
    if (scene->itemBird != bird || !scene->itemBird) {
        ++result_.birdsCaught;
        say("bird caught");
    }
    return Move::Acted;
}

bool BotPlayer::skillsReady() const {
    const SkillTimers timers(store());
    for (int slot = 1; slot <= kSkillSlots; ++slot)
        if (timers.level(slot) > 0 && timers.phase(slot, now()) != SkillPhase::Ready) return false;
    return true;
}

void BotPlayer::fireSkills() {
    const SkillTimers timers(store());
    bool cooling = false;
    for (int slot = 1; slot <= kSkillSlots; ++slot) {
        engine::Node* button = screen_.find("btn_skil" + std::to_string(slot));
        if (!button) continue;
        const float x = BotScreen::centre(button).x;
        if (timers.level(slot) > 0 && (x < 0 || x > kScreenWidth)) {
            // The panel is slid away: bring it back first.
            screen_.press("btn_open");
            screen_.wait(0.6);
            return;
        }
        if (BotScreen::pressable(button)) {
            screen_.press(button);
            screen_.wait(0.1);
        }
        cooling = cooling || timers.phase(slot, now()) == SkillPhase::Cooling;
    }
    if (cooling && !elixirThisBattle_ && Elixir::count(store()) > 0 &&
        screen_.press("btn_cooler")) {
        elixirThisBattle_ = true;
        ++result_.elixirsUsed;
        say("elixir used");
        screen_.wait(0.2);
    }
}

BotPlayer::Move BotPlayer::fightBoss() {
    fireSkills();
    tapField(static_cast<int>(settings_.tapsPerSecond));
    return Move::Acted;
}

void BotPlayer::tapField(int taps) {
    const int between = kFramesPerSecond / std::max(1, taps);
    for (int i = 0; i < taps; ++i) {
        session_.tap(kFieldSpot);
        session_.step(between - 1);
    }
}

BotPlayer::Move BotPlayer::decide() {
    GameScene* scene = GameScene::running();
    if (scene->currentPanel) {
        backToField();
        return Move::Acted;
    }
    if (prestige()) return Move::Acted;
    if (buyTicketAndFight()) return Move::Acted;
    return buyUpgrades() ? Move::Acted : Move::Nothing;
}

bool BotPlayer::openTab(int tab) {
    if (!screen_.press("btn" + std::to_string(tab))) return false;
    screen_.wait(kPanelSeconds);
    GameScene* scene = GameScene::running();
    return scene && scene->currentPanel && store().getInt(keys::tab_change, 0) == tab;
}

void BotPlayer::backToField() {
    screen_.press("btn" + std::to_string(TabPanels::kBattlefieldTab));
    screen_.wait(0.3);
}

bool BotPlayer::buyUpgrades() {
    bool open = false;
    for (int bought = 0; bought < kPurchasesPerVisit; ++bought) {
        model_.adopt(store());
        const auto upgrade = model_.nextUpgrade();
        if (!upgrade || heads() < upgrade->price) break;
        if (!open && !(open = openTab(TabPanels::kStatusTab))) break;
        auto* status = screen_.findType<StatusScene>();
        if (!status) break;
        const int i = upgrade->fighter - 1;
        if (!status->getSubLayer(i)->isVisible()) {
            screen_.press("sambtn" + std::to_string(upgrade->fighter));
            screen_.wait(0.2);
        }
        engine::Node* sub = status->getSubLayer(i);
        engine::Node* button = nullptr;
        if (upgrade->skill == 0) {
            button = BotScreen::findUnder(sub, "btn_levelup");
        } else if (auto* list =
                       dynamic_cast<engine::ui::ListView*>(BotScreen::findUnder(sub, "ListView"))) {
            button = BotScreen::findUnder(list->getItem(upgrade->skill - 1), "btn_skillevelup");
        }
        const int before = upgrade->skill == 0 ? fighterLevel(upgrade->fighter)
                                               : skillLevel(upgrade->fighter, upgrade->skill);
        if (!screen_.press(button)) break;
        screen_.wait(0.1);
        const int after = upgrade->skill == 0 ? fighterLevel(upgrade->fighter)
                                              : skillLevel(upgrade->fighter, upgrade->skill);
        if (after == before) {
            answerScreens();
            break;
        }
        ++result_.purchases;
        say("bought " +
            std::string(upgrade->skill ? "skill " + std::to_string(upgrade->skill) + " of "
                                       : "a level of ") +
            "fighter " + std::to_string(upgrade->fighter) + " -> " + std::to_string(after) +
            " for " + std::to_string(static_cast<long long>(upgrade->price)));
    }
    if (open) backToField();
    return open;
}

bool BotPlayer::buyTicketAndFight() {
    const int s = stage();
    auto boss = OssanController::getInstance()->getStageBoss(s);
    if (!boss) return false;
    model_.adopt(store());
    const bool skills = skillsReady() || Elixir::count(store()) > 0;
    if (model_.damage60(skills) < boss->hp) return false;
    if (tickets(boss->id) == 0) {
        // Saving for the ticket: nothing else is bought meanwhile.
        if (heads() < boss->ticketprice) return true;
        if (!openTab(TabPanels::kShopTab)) return true;
        auto* shop = screen_.findType<ShopScene>();
        for (int wait = 0; shop && !shop->isEntered() && wait < 10; ++wait) screen_.wait(0.1);
        if (shop && screen_.press(shop->getBuyButton(ShopScene::kTicketRow))) {
            screen_.wait(kAnswerSeconds);
            answerScreens();
            screen_.wait(kAnswerSeconds);
        }
        if (tickets(boss->id) == 0) {
            backToField();
            return true;
        }
    }
    if (!openTab(TabPanels::kBossListTab)) return true;
    auto* list = screen_.findType<BossScene>();
    for (int wait = 0; list && !list->isListBuilt() && wait < 10; ++wait) screen_.wait(0.1);
    screen_.wait(kPanelSeconds);
    engine::Node* row = list && list->getList() ? list->getList()->getItem(0) : nullptr;
    if (screen_.press(BotScreen::findUnder(row, "btn_item"))) {
        screen_.wait(kAnswerSeconds);
        answerScreens();
        // The battle starts a moment after the yes.
        for (int wait = 0; wait < 30 && !(GameScene::running() && GameScene::running()->bossMode);
             ++wait)
            screen_.wait(0.1);
    }
    if (GameScene* scene = GameScene::running(); scene && !scene->bossMode && scene->currentPanel)
        backToField();
    return true;
}

bool BotPlayer::prestige() {
    if (prestiged_ || settings_.prestigeAtStage == 0) return false;
    const int s = stage();
    static const SkillFile::Entries samurai = SkillFile::load(Player::kSamurai);
    if (s < settings_.prestigeAtStage || static_cast<int>(samurai.size()) <= kPrestigeRow)
        return false;
    const SkillFile::Entry& entry = samurai[kPrestigeRow];
    if (fighterLevel(Player::kSamurai) < entry.level || heads() < entry.price[1]) return false;
    if (!openTab(TabPanels::kStatusTab)) return true;
    auto* status = screen_.findType<StatusScene>();
    if (!status) return true;
    if (!status->getSubLayer(0)->isVisible()) {
        screen_.press("sambtn1");
        screen_.wait(0.2);
    }
    auto* list = dynamic_cast<engine::ui::ListView*>(
        BotScreen::findUnder(status->getSubLayer(0), "ListView"));
    engine::Node* button =
        list ? BotScreen::findUnder(list->getItem(kPrestigeRow), "btn_skillevelup") : nullptr;
    const int before = store().getInt(keys::tensei_kaisuu, 0);
    const double bonus = SavedState::prestigeBonus(store(), s, false);
    if (!screen_.press(button)) {
        backToField();
        return true;
    }
    screen_.wait(kAnswerSeconds);
    answerScreens();
    for (int wait = 0; wait < 100 && store().getInt(keys::tensei_kaisuu, 0) == before; ++wait)
        screen_.wait(0.1);
    if (store().getInt(keys::tensei_kaisuu, 0) == before) {
        if (GameScene::running() && GameScene::running()->currentPanel) backToField();
        return true;
    }
    prestiged_ = true;
    result_.prestigeBonus = bonus;
    result_.prestigeSecond = now() - start_;
    result_.prestigeStage = s;
    runStart_ = now();
    lastStage_ = stage();
    say("prestige at stage " + std::to_string(s));
    return true;
}

void BotPlayer::leaveForAWhile() {
    if (GameScene* scene = GameScene::running(); scene && scene->currentPanel) backToField();
    say("away for " + std::to_string(settings_.awaySeconds) + " s with " +
        std::to_string(static_cast<long long>(heads())) + " heads");
    session_.suspend();
    session_.step();
    session_.advanceClock(settings_.awaySeconds);
    session_.resume();
    screen_.wait(0.5);
    sessionEnd_ = now() + settings_.playSeconds;
}

void BotPlayer::watch() {
    GameScene* scene = GameScene::running();
    if (scene || lastFieldAt_ == 0) lastFieldAt_ = now();
    if (now() - lastFieldAt_ > kLostSeconds) result_.stuck = "no battlefield for ten minutes";
    if (result_.tutorialSeconds < 0 && tutorialOver()) {
        result_.tutorialSeconds = now() - start_;
        say("tutorial over");
    }

    const bool fighting = scene && scene->bossMode;
    if (fighting && !inBattle_) {
        inBattle_ = true;
        say("boss battle against boss " + std::to_string(store().getInt(keys::boss_id, 0)));
        battleWon_ = false;
        elixirThisBattle_ = false;
    }
    if (inBattle_ && screen_.find(BossWinLayer::kName)) battleWon_ = true;
    if (inBattle_ && !fighting && scene) {
        inBattle_ = false;
        ++(battleWon_ ? result_.battlesWon : result_.battlesLost);
        say(battleWon_ ? "boss battle won" : "boss battle lost");
    }

    const int s = stage();
    if (s > lastStage_) {
        BotStage record;
        record.stage = s;
        record.seconds = now() - runStart_;
        for (int f = 0; f < kFighters; ++f) record.levels[f] = fighterLevel(f + 1);
        if (auto boss = OssanController::getInstance()->getStageBoss(s - 1))
            record.bossHp = boss->hp;
        (prestiged_ ? result_.secondRun : result_.firstRun).push_back(record);
        say("stage " + std::to_string(s));
    }
    lastStage_ = s;
    noteNegatives();
}

void BotPlayer::say(const std::string& what) const {
    if (!settings_.trace) return;
    const int64_t t = now() - start_;
    std::fprintf(stderr, "bot %3lldh%02lldm%02llds  %s\n", static_cast<long long>(t / 3600),
                 static_cast<long long>(t % 3600 / 60), static_cast<long long>(t % 60),
                 what.c_str());
}

void BotPlayer::noteNegatives() {
    auto note = [&](const std::string& what) {
        if (result_.negatives.size() < 10)
            result_.negatives.push_back(what + " at " + std::to_string(now() - start_) + " s");
    };
    if (store().getDouble(keys::money, 0) < 0 || (GameScene::running() && heads() < 0))
        note("heads below zero");
    if (Elixir::count(store()) < 0) note("elixirs below zero");
    for (int id = 1; id <= kBossIds; ++id)
        if (tickets(id) < 0) note("tickets of boss " + std::to_string(id) + " below zero");
}

}  // namespace kk::bot
