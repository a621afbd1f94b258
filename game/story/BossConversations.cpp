#include "game/story/BossConversations.h"

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/io/KeyValueStore.h"
#include "game/battle/FieldHandlers.h"
#include "game/rules/JsonReader.h"
#include "game/rules/SavedKeys.h"
#include "game/story/BossConversationsWindow.h"
#include "game/ui/Battlefield.h"
#include "game/ui/Msgbox.h"
#include "game/ui/Whiteout.h"

namespace {

constexpr const char* kConversations = "boss_kaiwa.json";
constexpr const char* kBosses = "boss.json";
constexpr const char* kEndingQuestion = "要怎么办？";
constexpr int kBeforeFight = 1;
constexpr int kEndingBoss = 8;

engine::KeyValueStore& store() { return engine::KeyValueStore::shared(); }

void dispatch(const char* event) {
    engine::Director::getInstance()->getEventDispatcher().dispatchCustomEvent(event);
}

std::string bossName(int id) {
    const auto records = JsonReader::parseFile(kBosses);
    for (const auto& record : JsonReader::items(records))
        if (JsonReader::readInt(record, "id") == id) return JsonReader::readString(record, "name");
    return {};
}

// The lines of boss id's conversation. Of several entries for one boss the
// last one with lines counts; lines that are not objects are skipped, so a
// damaged file plays what is there and never reads past its end.
std::vector<BossLine> linesOf(int id, bool beforeFight) {
    const auto entries = JsonReader::parseFile(kConversations);
    std::vector<BossLine> lines;
    for (const auto& entry : JsonReader::items(entries)) {
        if (!entry.is_object() || JsonReader::readInt(entry, "boss_id") != id) continue;
        const auto& list = JsonReader::member(entry, beforeFight ? "list_before" : "list_after");
        std::vector<BossLine> found;
        for (const auto& line : JsonReader::items(list)) {
            if (!line.is_object()) continue;
            found.push_back(
                {JsonReader::readInt(line, "chara"), JsonReader::readString(line, "msg")});
        }
        if (!found.empty()) lines = std::move(found);
    }
    return lines;
}

// Yes to the ending question after boss 8's conversation: the ending's
// prestige reset, which marks the ending and clears the stage. Without one
// installed the ending is only marked before the stage clear.
void takeEnding() {
    if (FieldHandlers::runEndingReset()) return;
    store().setBool(keys::ending_flg, true);
    store().flush();
    dispatch(events::next_stage);
}

void play(Battlefield& field) {
    const int boss = store().getInt(keys::boss_id, 1);
    const int pattern = store().getInt(keys::boss_kaiwa_pattern, 1);
    std::vector<BossLine> lines = linesOf(boss, pattern == kBeforeFight);

    Battlefield* on = &field;
    auto handOn = [on, boss, pattern](bool played) {
        if (pattern == kBeforeFight) return dispatch(events::boss_start);
        if (store().getBool(keys::boss_battle_random, false)) return dispatch(events::boss_last);
        if (boss != kEndingBoss) return dispatch(events::next_stage);
        store().setBool(keys::ending_flg, false);
        store().flush();
        auto yes = [played] {
            if (played) return takeEnding();
            store().setBool(keys::ending_flg, true);
            store().flush();
            dispatch(events::next_stage);
        };
        Msgbox::getInstance()->openEndingDialog(&on->layer(), kEndingQuestion, yes,
                                                [] { dispatch(events::next_stage); });
    };

    // The white overlay of the boss flow goes once the window is in, or at once without one.
    auto onEnd = [handOn] { handOn(true); };
    if (BossConversationsWindow::open(field.mainLayout, Battlefield::kOrderEffects,
                                      std::move(lines), bossName(boss), onEnd))
        return;
    Whiteout::getInstance()->removeLoading();
    handOn(false);
}

}  // namespace

void BossConversations::install() { FieldHandlers::setEventHandler(events::boss_kaiwa, play); }
