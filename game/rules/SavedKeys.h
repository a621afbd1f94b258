// The catalogue of everything the game keeps in the persistent store, and of
// the custom events the game scene listens to. Every reader and writer takes
// its key or event name from here, so no name is ever spelt twice.
//
// Names holding "%d" are patterns; fill them with KeyPattern::format, which
// writes plain decimal numbers without leading zeros ("player3_skil2_level").
// Key names and event names are separate name spaces: "tab_change" and
// "boss_battle" are both.
#pragma once

#include <string>

namespace keys {

// Economy and progress.
inline constexpr const char* money = "money";                              // double, heads held
inline constexpr const char* now_stage = "now_stage";                      // int 1..9, default 1
inline constexpr const char* player_level = "player%d_level";              // int 0..99 per fighter
inline constexpr const char* player_skil_level = "player%d_skil%d_level";  // int 0..20
inline constexpr const char* artifact_lv = "artifact_lv_%d";               // int 0..10, ids 1..21
inline constexpr const char* boss_ticket = "boss_ticket_%d";               // int >= 0, ids 1..22
inline constexpr const char* boss_battle_seen = "boss_battle_%d";          // bool, challenged once
inline constexpr const char* boss_9_level = "boss_9_level";                // int 1..10, default 1
inline constexpr const char* cooler_num = "cooler_num";                    // int, elixirs held
inline constexpr const char* tensei_kaisuu = "tensei_kaisuu";              // int, prestiges done
inline constexpr const char* attac_per_sec = "attac_per_sec";              // double, income rate
inline constexpr const char* background_time = "background_time";          // int, UNIX time
inline constexpr const char* background_kubi = "background_kubi";          // double, offline heads
inline constexpr const char* enemy_balance_cnt = "enemy_balance_cnt";      // int, soldiers at once
inline constexpr const char* enemy_speed_step = "enemy_speed_step";        // int, default 14

// Skill timers (UNIX times).
inline constexpr const char* skil_power_time = "skil_power_time_%d";  // slot 1..5 active end
inline constexpr const char* skil_time = "skil_time_%d";              // slot 1..5 cooldown end
inline constexpr const char* shadow_time_1 = "shadow_time_1";
inline constexpr const char* shadow_time_2 = "shadow_time_2";
inline constexpr const char* skil_yuko_time_2_3 = "skil_yuko_time_2_3";
inline constexpr const char* skil_yuko_time_3_3 = "skil_yuko_time_3_3";
inline constexpr const char* open_skil_panel = "open_skil_panel";

// Boss battle.
inline constexpr const char* boss_battle = "boss_battle";
inline constexpr const char* boss_id = "boss_id";  // int, default 1
inline constexpr const char* boss_battle_random = "boss_battle_random";
inline constexpr const char* boss_kaiwa_pattern = "boss_kaiwa_pattern";  // int, default 1
inline constexpr const char* ending_flg = "ending_flg";

// Scene flow and navigation.
inline constexpr const char* game_init = "game_init";
inline constexpr const char* stage_title = "stage_title";
inline constexpr const char* restart_prestage = "restart_prestage";
inline constexpr const char* tab_change = "tab_change";  // int, tab 1..6
inline constexpr const char* navbar_visible = "navbar%d_visible";

// Tutorial and story.
inline constexpr const char* tutorial_fg = "tutorial_fg";
inline constexpr const char* tutorial_tyu = "tutorial_tyu";
inline constexpr const char* tutorial_kaiwa_tyu = "tutorial_kaiwa_tyu";
inline constexpr const char* tutorial_kaiwa_tyu_id = "tutorial_kaiwa_tyu_id";
inline constexpr const char* story_start = "story_%d_start";
inline constexpr const char* story_end = "story_%d_end";
inline constexpr const char* story_9_end_last = "story_9_end_last";
inline constexpr const char* shop_kaiwa_end = "shop_kaiwa_%d_end";
inline constexpr const char* tutorial_chk = "tutorial_%d_chk";

// Settings and device.
inline constexpr const char* bgm_off = "bgm_off";
inline constexpr const char* se_off = "se_off";
inline constexpr const char* tisibuki_off = "tisibuki_off";
inline constexpr const char* device_ipad = "device_ipad";

// Purchases and the host.
inline constexpr const char* purchase_kubi = "purchase_kubi";
inline constexpr const char* purchase_cooler = "purchase_cooler";
// string: the store's purchase tokens whose packs were taken (marked paid or
// granted), one a line, so that a payment delivered again is not granted twice.
inline constexpr const char* purchase_tokens = "purchase_tokens";
inline constexpr const char* tokuten_code_flg = "tokuten_code_flg";
inline constexpr const char* tokuten_code = "tokuten_code";  // string
// string, a random id made once: lets the promo server tell a repeat from a second use
inline constexpr const char* install_id = "install_id";
// string, the codes this install has been answered for, one a line: the server
// answers a repeat from this install, so a code typed again must not go out
inline constexpr const char* tokuten_used_codes = "tokuten_used_codes";
inline constexpr const char* here_check = "here_check";
inline constexpr const char* shop_item_buy = "shop_item_buy";

}  // namespace keys

namespace events {

// Handled by the game scene.
inline constexpr const char* tab_change = "tab_change";
inline constexpr const char* will_enter_foreground = "WillEnterForeground";
inline constexpr const char* player_status = "player_status";
inline constexpr const char* boss_battle = "boss_battle";
inline constexpr const char* boss_kaiwa = "boss_kaiwa";
inline constexpr const char* boss_start = "boss_start";
inline constexpr const char* boss_win = "boss_win";
inline constexpr const char* boss_lose = "boss_lose";
inline constexpr const char* next_stage = "next_stage";
inline constexpr const char* boss_last = "boss_last";
inline constexpr const char* skil_panel_open = "skil_panel_open";
inline constexpr const char* prestage = "prestage";
inline constexpr const char* trigger_item_func = "trigger_item_func";
inline constexpr const char* tokuten_get = "tokuten_get";
inline constexpr const char* proc_share = "proc_share";

// Dispatched by the host bridge; nothing in the game listens to them.
inline constexpr const char* sns_share_result = "sns_share_result";
inline constexpr const char* sns_share_result_txt = "sns_share_result_txt";
inline constexpr const char* unity_ads_video_completed = "unityAdsVideCompleted";
inline constexpr const char* store_result = "store_result";

}  // namespace events

// Fills the "%d" places of a key pattern, left to right, with plain decimal
// numbers. Extra places stay as they are; extra numbers are ignored.
//
// Filled keys are kept (per pattern object and numbers), so a key read every
// frame is built once: most keys are longer than a string holds without the
// heap. The game's numbers are small (fighters, levels, ids), which bounds
// the cache. Main thread only, like the store.
class KeyPattern {
public:
    static const std::string& format(const char* pattern, int first);
    static const std::string& format(const char* pattern, int first, int second);
};
