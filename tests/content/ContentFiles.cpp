#include "ContentFiles.h"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/io/FileUtils.h"

namespace content {

namespace {

void addRange(std::vector<std::string>& out, const char* pattern, int first, int last) {
    for (int i = first; i <= last; ++i) out.push_back(formatName(pattern, i));
}

}  // namespace

std::filesystem::path resourceRoot() { return KK_RESOURCE_ROOT; }

std::optional<std::filesystem::path> locate(const std::string& name) {
    const std::string found = engine::FileUtils::instance().fullPathForFilename(name);
    if (found.empty()) return std::nullopt;
    return std::filesystem::path(found);
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::string formatName(const char* pattern, int value) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, pattern, value);
    return buffer;
}

std::vector<std::string> pictureNames() {
    std::vector<std::string> names = {
        "inai_hoshu01.png",
        "inai_hoshu02.png",
        "crit_effect.png",
        "coin1.png",
        "coin2.png",
        "slash01_01.png",
        "itembox.png",
        "hissatueffect_ninja.png",
        "hissatueffect_sohei.png",
        "item_cooler01.png",
        "item_cooler02.png",
        "item_makimono01.png",
        "item_makimono02.png",
        "skl_cooler.png",
        "boss_kaimaku.png",
        "boss_thumb_unknown.png",
        "item_bossticketicon.png",
        "item_kakinkubi.png",
        "item_bossticket.png",
        "item_coolericon.png",
        "640_100bnr.png",
    };
    addRange(names, "stagename_%d.png", 1, 9);
    addRange(names, "stagestart_name_%d.png", 1, 9);
    addRange(names, "res/bg_stg%02d_00.png", 1, 9);
    addRange(names, "res/bg_stg%02d_01.png", 1, 9);
    addRange(names, "res/bg_stg%02d_02.png", 1, 9);
    addRange(names, "samurai_hissatu_%02d.png", 1, 5);
    addRange(names, "status_name%d.png", 1, 3);
    addRange(names, "asobikata_%02d.png", 1, 6);
    addRange(names, "res/Sprites/Preloader_1_%05d.png", 0, 83);
    addRange(names, "boss_%02d.png", 1, 22);
    addRange(names, "boss_icon_%02d.png", 1, 22);
    addRange(names, "artifact_%02d.png", 1, 21);
    addRange(names, "skill_1_%d.png", 1, 5);
    addRange(names, "skill_2_%d.png", 1, 4);
    addRange(names, "skill_3_%d.png", 1, 4);
    return names;
}

std::vector<std::string> soundNames() {
    return {"kubiget.mp3",    "select.mp3",      "maintheme.mp3",        "boss_battle.mp3",
            "boss_lose.mp3",  "boss_scroll.mp3", "boss_scroll_last.mp3", "boss_win.mp3",
            "bossdeath1.mp3", "cooler.mp3",      "hissatu_kogeki.mp3",   "katana-slash2.mp3",
            "levelup.mp3",    "shakin1.mp3",     "stage_start.mp3",      "stageclear.mp3",
            "tensei.mp3",     "itembird.mp3",    "ending.mp3",           "share.mp3",
            "ending_last.mp3"};
}

std::vector<std::string> particleNames() {
    return {"explosion.plist", "boss_blood.plist", "levelup.plist", "tensei.plist", "cooler.plist"};
}

const std::vector<std::string>& sheetFrameWords() {
    static const std::vector<std::string> words = [] {
        std::vector<std::string> w = {"coin1",
                                      "coin2",
                                      "crit_effect",
                                      "item_cooler01",
                                      "item_cooler02",
                                      "item_makimono01",
                                      "item_makimono02",
                                      "itembird_01",
                                      "itembird_02",
                                      "itembird_hit",
                                      "itembox",
                                      "ninja_attack01",
                                      "ninja_attack02",
                                      "ninja_shadow_01",
                                      "ninja_shadow_02",
                                      "ninja_wait01",
                                      "ninja_wait02",
                                      "ochiA_01",
                                      "ochiA_02",
                                      "ochiA_dead",
                                      "ochiB_01",
                                      "ochiB_02",
                                      "ochiB_dead",
                                      "samurai_attack01",
                                      "samurai_attack02",
                                      "samurai_shadow_01",
                                      "samurai_shadow_02",
                                      "samurai_wait01",
                                      "samurai_wait02",
                                      "sohei_attack01",
                                      "sohei_attack02",
                                      "sohei_wait01",
                                      "sohei_wait02",
                                      "zako_hp_gage",
                                      "zako_hp_gagein"};
        for (int i = 1; i <= 4; ++i) {
            w.push_back(formatName("critslash_%02d", i));
            for (int kind = 1; kind <= 3; ++kind) {
                w.push_back("slash0" + std::to_string(kind) + formatName("_%02d", i));
            }
        }
        return w;
    }();
    return words;
}

}  // namespace content
