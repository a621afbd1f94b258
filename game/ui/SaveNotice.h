// SaveNotice: tells the player when progress is not safe on disk, in a small
// strip over the running scene that takes no touches and leaves by itself.
//
// A failed save is told once (a strip in the game and a line on stderr with
// the store's reason) until a save works again; the store keeps every value
// in memory, so the next save point retries them all. At start, a saved game
// found damaged is told with where the damaged copies were kept. The strip
// outlives scene changes: one that is still showing moves to the next scene.
#pragma once

#include <string>

namespace engine {
class KeyValueStore;
}

class SaveNotice {
public:
    static constexpr const char* kNodeName = "save_notice";
    static constexpr const char* kSaveFailedText = "无法保存进度，将在稍后重试。";
    static constexpr const char* kNewGameText = "存档已损坏，已开始新游戏。损坏的存档保存在：";
    static constexpr const char* kOtherCopyText =
        "存档的一份副本已损坏，已使用另一份完好的副本继续。损坏的副本保存在：";
    static constexpr float kSaveFailedSeconds = 5.0f;
    static constexpr float kDamagedSeconds = 12.0f;

    // Reports the outcome of the store's flushes from now on.
    static void watch(engine::KeyValueStore& store);
    // Shows what the store's load found damaged; nothing when every copy was whole.
    static void reportLoad(const engine::KeyValueStore& store);
    // The player's words for what the store's load found damaged ("" when nothing was).
    static std::string damagedLoadText(const engine::KeyValueStore& store);

    // Shows text over the running scene for `seconds`, in place of any strip shown.
    static void show(const std::string& text, float seconds);
    // Takes the strip away if it still shows `text`.
    static void dismiss(const std::string& text);
};
